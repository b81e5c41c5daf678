#include "datastore/ui/GridLayoutFlag.h"

#include "TempDataFolder.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

struct FlagCase {
    const char* file;
    bool saved;
};

void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << '\'' << QByteArray(c.file).replace("\r\n", " ").trimmed().toStdString() << '\'';
}

class GridLayoutFlagCase : public ::testing::TestWithParam<FlagCase> {};

TEST_P(GridLayoutFlagCase, OnlyTheExactMarkCountsAsSaved) {
    TempDataFolder home;
    home.write("QIRO.INI", GetParam().file);
    QWidget page;
    page.setObjectName(QStringLiteral("frmPageSkills"));
    EXPECT_EQ(IsGridLayoutSaved(home.file("QIRO"), &page), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, GridLayoutFlagCase,
                         ::testing::Values(FlagCase{"[GridFlag]\r\nfrmPageSkills=1.3\r\n", true},
                                           FlagCase{"[gridflag]\r\nFRMPAGESKILLS=1.3\r\n", true},
                                           FlagCase{"[GridFlag]\r\nfrmPageSkills=1.2\r\n", false},
                                           FlagCase{"[GridFlag]\r\nfrmPageSkills=1.30\r\n", false},
                                           FlagCase{"[GridFlag]\r\nfrmPageSkills=1\r\n", false},
                                           FlagCase{"[GridFlag]\r\nfrmPageSkills=\r\n", false},
                                           FlagCase{"[GridFlag]\r\nfrmPageADs=1.3\r\n", false},
                                           FlagCase{"[Grids]\r\nfrmPageSkills=1.3\r\n", false}, FlagCase{"", false}));

TEST(GridLayoutFlag, MarkingAWindowFlagsThatWindowOnly) {
    TempDataFolder home;
    QWidget skills;
    skills.setObjectName(QStringLiteral("frmPageSkills"));
    QWidget quirks;
    quirks.setObjectName(QStringLiteral("frmPageQuirks"));
    ASSERT_TRUE(MarkGridLayoutSaved(home.file("QIRO"), &skills));
    EXPECT_EQ(home.read("QIRO.INI").toStdString(), std::string("[GridFlag]\r\nfrmPageSkills=1.3\r\n"));
    EXPECT_TRUE(IsGridLayoutSaved(home.file("QIRO"), &skills));
    EXPECT_FALSE(IsGridLayoutSaved(home.file("QIRO"), &quirks));
}

} // namespace
