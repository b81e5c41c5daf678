#include "datastore/text/NumberFormat.h"

#include "datastore/text/ConversionError.h"
#include "datastore/text/LocaleNumberSymbols.h"

#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// A finite value as its leading decimal digits: value = 0.digits x 10^exponent. No trailing zeros; empty digits
// stand for zero.
struct DecimalDigits {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

void dropTrailingZeros(DecimalDigits& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) {
        d.negative = false;
        d.exponent = 0;
    }
}

// The value correctly rounded to 18 significant digits, the precision every number text starts from.
DecimalDigits leadingDigits(double value) {
    DecimalDigits d;
    if (value == 0)
        return d;
    d.negative = std::signbit(value);
    // A short decimal's digits are those of its thousandfold integer, found for a small part of the work of the
    // scientific text below.
    if (IsShortDecimal(value)) {
        const double magnitude = std::fabs(value);
        char digits[20];
        const auto end =
            std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long long>(magnitude * 1000)).ptr;
        d.digits.assign(digits, end);
        d.exponent = int(end - digits) - 3;
        dropTrailingZeros(d);
        return d;
    }
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 17);
    const std::string_view text(buffer, written.ptr);
    // "d.ddddddddddddddddde+XX"
    const std::size_t e = text.find('e');
    d.digits.assign(1, text[0]);
    d.digits.append(text.substr(2, e - 2));
    int power = 0;
    std::from_chars(text.data() + e + 2, text.data() + text.size(), power);
    d.exponent = (text[e + 1] == '-' ? -power : power) + 1;
    dropTrailingZeros(d);
    return d;
}

// Keeps the first `keep` digits, rounding a dropped 5 or more away from zero.
void roundToDigits(DecimalDigits& d, int keep) {
    if (keep >= int(d.digits.size()))
        return;
    if (keep < 0) {
        d.digits.clear();
        dropTrailingZeros(d);
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.resize(keep);
    if (up) {
        while (!d.digits.empty() && d.digits.back() == '9')
            d.digits.pop_back();
        if (d.digits.empty()) {
            d.digits.assign(1, '1');
            ++d.exponent;
        } else {
            ++d.digits.back();
        }
    }
    dropTrailingZeros(d);
}

DecimalDigits roundedToDecimals(double value, int decimals) {
    DecimalDigits d = leadingDigits(value);
    roundToDigits(d, d.exponent + decimals);
    return d;
}

QString specialText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
}

QString generalText(double value, const QString& decimalSeparator) {
    if (!std::isfinite(value))
        return specialText(value);
    constexpr int precision = 15;
    DecimalDigits d = leadingDigits(value);
    roundToDigits(d, precision);
    if (d.digits.empty())
        return QStringLiteral("0");

    // Put together in place, as fixedText is.
    QVarLengthArray<QChar, 48> text;
    const auto digits = [&text](std::string_view part) {
        for (const char digit : part)
            text.append(QChar::fromLatin1(digit));
    };
    const auto separator = [&] { text.append(decimalSeparator.constData(), decimalSeparator.size()); };
    const std::string_view all = d.digits;
    if (d.negative)
        text.append(u'-');
    if (d.exponent > precision || d.exponent < -3) {
        digits(all.substr(0, 1));
        if (all.size() > 1) {
            separator();
            digits(all.substr(1));
        }
        char exponent[8];
        text.append(u'E');
        digits(std::string_view(exponent, std::to_chars(exponent, exponent + sizeof exponent, d.exponent - 1).ptr));
    } else if (d.exponent <= 0) {
        text.append(u'0');
        separator();
        for (int i = d.exponent; i < 0; ++i)
            text.append(u'0');
        digits(all);
    } else {
        const size_t whole = size_t(d.exponent);
        digits(all.substr(0, whole));
        for (size_t i = all.size(); i < whole; ++i)
            text.append(u'0');
        if (all.size() > whole) {
            separator();
            digits(all.substr(whole));
        }
    }
    return QString(text.constData(), text.size());
}

// The digit at a position counted from the decimal point (0 = the first digit before it, -1 the first after it).
char digitAt(const DecimalDigits& d, int index) {
    return index >= 0 && index < int(d.digits.size()) ? d.digits[index] : '0';
}

