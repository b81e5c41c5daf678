/*
 * Turns the values callers hand in into the one stored form of each field kind and back, and
 * orders stored values the way SQLite does. toStorage picks a helper by the field's kind; the
 * helper parses text, checks ranges and raises a DatabaseError that names the field. fromStorage
 * reverses the conversion without raising, and falls back to NULL, zero or empty values. compare
 * ranks values by type first and only then compares inside a rank, with text ordered by code point
 * through a unit remapping. toStorage, fromStorage and dateTimeText share one date-time text
 * format, so all three agree on the stored form.
 */
#include "datastore/sql/FieldValue.h"

#include "datastore/sql/DatabaseError.h"
#include "datastore/text/InputQuote.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// Bool counts as a number here, so a bool is stored, ranked and compared like an integer.
bool isNumeric(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

// Integral means numeric but not floating point; bool is integral, so true reads as 1.
bool isIntegral(const QVariant& v) {
    return isNumeric(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

// Every parse failure ends here; the text is quoted through QuotedInput and given with the field's
// name, so the message shows which entry was refused.
[[noreturn]] void invalidValue(const FieldDef& field, const QString& text, const QString& what) {
    throw DatabaseError(
        QStringLiteral("'%1' is not a valid %2 value for field '%3'").arg(QuotedInput(text), what, field.name));
}

QVariant integerValue(const FieldDef& field, const QVariant& value) {
    qint64 n = 0;
    if (isIntegral(value)) {
        n = value.toLongLong();
    } else if (isNumeric(value)) {
        const double d = value.toDouble();
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            invalidValue(field, value.toString(), QStringLiteral("integer"));
        n = std::llround(d);
    } else {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return {};
        bool ok = false;
        n = text.toLongLong(&ok);
        if (!ok)
            invalidValue(field, text, QStringLiteral("integer"));
    }
    const qint64 low =
        field.kind == FieldKind::Int16 ? std::numeric_limits<qint16>::min() : std::numeric_limits<qint32>::min();
    const qint64 high =
        field.kind == FieldKind::Int16 ? std::numeric_limits<qint16>::max() : std::numeric_limits<qint32>::max();
    if (n < low || n > high)
        throw DatabaseError(QStringLiteral("Value %1 is out of range for field '%2'").arg(n).arg(field.name));
    return QVariant::fromValue<qlonglong>(n);
}

// isNull reports blank text, which the callers turn into NULL; numeric input is returned as it is,
// while parsed text must also be finite.
double floatValue(const FieldDef& field, const QVariant& value, bool& isNull) {
    isNull = false;
    if (isNumeric(value))
        return value.toDouble();
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) {
        isNull = true;
        return 0;
    }
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        invalidValue(field, text, QStringLiteral("floating point"));
    return d;
}

// Any nonzero number is true (0.5 gives 1); text is trimmed and lowered, so " TRUE " and "T" give
// 1, blank text gives NULL, and any other word such as "yes" raises.
QVariant booleanValue(const FieldDef& field, const QVariant& value) {
    if (isNumeric(value))
        return QVariant::fromValue<qlonglong>(value.toDouble() != 0 ? 1 : 0);
    const QString text = value.toString().trimmed().toLower();
    if (text.isEmpty())
        return {};
    if (text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("t"))
        return QVariant::fromValue<qlonglong>(1);
    if (text == QLatin1String("false") || text == QLatin1String("0") || text == QLatin1String("f"))
        return QVariant::fromValue<qlonglong>(0);
    invalidValue(field, text, QStringLiteral("boolean"));
}

// Reads text in exactly the stored form "yyyy-MM-dd HH:mm:ss.zzz" (ASCII digits in every place) without the
// general format parser, which costs far more than the value: tables and packages hold their date-times in this form.
bool readStoredForm(const QString& text, QDate& date, QTime& time) {
    // Positions 4 and 7 must hold '-', 10 a space, 13 and 16 ':', and 19 '.'; every other of the
    // 23 units must be an ASCII digit.
    if (text.size() != 23)
        return false;
    const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
    // Builds the number from a run of digits and fails at the first unit that is not a digit.
    const auto number = [c](int from, int digits, int& out) {
        out = 0;
        for (int i = from; i < from + digits; ++i) {
            if (c[i] < u'0' || c[i] > u'9')
                return false;
            out = out * 10 + (c[i] - u'0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    if (c[4] != u'-' || c[7] != u'-' || c[10] != u' ' || c[13] != u':' || c[16] != u':' || c[19] != u'.' ||
        !number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day) || !number(11, 2, hour) ||
        !number(14, 2, minute) || !number(17, 2, second) || !number(20, 3, msec))
        return false;
    // The text can be well formed and still name no moment, such as month 13 or hour 25; QDate or
    // QTime is then invalid and the form is refused.
    date = QDate(year, month, day);
    time = QTime(hour, minute, second, msec);
    return date.isValid() && time.isValid();
}

// QDateTime input is written in the stored form and a QDate becomes its start of day; any other
// value is read as text, first in the stored form and then as ISO with milliseconds, and blank
// text gives NULL.
QVariant dateTimeValue(const FieldDef& field, const QVariant& value) {
    QDateTime dt;
    // Text already in the stored form stands for itself, unless the local time has no such moment (a clock moved
    // forward) and the general parser below decides what it means.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        QDate date;
        QTime time;
        if (readStoredForm(text, date, time)) {
            // Building the local date-time shows whether the clock has that moment: in a skipped
            // hour the result is shifted or invalid, the comparison fails, and the text goes on to
            // the general parse.
            const QDateTime local(date, time);
            if (local.isValid() && local.date() == date && local.time() == time)
                return text;
        }
    }
    if (value.typeId() == QMetaType::QDateTime) {
        dt = value.toDateTime();
    } else if (value.typeId() == QMetaType::QDate) {
        dt = value.toDate().startOfDay();
    } else {
        const QString text = value.toString().trimmed();
        if (text.isEmpty())
            return {};
        dt = QDateTime::fromString(text, kDateTimeFormat);
        if (!dt.isValid())
            dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!dt.isValid())
            invalidValue(field, text, QStringLiteral("date and time"));
    }
    // Reached with an invalid QDateTime or QDate passed in, which is stored as NULL rather than as
    // text.
    if (!dt.isValid())
        return {};
    return FieldValue::dateTimeText(dt);
}

// A UTF-16 unit mapped so that unit order equals code point order (surrogates above U+E000..U+FFFF), as UTF-8
// bytes compare in SQLite.
inline char32_t orderUnit(char16_t u) {
    // Surrogates 0xD800..0xDFFF move up by 0x2000 to 0xF800..0xFFFF and units 0xE000..0xFFFF move
    // down by 0x800 to 0xD800..0xF7FF. A surrogate, which stands for a code point past U+FFFF,
    // therefore sorts after every other unit: U+FFFF becomes 0xF7FF, while the high surrogate
    // 0xD83D becomes 0xF83D.
    if (u >= 0xD800)
        return u >= 0xE000 ? char32_t(u) - 0x800 : char32_t(u) + 0x2000;
    return u;
}

// Only A..Z fold, as under NOCASE; letters outside ASCII keep their case.
inline char32_t foldAscii(char32_t c) {
    return (c >= 'A' && c <= 'Z') ? c + 32 : c;
}

// Compares unit by unit after the remapping; when one text is a prefix of the other, the shorter
// sorts first, so "ab" comes before "abc".
int compareText(const QString& a, const QString& b, bool caseInsensitive) {
    const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
    const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char32_t ca = orderUnit(pa[i]);
        char32_t cb = orderUnit(pb[i]);
        if (caseInsensitive) {
            ca = foldAscii(ca);
            cb = foldAscii(cb);
        }
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// NULL ranks 0, numbers 1 and byte arrays 3; every other type, QDateTime included, ranks as text
// at 2.
int typeRank(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return 0;
    if (isNumeric(v))
        return 1;
    if (v.typeId() == QMetaType::QByteArray)
        return 3;
    return 2;
}

} // namespace

QVariant FieldValue::toStorage(const FieldDef& field, const QVariant& value) {
    // A null or invalid input is NULL for every kind, before any parse is tried.
    if (!value.isValid() || value.isNull())
        return {};
    switch (field.kind) {
    case FieldKind::String:
    case FieldKind::Memo: {
        // Bytes are read as UTF-8. The cut counts UTF-16 units and applies only to String with a
        // positive size, so a Memo keeps its full length. Text that is empty after this is stored
        // as NULL.
        QString text =
            value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : value.toString();
        if (field.kind == FieldKind::String && field.size > 0 && text.size() > field.size)
            text.truncate(field.size);
        if (text.isEmpty())
            return {};
        return text;
    }
    case FieldKind::AutoInc:
    case FieldKind::Int16:
    case FieldKind::Int32:
        return integerValue(field, value);
    case FieldKind::Float64: {
        bool isNull = false;
        const double d = floatValue(field, value, isNull);
        return isNull ? QVariant() : QVariant(d);
    }
    case FieldKind::Currency: {
        // Whole numbers under the bound are multiplied exactly (5 gives 50000); a bool or a larger
        // whole number goes through floatValue, where anything over the bound raises. The bound
        // times 10000 is 9.2e18, inside the signed 64-bit range.
        constexpr double kLargestAmount = 9.2e14; // ten-thousandths of it still fit 64 bits
        if (isIntegral(value) && value.typeId() != QMetaType::Bool && std::llabs(value.toLongLong()) < kLargestAmount)
            return QVariant::fromValue<qlonglong>(value.toLongLong() * 10000);
        bool isNull = false;
        const double d = floatValue(field, value, isNull);
        if (isNull)
            return {};
        if (std::fabs(d) > kLargestAmount)
            throw DatabaseError(QStringLiteral("Value %1 is out of range for field '%2'").arg(d).arg(field.name));
        return QVariant::fromValue<qlonglong>(currencyToUnits(d));
    }
    case FieldKind::Boolean:
        return booleanValue(field, value);
    case FieldKind::DateTime:
        return dateTimeValue(field, value);
    case FieldKind::Blob:
    case FieldKind::Graphic: {
        // Text given for a blob is stored as its UTF-8 bytes, and no bytes at all gives NULL.
        const QByteArray bytes = value.typeId() == QMetaType::QString ? value.toString().toUtf8() : value.toByteArray();
        if (bytes.isEmpty())
            return {};
        return bytes;
    }
    }
    // A kind that no case names passes through unchanged.
    return value;
}

// Never raises: a stored value that does not read as its kind comes back as NULL, zero or empty.
QVariant FieldValue::fromStorage(const FieldDef& field, const QVariant& stored) {
    const bool isNull = !stored.isValid() || stored.isNull();
    switch (field.kind) {
    case FieldKind::String:
    case FieldKind::Memo:
        if (isNull)
            return QString();
        if (stored.typeId() == QMetaType::QByteArray)
            return QString::fromUtf8(stored.toByteArray());
        return stored.toString();
    case FieldKind::AutoInc:
    case FieldKind::Int16:
    case FieldKind::Int32:
        // Integer kinds come back as int, inside the ranges that toStorage holds them to.
        return isNull ? QVariant() : QVariant(stored.toInt());
    case FieldKind::Float64:
        return isNull ? QVariant() : QVariant(stored.toDouble());
    case FieldKind::Currency:
        if (isNull)
            return {};
        // A real stored value is first rounded to whole ten-thousandths, so 1.5 units gives 2
        // units, which reads back as 0.0002.
        if (isIntegral(stored))
            return currencyFromUnits(stored.toLongLong());
        return currencyFromUnits(std::llround(stored.toDouble()));
    case FieldKind::Boolean:
        return isNull ? QVariant() : QVariant(stored.toLongLong() != 0);
    case FieldKind::DateTime: {
        if (isNull)
            return {};
        const QString text = stored.toString();
        // Read in the stored form first, then as ISO with milliseconds; text that neither format
        // reads comes back as NULL.
        QDateTime dt = QDateTime::fromString(text, kDateTimeFormat);
        if (!dt.isValid())
            dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case FieldKind::Blob:
    case FieldKind::Graphic:
        if (isNull)
            return QByteArray();
        return stored.typeId() == QMetaType::QString ? stored.toString().toUtf8() : stored.toByteArray();
    }
    return stored;
}

int FieldValue::compare(const QVariant& a, const QVariant& b, bool caseInsensitive) {
    const int ra = typeRank(a);
    const int rb = typeRank(b);
    // A difference in rank decides alone: any number sorts before any text, whatever its digits.
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 1:
        // Two integers compare exactly as 64-bit values; a double on either side makes both
        // doubles, so 3 equals 3.0.
        if (isIntegral(a) && isIntegral(b)) {
            const qlonglong x = a.toLongLong();
            const qlonglong y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        } else {
            const double x = a.toDouble();
            const double y = b.toDouble();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
    case 2:
        return compareText(a.toString(), b.toString(), caseInsensitive);
    default: {
        const QByteArray x = a.toByteArray();
        const QByteArray y = b.toByteArray();
        // Bytes compare as unsigned values over the common length, and then the shorter array
        // sorts first.
        const int c = std::memcmp(x.constData(), y.constData(), size_t(std::min(x.size(), y.size())));
        if (c != 0)
            return c < 0 ? -1 : 1;
        return x.size() == y.size() ? 0 : (x.size() < y.size() ? -1 : 1);
    }
    }
}

QString FieldValue::foldCase(const QString& text) {
    // Unlike the NOCASE order in compare, this folds every letter by Unicode case folding, not
    // only A..Z.
    return text.toCaseFolded();
}

bool FieldValue::isBlank(const QVariant& stored) {
    // Only text can be blank; a number, even zero, counts as a value given.
    if (!stored.isValid() || stored.isNull())
        return true;
    if (stored.typeId() != QMetaType::QString)
        return false;
    const QString text = stored.toString();
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; });
}

int FieldValue::intOf(const QVariant& stored) {
    // A qlonglong is read straight from the variant's storage and cut to int; other types go
    // through toInt, with NULL giving 0.
    if (stored.typeId() == QMetaType::LongLong)
        return int(*static_cast<const qlonglong*>(stored.constData()));
    return stored.isNull() ? 0 : stored.toInt();
}

double FieldValue::currencyFromUnits(qint64 units) {
    return double(units) / 10000.0;
}

qint64 FieldValue::currencyToUnits(double value) {
    // Rounds half away from zero: 1.23456 gives 12345.6 and so 12346 units, which
    // currencyFromUnits reads back as 1.2346.
    return std::llround(value * 10000.0);
}

QString FieldValue::dateTimeText(const QDateTime& value) {
    return value.toString(kDateTimeFormat);
}
