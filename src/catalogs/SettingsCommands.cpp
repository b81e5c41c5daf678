/*
 * Runs the settings dialogs. SelectSetting writes the chosen name as the start setting into the
 * ini file at IniBasePath, then asks whether to close and returns the user's answer. A cancelled
 * dialog returns false. A failed write also returns false, after an error naming the file.
 */
#include "catalogs/SettingsCommands.h"

#include "catalogs/TfrmManageSettings.h"
#include "catalogs/TfrmSelectSetting.h"
#include "datastore/SettingSelection.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/platform/Services.h"

bool SettingsCommands::SelectSetting(TDM1& dataModule, QWidget* parent) {
    TfrmSelectSetting select(dataModule.dbQIROSettings(), parent);
    if (select.exec() != QDialog::Accepted)
        return false;
    IniFile ini = IniFile::forBasePath(IniBasePath);
    if (!SettingSelection::StartSetting.write(ini, select.ChosenName())) {
        Services::error(QStringLiteral("The chosen setting could not be written to \"%1\".  Check that the file can "
                                       "be written, then choose the setting again.")
                            .arg(ini.fileName()));
        return false;
    }
    return Services::confirm(QStringLiteral("This will only take effect the next time that you will start QIRO. Do you "
                                            "want to close QIRO now?"));
}

void SettingsCommands::ManageSettings(TDM1& dataModule, QWidget* parent) {
    TfrmManageSettings manage(dataModule, parent);
    manage.exec();
}
