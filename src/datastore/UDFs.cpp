/*
 * Helpers for text and numbers: splitting and joining delimited text, strict integer and
 * locale-aware float reading, float formatting to at most three decimals, and font styles as
 * letters. All number reading goes through readInteger (32 bits, decimal digits) and readFloat.
 * readFloat checks the text itself and passes a dot-decimal form to std::from_chars, so the result
 * does not depend on the C locale. The public converters choose the decimal separator readFloat
 * sees: the locale's for TextToFloat and ExtractCurrency, and a dot mapped onto it for
 * DotTextToFloat.
 */
#include "UDFs.h"

#include "Clipper.h"
#include "ConversionError.h"
#include "NumberFormat.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

QString localeDecimalSeparator() {
    return QLocale().decimalPoint();
}

// The run time's integer reading: leading spaces, an optional sign, then decimal digits only, within 32 bits.
bool readInteger(const QString& text, int& value) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    // Spaces alone, or a sign alone, read as nothing.
    if (i == text.size())
        return false;
    // A negative value may reach 2147483648 so that INT_MIN reads. The limit is checked after each
    // digit, so `magnitude` never outgrows qint64.
    const qint64 limit = negative ? qint64(std::numeric_limits<int>::max()) + 1 : std::numeric_limits<int>::max();
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!isDigit(text.at(i)))
            return false;
        magnitude = magnitude * 10 + (text.at(i).unicode() - u'0');
        if (magnitude > limit)
            return false;
    }
    value = int(negative ? -magnitude : magnitude);
    return true;
}

// The decimal order of magnitude of whole.fraction E exponent: above 0 when the value is at least 1.
qint64 decimalOrder(const std::string& whole, const std::string& fraction, const std::string& exponent) {
    // Examples: "123" has order 3 and "0.005" has -2. An all-zero value gets INT_MIN, so no
    // exponent lifts it above 0.
    qint64 order = 0;
    const auto firstWhole = whole.find_first_not_of('0');
    if (firstWhole != std::string::npos) {
        order = qint64(whole.size() - firstWhole);
    } else {
        const auto firstFraction = fraction.find_first_not_of('0');
        order = firstFraction == std::string::npos ? std::numeric_limits<int>::min() : -qint64(firstFraction);
    }
    qint64 power = 0;
    for (char c : exponent) {
        if (c >= '0' && c <= '9')
            power = qMin<qint64>(power * 10 + (c - '0'), std::numeric_limits<int>::max());
    }
    return order + (exponent.starts_with('-') ? -power : power);
}

