/*
 * Checks the UDFs helpers that turn text into numbers and back. It covers which texts count as
 * integers or numbers and which conversions give zero, a default or a ConversionError with a fixed
 * message. It also covers how the locale's thousand and decimal separators are read, and how
 * FloatToText cuts to three decimals. PinnedLocale fixes the locale for its scope, and cases that
 * need their own locale pin it inside the loop body, so it holds for that one conversion only.
 */
#include "datastore/text/ConversionError.h"
#include "datastore/text/UDFs.h"

#include "CaseTable.h"
#include "PinnedLocale.h"

#include <gtest/gtest.h>

TEST(UDFsNumbers, IsIntegerText) {
    // Only digits and minus signs are allowed, with no blank or plus, and the last character must
    // be a digit. So "-5-3" and "--5" pass while "5-" and "-" fail.
    const TextCase<bool> cases[] = {
        {"5", true}, {"-5", true},   {"-5-3", true}, {"--5", true}, {"007", true}, {"5-", false}, {"-", false},
        {"", false}, {"1.0", false}, {" 5", false},  {"+5", false}, {"5 ", false}, {"x", false},
    };
    forEachCase(cases, [](const auto& c) { EXPECT_EQ(IsIntegerText(c.text), c.expected); });
}

TEST(UDFsNumbers, IsNumberTextWithDotOrLocaleSeparator) {
    PinnedLocale locale("fr_FR");
    struct Case {
        QString text;
        bool dot;
        bool number;
    };
    // dot true takes "." as the decimal separator, and false takes the locale's, which is ","
    // under fr_FR. At most one separator is allowed, the other one fails, and a minus inside
    // ("1-2") is accepted as with IsIntegerText.
    const Case cases[] = {
        {"1-2", true, true},    {"-.5", true, true},  {"12", true, true},    {"1.5", true, true},
        {"1.2.3", true, false}, {"", true, false},    {"1,5", true, false},  {"1 5", true, false},
        {"1,5", false, true},   {"-,5", false, true}, {"1.5", false, false}, {"1,2,3", false, false},
        {"", false, false},
    };
    forEachCase(cases, [](const Case& c) { EXPECT_EQ(IsNumberText(c.text, c.dot), c.number); });
}

TEST(UDFsNumbers, StrToIntOrZeroNeverRaises) {
    // This is stricter than IsIntegerText: "-5-3" and "--5" give 0 here. Any value outside the
    // 32-bit range also gives 0 rather than raising.
    const TextCase<int> cases[] = {
        {"42", 42},
        {"-42", -42},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"123456789012", 0},
        {"-5-3", 0},
        {"--5", 0},
        {"abc", 0},
        {" 5", 0},
        {"+5", 0},
        {"", 0},
        {"-", 0},
    };
    forEachCase(cases, [](const auto& c) { EXPECT_EQ(StrToIntOrZero(c.text), c.expected); });
}

TEST(UDFsNumbers, DigitsToIntKeepsMinusAndDigits) {
    // Everything but minus signs and digits is dropped before reading. So "a-b3" reads as "-3" and
    // "1,234" as "1234", while "1-2" stays invalid and, like an overflow, gives 0.
    const TextCase<int> cases[] = {
        {"Level 12", 12}, {"a-b3", -3}, {"-12 pts", -12}, {"1,234", 1234}, {"x", 0}, {"1-2", 0}, {"999999999999", 0},
    };
    forEachCase(cases, [](const auto& c) { EXPECT_EQ(DigitsToInt(c.text), c.expected); });
}

TEST(UDFsNumbers, TextToIntReadsAcrossThousandSeparators) {
    // The locale's thousand separators are removed before reading, wherever they stand, so "12,34"
    // gives 1234. Unlike StrToIntOrZero, a leading blank and a plus sign are accepted. An empty
    // text, "-" and "," give 0 rather than raising.
    const LocaleTextCase<int> cases[] = {
        {"en_US", "1,234", 1234}, {"en_US", "-1,000,000", -1000000},
        {"en_US", "12,34", 1234}, {"en_US", "", 0},
        {"en_US", "-", 0},        {"en_US", ",", 0},
        {"en_US", " 12", 12},     {"en_US", "+7", 7},
        {"de_DE", "1.234", 1234}, {"fr_FR", "1" + frGroup + "234", 1234},
    };
    forEachCase(cases, [](const auto& c) {
        PinnedLocale locale(c.locale);
        EXPECT_EQ(TextToInt(c.text), c.expected);
    });
}

TEST(UDFsNumbers, TextToIntRaisesForNonIntegers) {
    PinnedLocale locale("en_US");
    // A lone blank raises although an empty text gives 0, and a trailing blank raises although a
    // leading one is read.
    for (const QString text : {"abc", "1.5", "12 ", "2147483648", "-5-3", "1,2x", " "}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_THROW(TextToInt(text), ConversionError);
        EXPECT_EQ(TextToIntDef(text, -9), -9);
    }
    // TextToIntDef returns the default instead of raising, but still reads across thousand
    // separators.
    EXPECT_EQ(TextToIntDef("1,200", -9), 1200);
    try {
        TextToInt("abc");
        FAIL() << "no error raised";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(), "'abc' is not a valid integer value");
    }
}

