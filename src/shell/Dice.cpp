/*
 * Returns the installed dice when set, otherwise one function-local RandomDice created on first
 * use.
 */
#include "shell/Dice.h"

#include "shell/RandomDice.h"

namespace {

Dice*& installed() {
    static Dice* value = nullptr;
    return value;
}

} // namespace

Dice::~Dice() = default;

Dice& Dice::instance() {
    if (installed())
        return *installed();
    static RandomDice fallback;
    return fallback;
}

void Dice::install(Dice* dice) {
    installed() = dice;
}
