/*
 * Splits and joins texts, converts between texts and numbers, and maps font-style letters and
 * names to file names, keeping no state between calls. The raising readers pass the text, thousand
 * separators removed, to ReadInteger or ReadFloat. The tolerant ones screen or reshape the text
 * first, or catch ConversionError, and return a fallback. The number display cuts
 * FloatToStrGeneral's text to three decimals.
 */
#include "datastore/text/UDFs.h"

#include "datastore/text/Clipper.h"
#include "datastore/text/ConversionError.h"
#include "datastore/text/LocaleNumberSymbols.h"
#include "datastore/text/NumberFormat.h"
#include "datastore/text/NumberReading.h"

#include <QLocale>
#include <cmath>

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QString localeDecimalSeparator() {
    return LocaleNumberSymbols::DecimalPoint();
}

} // namespace

// ---- Lists

QStringList& SplitText(const QString& text, const QString& separator, QStringList& list) {
    // An empty separator never matches, so the whole text is one piece.
    if (separator.isEmpty()) {
        list.append(text);
        return list;
    }
    qsizetype start = 0;
    // Matches do not overlap: "a,,b" split by "," gives "a", "" and "b".
    for (qsizetype p = text.indexOf(separator); p >= 0; p = text.indexOf(separator, start)) {
        list.append(text.mid(start, p - start));
        start = p + separator.size();
    }
    list.append(text.mid(start));
    return list;
}

QStringList& SplitTextTrim(const QString& text, const QString& separator, QStringList& list) {
    // One walk over the text: the rest after each piece is never copied. Its right end is the end of the trimmed
    // text; its left end skips the blanks after the separator (trimming the rest, as the pieces are searched in it).
    const auto blank = [](QChar c) { return c.unicode() <= 32; };
    qsizetype end = text.size();
    while (end > 0 && blank(text.at(end - 1)))
        --end;
    const QStringView view = QStringView(text).left(end);
    qsizetype start = 0;
    const auto skipBlanks = [&] {
        while (start < end && blank(text.at(start)))
            ++start;
    };
    skipBlanks();
    if (!separator.isEmpty()) {
        // Searching only up to end keeps a separator inside the trailing blanks from yielding
        // pieces. Example: "4| 5 |x" with "|" gives "4"; start then skips the blank, giving "5",
        // then "x".
        for (qsizetype p = view.indexOf(QStringView(separator), start); p >= 0;
             p = view.indexOf(QStringView(separator), start)) {
            list.append(Trim(text.mid(start, p - start)));
            start = p + separator.size();
            skipBlanks();
        }
    }
    list.append(text.mid(start, end - start));
    return list;
}

QList<int>& SplitIntegers(const QString& text, const QString& separator, QList<int>& list) {
    // The pieces go into a list of their own; only the integers reach the caller's list.
    QStringList pieces;
    for (const QString& piece : SplitTextTrim(text, separator, pieces))
        list.append(StrToIntOrZero(piece));
    return list;
}

QString JoinText(const QStringList& list, const QString& separator) {
    return list.join(separator);
}

QString TextBefore(const QString& separator, const QString& text) {
    // An empty separator counts as not found: TextBefore gives the whole trimmed text and
    // TextAfter an empty one.
    const qsizetype p = separator.isEmpty() ? -1 : text.indexOf(separator);
    return Trim(p < 0 ? text : text.left(p));
}

QString TextAfter(const QString& separator, const QString& text) {
    const qsizetype p = separator.isEmpty() ? -1 : text.indexOf(separator);
    return p < 0 ? QString() : Trim(text.mid(p + separator.size()));
}

// ---- Numbers

bool IsIntegerText(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!isDigit(c) && c != u'-')
            return false;
    }
    // Any "-" passes once the text starts with one. ReadInteger later rejects the inner ones, so
    // StrToIntOrZero gives 0 for "-5-3".
    return !text.contains(u'-') || (text.front() == u'-' && text.size() > 1);
}

bool IsNumberText(const QString& text, bool dot) {
    if (text.isEmpty())
        return false;
    const QString separator = dot ? QStringLiteral(".") : localeDecimalSeparator();
    int separators = 0;
    for (qsizetype i = 0; i < text.size();) {
        // The separator, which may be several characters long, is tested before the digits; a "-"
        // is accepted anywhere.
        if (QStringView(text).sliced(i).startsWith(separator)) {
            ++separators;
            i += separator.size();
        } else if (isDigit(text.at(i)) || text.at(i) == u'-') {
            ++i;
        } else {
            return false;
        }
    }
    return separators <= 1;
}

int StrToIntOrZero(const QString& text) {
    int value = 0;
    // IsIntegerText turns away the spaces and "+" that ReadInteger would accept, so " 5" and "+5"
    // give 0. ReadInteger then rejects out-of-range values.
    if (IsIntegerText(text) && ReadInteger(text, value))
        return value;
    return 0;
}

int DigitsToInt(const QString& text) {
    QString kept;
    for (QChar c : text) {
        // Example: "x-1y2" keeps "-12" and gives -12. "5-3" keeps "5-3", which is no integer text,
        // and gives 0.
        if (isDigit(c) || c == u'-')
            kept += c;
    }
    return StrToIntOrZero(kept);
}

int TextToInt(const QString& text) {
    const QString plain = RemoveThousandSeparators(text);
    // This is checked after the separators go, so a text of separators only also gives 0.
    // ReadInteger still refuses trailing spaces.
    if (plain.isEmpty() || plain == u"-")
        return 0;
    int value = 0;
    if (!ReadInteger(plain, value))
        throw ConversionError::invalidInteger(plain);
    return value;
}

