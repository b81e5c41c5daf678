#pragma once

#include <QString>
#include <QVariant>

// Small rules the list pages share, kept apart from their windows so that they are tried on their own.
namespace ListPageRules {

// The one-line text of an enhancement/limitation memo: the lines joined by ";" (every line break becomes ";"); a
// text that is then just ";" is empty, and one final ";" of a longer text is dropped. A leading empty line stays as a
// leading ";".
QString EnhLimSTR(const QString& memo);

// Whether a row uses its custom cost: the custom cost cell holds text (a number); an empty or null cell turns it off.
bool UsesCustomCost(const QVariant& customCostCell);

// A quirk's custom cost as its entry keeps it: the cell's number rounded to a whole number, a half going to the even
// neighbour as the cost rules round (2.5 gives 2, 3.5 gives 4). A result outside 16 bits raises the conversion error
// "'<number>' is not a valid integer value" instead of wrapping.
qint16 WholeCustomCost(double cell);

// A possession's quantity from its cell: the number, when it is at least 1. A smaller one, or an empty cell, raises
// the conversion error "Quantity must be at least 1 (<cell text>)".
double PossessionQuantity(const QVariant& cell);

// Whether a catalog skill of this type code is a maneuver for the best default: the trimmed code is one character,
// "A", "E" or "H".
bool IsManeuverType(const QString& typeCode);

// The warning shown when a spell's cost falls below one point, with the locale's decimal separator.
QString SpellCostWarning(QChar decimalSeparator);

} // namespace ListPageRules
