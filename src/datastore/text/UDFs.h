#pragma once

#include "datastore/text/FontStyles.h"

#include <QList>
#include <QString>
#include <QStringList>

// Splitting and joining, tolerant number conversion, the number display with at most three decimals, font-style
// letters and file-name making. "Trimmed" means Trim (every character of code 32 or below). Decimal and thousand
// separators are the current locale's (QLocale()), read at each call, unless a helper says ".".

// ---- Lists. The list helpers append to the list they are given (never clearing it) and return it.

// The pieces between occurrences of the separator, untrimmed, then the rest after the last separator. An empty text
// gives one empty piece; a text ending with the separator gives an empty last piece.
QStringList& SplitText(const QString& text, const QString& separator, QStringList& list);
// As SplitText, but every piece is trimmed, and so is the rest before each search.
QStringList& SplitTextTrim(const QString& text, const QString& separator, QStringList& list);
// As SplitTextTrim, every piece read by StrToIntOrZero (so "4| 5 |x" gives 4, 5, 0).
QList<int>& SplitIntegers(const QString& text, const QString& separator, QList<int>& list);
QString JoinText(const QStringList& list, const QString& separator);
// The trimmed text before the first separator; the whole trimmed text when there is none.
QString TextBefore(const QString& separator, const QString& text);
// The trimmed text after the first separator; empty when there is none.
QString TextAfter(const QString& separator, const QString& text);

// ---- Numbers. The helpers that raise throw ConversionError.

// Not empty, only digits and "-", and a "-" only when the text starts with "-" and has more than one character
// ("-5" and "-5-3" pass, "5-" and "-" fail).
bool IsIntegerText(const QString& text);
// Not empty, only digits, "-" and at most one decimal separator ("." when dot is set, else the locale's).
bool IsNumberText(const QString& text, bool dot);
// The value of an integer text; 0 for any other text, and for one outside the 32-bit range. Never raises.
int StrToIntOrZero(const QString& text);
// StrToIntOrZero of the text's "-" and digits, every other character dropped. Never raises.
int DigitsToInt(const QString& text);
// The value of a text in the locale's notation, thousand separators removed; empty or "-" give 0. Raises for
// anything else that is not a 32-bit integer.
int TextToInt(const QString& text);
// TextToInt, or the default when the text does not convert.
int TextToIntDef(const QString& text, int defaultValue);
// The number of a text in the locale's notation, thousand separators removed; empty or "-" give 0. Raises for
// anything else that is not a number.
double TextToFloat(const QString& text);
// The number of a text written with "." as decimal separator, under any locale. Raises for a text that is not a
// number, the empty text included.
double DotTextToFloat(const QString& text);
QString RemoveThousandSeparators(const QString& text);
// The amount made of the text's digits and decimal separators only (currency signs, spaces, thousand separators and
// "-" are dropped, so the amount is never negative), to four decimals; 0 when nothing converts. Never raises.
double ExtractCurrency(const QString& text);

// The display text of a number: the general number text (FloatToStrGeneral) with at most three decimals, cut and not
// rounded, without trailing zeros (2.6666 gives "2.666", 10.0 gives "10"). Magnitudes below 0.0001 show "0"; those
// too large for plain digits keep their exponent text. Give a float as the float it is: the float overload shows
// 2.6f as "2.6", whereas the same value widened to double shows "2.599". Never raises.
QString FloatToText(double value);
QString FloatToText(float value);
// FloatToText with "." as decimal separator.
QString FloatToTextDot(double value);
QString FloatToTextDot(float value);

// The position (from 1) of the last occurrence of the character; 0 when there is none.
int LastCharPos(QChar character, const QString& text);
// Splits a name followed by a signed number: "Broadsword+2" gives "Broadsword" and 2, "Bad Sight-1" gives "Bad Sight"
// and -1. A text without a sign followed by a digit ("Judo", "Judo-") gives the text unchanged and 0.
void SplitTrailingModifier(const QString& text, QString& name, int& modifier);

// ---- Other.

// The styles whose upper-case letters occur anywhere in the text: "B" bold, "I" italic, "U" underline, "S" strike-out.
FontStyles FontStyleFromLetters(const QString& text);
// The letters of the styles in the set, in the order "BIUS".
QString FontStyleToLetters(FontStyles styles);
// A default file name made from a character's name: letters A-Z, a-z and "-" are kept, every other character
// becomes a space.
QString NameToFileName(const QString& name);
