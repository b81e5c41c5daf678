/*
 * Each database-layer failure is raised through this UserError subclass.
 */
#include "datastore/sql/DatabaseError.h"

DatabaseError::DatabaseError(const QString& message) : UserError(message) {}
