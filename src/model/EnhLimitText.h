#pragma once

#include <QString>
#include <QStringList>

// Enhancement and limitation texts. One item is a description followed by "{", a signed percentage and "}", such as
// Extra range{+20%} or Only at night{-25} (the "%" is optional). An entry holds one item per line; the tables and
// the exchange packages hold all items of an entry as one text joined with "|".

// The percentage of one item: the text after the first "{" up to the first "%" (or, without one, the first "}"),
// trimmed and read with "." decimals. An item without "{", without a closing "%" or "}" after it, or whose
// percentage is no number gives 0.
double EnhLimitPercent(const QString& item);
// The sum of the percentages of all lines (an empty line counts 0).
double EnhLimitTotalPercent(const QStringList& lines);

// The lines of a stored text: the pieces between the "|", untrimmed; an empty text gives one empty line.
QStringList EnhLimitLines(const QString& storedText);
// The stored text of the lines: joined with "|", nothing around it.
QString EnhLimitStoredText(const QStringList& lines);
// Whether an entry's items are worth showing: more than one line, or one whose trimmed text is not empty.
bool HasEnhLimitItems(const QStringList& lines);