TEST(UDFsNumbers, TextToFloatReadsTheLocaleNotation) {
    const LocaleTextCase<double> cases[] = {
        {"en_US", "1,234.5", 1234.5},
        {"en_US", "-.5", -0.5},
        {"en_US", "5.", 5},
        {"en_US", " 2.5 ", 2.5},
        {"en_US", "2.5E3", 2500},
        {"en_US", "-1e-2", -0.01},
        {"en_US", "1e-400", 0},
        {"en_US", "", 0},
        {"en_US", "-", 0},
        {"fr_FR", "2,5", 2.5},
        {"fr_FR", "-1" + frGroup + "234,75", -1234.75},
        // Under de_DE the "." is the thousand separator and is removed before reading.
        {"de_DE", "2.5", 25},
        {"de_DE", "1.234,5", 1234.5},
    };
    forEachCase(cases, [](const auto& c) {
        PinnedLocale locale(c.locale);
        EXPECT_DOUBLE_EQ(TextToFloat(c.text), c.expected);
    });
}

TEST(UDFsNumbers, TextToFloatRaisesForNonNumbers) {
    struct RaisingCase {
        const char* locale;
        QString text;
    };
    const RaisingCase raising[] = {
        {"en_US", "abc"}, {"en_US", "1.2.3"}, {"en_US", "."},   {"en_US", "E5"},  {"en_US", "1e"},
        {"en_US", "1e+"}, {"en_US", "1e400"}, {"en_US", "1 2"}, {"en_US", "--1"}, {"fr_FR", "2.5"},
    };
    forEachCase(raising, [](const auto& c) {
        PinnedLocale locale(c.locale);
        EXPECT_THROW(TextToFloat(c.text), ConversionError);
    });
    PinnedLocale locale("en_US");
    try {
        TextToFloat("abc");
        FAIL() << "no error raised";
    } catch (const ConversionError& error) {
        EXPECT_EQ(error.message(), "'abc' is not a valid floating point value");
    }
}

TEST(UDFsNumbers, DotTextToFloatReadsDotUnderAnyLocale) {
    // The locale is ignored here, and unlike TextToFloat an empty text or "-" raises.
    for (const char* name : {"en_US", "de_DE", "fr_FR"}) {
        SCOPED_TRACE(name);
        PinnedLocale locale(name);
        EXPECT_DOUBLE_EQ(DotTextToFloat("2.5"), 2.5);
        EXPECT_DOUBLE_EQ(DotTextToFloat("-0.25"), -0.25);
        EXPECT_DOUBLE_EQ(DotTextToFloat("12"), 12);
        EXPECT_THROW(DotTextToFloat(""), ConversionError);
        EXPECT_THROW(DotTextToFloat("-"), ConversionError);
        EXPECT_THROW(DotTextToFloat("2.5.1"), ConversionError);
        EXPECT_THROW(DotTextToFloat("abc"), ConversionError);
    }
}

TEST(UDFsNumbers, RemoveThousandSeparatorsOfTheLocale) {
    {
        PinnedLocale locale("en_US");
        EXPECT_EQ(RemoveThousandSeparators("1,234,567.5"), "1234567.5");
    }
    {
        PinnedLocale locale("de_DE");
        EXPECT_EQ(RemoveThousandSeparators("1.234,5"), "1234,5");
    }
    {
        PinnedLocale locale("fr_FR");
        // Only the locale's own group character is removed, so the plain blank in "234 567" stays.
        EXPECT_EQ(RemoveThousandSeparators("1" + frGroup + "234 567"), "1234 567");
    }
}

TEST(UDFsNumbers, ExtractCurrencyReadsDigitsAndDecimalSeparatorsOnly) {
    // Only digits and the decimal separator are kept, so minus signs and parentheses are dropped,
    // and "-$1,234.50" gives a positive 1234.5. The result is rounded to four decimals (12.34567
    // to 12.3457), and an unreadable rest such as "1.2.3" gives 0 rather than raising.
    const LocaleTextCase<double> cases[] = {
        {"en_US", "-$1,234.50", 1234.5},
        {"en_US", "($12.34567)", 12.3457},
        {"en_US", "abc", 0},
        {"en_US", "", 0},
        {"en_US", "1.2.3", 0},
        {"de_DE", QString::fromUtf8("-1.234,50 €"), 1234.5},
        {"fr_FR", QString::fromUtf8("1") + frGroup + QString::fromUtf8("234,50 €"), 1234.5},
    };
    forEachCase(cases, [](const auto& c) {
        PinnedLocale locale(c.locale);
        EXPECT_DOUBLE_EQ(ExtractCurrency(c.text), c.expected);
    });
}

