#pragma once

#include <QByteArray>

// The layouts of the tables as a setting holds them after its creation and the column upgrades, written as JSON for
// the data checks outside the program, so that the layouts are written down in the program alone:
//
//     {"settingTables": [{"name": "skills", "lastAutoInc": 1711,
//                         "fields": [{"name": "Code", "kind": "auto", "size": 0, "required": false}, ...]}, ...],
//      "settingsTable": {"name": "Settings", ...}}
//
// Kinds: auto, str, i16, i32, float, cur, bool, date, memo, blob (a picture is a blob); size is a string's width, 0
// for the other kinds. The layouts are read back from a setting made in a temporary folder, so they are what the
// program creates, not what it means to create. Raises a DatabaseError when that setting cannot be made.
class TableLayouts {
public:
    static QByteArray json();
};
