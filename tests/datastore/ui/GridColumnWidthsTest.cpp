#include "datastore/ui/GridColumnWidths.h"

#include "datastore/IniFile.h"

#include "TempDataFolder.h"

#include <QHeaderView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

QList<int> widthsOf(const QTableView& grid) {
    QList<int> widths;
    for (int i = 0; i < grid.horizontalHeader()->count(); ++i)
        widths.append(grid.columnWidth(i));
    return widths;
}

struct WidthsCase {
    const char* stored; // nullptr: no key at all
    QList<int> expected;
};

void PrintTo(const WidthsCase& c, std::ostream* os) {
    *os << (c.stored ? "'" + std::string(c.stored) + "'" : std::string("no key"));
}

class RestoreGridColumnWidthsCase : public ::testing::TestWithParam<WidthsCase> {};

// A three-column grid whose columns are 50 wide before the restore.
TEST_P(RestoreGridColumnWidthsCase, AppliesOnlyPositiveWholeWidthsOfExistingColumns) {
    TempDataFolder home;
    QByteArray file = "[Grids]\r\nOther=1,2,3\r\n";
    if (GetParam().stored)
        file += "frmAbbrevs=" + QByteArray(GetParam().stored) + "\r\n";
    home.write("QIRO.INI", file);
    QTableWidget grid(2, 3);
    for (int i = 0; i < 3; ++i)
        grid.setColumnWidth(i, 50);
    RestoreGridColumnWidths(home.file("QIRO"), "FRMABBREVS", &grid);
    EXPECT_EQ(widthsOf(grid), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestoreGridColumnWidthsCase,
                         ::testing::Values(WidthsCase{"80, 90 ,100", {80, 90, 100}},
                                           WidthsCase{"80,90,100,110,120", {80, 90, 100}},
                                           WidthsCase{"0,abc, 70", {50, 50, 70}}, WidthsCase{"-5,1.5,60", {50, 50, 60}},
                                           WidthsCase{"75", {75, 50, 50}}, WidthsCase{",,65", {50, 50, 65}},
                                           WidthsCase{"", {50, 50, 50}}, WidthsCase{nullptr, {50, 50, 50}}));

TEST(GridColumnWidths, SavedWidthsAreJoinedInColumnOrderAndRestoreElsewhere) {
    TempDataFolder home;
    home.write("QIRO.INI", "[Grids]\r\nfrmAbbrevs=1,2\r\n\r\n[Settings]\r\nStart=Default\r\n");
    QTableWidget grid(1, 3);
    grid.setColumnWidth(0, 61);
    grid.setColumnWidth(1, 172);
    grid.setColumnWidth(2, 83);
    ASSERT_TRUE(SaveGridColumnWidths(home.file("QIRO"), "frmAbbrevs", &grid));
    EXPECT_EQ(home.read("QIRO.INI").toStdString(),
              std::string("[Grids]\r\nfrmAbbrevs=61,172,83\r\n\r\n[Settings]\r\nStart=Default\r\n"));

    QTableWidget again(4, 3);
    RestoreGridColumnWidths(home.file("QIRO"), "frmAbbrevs", &again);
    EXPECT_EQ(widthsOf(again), QList<int>({61, 172, 83}));
}

} // namespace