QString fixedText(const DecimalDigits& d, int decimals, const QString& decimalSeparator,
                  const QString& groupSeparator) {
    // Put together in place: a text built by appending each digit to a QString cost more than the rounding.
    const int wholeDigits = qMax(d.exponent, 1);
    QVarLengthArray<QChar, 64> text;
    text.reserve(1 + wholeDigits * (1 + groupSeparator.size()) + decimalSeparator.size() + qMax(decimals, 0));
    if (d.negative)
        text.append(u'-');
    for (int i = 0; i < wholeDigits; ++i) {
        if (i > 0 && (wholeDigits - i) % 3 == 0)
            text.append(groupSeparator.constData(), groupSeparator.size());
        text.append(QChar::fromLatin1(digitAt(d, d.exponent - wholeDigits + i)));
    }
    if (decimals > 0) {
        text.append(decimalSeparator.constData(), decimalSeparator.size());
        for (int i = 0; i < decimals; ++i)
            text.append(QChar::fromLatin1(digitAt(d, d.exponent + i)));
    }
    return QString(text.constData(), text.size());
}

double toDouble(const DecimalDigits& d) {
    if (d.digits.empty())
        return 0;
    const std::string text = "0." + d.digits + "e" + std::to_string(d.exponent);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return d.negative ? -value : value;
}

bool isIntegral(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
        return true;
    default:
        return false;
    }
}

bool isNumber(const QVariant& value) {
    return isIntegral(value) || value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
}

double numberOf(const QVariant& value) {
    return value.typeId() == QMetaType::Float ? FloatAsShown(value.value<float>()) : value.toDouble();
}

// The decimal digits of a whole number, at least minimumDigits of them (zeros in front), after a "-" when it is
// negative; written into `out`, which holds 1 + max(minimumDigits, kMostDigits) characters, returning the length.
constexpr int kMostDigits = 20;
qsizetype integerText(qlonglong value, int minimumDigits, char16_t* out) {
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    char16_t digits[kMostDigits];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    qsizetype length = 0;
    if (value < 0)
        out[length++] = u'-';
    for (int zeros = minimumDigits - count; zeros > 0; --zeros)
        out[length++] = u'0';
    while (count > 0)
        out[length++] = digits[--count];
    return length;
}

// One code of a format text, after its "%".
struct FormatCode {
    bool leftJustify = false;
    int width = 0;
    int precision = -1;
    QChar type;
};

int readCount(const QString& format, qsizetype& i) {
    int count = 0;
    while (i < format.size() && format.at(i) >= u'0' && format.at(i) <= u'9') {
        count = qMin(count * 10 + (format.at(i).unicode() - u'0'), 9999);
        ++i;
    }
    return count;
}

bool readCode(const QString& format, qsizetype& i, FormatCode& code) {
    if (i < format.size() && format.at(i) == u'-') {
        code.leftJustify = true;
        ++i;
    }
    code.width = readCount(format, i);
    if (i < format.size() && format.at(i) == u'.') {
        const qsizetype first = ++i;
        code.precision = readCount(format, i);
        if (i == first)
            return false;
    }
    if (i >= format.size())
        return false;
    code.type = format.at(i++).toLower();
    return true;
}

} // namespace

bool IsShortDecimal(double value) {
    const double magnitude = std::fabs(value);
    return magnitude < 1e12 && magnitude * 8 == std::trunc(magnitude * 8);
}

double FloatAsShown(float value) {
    if (!std::isfinite(value))
        return value;
    // A multiple of 1/8 below 4096 (whole numbers, halves, quarters: most costs and levels) is its own shortest text:
    // any other text of at most three decimals lies more than half a float step away from it.
    const float eighths = value * 8;
    if (std::fabs(value) < 4096 && eighths == std::trunc(eighths))
        return value;
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = 0;
    std::from_chars(buffer, written.ptr, widened);
    return widened;
}

QString FloatToStrGeneral(double value) {
    return generalText(value, LocaleNumberSymbols::DecimalPoint());
}