int TextToIntDef(const QString& text, int defaultValue) {
    try {
        return TextToInt(text);
    } catch (const ConversionError&) {
        return defaultValue;
    }
}

double TextToFloat(const QString& text) {
    const QString plain = RemoveThousandSeparators(text);
    if (plain.isEmpty() || plain == u"-")
        return 0;
    double value = 0;
    if (!ReadFloat(plain, localeDecimalSeparator(), value))
        throw ConversionError::invalidFloat(plain);
    return value;
}

double DotTextToFloat(const QString& text) {
    const QString separator = localeDecimalSeparator();
    QString localText = text;
    // Every "." becomes the locale's separator, so under a "," locale "1.5" reads as 1.5. Thousand
    // separators are not removed, and the raised error names the replaced text.
    if (separator != u".")
        localText.replace(u'.', separator);
    double value = 0;
    if (!ReadFloat(localText, separator, value))
        throw ConversionError::invalidFloat(localText);
    return value;
}

QString RemoveThousandSeparators(const QString& text) {
    const QString separator = QLocale().groupSeparator();
    if (separator.isEmpty())
        return text;
    return QString(text).remove(separator);
}

double ExtractCurrency(const QString& text) {
    const QString separator = localeDecimalSeparator();
    QString kept;
    for (qsizetype i = 0; i < text.size();) {
        // Separator occurrences are kept whole and every other non-digit is dropped: under en_US,
        // "$1,234.56" keeps "1234.56". Two separators, as in "1.2.3", make ReadFloat fail and give
        // 0.
        if (QStringView(text).sliced(i).startsWith(separator)) {
            kept += separator;
            i += separator.size();
        } else {
            if (isDigit(text.at(i)))
                kept += text.at(i);
            ++i;
        }
    }
    double value = 0;
    if (kept.isEmpty() || !ReadFloat(kept, separator, value))
        return 0;
    return std::round(value * 10000.0) / 10000.0;
}

QString FloatToText(double value) {
    // A short decimal has at most three decimals and no exponent: its general text is already the text.
    if (IsShortDecimal(value))
        return FloatToStrGeneral(value);
    QString s = Trim(FloatToStrGeneral(value));
    if (s.contains(u'E')) {
        // The general text uses an exponent only below 0.0001 (whose first three decimals are all zero) and for
        // numbers too large to have decimals; neither has decimals to cut.
        return s.contains(u"E-") ? QStringLiteral("0") : s;
    }
    const QString separator = localeDecimalSeparator();
    const qsizetype p = s.indexOf(separator);
    if (p < 0)
        return s;
    const qsizetype decimalsStart = p + separator.size();
    // Cuts without rounding: "2.6666" becomes "2.666". Trailing zeros then go, and the separator
    // too when no decimals remain, so "0.0005" becomes "0.000", then "0.", then "0".
    s.truncate(qMin(s.size(), decimalsStart + 3));
    while (s.size() > decimalsStart && s.back() == u'0')
        s.chop(1);
    if (s.size() == decimalsStart)
        s.truncate(p);
    // A small negative value cut to no decimals is zero, not "-0".
    return s == u"-0" ? QStringLiteral("0") : s;
}

QString FloatToText(float value) {
    return FloatToText(FloatAsShown(value));
}

QString FloatToTextDot(double value) {
    const QString separator = localeDecimalSeparator();
    QString s = FloatToText(value);
    return separator == u"." ? s : s.replace(separator, QStringLiteral("."));
}

QString FloatToTextDot(float value) {
    return FloatToTextDot(FloatAsShown(value));
}

int LastCharPos(QChar character, const QString& text) {
    // lastIndexOf's -1 becomes 0, and every 0-based index becomes a 1-based position.
    return int(text.lastIndexOf(character)) + 1;
}

void SplitTrailingModifier(const QString& text, QString& name, int& modifier) {
    // A "-" is looked for before a "+", each at its last occurrence: "A+1-2" gives "A+1" and -2.
    // The sign is kept because DigitsToInt reads from it onward.
    for (const QChar sign : {QChar(u'-'), QChar(u'+')}) {
        const qsizetype p = text.lastIndexOf(sign);
        if (p >= 0 && p + 1 < text.size() && isDigit(text.at(p + 1))) {
            name = Trim(text.left(p));
            modifier = DigitsToInt(text.mid(p));
            return;
        }
    }
    name = text;
    modifier = 0;
}

// ---- Other

namespace {

struct StyleLetter {
    FontStyle style;
    QChar letter;
};

// The table's order fixes FontStyleToLetters' order. Letters match case-sensitively, so lower-case
// letters set nothing.
constexpr StyleLetter styleLetters[] = {
    {FontStyle::Bold, u'B'},
    {FontStyle::Italic, u'I'},
    {FontStyle::Underline, u'U'},
    {FontStyle::StrikeOut, u'S'},
};

} // namespace

FontStyles FontStyleFromLetters(const QString& text) {
    FontStyles styles;
    for (const StyleLetter& entry : styleLetters) {
        if (text.contains(entry.letter, Qt::CaseSensitive))
            styles |= entry.style;
    }
    return styles;
}

QString FontStyleToLetters(FontStyles styles) {
    QString letters;
    for (const StyleLetter& entry : styleLetters) {
        if (styles.testFlag(entry.style))
            letters += entry.letter;
    }
    return letters;
}

QString NameToFileName(const QString& name) {
    QString result = name;
    for (QChar& c : result) {
        // Only ASCII letters and "-" survive, one character for one, so the length is kept: "Kael
        // 2nd" gives "Kael  nd".
        const bool keep = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'-';
        if (!keep)
            c = u' ';
    }
    return result;
}
