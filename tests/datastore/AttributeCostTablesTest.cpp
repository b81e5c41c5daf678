/*
 * Loads attribute cost tables from text files in the program folder and looks costs up in them.
 * Each file holds one number per line for each level, followed by one slope line. LoadCostFile
 * fills one table and its slope; LoadAttributeCostTables fills the four attribute tables and the
 * 30-level enhanced ST table held in globals; AttributeCostFromTable reads a level and extends
 * past the last level by the slope. CostFolder redirects the program folder for the life of one
 * test, so the loader reads that test's files.
 */
#include "datastore/catalog/AttributeCostTables.h"

#include "datastore/platform/AppPaths.h"

#include "PinnedLocale.h"
#include "TempDataFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Cost file text: the given numbers, one per CR LF line.
QByteArray costLines(const QList<QByteArray>& numbers) {
    // Every number is followed by CR LF, including the last.
    QByteArray text;
    for (const QByteArray& n : numbers)
        text += n + "\r\n";
    return text;
}

// Level n gives (n - 10) * step, so with step 5 the 20 levels run from -45 through 0 at level 10
// to 50 at level 20, strictly rising.
QList<QByteArray> rising(int count, int step) {
    QList<QByteArray> numbers;
    for (int level = 1; level <= count; ++level)
        numbers << QByteArray::number((level - 10) * step);
    return numbers;
}

// Points the program folder at a temporary folder for one test.
class CostFolder : public TempDataFolder {
public:
    // The destructor points the program folder back at the executable's folder, so later tests
    // read the shipped files again.
    CostFolder() { AppPaths::setProgramFolder(path()); }
    ~CostFolder() { AppPaths::setProgramFolder(QCoreApplication::applicationDirPath()); }
    void writeAll() const {
        for (const char* name : {"Cost.ST", "Cost.DX", "Cost.IQ", "Cost.HT"})
            write(name, costLines(rising(20, 5) << "10"));
        // The enhanced ST file gets 30 levels with step 3, so level 30 is (30 - 10) * 3 = 60,
        // followed by a slope of 4.
        write("Cost.EnhST", costLines(rising(30, 3) << "4"));
    }
};

} // namespace

TEST(AttributeCostTables, ReadsDotDecimalsUnderACommaLocale) {
    // German formatting writes a comma for the decimal point, so this checks that the loader still
    // reads "7.5" and "12.5" with a dot.
    PinnedLocale locale("de_DE");
    CostFolder folder;
    QList<QByteArray> numbers = rising(20, 5) << "12.5";
    // Padding with a space and a tab checks that surrounding whitespace is ignored.
    numbers[2] = " 7.5\t";
    folder.write("cost.txt", costLines(numbers));
    float table[20] = {};
    float slope = 0;
    LoadCostFile(folder.file("cost.txt"), table, 19, slope);
    EXPECT_FLOAT_EQ(table[2], 7.5f);
    EXPECT_FLOAT_EQ(table[19], 50.f);
    EXPECT_FLOAT_EQ(slope, 12.5f);
}

