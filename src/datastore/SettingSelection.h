#pragma once

#include "datastore/platform/IniKey.h"

#include <QString>

class RecordSet;

// The setting name asked for at start (kept even when another setting had to be opened), and the folder name of the
// setting in use; both set by TDM1::SelectSettingFolder, the name also when the user renames the current setting.
extern QString CurrentSettingName;
extern QString CurrentSettingDirectory;

// Where the settings live and which row of the settings list a setting name chooses.
class SettingSelection {
public:
    // The row of the settings list that was chosen; `found` is false when the list has no rows at all.
    struct Choice {
        bool found = false;
        qint64 settingId = -1;
        QString name;
        QString directory; // as stored, not trimmed
    };

    // The row whose `name` equals the given name in any letter case; else the row named "Default" (any case); else
    // the first row. The record set must be open on the settings list; its current row is left as it was.
    static Choice choose(const RecordSet& settingsList, const QString& settingName);

    // The folder holding the settings list and every setting folder: data folder + "Settings/".
    static QString settingsFolder();
    // The folder of one setting: settingsFolder() + directory (the settings folder itself for an empty directory).
    static QString settingFolder(const QString& directory);

    // The name of the setting that the next start opens, in the configuration file.
    inline static const IniKey<QString> StartSetting{QStringLiteral("Settings"), QStringLiteral("Start"),
                                                     QStringLiteral("Default")};
};
