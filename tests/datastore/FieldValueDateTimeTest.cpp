// The stored form of date-time text: text already in the stored form is taken as it is, and must come out exactly as
// the general format parser makes it (parse, then format again), for every text and in a time zone whose clocks move.
#include "datastore/sql/FieldValue.h"

#include "LocalTimeZone.h"
#include "datastore/sql/DatabaseError.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

const FieldDef kStamp{QStringLiteral("LastModified"), FieldKind::DateTime};

// What the field stores for a text, worked out by the general parser alone; "<refused>" when it refuses the text.
QString parsedAndFormatted(const QString& value) {
    const QString text = value.trimmed();
    if (text.isEmpty())
        return QStringLiteral("<null>");
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
    QDateTime dt = QDateTime::fromString(text, format);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    return dt.isValid() ? dt.toString(format) : QStringLiteral("<refused>");
}

QString stored(const QString& text) {
    try {
        const QVariant value = FieldValue::toStorage(kStamp, text);
        return value.isNull() ? QStringLiteral("<null>") : value.toString();
    } catch (const DatabaseError&) {
        return QStringLiteral("<refused>");
    }
}

const char* const kTexts[] = {
    "2026-01-01 00:00:00.000", "1999-12-31 23:59:59.999", "0999-06-15 12:30:45.007", "2024-02-29 08:00:00.000",
    // Not dates or times: the month 13, the 30th of February, 29 February of a common year, the hour 24.
    "2026-13-01 00:00:00.000", "2026-02-30 00:00:00.000", "2023-02-29 10:00:00.000", "2026-01-01 24:00:00.000",
    "0000-01-01 00:00:00.000",
    // Near the stored form: other separators, missing or extra digits, blanks around, ISO forms.
    "2026-01-01T10:20:30.400", "2026/01/01 10:20:30.400", "2026-01-01 10:20:30.4000", "2026-01-01 10:20:30.40",
    " 2026-01-01 10:20:30.400 ", "2026-01-01 10:20:30", "2026-1-01 10:20:30.400", "+026-01-01 10:20:30.400",
    "2026-01-01 1a:20:30.400", "", "   ", "not a date",
    // The moments a clock moved over in spring, and the hour met twice in autumn (central Europe, 2026).
    "2026-03-29 02:30:00.000", "2026-03-29 02:00:00.000", "2026-03-29 03:00:00.000", "2026-10-25 02:30:00.000",
    // The same in the eastern United States.
    "2026-03-08 02:15:00.500", "2026-11-01 01:30:00.000"};

class StoredDateTimeText : public testing::TestWithParam<const char*> {};

TEST_P(StoredDateTimeText, MatchesTheGeneralParserInEveryTimeZone) {
    const QString text = QString::fromLatin1(GetParam());
    for (const char* zone : {"UTC", "Europe/Berlin", "America/New_York", "Australia/Lord_Howe"}) {
        LocalTimeZone inZone(zone);
        EXPECT_EQ(stored(text).toStdString(), parsedAndFormatted(text).toStdString()) << "in " << zone;
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredDateTimeText, testing::ValuesIn(kTexts));

TEST(StoredDateTimeText, AMomentSkippedByTheClockIsNotStoredAsWritten) {
    // Guards the comparison above: in central Europe 02:30 on the last Sunday of March does not exist, and the
    // general parser does not give it back unchanged.
    LocalTimeZone inZone("Europe/Berlin");
    const QString skipped = QStringLiteral("2026-03-29 02:30:00.000");
    EXPECT_NE(parsedAndFormatted(skipped), skipped);
    EXPECT_EQ(stored(skipped), parsedAndFormatted(skipped));
}

} // namespace
