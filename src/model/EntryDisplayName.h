#pragma once

#include <QString>

// The name shown for a character's entry: the user's name when it has one, else the catalog name when that is not
// blank, else "<<error>>" (a catalog row that is gone).
QString EntryDisplayName(const QString& customName, const QString& catalogName);