QString FloatToStrGeneral(float value) {
    return FloatToStrGeneral(FloatAsShown(value));
}

QString FormatNumber(double value, int decimals) {
    if (!std::isfinite(value))
        return specialText(value);
    decimals = qMax(decimals, 0);
    return fixedText(roundedToDecimals(value, decimals), decimals, LocaleNumberSymbols::DecimalPoint(),
                     LocaleNumberSymbols::GroupSeparator());
}

QString FormatCurrency(double value, int decimals) {
    const QLocale locale;
    if (!std::isfinite(value))
        return specialText(value);
    if (decimals < 0)
        decimals = LocaleNumberSymbols::CurrencyDecimals();
    // Rounded here so amounts round like every other number text; the locale then only lays the amount out.
    return locale.toCurrencyString(toDouble(roundedToDecimals(value, decimals)), QString(), decimals);
}

QString MoneyText(double value) {
    const QString amount = FormatNumber(std::fabs(value), 2);
    // An amount that rounds to zero takes no sign.
    const bool negative =
        value < 0 && std::any_of(amount.begin(), amount.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    return (negative ? QStringLiteral("-$") : QStringLiteral("$")) + amount;
}

namespace {

QString formatText(const QString& format, const QVariant* args, qsizetype argCount) {
    // Put together on the stack (most texts are short lines) and made a string once at the end.
    QVarLengthArray<QChar, 256> result;
    const QChar* const text = format.constData();
    const qsizetype size = format.size();
    qsizetype next = 0;
    for (qsizetype i = 0; i < size;) {
        // The text up to the next code as it is.
        qsizetype percent = i;
        while (percent < size && text[percent] != u'%')
            ++percent;
        result.append(text + i, percent - i);
        if (percent >= size)
            break;
        i = percent + 1;
        if (i < size && text[i] == u'%') {
            result.append(u'%');
            ++i;
            continue;
        }
        FormatCode code;
        if (!readCode(format, i, code) || next >= argCount)
            throw ConversionError::invalidFormat(format);
        const QVariant& arg = args[next++];

        // The code's text is appended, padded with blanks to its width on the side the code asks.
        const auto append = [&result, &code](QStringView piece) {
            const qsizetype blanks = qMax(qsizetype(code.width) - piece.size(), qsizetype(0));
            if (!code.leftJustify)
                for (qsizetype n = 0; n < blanks; ++n)
                    result.append(u' ');
            result.append(piece.data(), piece.size());
            if (code.leftJustify)
                for (qsizetype n = 0; n < blanks; ++n)
                    result.append(u' ');
        };
        if (code.type == u'd' && isIntegral(arg)) {
            if (code.precision <= kMostDigits) {
                char16_t digits[1 + kMostDigits];
                append(QStringView(digits, integerText(arg.toLongLong(), code.precision, digits)));
            } else {
                QString digits(1 + code.precision, Qt::Uninitialized);
                digits.truncate(
                    integerText(arg.toLongLong(), code.precision, reinterpret_cast<char16_t*>(digits.data())));
                append(digits);
            }
        } else if (code.type == u's' && arg.typeId() == QMetaType::QString) {
            const QStringView piece(*static_cast<const QString*>(arg.constData()));
            append(code.precision >= 0 ? piece.left(code.precision) : piece);
        } else if (code.type == u's' && arg.typeId() == QMetaType::QChar) {
            const QString piece = arg.toString();
            append(code.precision >= 0 ? QStringView(piece).left(code.precision) : QStringView(piece));
        } else if (code.type == u'n' && isNumber(arg)) {
            append(FormatNumber(numberOf(arg), code.precision >= 0 ? code.precision : 2));
        } else if (code.type == u'm' && isNumber(arg)) {
            append(FormatCurrency(numberOf(arg), code.precision));
        } else {
            throw ConversionError::invalidFormat(format);
        }
    }
    return QString(result.constData(), result.size());
}

} // namespace

QString FormatText(const QString& format, const QVariantList& args) {
    return formatText(format, args.constData(), args.size());
}

QString FormatText(const QString& format, std::initializer_list<QVariant> args) {
    return formatText(format, args.begin(), qsizetype(args.size()));
}
