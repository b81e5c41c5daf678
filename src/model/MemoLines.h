#pragma once

#include <QString>
#include <QStringList>

// A memo column holding lines: each line followed by CR LF, as the character's user values and the template's pick
// and group lines are stored.
QString MemoText(const QStringList& lines);
// The lines of a memo: split at CR LF, CR or LF; a final line break adds no empty line, and an empty memo has none.
QStringList MemoLines(const QString& text);
