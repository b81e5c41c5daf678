#pragma once

#include <QString>
#include <QStringList>

// Lines "name=value" as the character keeps its template groups and user values: names are matched without regard
// to case, and setting an empty value removes the line.
class NameValueLines {
public:
    // The index of the line of that name, or -1.
    static int IndexOfName(const QStringList& lines, const QString& name);
    // The name of a line (the text before its first "="; the whole line without one).
    static QString NameOf(const QString& line);
    // The value of the line of that name; empty when there is none.
    static QString Value(const QStringList& lines, const QString& name);
    // Replaces the value of the line of that name, or appends a line; an empty value removes the line.
    static void SetValue(QStringList& lines, const QString& name, const QString& value);
};
