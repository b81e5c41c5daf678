#pragma once

#include "datastore/CreateAllTables.h"
#include "datastore/Database.h"

#include <QDir>
#include <memory>

// A new, empty setting for tests and benchmarks: the folder with its parents, every table, and the open database.
inline std::unique_ptr<Database> CreateSettingDatabase(const QString& folder) {
    QDir().mkpath(folder);
    CreateAllTables(folder);
    return std::make_unique<Database>(Database::settingFilePath(folder));
}
