/*
 * Finds, reads and sets name=value lines by scanning for the first line whose name matches without
 * regard to case.
 */
#include "model/NameValueLines.h"

int NameValueLines::IndexOfName(const QStringList& lines, const QString& name) {
    for (int i = 0; i < lines.size(); ++i)
        if (NameOf(lines[i]).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString NameValueLines::NameOf(const QString& line) {
    const int equals = line.indexOf(u'=');
    return equals < 0 ? line : line.left(equals);
}

QString NameValueLines::Value(const QStringList& lines, const QString& name) {
    const int index = IndexOfName(lines, name);
    if (index < 0)
        return {};
    const QString& line = lines[index];
    const int equals = line.indexOf(u'=');
    // A line with no = has a name but an empty value.
    return equals < 0 ? QString() : line.mid(equals + 1);
}

void NameValueLines::SetValue(QStringList& lines, const QString& name, const QString& value) {
    const int index = IndexOfName(lines, name);
    if (value.isEmpty()) {
        if (index >= 0)
            lines.removeAt(index);
        return;
    }
    // The line is rebuilt with the caller's spelling: SetValue with FOO and 2 on Foo=1 gives
    // FOO=2. An empty value removes only the first match.
    const QString line = name + u'=' + value;
    if (index >= 0)
        lines[index] = line;
    else
        lines << line;
}
