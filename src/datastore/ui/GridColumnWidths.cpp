#include "datastore/ui/GridColumnWidths.h"

#include "datastore/platform/IniKey.h"
#include "datastore/text/UDFs.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableView>

namespace {

// A grid's column widths, comma-separated, under the grid's own key.
const IniKey<QString> ColumnWidths{QStringLiteral("Grids"), QString()};

IniKey<QString> widthsKey(const QString& key) {
    return ColumnWidths.named(key);
}

} // namespace

void RestoreGridColumnWidths(const QString& basePath, const QString& key, QTableView* grid) {
    const QString stored = widthsKey(key).read(IniFile::forBasePath(basePath));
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
    return widthsKey(key).write(IniFile::forBasePath(basePath), JoinText(widths, QStringLiteral(",")));
}
