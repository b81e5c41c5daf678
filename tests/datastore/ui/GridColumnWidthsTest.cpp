/*
 * Tests RestoreGridColumnWidths and SaveGridColumnWidths, which keep a grid's column widths as one
 * comma-separated line in the [Grids] section of the INI file at the given base path. The key is
 * the grid's name, matched without regard to case. Saving writes the widths in column order and
 * leaves the rest of the file byte for byte. Restoring applies a width only to a column that
 * exists and only when the entry is a positive whole number.
 */
#include "datastore/ui/GridColumnWidths.h"

#include "datastore/platform/IniFile.h"

#include "CaseTable.h"
#include "TempDataFolder.h"

#include <QHeaderView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Reads every column width in logical column order.
QList<int> widthsOf(const QTableView& grid) {
    QList<int> widths;
    for (int i = 0; i < grid.horizontalHeader()->count(); ++i)
        widths.append(grid.columnWidth(i));
    return widths;
}

// A three-column grid whose columns are 50 wide before each restore.
TEST(GridColumnWidths, RestoreAppliesOnlyPositiveWholeWidthsOfExistingColumns) {
    TempDataFolder home;
    // Spaces around numbers are tolerated and entries past the third column are ignored. Zero,
    // negative, fractional, non-numeric, empty or missing entries leave that column at 50, and a
    // key for another grid is not read at all.
    const TextCase<QList<int>> cases[] = {
        {"frmAbbrevs=80, 90 ,100", {80, 90, 100}},
        {"frmAbbrevs=80,90,100,110,120", {80, 90, 100}},
        {"frmAbbrevs=0,abc, 70", {50, 50, 70}},
        {"frmAbbrevs=-5,1.5,60", {50, 50, 60}},
        {"frmAbbrevs=75", {75, 50, 50}},
        {"frmAbbrevs=,,65", {50, 50, 65}},
        {"frmAbbrevs=", {50, 50, 50}},
        {"OtherGrid=80,90,100", {50, 50, 50}},
    };
    forEachCase(cases, [&](const TextCase<QList<int>>& c) {
        home.write("QIRO.INI", "[Grids]\r\n" + c.text.toUtf8() + "\r\n");
        QTableWidget grid(2, 3);
        for (int i = 0; i < 3; ++i)
            grid.setColumnWidth(i, 50);
        // The key is given in upper case while the file holds "frmAbbrevs", so the lookup ignores
        // case.
        RestoreGridColumnWidths(home.file("QIRO"), "FRMABBREVS", &grid);
        EXPECT_EQ(widthsOf(grid), c.expected);
    });
}

TEST(GridColumnWidths, SavedWidthsAreJoinedInColumnOrderAndRestoreElsewhere) {
    TempDataFolder home;
    // The existing "1,2" is replaced in place, and the blank line and the [Settings] section must
    // survive unchanged.
    home.write("QIRO.INI", "[Grids]\r\nfrmAbbrevs=1,2\r\n\r\n[Settings]\r\nStart=Default\r\n");
    QTableWidget grid(1, 3);
    grid.setColumnWidth(0, 61);
    grid.setColumnWidth(1, 172);
    grid.setColumnWidth(2, 83);
    ASSERT_TRUE(SaveGridColumnWidths(home.file("QIRO"), "frmAbbrevs", &grid));
    EXPECT_EQ(home.read("QIRO.INI").toStdString(),
              std::string("[Grids]\r\nfrmAbbrevs=61,172,83\r\n\r\n[Settings]\r\nStart=Default\r\n"));

    // A grid with a different row count takes the same widths, since only columns matter.
    QTableWidget again(4, 3);
    RestoreGridColumnWidths(home.file("QIRO"), "frmAbbrevs", &again);
    EXPECT_EQ(widthsOf(again), QList<int>({61, 172, 83}));
}

} // namespace
