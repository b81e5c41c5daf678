#pragma once

#include "datastore/text/UserError.h"

#include <QString>

// The error every failure of the database layer raises: a missing file or table, a refused post (required field,
// key violation), an SQL error. Record hooks refuse an action by raising it too.
class DatabaseError : public UserError {
public:
    explicit DatabaseError(const QString& message);
};
