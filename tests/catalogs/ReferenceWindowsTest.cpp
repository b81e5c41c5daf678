/*
 * Tests the source abbreviation list and its window, and the attribute and skill cost windows.
 * SourceCodesTest gives each test fresh temporary data and program folders and fake services that
 * record every message. Each test writes Abbrevs.List into the program folder before
 * SourceAbbreviations::load or TfrmSourceCodes::Execute reads it. whileModal runs the Execute call
 * and hands the open window to a callback; the tests take its result as whether that window
 * opened. CostTablesTest fills the four global attribute cost tables with known values in SetUp
 * and restores the loaded tables in TearDown, so the grids show predictable numbers and later
 * tests see the tables unchanged.
 */
#include "ActiveFocus.h"
#include "CaseTable.h"
#include "FakeServices.h"
#include "PinnedLocale.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "WhileModal.h"
#include "catalogs/CostTableGrid.h"
#include "catalogs/SourceAbbreviations.h"
#include "catalogs/TfrmAttributeCosts.h"
#include "catalogs/TfrmSkillCosts.h"
#include "catalogs/TfrmSourceCodes.h"
#include "datastore/catalog/AttributeCostTables.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Four abbreviations as the file gives them: the same one in two cases, a line without "=", CR LF line ends and one
// byte of Windows-1252 ("\xE9", e with acute accent).
const QByteArray kAbbrevs = "B=Basic Set\r\nb=Other \xE9" "dition\r\nX\r\nCR=VEXAL Core Rules\r\n";

// The window reads Abbrevs.List from the program folder and reports problems through the fake
// services, so each test can check the recorded messages without real dialogs.
class SourceCodesTest : public ::testing::Test {
protected:
    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
};

// Collects the text of every combo entry in index order, so the whole list can be compared with
// one QStringList.
QStringList comboItems(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

} // namespace

TEST_F(SourceCodesTest, TheFileGivesItsLinesInOrderAndTheirAbbreviationsSorted) {
    // The extra line "E=one=two" shows that only the first "=" splits a line: its meaning keeps
    // "one=two".
    program.write("Abbrevs.List", kAbbrevs + "E=one=two\r\n");
    SourceAbbreviations list;
    QString error;
    // On failure load fills error, and the assertion prints it.
    ASSERT_TRUE(list.load(program.path(), error)) << error.toStdString();
    QStringList read;
    for (const SourceAbbreviations::Line& line : list.lines())
        read << line.abbreviation + "|" + line.meaning;
    // The line "X" has no "=", so it reads as an empty abbreviation with an empty meaning, shown
    // here as "|".
    EXPECT_EQ(read, QStringList({"B|Basic Set", QString::fromUtf8("b|Other \u00E9dition"), "|",
                                 "CR|VEXAL Core Rules", "E|one=two"}));
    // Sorted without case, both lines of B kept in file order; the line without "=" sorts first.
    EXPECT_EQ(list.sortedAbbreviations(), QStringList({"", "B", "b", "CR", "E"}));

    // LF line ends and UTF-8 read alike.
    list.setText(QString::fromUtf8("B=Basic Set\nb=Other \u00E9dition\nX\nCR=VEXAL Core Rules\nE=one=two\n"));
    // setText replaces the lines rather than adding to them, because the result must equal the
    // five lines read from the file.
    QStringList again;
    for (const SourceAbbreviations::Line& line : list.lines())
        again << line.abbreviation + "|" + line.meaning;
    EXPECT_EQ(again, read);
}

