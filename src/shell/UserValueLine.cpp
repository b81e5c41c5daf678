/*
 * Merges the dialog's lines with the character's own values, matching each line to a value by its
 * name.
 */
#include "shell/UserValueLine.h"

#include <algorithm>

namespace {

QString nameOf(const QString& line) {
    const qsizetype equals = line.indexOf(u'=');
    // The name is the text before the first '='; a line without '=' is its own name, and names
    // compare case-insensitively, so "Age=3" matches "age".
    return equals < 0 ? line : line.left(equals);
}

bool sameName(const QString& a, const QString& b) {
    return nameOf(a).compare(nameOf(b), Qt::CaseInsensitive) == 0;
}

} // namespace

QStringList UserValuesAfterDialog(const QStringList& ownValues, const QList<UserValueLine>& lines) {
    QStringList values;
    for (const UserValueLine& line : lines) {
        if (line.enabled) {
            if (line.checked)
                values << line.text;
            continue;
        }
        // For a disabled line, the character's own value with the same name is kept unchanged; the
        // line's text is ignored, and nothing is added when no such value exists.
        for (const QString& own : ownValues)
            if (sameName(own, line.text)) {
                values << own;
                break;
            }
    }
    for (const QString& own : ownValues) {
        const bool shown = std::any_of(lines.cbegin(), lines.cend(),
                                       [&own](const UserValueLine& line) { return sameName(own, line.text); });
        if (!shown)
            values << own;
    }
    return values;
}
