/*
 * Picks the row of the settings list that a setting name selects and builds the folder paths of
 * the settings under the data folder. It also defines the current setting name and directory.
 */
#include "datastore/SettingSelection.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/sql/RecordSet.h"

QString CurrentSettingName;
QString CurrentSettingDirectory;

namespace {

int rowNamed(const RecordSet& list, const QString& name) {
    return list.findRow({QStringLiteral("name")}, {name}, RecordSet::Case::Insensitive);
}

} // namespace

// Example: asking for "fantasy" on a list with the rows "Fantasy" and "Default" gives "Fantasy";
// an unknown name gives "Default"; with neither row present, the first row is chosen.
SettingSelection::Choice SettingSelection::choose(const RecordSet& settingsList, const QString& settingName) {
    Choice choice;
    if (settingsList.isEmpty())
        return choice;
    int row = rowNamed(settingsList, settingName);
    if (row < 0)
        row = rowNamed(settingsList, QStringLiteral("Default"));
    if (row < 0)
        row = 0;
    choice.found = true;
    choice.settingId = settingsList.valueAt(row, settingsList.fieldIndex(QStringLiteral("setting_id"))).toLongLong();
    choice.name = settingsList.valueAt(row, settingsList.fieldIndex(QStringLiteral("name"))).toString();
    choice.directory = settingsList.valueAt(row, settingsList.fieldIndex(QStringLiteral("directory"))).toString();
    return choice;
}

QString SettingSelection::settingsFolder() {
    return AppPaths::dataFolder() + QStringLiteral("Settings/");
}

QString SettingSelection::settingFolder(const QString& directory) {
    return settingsFolder() + directory;
}