TEST_F(SourceCodesTest, TheWindowShowsTheMeaningOfTheFirstLineWhoseAbbreviationMatchesWithoutCase) {
    // Without the extra E line, the window's combo holds exactly the four sorted abbreviations.
    program.write("Abbrevs.List", kAbbrevs);
    bool ran = false;
    const bool shown = whileModal<TfrmSourceCodes>(
        [&] { EXPECT_TRUE(TfrmSourceCodes::Execute(nullptr)); },
        [&](TfrmSourceCodes& window) {
            ran = true;
            EXPECT_EQ(window.windowTitle(), "Source Codes");
            // Both B entries are listed, in file order after the case-insensitive sort.
            EXPECT_EQ(comboItems(*window.icCode), QStringList({"", "B", "b", "CR"}));
            // The first entry is chosen; it is the line without "=", which means nothing.
            EXPECT_EQ(window.icCode->currentIndex(), 0);
            EXPECT_EQ(window.rlDescription->text(), "");
            // "b" and "B" both give "Basic Set", the meaning of the first matching line, not
            // "Other édition". "zz" matches nothing and empty text gives an empty description.
            const TextCase<QString> cases[] = {{"b", "Basic Set"},        {"B", "Basic Set"}, {"cr", "VEXAL Core Rules"},
                                               {"CR", "VEXAL Core Rules"}, {"zz", ""},         {"", ""}};
            forEachCase(cases, [&](const TextCase<QString>& c) {
                window.icCode->setEditText(c.text);
                EXPECT_EQ(window.rlDescription->text(), c.expected);
            });
            // Typing into the focused combo completes without case: "c" becomes CR and shows its meaning.
            EXPECT_TRUE(focusInActiveWindow(*window.icCode));
            // The edit is cleared first so that "c" is the whole text to complete.
            window.icCode->lineEdit()->clear();
            QTest::keyClicks(window.icCode->lineEdit(), "c");
            // The text is compared in upper case, so the check holds whichever case the completed
            // text keeps.
            EXPECT_EQ(window.icCode->currentText().toUpper(), "CR");
            EXPECT_EQ(window.rlDescription->text(), "VEXAL Core Rules");
            // Choosing from the list shows the first line's meaning for both B entries.
            window.icCode->setCurrentIndex(2);
            EXPECT_EQ(window.rlDescription->text(), "Basic Set");
            // Close hides the window, which lets Execute return inside whileModal.
            QTest::mouseClick(window.bbClose, Qt::LeftButton);
            EXPECT_FALSE(window.isVisible());
        });
    // The window opened, the callback ran, and nothing was reported to the user.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(services.messages().isEmpty());
}

// Execute returns false and opens no window when the file can't be read; each failure adds one
// message.
TEST_F(SourceCodesTest, AFileThatCannotBeReadIsToldAndNoWindowOpens) {
    // Missing.
    EXPECT_FALSE(whileModal<TfrmSourceCodes>([] { EXPECT_FALSE(TfrmSourceCodes::Execute(nullptr)); }));
    EXPECT_EQ(services.messages(),
              QStringList({"file Abbrevs.List was not found in directory: " + program.path()}));
    // A folder in its place cannot be read: the reason is told.
    ASSERT_TRUE(QDir(program.path()).mkdir("Abbrevs.List"));
    EXPECT_FALSE(whileModal<TfrmSourceCodes>([] { EXPECT_FALSE(TfrmSourceCodes::Execute(nullptr)); }));
    ASSERT_EQ(services.messages().size(), 2);
    // The reason after the colon varies by platform, so only the start of the message is checked.
    // It joins program.path() straight to the file name.
    EXPECT_TRUE(services.messages()[1].startsWith("The file \"" + program.path() + "Abbrevs.List\" could not be read: "))
        << services.messages()[1].toStdString();
}

namespace {

// Known values in the attribute cost tables for one test, the loaded ones put back afterwards.
class CostTablesTest : public ::testing::Test {
protected:
    // Copies the four loaded tables, then sets entry i to level i+1. ST is (level-10)*10, so level
    // 1 is -90 and level 20 is 100. DX is level*2.5, so level 3 is 7.5. IQ is level*3, so level 20
    // is 60. HT is level*0.25, so level 7 is 1.75.
    void SetUp() override {
        saved = {CostTableST, CostTableDX, CostTableIQ, CostTableHT};
        for (int i = 0; i < AttributeCostTableSize; ++i) {
            const int level = i + 1;
            CostTableST[i] = float(level - 10) * 10;
            CostTableDX[i] = float(level) * 2.5f;
            CostTableIQ[i] = float(level) * 3;
            CostTableHT[i] = float(level) * 0.25f;
        }
    }
    // Puts the loaded tables back so later tests and the program see them unchanged.
    void TearDown() override {
        CostTableST = saved[0];
        CostTableDX = saved[1];
        CostTableIQ = saved[2];
        CostTableHT = saved[3];
    }

