#include "datastore/ui/GridColumnWidths.h"

#include "datastore/platform/IniFile.h"
#include "datastore/text/UDFs.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableView>

namespace {

const QString SectionGrids = QStringLiteral("Grids");

} // namespace

void RestoreGridColumnWidths(const QString& basePath, const QString& key, QTableView* grid) {
    const QString stored = IniFile::forBasePath(basePath).readString(SectionGrids, key);
    if (stored.isEmpty())
        return;
    QStringList widths;
    SplitTextTrim(stored, QStringLiteral(","), widths);
    const int columns = grid->horizontalHeader()->count();
    for (int i = 0; i < widths.size() && i < columns; ++i) {
        // A text that is no integer reads as 0 and, like 0 itself, leaves the column as it is.
        const int width = StrToIntOrZero(widths[i]);
        if (width > 0)
            grid->setColumnWidth(i, width);
    }
}

bool SaveGridColumnWidths(const QString& basePath, const QString& key, const QTableView* grid) {
    QStringList widths;
    const int columns = grid->horizontalHeader()->count();
    for (int i = 0; i < columns; ++i)
        widths.append(QString::number(grid->columnWidth(i)));
    return IniFile::forBasePath(basePath).writeString(SectionGrids, key, JoinText(widths, QStringLiteral(",")));
}
