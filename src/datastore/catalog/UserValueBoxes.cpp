/*
 * Picks the two user values shown in the sheet's boxes by looking up each "name=value" line in the
 * catalog of user values and keeping the ones whose Box1 or Box2 flag is set.
 */
#include "datastore/catalog/UserValueBoxes.h"

#include "datastore/sql/Database.h"
#include "datastore/text/Clipper.h"

#include <QSqlQuery>

UserValueBoxes::UserValueBoxes(DatabaseGetter database) : connection(std::move(database)) {}

void UserValueBoxes::GetBoxUserValues(const QStringList& userValueLines, QString& box1Label, QString& box1Value,
                                      QString& box2Label, QString& box2Value, Label kind) const {
    // Cleared first so nothing the caller passed in survives when no line matches.
    box1Label.clear();
    box1Value.clear();
    box2Label.clear();
    box2Value.clear();
    // The statement is kept by the connection: a sheet or supplement reads the boxes each time it is made.
    const QString sql = QStringLiteral("SELECT \"Name\", \"Abreviation\", \"Box1\", \"Box2\" FROM \"uservalues\" WHERE "
                                       "\"Name\" = ? COLLATE NOCASE ORDER BY \"Code\" LIMIT 1");
    for (const QString& line : userValueLines) {
        // Only the first "=" splits, so "Notes=a=b" gives name "Notes" and value "a=b"; the name
        // is looked up untrimmed.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        connection().eachRow(sql, {line.left(equals)}, [&](const QSqlQuery& row) {
            const QString label = kind == Label::Name ? row.value(0).toString()
                                                      : PickLabel(row.value(0).toString(), row.value(1).toString());
            const QString value = line.mid(equals + 1);
            // A row may carry both flags and then fills both boxes; among names equal apart from
            // case, the lowest Code is used.
            if (row.value(2).toBool()) {
                box1Label = label;
                box1Value = value;
            }
            if (row.value(3).toBool()) {
                box2Label = label;
                box2Value = value;
            }
        });
    }
}

QString UserValueBoxes::PickLabel(const QString& first, const QString& second) {
    const QString label = Trim(second);
    return label.isEmpty() ? Trim(first) : label;
}
