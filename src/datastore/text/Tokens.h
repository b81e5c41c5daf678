#pragma once

#include <QString>
#include <QStringList>

// The fields of a "|"-separated text, as stored in catalog and character rows.

// 0 for an empty text, else the number of "|" characters + 1.
int TokenCount(const QString& text);

// The n-th field (from 1), trimmed. n <= 1 gives the first field, n beyond the last field gives the last one. The last
// character of the text never separates, so a text ending with "|" keeps it in its last field ("A|B|" gives "B|" for
// 2 and 3). Empty for an empty text.
QString GetToken(const QString& text, int n);

// Fields 1 .. TokenCount of the text, each as GetToken gives it, found in one walk over the text.
QStringList GetTokens(const QString& text);
