#pragma once

#include <QString>

class QTableView;

// Column widths of a grid in section Grids of the configuration file basePath + ".INI", under a key its caller
// chooses: the widths in pixels, in column order, joined with ",".

// Applies each stored width that is a whole number above 0 to its column; widths beyond the grid's columns, zeros and
// other texts leave the columns as they are.
void RestoreGridColumnWidths(const QString& basePath, const QString& key, QTableView* grid);
// False when the file could not be written.
bool SaveGridColumnWidths(const QString& basePath, const QString& key, const QTableView* grid);
