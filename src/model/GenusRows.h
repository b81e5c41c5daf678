#pragma once

#include <QList>
#include <QString>

class Database;

// The stored characters, races and templates of a setting as the explorer lists them: one row of pcinfo each, read
// by a read-only query that moves no cursor.
class GenusRows {
public:
    struct Row {
        int code = -1;
        QString name;
        QString gameName;
        QString playerName;
        QString pointTotal; // as stored, in text
        bool race = false;
        bool templ = false;
    };

    // The rows of the kinds asked for: characters are the rows that are neither race nor template; a row that is a
    // race or a template is listed when that kind is asked for. A flag stored as NULL counts as not set. The rows
    // come in the database's order.
    static QList<Row> Select(const Database& db, bool characters, bool races, bool templates);

    // The query text for the kinds asked for; it is built from fixed pieces only.
    static QString SelectText(bool characters, bool races, bool templates);

    // The code of the row whose name equals the given one with every letter compared without case (the data
    // module's locate rule: full case folding, so "ÉLAN" finds "élan"); among rows of one name the lowest code.
    // -1 when no row has the name. One read-only query with the name bound; no cursor moves.
    static int FindCode(const Database& db, const QString& name);
    // Whether a row has the code.
    static bool HasCode(const Database& db, int code);
    // The code of the first row by name, as the character table's cursor orders them (letter case ignored, then the
    // row's code); -1 when there is no row.
    static int FirstCodeByName(const Database& db);
};
