#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Builds the settings that ship with the program from their text form into a Settings folder, exactly as the program
// itself would create them. The source folder holds "Settings.csv" (the rows of the settings list) and, for each of
// its rows, a folder named by the row's `directory` with one "<table>.csv" per table that has rows (see
// CsvTableLoader). The target folder is made anew, so nothing of an earlier build survives in it (a folder that is
// not empty and holds no "Settings.DAT" is refused instead); it then holds "Settings.DAT" and one setting folder per
// row. A checksum list of the built files is kept beside it ("<target>.manifest"): an earlier folder whose files no
// longer match it (the program saved characters or catalog changes there) is moved aside to
// "<target>.saved-<date>-<time>" instead of being deleted. Each setting folder goes through:
//
//   1. CreateAllTables;
//   2. the column upgrades the rows need (SchemaUpgrade::UpgradeColumns);
//   3. the rows of every file, in the order of the file names, each with its code as written;
//   4. the full upgrade of the first opening (SchemaUpgrade::UpgradeDatabase), which installs the default formulas
//      and the skill group "Parry_2_3" with the shipped skills.
//
// Every row that keeps a `LastModified` and is not given one by its file gets the build time, also the rows the
// creation and the upgrade add; a fixed build time gives the same files at every build. Any fault raises a
// DatabaseError naming the file and the line, and removes the target folder again.
class ShippedSettingsBuild {
public:
    // Returns the folder an earlier, changed Settings folder was moved to, or empty when none was.
    static QString build(const QString& sourceFolder, const QString& targetFolder, const QDateTime& buildTime);

    // The setting folders the settings list names, in its order. A directory that is empty, or is not a plain folder
    // name (a separator, "." or ".."), raises a DatabaseError.
    static QStringList settingDirectories(const QString& settingsFolder);

private:
    static void buildSetting(const QString& sourceFolder, const QString& targetFolder, const QDateTime& buildTime);
};