    // Every cell of a grid is read-only; the headings are light yellow, the costs are not.
    static void expectReadOnly(const CostTableGrid& grid) {
        // Names the grid in failures, because this helper checks both grids of each window.
        SCOPED_TRACE(grid.objectName().toStdString());
        // No edit trigger may start an editor, and each cell must also lack the editable flag.
        EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
        for (int row = 0; row < grid.rowCount(); ++row)
            for (int column = 0; column < grid.columnCount(); ++column) {
                const QTableWidgetItem* cell = grid.item(row, column);
                // A failed ASSERT returns only from this helper, so the test goes on with the next
                // grid.
                ASSERT_NE(cell, nullptr);
                EXPECT_FALSE(cell->flags() & Qt::ItemIsEditable) << row << "," << column;
                // Heading cells are row 0 or column 0. For example, cell (0,3) must have the
                // heading colour and cell (2,3) must not.
                EXPECT_EQ(cell->background().color() == CostTableGrid::headingColour, row == 0 || column == 0)
                    << row << "," << column;
            }
    }

    // Pins the locale so costs print with "." as the decimal point, for example "7.5" and "0.25".
    PinnedLocale locale{"en_US"};
    std::array<AttributeCostTable, 4> saved;
};

} // namespace

TEST_F(CostTablesTest, TheAttributeGridsShowTheCostsAtCreationAndDoubledInPlay) {
    TfrmAttributeCosts window;
    EXPECT_EQ(window.objectName(), "frmAttributeCosts");
    EXPECT_EQ(window.windowTitle(), "Attribute Costs Tables");
    for (CostTableGrid* grid : {window.sgAttributesBefore, window.sgAttributesAfter}) {
        SCOPED_TRACE(grid->objectName().toStdString());
        // One heading row plus one row for each level from 1 to 20, and a level column plus the
        // four attributes.
        ASSERT_EQ(grid->rowCount(), 21);
        ASSERT_EQ(grid->columnCount(), 5);
        QStringList headings;
        for (int column = 0; column < 5; ++column)
            headings << grid->cellText(0, column);
        EXPECT_EQ(headings, QStringList({"Level", "ST", "DX", "IQ", "HT"}));
        // Level labels are padded to two characters, so level 1 shows as " 1".
        const TextCase<int> rows[] = {{" 1", 1}, {" 9", 9}, {"10", 10}, {"20", 20}};
        forEachCase(rows, [&](const TextCase<int>& c) { EXPECT_EQ(grid->cellText(c.expected, 0), c.text); });
        expectReadOnly(*grid);
    }
    // level is the grid row, and columns 1 to 4 are ST, DX, IQ and HT. The in-play grid shows each
    // cost doubled: ST level 1 gives -90 then -180, and ST level 10 gives 0 both times.
    struct Cell {
        int level;
        int column;
        const char* atCreation;
        const char* inPlay;
    };
    const Cell cells[] = {{1, 1, "-90", "-180"}, {10, 1, "0", "0"},      {20, 1, "100", "200"}, {3, 2, "7.5", "15"},
                          {20, 3, "60", "120"},  {1, 4, "0.25", "0.5"}, {7, 4, "1.75", "3.5"}};
    for (const Cell& c : cells) {
        SCOPED_TRACE(std::to_string(c.level) + "," + std::to_string(c.column));
        EXPECT_EQ(window.sgAttributesBefore->cellText(c.level, c.column), c.atCreation);
        EXPECT_EQ(window.sgAttributesAfter->cellText(c.level, c.column), c.inPlay);
    }
    // Typing into a cost cell changes nothing.
    window.show();
    window.sgAttributesBefore->setCurrentCell(5, 2);
    // Typing alone and typing after F2 must both leave DX level 5 at its cost of 5*2.5 = 12.5.
    QTest::keyClicks(window.sgAttributesBefore, "99");
    QTest::keyClick(window.sgAttributesBefore, Qt::Key_F2);
    QTest::keyClicks(window.sgAttributesBefore, "99");
    EXPECT_EQ(window.sgAttributesBefore->cellText(5, 2), "12.5");
}

