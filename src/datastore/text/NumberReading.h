#pragma once

#include <QString>

// How the conversions of UDFs read numbers, the way the original run time's conversions did. Both give false for a
// text that is not such a number and leave the value alone then.

// Leading spaces, an optional "+" or "-", then decimal digits only, within the 32-bit range.
bool ReadInteger(const QString& text, int& value);

// Leading and trailing spaces, an optional "+" or "-", digits with at most one decimal separator (at least one digit
// in all), and an optional exponent "E" or "e" with an optional sign and its digits. A value too small for a double
// reads as 0; one too large does not convert.
bool ReadFloat(const QString& text, const QString& decimalSeparator, double& value);
