/*
 * Drains the query from its current position, copying each column of every remaining row in order.
 */
#include "QueryRows.h"

#include <QSqlQuery>
#include <QSqlRecord>

QList<QVariantList> queryRows(QSqlQuery& query) {
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        rows << row;
    }
    return rows;
}
