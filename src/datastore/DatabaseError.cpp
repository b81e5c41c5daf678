/*
 * Builds a database error as a user error carrying the given message.
 */
#include "datastore/DatabaseError.h"

DatabaseError::DatabaseError(const QString& message) : UserError(message) {}
