#pragma once

#include <QString>
#include <stdexcept>

// The error every failure of the database layer raises: a missing file or table, a refused post (required field,
// key violation), an SQL error. Record hooks refuse an action by raising it too.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message);
    QString message() const { return text; }

private:
    QString text;
};
