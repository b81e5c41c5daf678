#include "model/GenusRows.h"

#include "datastore/Database.h"

#include <QSqlQuery>
#include <QStringList>

QString GenusRows::SelectText(bool characters, bool races, bool templates) {
    static const QString race = QStringLiteral("COALESCE(\"UseAsRace\", 0)");
    static const QString templ = QStringLiteral("COALESCE(\"UseAsTemplate\", 0)");
    QString text = QStringLiteral("SELECT \"Code\", \"Name\", \"PlayerName\", \"GameName\", \"PointTotal\", ") + race +
                   QStringLiteral(", ") + templ + QStringLiteral(" FROM \"pcinfo\"");
    // The conditions of the kinds left out, in this order; a row of none of the kinds is a character.
    QStringList conditions;
    if (!races)
        conditions << race + QStringLiteral(" = 0");
    if (!templates)
        conditions << templ + QStringLiteral(" = 0");
    if (!characters)
        conditions << QStringLiteral("(") + race + QStringLiteral(" <> 0 OR ") + templ + QStringLiteral(" <> 0)");
    if (!conditions.isEmpty())
        text += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return text;
}

QList<GenusRows::Row> GenusRows::Select(const Database& db, bool characters, bool races, bool templates) {
    QSqlQuery query = db.select(SelectText(characters, races, templates));
    QList<Row> rows;
    while (query.next()) {
        Row row;
        row.code = query.value(0).toInt();
        row.name = query.value(1).toString();
        row.playerName = query.value(2).toString();
        row.gameName = query.value(3).toString();
        row.pointTotal = query.value(4).isNull() ? QString() : query.value(4).toString();
        row.race = query.value(5).toLongLong() != 0;
        row.templ = query.value(6).toLongLong() != 0;
        rows << row;
    }
    return rows;
}
