/*
 * Tests the texts that numbers take: FloatToStrGeneral, FloatAsShown, FormatNumber,
 * FormatCurrency, MoneyText, FormatText and the symbol hold of LocaleNumberSymbols. Each test or
 * case pins a locale with PinnedLocale, so separators, grouping and currency come from that locale
 * alone. Table cases run through forEachCase or a loop with SCOPED_TRACE, so a failure names its
 * case. Invalid codes and arguments are expected to raise ConversionError with a fixed message.
 */
#include "datastore/text/NumberFormat.h"
#include "datastore/text/ConversionError.h"
#include "datastore/text/LocaleNumberSymbols.h"
#include "datastore/text/UDFs.h"

#include "CaseTable.h"
#include "PinnedLocale.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Qt's currency texts of de_DE put a no-break space before the euro sign.
const QString spacedEuro = QString(QChar(0xA0)) + QChar(0x20AC);

// An amount, the decimals asked for and its text under a locale.
struct AmountCase {
    const char* locale;
    double value;
    // -1 asks for the default count. FormatNumber then shows 1.5 as "2", and FormatCurrency uses
    // the locale's own count: two for en_US, none for ja_JP. The MoneyText cases keep 2 here but
    // never pass it.
    int decimals;
    QString text;
};

} // namespace

