/*
 * Defines the out-of-line virtual destructor of the abstract CurrentCharacter interface.
 */
#include "catalogs/CurrentCharacter.h"

CurrentCharacter::~CurrentCharacter() = default;
