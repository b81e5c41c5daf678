#include "datastore/ui/GridColumnWidths.h"

#include "datastore/IniFile.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableView>

namespace {

const QString SectionGrids = QStringLiteral("Grids");

} // namespace

void RestoreGridColumnWidths(const QString& basePath, const QString& key, QTableView* grid) {
    const QString stored = IniFile(basePath + QStringLiteral(".INI")).readString(SectionGrids, key);
    if (stored.isEmpty())
        return;
    const QStringList widths = stored.split(u',');
    const int columns = grid->horizontalHeader()->count();
    for (int i = 0; i < widths.size() && i < columns; ++i) {
        bool ok = false;
        const int width = widths[i].trimmed().toInt(&ok, 10);
        if (ok && width > 0)
            grid->setColumnWidth(i, width);
    }
}

bool SaveGridColumnWidths(const QString& basePath, const QString& key, const QTableView* grid) {
    QStringList widths;
    const int columns = grid->horizontalHeader()->count();
    for (int i = 0; i < columns; ++i)
        widths.append(QString::number(grid->columnWidth(i)));
    return IniFile(basePath + QStringLiteral(".INI")).writeString(SectionGrids, key, widths.join(u','));
}