TEST(NumberFormat, GeneralTextHasFifteenDigitsAndAnExponentOnlyForExtremes) {
    PinnedLocale locale("en_US");
    struct Case {
        double value;
        QString shown;
    };
    // Trace: 999999999999999.6 rounds at 15 significant digits to 1000000000000000, which has 16
    // digits, so it shows as "1E15". 4503599627370496 also has 16 digits and becomes
    // 4.50359962737050 with the trailing zero dropped. Small values keep plain form down to
    // 0.0001; 0.00001 already takes an exponent. -0.0 loses its sign.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {100, "100"},
        {-120000, "-120000"},
        {1000000, "1000000"},
        {-1.5, "-1.5"},
        {1234567.5, "1234567.5"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1E-5"},
        {1.5e-5, "1.5E-5"},
        {-1e-10, "-1E-10"},
        {1.23456789012345e-7, "1.23456789012345E-7"},
        {999999999999999, "999999999999999"},
        {-999999999999990, "-999999999999990"},
        {999999999999999.6, "1E15"},
        {4503599627370496, "4.5035996273705E15"},
        {1e15, "1E15"},
        {1e20, "1E20"},
        {123456789012345678.0, "1.23456789012346E17"},
        {-2.5e300, "-2.5E300"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    forEachCase(cases, [](const Case& c) { EXPECT_EQ(FloatToStrGeneral(c.value), c.shown); });
}

// Whole numbers and eighths, the numbers shown most, read as the plain 15-digit text of the number: around zero,
// around 10^12 (where the short way ends) and around 10^15.
TEST(NumberFormat, GeneralTextOfWholeNumbersAndEighthsIsTheirPlainDecimalText) {
    PinnedLocale locale("en_US");
    // 3 bases × 8193 values of k × 3 values gives 73,737 comparisons against Qt's 15-digit 'g'
    // text. ASSERT_EQ stops at the first mismatch.
    for (const double base : {0.0, 1e12, 1e15 - 8192})
        for (int k = -4096; k <= 4096; ++k)
            for (const double value : {base + k / 8.0, -(base + k / 8.0), base + k})
                ASSERT_EQ(FloatToStrGeneral(value), QString::number(value, 'g', 15)) << value;
}

TEST(NumberFormat, GeneralTextUsesTheLocaleDecimalSeparator) {
    PinnedLocale locale("fr_FR");
    // fr_FR puts a comma in both plain and exponent forms. Grouping is never used in general text.
    EXPECT_EQ(FloatToStrGeneral(1234.5), "1234,5");
    EXPECT_EQ(FloatToStrGeneral(1.5e-5), "1,5E-5");
    EXPECT_EQ(FloatToStrGeneral(1e20), "1E20");
}

TEST(NumberFormat, GeneralTextOfAFloatIsItsShortestText) {
    PinnedLocale locale("en_US");
    // Each case holds a float, its shortest text, and the text of the same float widened to
    // double. Widening shows the float's exact binary value to 15 digits, so 2.6f becomes
    // 2.59999990463257.
    const FloatTextCase cases[] = {
        {2.6f, "2.6", "2.59999990463257"},     {0.1f, "0.1", "0.100000001490116"},
        {-3.3f, "-3.3", "-3.29999995231628"},  {0.5f, "0.5", "0.5"},
        {1e-7f, "1E-7", "1.0000000116861E-7"}, {3.4028235e38f, "3.4028235E38", "3.40282346638529E38"},
    };
    forEachCase(cases, [](const FloatTextCase& c) {
        EXPECT_EQ(FloatToStrGeneral(c.value), c.asFloat);
        EXPECT_EQ(FloatToStrGeneral(double(c.value)), c.widened);
    });
    // FloatAsShown gives the double 2.6 that the user sees, not the widened 2.5999999046….
    EXPECT_DOUBLE_EQ(FloatAsShown(2.6f), 2.6);
}

// A float as shown is the double its shortest text reads as: every multiple of 1/8 around the range where whole
// numbers and simple fractions take a short way, and floats between them.
TEST(NumberFormat, AFloatAsShownIsTheNumberItsShortestTextReads) {
    // Reference value: std::to_chars writes the shortest text that reads back as the same float,
    // and from_chars reads that text as a double.
    const auto shortestRead = [](float value) {
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
        double read = 0;
        std::from_chars(buffer, written.ptr, read);
        return read;
    };
    // 66,001 values of k × 5 floats each: eighths, eighths plus 0.01, sixty-fourths, multiples of
    // 3.3f, and eighths near 1048000.
    for (int k = -33000; k <= 33000; ++k)
        for (const float value :
             {float(k) / 8, float(k) / 8 + 0.01f, float(k) / 64, float(k) * 3.3f, float(k) / 8 + 1048000.0f})
            ASSERT_EQ(FloatAsShown(value), shortestRead(value)) << value;
    // Negative zero keeps its sign, NaN stays NaN, and infinity widens to the double infinity.
    EXPECT_TRUE(std::signbit(FloatAsShown(-0.0f)));
    EXPECT_TRUE(std::isnan(FloatAsShown(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(FloatAsShown(std::numeric_limits<float>::infinity()), std::numeric_limits<double>::infinity());
}

TEST(NumberFormat, FormatNumberGroupsThousandsAndRoundsHalfAwayFromZero) {
    const AmountCase cases[] = {
        {"en_US", 1234567.891, 2, "1,234,567.89"},
        {"en_US", 1234.5, 0, "1,235"},
        {"en_US", 123, 2, "123.00"},
        {"en_US", 123456, 1, "123,456.0"},
        {"en_US", 0.125, 2, "0.13"},
        {"en_US", -0.125, 2, "-0.13"},
        {"en_US", 2.25, 1, "2.3"},
        {"en_US", 2.5, 0, "3"},
        {"en_US", 0.05, 3, "0.050"},
        {"en_US", 999.9996, 3, "1,000.000"},
        {"en_US", 999999.5, 0, "1,000,000"},
        {"en_US", -0.001, 2, "0.00"},
        {"en_US", -1200, 0, "-1,200"},
        {"en_US", 70000000, 1, "70,000,000.0"},
        {"en_US", 0, 2, "0.00"},
        {"en_US", 1.5, -1, "2"},
        // The value of 2.675 as a double lies just below 2.675.
        {"en_US", 2.675, 2, "2.67"},
        {"de_DE", 1234.5, 3, "1.234,500"},
        {"de_DE", -1234567.25, 1, "-1.234.567,3"},
        {"fr_FR", 1234.5, 2, "1" + frGroup + "234,50"},
    };
    // Each case pins its own locale while it runs, so cases for different locales can be mixed in
    // one table.
    forEachCase(cases, [](const AmountCase& c) {
        PinnedLocale locale(c.locale);
        EXPECT_EQ(FormatNumber(c.value, c.decimals), c.text);
    });
}

TEST(NumberFormat, FormatCurrencyUsesTheLocaleCurrencyFormat) {
    const AmountCase cases[] = {
        {"en_US", 1234.5, -1, "$1,234.50"},
        {"en_US", -1234.5, -1, "($1,234.50)"},
        {"en_US", 0.125, -1, "$0.13"},
        {"en_US", 1234.5, 0, "$1,235"},
        {"en_US", 2.5, 3, "$2.500"},
        {"de_DE", 1234.5, -1, "1.234,50" + spacedEuro},
        {"de_DE", -0.001, -1, "0,00" + spacedEuro},
        {"ja_JP", 1234.5, -1, QString(QChar(0xFFE5)) + "1,235"},
    };
    forEachCase(cases, [](const AmountCase& c) {
        PinnedLocale locale(c.locale);
        EXPECT_EQ(FormatCurrency(c.value, c.decimals), c.text);
    });
}

// MoneyText always uses "$" and two decimals, but takes the separators from the locale:
// "$1.234,50" under de_DE. A minus sign goes before the "$".
TEST(NumberFormat, MoneyIsDollarsWithTwoDecimalsGroupedAsTheLocaleWritesNumbers) {
    const AmountCase cases[] = {
        {"en_US", 1234.5, 2, "$1,234.50"}, {"C", 154, 2, "$154.00"},          {"C", 1234.5, 2, "$1,234.50"},
        {"de_DE", 1234.5, 2, "$1.234,50"}, {"ja_JP", 1234.5, 2, "$1,234.50"}, {"en_US", -12, 2, "-$12.00"},
        {"en_US", -0.001, 2, "$0.00"},     {"en_US", 0.125, 2, "$0.13"},
    };
    forEachCase(cases, [](const AmountCase& c) {
        PinnedLocale locale(c.locale);
        EXPECT_EQ(MoneyText(c.value), c.text);
    });
}

TEST(NumberFormat, FormatTextFillsCodesInOrder) {
    PinnedLocale locale("en_US");
    struct Case {
        QString format;
        QVariantList args;
        QString text;
    };
    // Traces: "%.3d" pads the digits to three and puts the sign before them, giving "-005". A
    // width pads on the left, or on the right with '-'. "%.0d" of 0 still gives "0". Precision
    // cuts a string. "%n" defaults to two decimals. A width shorter than the text leaves the text
    // whole. Upper-case codes act like lower-case ones. An unused extra argument is ignored.
    const Case cases[] = {
        {"no codes", {}, "no codes"},
        {"100%%", {}, "100%"},
        {"%d items", {42}, "42 items"},
        {"%d", {-7}, "-7"},
        {"%d", {qlonglong(5000000000)}, "5000000000"},
        {"%.3d", {5}, "005"},
        {"%.3d", {-5}, "-005"},
        {"[%5d]", {42}, "[   42]"},
        {"[%-5d]", {42}, "[42   ]"},
        {"%d", {std::numeric_limits<qlonglong>::min()}, "-9223372036854775808"},
        {"%d|%.0d", {0, 0}, "0|0"},
        {"%.25d", {-3}, "-" + QString(24, u'0') + "3"},
        {"[%-4.2s|%2s]", {"abcdef", QChar(u'x')}, "[ab  | x]"},
        {"%s and %s", {"bread", "salt"}, "bread and salt"},
        {"%.2s", {"abcdef"}, "ab"},
        {"[%4s]", {"ab"}, "[  ab]"},
        {"%s: %d", {"Points", 12}, "Points: 12"},
        {"%n", {1234.5}, "1,234.50"},
        {"%n", {5}, "5.00"},
        {"%.1n", {2.25}, "2.3"},
        {"%.2n", {0.125}, "0.13"},
        {"%.3n", {1.5}, "1.500"},
        {"%m", {1234.5}, "$1,234.50"},
        {"%.0m", {1234.5}, "$1,235"},
        {"[%3.3n]", {1.5}, "[1.500]"},
        {"[%8.3n]", {1.5}, "[   1.500]"},
        {"[%-6.3n]", {1.5}, "[1.500 ]"},
        {"[%-6.3n]", {-12.5}, "[-12.500]"},
        {"%D %S %N", {1, "a", 2.0}, "1 a 2.00"},
        {"%d", {1, 2}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        EXPECT_EQ(FormatText(c.format, c.args), c.text);
    }
}

TEST(NumberFormat, FormatTextShowsAFloatArgumentAsTheFloatItIs) {
    PinnedLocale locale("en_US");
    // 0.45f lies just below 0.45; shown as the float it is, it rounds up like the 0.45 the user sees.
    EXPECT_EQ(FormatText("%.1n", {0.45f}), "0.5");
    EXPECT_EQ(FormatText("%.1n", {double(0.45f)}), "0.4");
}

TEST(NumberFormat, FormatTextUsesTheLocale) {
    PinnedLocale locale("de_DE");
    // %m follows de_DE's currency form, with the euro sign after the amount and a no-break space
    // before it.
    EXPECT_EQ(FormatText("%.2n / %m", {1234.5, 1234.5}), QString("1.234,50 / 1.234,50" + spacedEuro));
    EXPECT_EQ(FormatText("%-6.3n|", {1.5}), "1,500 |");
}

TEST(NumberFormat, HeldSymbolsAreTheLocalesWhileHeldAndAskedAgainAfterwards) {
    const auto texts = []() -> QString {
        // Calls all three text functions, so each one shows whether it takes the held symbols.
        return FormatText("%.2n / %m", {1234.5, 1234.5}) + " / " + FloatToStrGeneral(2.5) + " / " + FloatToText(2.5);
    };
    const QString german = "1.234,50 / 1.234,50" + spacedEuro + " / 2,5 / 2,5";
    const QString american = "1,234.50 / $1,234.50 / 2.5 / 2.5";
    const QString japanese = "1,234.50 / " + QString(QChar(0xFFE5)) + "1,235 / 2.5 / 2.5";
    {
        PinnedLocale locale("de_DE");
        const LocaleNumberSymbols outer;
        EXPECT_EQ(texts(), german);
        {
            // An inner hold leaves the outer one in force, also after it ends.
            const LocaleNumberSymbols inner;
            EXPECT_EQ(texts(), german);
        }
        EXPECT_EQ(texts(), german);
    }
    {
        PinnedLocale locale("en_US");
        EXPECT_EQ(texts(), american);
        const LocaleNumberSymbols held;
        EXPECT_EQ(texts(), american);
    }
    // No hold is in force here, so the symbols are asked again: ja_JP gives the yen sign and no
    // decimals, not the dollars held before.
    PinnedLocale locale("ja_JP");
    EXPECT_EQ(texts(), japanese);
}

TEST(NumberFormat, FormatTextRaisesForCodesThatDoNotFitTheArguments) {
    PinnedLocale locale("en_US");
    struct Case {
        QString format;
        QVariantList args;
    };
    // Failures covered: too few arguments; a type that does not fit the code (%d with 1.5 or "1",
    // %s with 5, %n with text, %m with a null variant); an unknown code; a lone or cut-off '%'; a
    // '.' without digits; and a '*' width.
    const Case cases[] = {
        {"%d", {}},           {"%d %d", {1}}, {"%d", {1.5}}, {"%d", {"1"}},   {"%s", {5}},    {"%n", {"1.5"}},
        {"%m", {QVariant()}}, {"%x", {1}},    {"%", {1}},    {"abc %-", {1}}, {"%.n", {1.5}}, {"%*d", {3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.toStdString());
        EXPECT_THROW(FormatText(c.format, c.args), ConversionError);
    }
    try {
        FormatText("%d", {"x"});
        FAIL() << "no error raised";
    } catch (const ConversionError& error) {
        // The message quotes the whole format text.
        EXPECT_EQ(error.message(), "Format '%d' invalid or incompatible with argument");
    }
}
