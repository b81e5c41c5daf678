#include "datastore/sql/DatabaseError.h"

DatabaseError::DatabaseError(const QString& message) : std::runtime_error(message.toStdString()), text(message) {}