// The run time's number reading: leading and trailing spaces, an optional sign, digits with at most one decimal
// separator (at least one digit), and an optional exponent "E" or "e" with an optional sign and its digits. A value
// too small for a double reads as 0; one too large does not convert.
bool readFloat(const QString& text, const QString& decimalSeparator, double& value) {
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text.at(i) == u' ')
        ++i;
    while (end > i && text.at(end - 1) == u' ')
        --end;

    bool negative = false;
    if (i < end && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    const auto readDigits = [&] {
        std::string digits;
        while (i < end && isDigit(text.at(i)))
            digits += char(text.at(i++).unicode());
        return digits;
    };
    const std::string whole = readDigits();
    std::string fraction;
    // The separator is matched as a string, since a locale's separator need not be one character.
    if (!decimalSeparator.isEmpty() && QStringView(text).sliced(i, end - i).startsWith(decimalSeparator)) {
        i += decimalSeparator.size();
        fraction = readDigits();
    }
    // At least one digit is required: "5." and ".5" read, but "." or "-" alone fail.
    if (whole.empty() && fraction.empty())
        return false;
    std::string exponent;
    if (i < end && (text.at(i) == u'E' || text.at(i) == u'e')) {
        ++i;
        if (i < end && (text.at(i) == u'-' || text.at(i) == u'+'))
            exponent += char(text.at(i++).unicode());
        const std::string digits = readDigits();
        // An "E" without digits ("1e", "1e+") fails.
        if (digits.empty())
            return false;
        exponent += digits;
    }
    // Any leftover character fails, as in "12abc".
    if (i != end)
        return false;

    // Example with separator ",": "-,5e3" gives whole "", fraction "5" and exponent "3". The text
    // built is "0.5e3", which reads as 500 and is then negated to -500.
    const std::string plain = (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction) +
                              (exponent.empty() ? "" : "e" + exponent);
    double magnitude = 0;
    const auto [ptr, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), magnitude);
    // from_chars reports both overflow and underflow as out of range; decimalOrder tells them
    // apart. "1e-400" has order -399 and reads as 0, while "1e400" has order 401 and fails.
    if (ec == std::errc::result_out_of_range) {
        // Out of range at either end: below the smallest double it reads as 0, above the largest it fails.
        if (decimalOrder(whole, fraction, exponent) > 0)
            return false;
        magnitude = 0;
    } else if (ec != std::errc() || ptr != plain.data() + plain.size()) {
        return false;
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

// ---- Lists

QStringList& SplitText(const QString& text, const QString& separator, QStringList& list) {
    // Items are appended to the given list without clearing it. An empty separator gives the whole
    // text as one item, and "a,,b" split at "," gives "a", "" and "b".
    if (separator.isEmpty()) {
        list.append(text);
        return list;
    }
    qsizetype start = 0;
    for (qsizetype p = text.indexOf(separator); p >= 0; p = text.indexOf(separator, start)) {
        list.append(text.mid(start, p - start));
        start = p + separator.size();
    }
    list.append(text.mid(start));
    return list;
}

QStringList& SplitTextTrim(const QString& text, const QString& separator, QStringList& list) {
    // Empty text still appends one empty item.
    QString rest = Trim(text);
    if (!separator.isEmpty()) {
        for (qsizetype p = rest.indexOf(separator); p >= 0; p = rest.indexOf(separator)) {
            list.append(Trim(rest.left(p)));
            rest = Trim(rest.mid(p + separator.size()));
        }
    }
    list.append(rest);
    return list;
}

QList<int>& SplitIntegers(const QString& text, const QString& separator, QList<int>& list) {
    QStringList pieces;
    for (const QString& piece : SplitTextTrim(text, separator, pieces))
        list.append(StrToIntOrZero(piece));
    return list;
}

QString JoinText(const QStringList& list, const QString& separator) {
    return list.join(separator);
}

QString TextBefore(const QString& separator, const QString& text) {
    // With no separator found, TextBefore gives the whole trimmed text and TextAfter gives empty
    // text.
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
    // A minus is allowed only as the first character and not alone, so "-", "5-" and "--5" fail,
    // and "+5" fails on its "+".
    return !text.contains(u'-') || (text.front() == u'-' && text.size() > 1);
}

bool IsNumberText(const QString& text, bool dot) {
    if (text.isEmpty())
        return false;
    const QString separator = dot ? QStringLiteral(".") : localeDecimalSeparator();
    int separators = 0;
    // Only the characters and the number of separators are checked, so a text that passes here may
    // still fail to convert.
    for (qsizetype i = 0; i < text.size();) {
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
    // IsIntegerText refuses the spaces and "+" that readInteger would accept, and an overflowing
    // value gives 0.
    if (IsIntegerText(text) && readInteger(text, value))
        return value;
    return 0;
}

int DigitsToInt(const QString& text) {
    QString kept;
    // Keeps only digits and minus signs: "L-3a" gives -3, and "a-b" keeps "-", which gives 0.
    for (QChar c : text) {
        if (isDigit(c) || c == u'-')
            kept += c;
    }
    return StrToIntOrZero(kept);
}

int TextToInt(const QString& text) {
    const QString plain = RemoveThousandSeparators(text);
    // Group separators are removed first, so with "," as the group separator "1,234" gives 1234.
    // Empty text and "-" give 0 rather than an error.
    if (plain.isEmpty() || plain == u"-")
        return 0;
    int value = 0;
    if (!readInteger(plain, value))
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
    if (!readFloat(plain, localeDecimalSeparator(), value))
        throw ConversionError::invalidFloat(plain);
    return value;
}

double DotTextToFloat(const QString& text) {
    const QString separator = localeDecimalSeparator();
    QString localText = text;
    // Dots become the locale's separator so that readFloat sees the locale form; group separators
    // are not removed here.
    if (separator != u".")
        localText.replace(u'.', separator);
    double value = 0;
    if (!readFloat(localText, separator, value))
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
        // Keeps only digits and decimal separators, so signs are dropped and the result is never
        // negative. With "." as the separator, "$1,234.50" becomes "1234.50"; two separators fail
        // and give 0.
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
    if (kept.isEmpty() || !readFloat(kept, separator, value))
        return 0;
    // Rounded to four decimals.
    return std::round(value * 10000.0) / 10000.0;
}

QString FloatToText(double value) {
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
    // Decimals are cut, not rounded, and trailing zeros dropped: "3.14159" gives "3.141", "2.500"
    // gives "2.5", and "4.0" gives "4".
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
    // The locale's separator is swapped for a dot, giving the same digits in dot form.
    return separator == u"." ? s : s.replace(separator, QStringLiteral("."));
}

QString FloatToTextDot(float value) {
    return FloatToTextDot(FloatAsShown(value));
}

int LastCharPos(QChar character, const QString& text) {
    // 1-based position of the last occurrence; 0 when the character is absent.
    return int(text.lastIndexOf(character)) + 1;
}

void SplitTrailingModifier(const QString& text, QString& name, int& modifier) {
    // A minus is tried before a plus, each at its last occurrence and only when a digit follows
    // it: "Skill+2" gives "Skill" and 2, and "Skill-1" gives "Skill" and -1.
    for (const QChar sign : {QChar(u'-'), QChar(u'+')}) {
        const qsizetype p = text.lastIndexOf(sign);
        if (p >= 0 && p + 1 < text.size() && isDigit(text.at(p + 1))) {
            name = Trim(text.left(p));
            modifier = DigitsToInt(text.mid(p));
            return;
        }
    }
    // With no modifier the name is kept untrimmed.
    name = text;
    modifier = 0;
}

// ---- Other

namespace {

struct StyleLetter {
    FontStyle style;
    QChar letter;
};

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
        // Letters match case-sensitively and others are ignored: "bI" gives Italic only.
        if (text.contains(entry.letter, Qt::CaseSensitive))
            styles |= entry.style;
    }
    return styles;
}

QString FontStyleToLetters(FontStyles styles) {
    QString letters;
    for (const StyleLetter& entry : styleLetters) {
        // Letters always come in the order B, I, U, S, whatever order the styles were set in.
        if (styles.testFlag(entry.style))
            letters += entry.letter;
    }
    return letters;
}

QString NameToFileName(const QString& name) {
    QString result = name;
    for (QChar& c : result) {
        // Every character except ASCII letters and "-" becomes a space, keeping the length: "Tom's
        // 2nd" gives "Tom s  nd".
        const bool keep = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'-';
        if (!keep)
            c = u' ';
    }
    return result;
}
