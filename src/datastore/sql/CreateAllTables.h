#pragma once

#include <QString>

// Creates every table of a setting that does not exist yet in the setting's database file inside the folder (the
// file itself when missing), in the order of the schema registry. An existing table is left exactly as it is. When
// `possessiontypes` is created it receives its four fixed rows. The folder must exist. The first error ends the
// routine with a DatabaseError; the tables created before it remain.
void CreateAllTables(const QString& folder);

// Creates the settings list file Settings.DAT with its empty table inside the settings folder, when missing; an
// existing list is left as it is.
void CreateSettingsList(const QString& settingsFolder);
