/*
 * Checks the program's version texts: the file version must have four numeric parts, and the short
 * version must be its major and minor numbers.
 */
#include "datastore/platform/VersionText.h"

#include "CaseTable.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(VersionText, FileVersionHasFourNumericParts) {
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(GetFileVersionText()).hasMatch())
        << GetFileVersionText().toStdString();
}

TEST(VersionText, ShortVersionKeepsMajorAndMinor) {
    // The cases show the text kept up to the second dot when there is one, or else up to the
    // first. That is why "2.1" gives only "2".
    const TextCase<QString> cases[] = {
        {"2.1.3.45", "2.1"}, {"10.20.3", "10.20"}, {"2.1", "2"}, {"7", "7"}, {"", ""},
    };
    forEachCase(cases, [](const TextCase<QString>& c) { EXPECT_EQ(GetShortVersionText(c.text), c.expected); });
}

TEST(VersionText, ShortVersionOfTheProgramIsTheStartOfItsFileVersion) {
    // Called without text, the short version is the file version's first two parts, followed there
    // by a dot.
    EXPECT_TRUE(GetFileVersionText().startsWith(GetShortVersionText() + '.'));
    EXPECT_EQ(GetShortVersionText().count('.'), 1);
}

} // namespace
