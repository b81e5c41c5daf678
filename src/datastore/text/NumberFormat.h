#pragma once

#include <QString>
#include <QVariantList>
#include <initializer_list>

// The number texts of messages, annotations and displays, under the current locale (QLocale()). Rounding is done on
// the value's 18 leading decimal digits, a final 5 rounding away from zero (0.125 to two decimals gives 0.13).

// The double nearest to the shortest decimal text that reads back as the float: 2.6f gives 2.6, not the
// 2.5999999046... that widening gives. Every float overload below goes through it.
double FloatAsShown(float value);
// True for a whole number or an eighth below 10^12 in size (costs, levels, weights, halves and quarters: most numbers
// shown): an exact decimal of at most three places, whose texts need no rounding.
bool IsShortDecimal(double value);

// The general number text: at most 15 significant digits without trailing zeros, the locale's decimal separator, and
// an exponent only below 0.0001 or from 1E15 on ("1E20", "1.5E-5", "1.23456789012346E17", "0.0001"). NaN and the
// infinities give "NAN", "INF" and "-INF".
QString FloatToStrGeneral(double value);
QString FloatToStrGeneral(float value);

// Fixed-point text with the locale's thousand separator every three digits and exactly the given decimals
// ("1,234.50" for 1234.5 under en_US).
QString FormatNumber(double value, int decimals = 2);
// The amount in the locale's currency format and symbol, with the given decimals or, for -1, the locale's currency
// decimals.
QString FormatCurrency(double value, int decimals = -1);
// The game's money, whatever the locale's own currency: "$" and the amount with two decimals, grouped and separated as
// the locale writes numbers, a minus sign in front ("$1,234.50", "-$12.00" under en_US; "$154.00" under C).
QString MoneyText(double value);

// Fills a format text's codes with the arguments in order. A code is "%" ["-"] [width] ["." precision] type:
//   d  an integer; the precision is the least number of digits (zeros in front)
//   s  a text; the precision is the most characters taken
//   n  FormatNumber, precision decimals (2 by default)
//   m  FormatCurrency, precision decimals (the locale's by default)
// A width pads the text with spaces to that length, on the left, or on the right after "-". "%%" is a "%". d takes
// integers; n and m take integers and floating-point numbers (a float as FloatAsShown); s takes text. Raises
// ConversionError ("Format '...' invalid or incompatible with argument") for an unknown code, a missing argument or
// one of the wrong kind.
QString FormatText(const QString& format, const QVariantList& args);
// The same for arguments listed in place, which need no list of their own.
QString FormatText(const QString& format, std::initializer_list<QVariant> args);