TEST(UDFsNumbers, FloatToTextCutsToThreeDecimalsAndDropsTrailingZeros) {
    PinnedLocale locale("en_US");
    struct Case {
        double value;
        QString shown;
    };
    // Decimals are cut, not rounded: 0.9999 gives "0.999" and 2.0005 gives "2". Trailing zeros and
    // a bare dot are dropped, and a negative value that cuts to nothing shows "0", not "-0". The
    // double 0.1 + 0.2 lies just above 0.3, so it still shows "0.3".
    const Case cases[] = {
        {2.6666, "2.666"},
        {-2.6666, "-2.666"},
        {1.50, "1.5"},
        {10.0, "10"},
        {7, "7"},
        {-0.5, "-0.5"},
        {0.9999, "0.999"},
        {2.0005, "2"},
        {0.1 + 0.2, "0.3"},
        {1234567.891, "1234567.891"},
        {0.0001, "0"},
        {-0.0005, "0"},
        {0, "0"},
        {-0.0, "0"},
        // Eighths have at most three decimals, on either side of 10^12.
        {-0.125, "-0.125"},
        {999999999999.875, "999999999999.875"},
        {1e12 + 0.5, "1000000000000.5"},
        // Exponent texts: tiny values have no decimals left after the cut, huge ones have none to cut.
        {1.5e-5, "0"},
        {-5.551115123125783e-17, "0"},
        {1e20, "1E20"},
        {123456789012345678.0, "1.23456789012346E17"},
    };
    forEachCase(cases, [](const Case& c) { EXPECT_EQ(FloatToText(c.value), c.shown); });
}

TEST(UDFsNumbers, FloatToTextShowsAFloatAsTheFloatItIs) {
    PinnedLocale locale("en_US");
    // The float overload works from the float's own shortest text, so 2.6f gives "2.6". Widened to
    // a double it is 2.5999999…, which cuts to "2.599". 16777217 has no float, so 16777217.0f is
    // 16777216 in both forms.
    const FloatTextCase cases[] = {
        {2.6f, "2.6", "2.599"}, {-3.3f, "-3.3", "-3.299"},   {0.1f, "0.1", "0.1"},
        {1.7f, "1.7", "1.7"},   {1.2345f, "1.234", "1.234"}, {16777217.0f, "16777216", "16777216"},
    };
    forEachCase(cases, [](const FloatTextCase& c) {
        EXPECT_EQ(FloatToText(c.value), c.asFloat);
        EXPECT_EQ(FloatToText(double(c.value)), c.widened);
    });
}

TEST(UDFsNumbers, FloatToTextUsesTheLocaleSeparatorAndFloatToTextDotADot) {
    PinnedLocale locale("fr_FR");
    // Under fr_FR, FloatToText uses "," with no thousand separators. FloatToTextDot always uses
    // "." but cuts and writes exponents in the same way.
    EXPECT_EQ(FloatToText(2.6666), "2,666");
    EXPECT_EQ(FloatToText(1234.5), "1234,5");
    EXPECT_EQ(FloatToText(10.0), "10");
    EXPECT_EQ(FloatToTextDot(2.6666), "2.666");
    EXPECT_EQ(FloatToTextDot(1234.5), "1234.5");
    EXPECT_EQ(FloatToTextDot(2.6f), "2.6");
    EXPECT_EQ(FloatToTextDot(double(2.6f)), "2.599");
    EXPECT_EQ(FloatToTextDot(1e20), "1E20");
}

TEST(UDFsNumbers, LastCharPosCountsFromOne) {
    // The position is 1-based from the start of the text, and 0 means the character is absent.
    EXPECT_EQ(LastCharPos(u'a', "banana"), 6);
    EXPECT_EQ(LastCharPos(u'b', "banana"), 1);
    EXPECT_EQ(LastCharPos(u'x', "banana"), 0);
    EXPECT_EQ(LastCharPos(u'x', ""), 0);
}

TEST(UDFsNumbers, SplitTrailingModifier) {
    struct Case {
        QString text;
        QString name;
        int modifier;
    };
    // After trimming, only a "+" or "-" followed by digits up to the end splits off, so
    // "Sword-1-2" keeps "Sword-1". "Left-Handed", "Judo-" and an overflowing number keep the whole
    // name with modifier 0.
    const Case cases[] = {
        {"Broadsword+2", "Broadsword", 2},
        {"Bad Sight-1", "Bad Sight", -1},
        {"Judo", "Judo", 0},
        {"Judo-", "Judo-", 0},
        {"Judo+", "Judo+", 0},
        {" Stealth -3", "Stealth", -3},
        {"Stealth+12 ", "Stealth", 12},
        {"Sword-1-2", "Sword-1", -2},
        {"Left-Handed", "Left-Handed", 0},
        {"Sixth-Sense+1", "Sixth-Sense", 1},
        {"Luck+99999999999", "Luck", 0},
        {"", "", 0},
    };
    forEachCase(cases, [](const Case& c) {
        // Both outputs start with other values so the check proves they are always overwritten,
        // also when there is no modifier.
        QString name = "unset";
        int modifier = 99;
        SplitTrailingModifier(c.text, name, modifier);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(modifier, c.modifier);
    });
}
