#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Builds what the data module opens, inside the current data folder (a TempDataFolder sets it): rows of the settings
// list, setting folders with all their tables, rows of any table from a compact table of values, and the start
// setting in QIRO.INI. Rows go straight into the database, past the record events, so a test names only the columns
// that matter to it.
//
//     SettingBuilder()
//         .addSetting("Default", "Default")
//         .addRows("Default", "skills", {"Code", "Name", "CategoryCode"}, {{1, "Staff", 3}, {2, "Karate", 3}});
class SettingBuilder {
public:
    // A row of the settings list (the list is created when missing), and the setting's folder with all its tables.
    SettingBuilder& addSetting(const QString& name, const QString& directory,
                               const QString& defaultTechLevel = QString());
    // Only the row of the settings list.
    SettingBuilder& addListRow(const QString& name, const QString& directory,
                               const QString& defaultTechLevel = QString());
    // Only the folder with all its tables (no row in the list).
    SettingBuilder& createSettingFolder(const QString& directory);
    // Rows of one table of a setting: one list of values per row, in the order of `fields`.
    SettingBuilder& addRows(const QString& directory, const QString& table, const QStringList& fields,
                            const QList<QVariantList>& rows);
    // Writes the start setting ([Settings] Start) to QIRO.INI.
    SettingBuilder& startWith(const QString& settingName);

    static QString settingFolder(const QString& directory);
    static QString settingsListPath();
};