TEST_F(CostTablesTest, TheSkillGridsShowTheCostsByRelativeLevelAndDifficulty) {
    TfrmSkillCosts window;
    EXPECT_EQ(window.objectName(), "frmSkillCosts");
    EXPECT_EQ(window.windowTitle(), "Skill Costs Tables");
    const CostTableGrid& mental = *window.sgMentalSkills;
    const CostTableGrid& physical = *window.sgPhysicalSkills;
    // The mental grid has a heading row plus IQ-4 to IQ+5 (11 rows) and four difficulties. The
    // physical grid has DX-3 to DX+5 (10 rows) and three difficulties.
    ASSERT_EQ(mental.rowCount(), 11);
    ASSERT_EQ(mental.columnCount(), 5);
    ASSERT_EQ(physical.rowCount(), 10);
    ASSERT_EQ(physical.columnCount(), 4);
    // Returns the text of every cell in row r, left to right.
    auto row = [](const CostTableGrid& grid, int r) {
        QStringList cells;
        for (int column = 0; column < grid.columnCount(); ++column)
            cells << grid.cellText(r, column);
        return cells;
    };
    EXPECT_EQ(row(mental, 0), QStringList({"Skill Level", "Easy", "Average", "Hard", "Very Hard"}));
    EXPECT_EQ(row(physical, 0), QStringList({"Skill Level", "Easy", "Average", "Hard"}));
    QStringList mentalRows, physicalRows;
    for (int r = 1; r < mental.rowCount(); ++r)
        mentalRows << mental.cellText(r, 0);
    for (int r = 1; r < physical.rowCount(); ++r)
        physicalRows << physical.cellText(r, 0);
    EXPECT_EQ(mentalRows,
              QStringList({"IQ-4", "IQ-3", "IQ-2", "IQ-1", "IQ", "IQ+1", "IQ+2", "IQ+3", "IQ+4", "IQ+5"}));
    EXPECT_EQ(physicalRows, QStringList({"DX-3", "DX-2", "DX-1", "DX", "DX+1", "DX+2", "DX+3", "DX+4", "DX+5"}));
    // The mental Average skill at IQ+2 costs 6; the cheapest and dearest corners of both grids.
    EXPECT_EQ(row(mental, 7), QStringList({"IQ+2", "4", "6", "8", "16"}));
    EXPECT_EQ(row(mental, 1), QStringList({"IQ-4", "0", "0", "0", "0.5"}));
    EXPECT_EQ(row(mental, 10), QStringList({"IQ+5", "10", "12", "14", "28"}));
    EXPECT_EQ(row(physical, 1), QStringList({"DX-3", "0", "0", "0.5"}));
    EXPECT_EQ(row(physical, 4), QStringList({"DX", "1", "2", "4"}));
    EXPECT_EQ(row(physical, 9), QStringList({"DX+5", "24", "32", "40"}));
    expectReadOnly(mental);
    expectReadOnly(physical);
}

TEST_F(CostTablesTest, OkAndCancelCloseAndResetIsShownDisabled) {
    TfrmAttributeCosts attributes;
    TfrmSkillCosts skills;
    // Both windows share the CostTablesDialog buttons, so one loop checks both.
    for (CostTablesDialog* window : std::initializer_list<CostTablesDialog*>{&attributes, &skills}) {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(window->bbReset->text(), "&Reset");
        for (QPushButton* button : {window->bbOk, window->bbCancel}) {
            // Each click hides the window, so it is shown again before each button is tried.
            window->show();
            EXPECT_TRUE(window->bbReset->isVisible());
            EXPECT_FALSE(window->bbReset->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_FALSE(window->isVisible()) << button->text().toStdString();
        }
    }
}
