#include "datastore/ui/GridColumnLayout.h"

#include <QHeaderView>
#include <QList>
#include <QRegularExpression>
#include <optional>
#include <utility>

namespace {

const QString kSeparator = QStringLiteral(";;");

// The named columns of a text of the current form, in their stored order; nothing when the text is of another form.
std::optional<QList<std::pair<QString, int>>> parsedColumns(const QString& text) {
    static const QRegularExpression entry(QStringLiteral("^(.+)=(\\d{1,5})$"));
    QList<std::pair<QString, int>> columns;
    for (const QString& part : text.split(kSeparator)) {
        const QRegularExpressionMatch match = entry.match(part);
        if (!match.hasMatch())
            return std::nullopt;
        columns.append({match.captured(1), match.captured(2).toInt()});
    }
    return columns;
}

} // namespace

QString GridColumnLayout::save(const QHeaderView& header, const QStringList& fields) {
    QStringList parts;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int column = header.logicalIndex(visual);
        if (column >= 0 && column < fields.size())
            parts << fields[column] + QLatin1Char('=') + QString::number(header.sectionSize(column));
    }
    return parts.join(kSeparator);
}

bool GridColumnLayout::restore(QHeaderView& header, const QStringList& fields, const QString& text) {
    const std::optional<QList<std::pair<QString, int>>> stored = parsedColumns(text);
    if (!stored) {
        const QByteArray state = QByteArray::fromBase64(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return !state.isEmpty() && header.restoreState(state);
    }
    // The known columns in their stored order, each with its width.
    QList<int> order;
    for (const auto& [field, width] : *stored) {
        const int column = fields.indexOf(field);
        if (column < 0 || column >= header.count() || order.contains(column))
            continue;
        header.resizeSection(column, width);
        order << column;
    }
    // The places the named columns hold now, left to right, take them in their stored order; then each place from
    // the left gets its column.
    QList<int> target;
    qsizetype next = 0;
    for (int visual = 0; visual < header.count(); ++visual) {
        const int column = header.logicalIndex(visual);
        target << (order.contains(column) ? order[next++] : column);
    }
    for (int visual = 0; visual < target.size(); ++visual)
        header.moveSection(header.visualIndex(target[visual]), visual);
    return true;
}
