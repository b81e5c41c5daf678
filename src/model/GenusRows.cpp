#include "model/GenusRows.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/FieldValue.h"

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

int GenusRows::FindCode(const Database& db, const QString& name) {
    // SQLite's NOCASE folds ASCII letters only. Two ASCII names are equal without case exactly when NOCASE says so;
    // only a name holding some other character (in the row or the one asked for) can fold equal otherwise ("É" and
    // "é", the Kelvin sign and "k"). So the query keeps the NOCASE matches and every row such a name is involved in,
    // and the folding decides among them, lowest code first.
    static const QString otherThanPrintableAscii = QStringLiteral("*[^ -~]*");
    QSqlQuery query = db.select(QStringLiteral("SELECT \"Code\", \"Name\" FROM \"pcinfo\" WHERE \"Name\" = ? COLLATE NOCASE "
                                               "OR \"Name\" GLOB ? OR ? GLOB ? ORDER BY \"Code\""),
                                {name, otherThanPrintableAscii, name, otherThanPrintableAscii});
    const QString folded = FieldValue::foldCase(name);
    while (query.next())
        if (FieldValue::foldCase(query.value(1).toString()) == folded)
            return query.value(0).toInt();
    return -1;
}

bool GenusRows::HasCode(const Database& db, int code) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM \"pcinfo\" WHERE \"Code\" = ?"), {code}).toInt() > 0;
}

int GenusRows::FirstCodeByName(const Database& db) {
    const QVariant code =
        db.scalar(QStringLiteral("SELECT \"Code\" FROM \"pcinfo\" ORDER BY \"Name\" COLLATE NOCASE, rowid LIMIT 1"));
    return code.isNull() ? -1 : code.toInt();
}
