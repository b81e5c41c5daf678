/*
 * Checks XmlText::allowedOnly against a table of inputs. Characters that XML allows come through
 * unchanged, including the markup characters < & " ', which are not escaped. Other C0 controls,
 * U+FFFE and U+FFFF, and unpaired surrogates are dropped.
 */
#include "CaseTable.h"
#include "QStringPrinting.h"
#include "datastore/text/XmlText.h"

#include <gtest/gtest.h>

TEST(XmlTextTest, LeavesOutWhatXmlForbidsAndKeepsTheRest) {
    // A surrogate pair such as the emoji stays whole. A lone high or low surrogate is dropped and
    // the letters around it stay, including a high one cut off at the end. A null QString comes
    // back as a null QString.
    const TextCase<QString> cases[] = {
        {QStringLiteral("Tom <&> \"Jerry\" O'Hara"), QStringLiteral("Tom <&> \"Jerry\" O'Hara")},
        {QStringLiteral("tab\tLF\nCR\r"), QStringLiteral("tab\tLF\nCR\r")},
        {QString(QChar(0)) + QStringLiteral("a\x01\x08\x0b\x0c\x0e\x1f") + QStringLiteral("b"), QStringLiteral("ab")},
        {QStringLiteral("x") + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xFFFD), QStringLiteral("x") + QChar(0xFFFD)},
        {QStringLiteral("\U0001F600"), QStringLiteral("\U0001F600")},
        {QString(QChar(0xD800)) + QStringLiteral("a") + QChar(0xDC00), QStringLiteral("a")},
        {QStringLiteral("end") + QChar(0xD83D), QStringLiteral("end")},
        {QString(), QString()},
    };
    forEachCase(cases, [](const TextCase<QString>& c) { EXPECT_EQ(XmlText::allowedOnly(c.text), c.expected); });
}
