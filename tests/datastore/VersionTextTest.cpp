#include "datastore/VersionText.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(VersionText, FileVersionHasFourNumericParts) {
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(GetFileVersionText()).hasMatch())
        << GetFileVersionText().toStdString();
}

struct ShortCase {
    const char* version;
    const char* expected;
};

void PrintTo(const ShortCase& c, std::ostream* os) {
    *os << "'" << c.version << "'";
}

class ShortVersionText : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortVersionText, KeepsMajorAndMinor) {
    EXPECT_EQ(GetShortVersionText(QString::fromUtf8(GetParam().version)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortVersionText,
                         ::testing::Values(ShortCase{"2.1.3.45", "2.1"}, ShortCase{"10.20.3", "10.20"},
                                           ShortCase{"2.1", "2"}, ShortCase{"7", "7"}, ShortCase{"", ""}));

TEST(VersionText, ShortVersionOfTheProgramIsTheStartOfItsFileVersion) {
    EXPECT_TRUE(GetFileVersionText().startsWith(GetShortVersionText() + '.'));
    EXPECT_EQ(GetShortVersionText().count('.'), 1);
}

} // namespace