TEST(AttributeCostTables, LookupBelowInsideAndBeyondTheTable) {
    float table[20];
    for (int i = 0; i < 20; ++i)
        table[i] = static_cast<float>(i * 5 + 5);
    const struct {
        int level;
        float cost;
    } cases[] = {{-3, 5}, {0, 5}, {1, 5}, {7, 35}, {20, 100}, {21, 110}, {23, 130}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(AttributeCostFromTable(c.level, table, 19, 10.f), c.cost) << "level " << c.level;
}

TEST(AttributeCostTables, LoadsAllFiveIncludingThirtyEnhancedLevels) {
    CostFolder folder;
    folder.writeAll();
    LoadAttributeCostTables();
    // Index 9 is level 10, which is (10 - 10) * 5 = 0.
    EXPECT_FLOAT_EQ(CostTableST[9], 0.f);
    EXPECT_FLOAT_EQ(CostSlopeHT, 10.f);
    EXPECT_FLOAT_EQ(CostTableEnhST[29], 60.f);
    EXPECT_FLOAT_EQ(CostSlopeEnhST, 4.f);
    // Level 31 is one step past level 30: 60 + 4 = 64.
    EXPECT_FLOAT_EQ(AttributeCostFromTable(31, CostTableEnhST.data(), 29, CostSlopeEnhST), 64.f);
}

TEST(AttributeCostTables, AFileWithoutItsSlopeLineFailsAtTheMissingLine) {
    CostFolder folder;
    folder.writeAll();
    folder.write("Cost.IQ", costLines(rising(20, 5)));
    try {
        LoadAttributeCostTables();
        FAIL() << "a short file must not load";
    } catch (const CostFileError& e) {
        EXPECT_STREQ(e.what(), "cannot read Cost.IQ: line 21: '' is not a valid floating point value");
    }
}

TEST(AttributeCostTables, AMissingFileNamesTheFileAndKeepsTheTablesReadBefore) {
    CostFolder folder;
    folder.writeAll();
    QFile::remove(folder.file("Cost.HT"));
    // HT is zeroed first, so any value written into it by the load would show.
    CostTableHT.fill(0);
    EXPECT_THROW(LoadAttributeCostTables(), CostFileError);
    // IQ, read before HT, keeps its new values, while HT stays zero: the load stops at the failing
    // file and does not undo earlier files.
    EXPECT_FLOAT_EQ(CostTableIQ[19], 50.f);
    EXPECT_FLOAT_EQ(CostTableHT[19], 0.f);
}

TEST(AttributeCostTables, ShippedFilesLoadAndRise) {
    // Uses the real program folder, so the files shipped with the program must load and strictly
    // rise level by level.
    AppPaths::setProgramFolder(QCoreApplication::applicationDirPath());
    LoadAttributeCostTables();
    for (const AttributeCostTable* table : {&CostTableST, &CostTableDX, &CostTableIQ, &CostTableHT})
        for (int i = 1; i < AttributeCostTableSize; ++i)
            EXPECT_LT((*table)[i - 1], (*table)[i]);
    for (int i = 1; i < EnhancedSTCostTableSize; ++i)
        EXPECT_LT(CostTableEnhST[i - 1], CostTableEnhST[i]);
}

// A line that is no number, or a number that is not finite or beyond the cost range, fails the file at its line; the
// message shows the line as the file holds it, at most 80 characters and with unprintable bytes escaped.
TEST(AttributeCostTables, ABadLineIsRefusedWithItsFileLineAndAQuotedText) {
    // 200 nines form a valid number far beyond the cost range, and a line longer than the quoted
    // limit.
    const QByteArray longLine(200, '9');
    const struct {
        QByteArray line;
        QString message;
    } cases[] = {
        {"1e38", "cannot read Cost.DX: line 4: '1e38' is outside the cost range -32767 to 32767"},
        {"-1e308", "cannot read Cost.DX: line 4: '-1e308' is outside the cost range -32767 to 32767"},
        {"32768", "cannot read Cost.DX: line 4: '32768' is outside the cost range -32767 to 32767"},
        {"1e999", "cannot read Cost.DX: line 4: '1e999' is not a valid floating point value"},
        {"inf", "cannot read Cost.DX: line 4: 'inf' is not a valid floating point value"},
        {"NaN", "cannot read Cost.DX: line 4: 'NaN' is not a valid floating point value"},
        {"7\x01\xFF\xC3\xA9", "cannot read Cost.DX: line 4: '7\\x01\\xFF\xC3\xA9' is not a valid floating point value"},
        {"\x1b[31m5", "cannot read Cost.DX: line 4: '\\x1B[31m5' is not a valid floating point value"},
        {longLine,
         "cannot read Cost.DX: line 4: '" + QString(80, u'9') + "...' is outside the cost range -32767 to 32767"},
        {"12x" + longLine,
         "cannot read Cost.DX: line 4: '12x" + QString(77, u'9') + "...' is not a valid floating point value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // A fresh folder for each case, so every case starts from five good files and only Cost.DX
        // is bad.
        CostFolder folder;
        folder.writeAll();
        QList<QByteArray> numbers = rising(20, 5) << "10";
        // Index 3 is the fourth line, the one every message names.
        numbers[3] = c.line;
        folder.write("Cost.DX", costLines(numbers));
        try {
            LoadAttributeCostTables();
            ADD_FAILURE() << "the file loaded";
        } catch (const CostFileError& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), c.message);
        }
    }
    // The largest costs either way still load.
    CostFolder folder;
    folder.writeAll();
    QList<QByteArray> numbers = rising(20, 5) << "-32767";
    // Both bounds of the range are inclusive: 32767 as the first level and -32767 as the slope.
    numbers[0] = "32767";
    folder.write("Cost.DX", costLines(numbers));
    LoadAttributeCostTables();
    EXPECT_FLOAT_EQ(CostTableDX[0], 32767.f);
    EXPECT_FLOAT_EQ(CostSlopeDX, -32767.f);
}
