#pragma once

#include <QSqlRecord>
#include <QString>

class QSqlQuery;

// The column numbers of a query's result by the names it selects, read once when the query has run, so that its
// readers take each value by name and a column added to the select shifts none of them.
class QueryColumns {
public:
    explicit QueryColumns(const QSqlQuery& query);

    // The number of the named column (the name as selected, letter case ignored); a name the query does not select
    // raises a DatabaseError naming it.
    int operator[](const QString& name) const;

private:
    QSqlRecord record;
};
