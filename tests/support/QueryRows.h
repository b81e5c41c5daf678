#pragma once

#include <QList>
#include <QVariantList>

class QSqlQuery;

// Every row a query still has to give, each as the list of its column values.
QList<QVariantList> queryRows(QSqlQuery& query);
