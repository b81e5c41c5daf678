/*
 * Tests SynonymTable from the single line up. parseLine turns one text line into a name, a synonym
 * and an extra text. load keeps the lines that parse as rows, LookupSynonym searches those rows,
 * decode turns raw file bytes into text, and LoadSynonyms reads a named file and raises its
 * messages through the services. The file tests get a fresh TempDataFolder, FakeServices and table
 * each, and check what FakeServices recorded. A seeded random run then checks the rules every
 * loaded row keeps.
 */
#include "FakeServices.h"
#include "TempDataFolder.h"
#include "exchange/SynonymTable.h"

#include <QDir>
#include <QFile>
#include <random>
#include <gtest/gtest.h>

namespace {

using Row = SynonymTable::Row;

// One input line and the verdict parseLine must give for it; when entry is false the three texts
// are not compared.
struct LineCase {
    const char* line;
    bool entry;
    const char* name;
    const char* synonym;
    const char* extra;
};

TEST(SynonymTableTest, EachLineGivesAnEntryOrNothing) {
    // The rows show the rules. Spaces and tabs around each part are trimmed, and only the first
    // two bars split, so "a | b | c | d" leaves "c | d" as extra. A line whose first non-blank
    // character is a semicolon is a comment, and a line with no bar or with a blank name or
    // synonym gives no entry.
    const LineCase cases[] = {
        {"Broadsword | Sword, Broad | Balanced", true, "Broadsword", "Sword, Broad", "Balanced"},
        {"  Acute Hearing|Acute Hearing (3)  ", true, "Acute Hearing", "Acute Hearing (3)", ""},
        {"a | b | c | d", true, "a", "b", "c | d"},
        {"\tTabbed\t|\tname\t", true, "Tabbed", "name", ""},
        {"Name | Synonym |", true, "Name", "Synonym", ""},
        {"; Broadsword | Sword", false, "", "", ""},
        {"   ;indented comment | x", false, "", "", ""},
        {"", false, "", "", ""},
        {"    ", false, "", "", ""},
        {"no bar here", false, "", "", ""},
        {" | only synonym", false, "", "", ""},
        {"only name |   ", false, "", "", ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.line);
        Row row;
        // ASSERT leaves the whole test at the first wrong verdict, so the cases after it go
        // unchecked until that one passes.
        ASSERT_EQ(SynonymTable::parseLine(QString::fromUtf8(c.line), row), c.entry);
        if (!c.entry)
            continue;
        EXPECT_EQ(row.name, QString::fromUtf8(c.name));
        EXPECT_EQ(row.synonym, QString::fromUtf8(c.synonym));
        EXPECT_EQ(row.extra, QString::fromUtf8(c.extra));
    }
}

TEST(SynonymTableTest, LookupIgnoresCaseTakesTheFirstRowAndKeepsThePassedExtraWhenTheRowHasNone) {
    SynonymTable table;
    // The comment line is dropped, giving four rows; the upper-case BROADSWORD line is still kept
    // as the second row, though lookup never reaches it.
    table.load({"; weapons", "Broadsword | Sword, Broad | Balanced", "BROADSWORD | Second Row | Ignored",
                "Acute Hearing | Hearing, Acute", "Ärger | Anger"});
    ASSERT_EQ(table.rows().size(), 4);
    EXPECT_EQ(table.rows()[1].synonym, "Second Row");

    // The second argument is the extra text the caller already has; a matching row with its own
    // extra replaces it, as "Balanced" does here.
    const SynonymTable::Lookup sword = table.LookupSynonym("broadsword", "old");
    EXPECT_EQ(sword.synonym, "Sword, Broad");
    EXPECT_EQ(sword.extra, "Balanced");
    // The Acute Hearing row has no extra, so the passed "kept" comes back unchanged.
    const SynonymTable::Lookup hearing = table.LookupSynonym("ACUTE HEARING", "kept");
    EXPECT_EQ(hearing.synonym, "Hearing, Acute");
    EXPECT_EQ(hearing.extra, "kept");
    // Case folding must cover letters outside ASCII: "ärger" finds the "Ärger" row.
    EXPECT_EQ(table.LookupSynonym("ärger").synonym, "Anger");
    // A name with no row comes back as its own synonym, together with the passed extra.
    const SynonymTable::Lookup unknown = table.LookupSynonym("Dagger", "as passed");
    EXPECT_EQ(unknown.synonym, "Dagger");
    EXPECT_EQ(unknown.extra, "as passed");
}

TEST(SynonymTableTest, TheBytesAreUtf8WhenValidElseWindows1252) {
    // A leading byte-order mark is dropped before the UTF-8 text is read.
    EXPECT_EQ(SynonymTable::decode("\xEF\xBB\xBF" "Caf\xC3\xA9 | x"), QString::fromUtf8("Café | x"));
    EXPECT_EQ(SynonymTable::decode("Caf\xC3\xA9 | x"), QString::fromUtf8("Café | x"));
    // A lone é byte and the euro sign of Windows-1252.
    EXPECT_EQ(SynonymTable::decode("Caf\xE9 | \x80"), QString::fromUtf8("Café | €"));
    EXPECT_EQ(SynonymTable::decode(""), QString());
}

// Each test gets its own folder, fake services and table, so the recorded calls and the rows start
// empty.
class SynonymFileTest : public ::testing::Test {
protected:
    TempDataFolder folder;
    FakeServices services;
    SynonymTable table;
};

TEST_F(SynonymFileTest, ASecondFileReplacesTheFirstCompletely) {
    folder.write("first.SYN", "Broadsword | Sword, Broad | Balanced\r\nDagger | Knife | Thrown\r\n");
    folder.write("second.syn", "; no extra text here\nBroadsword | Blade\n");
    ASSERT_TRUE(table.LoadSynonyms(folder.file("first.SYN")));
    EXPECT_EQ(table.LookupSynonym("Dagger").synonym, "Knife");
    ASSERT_TRUE(table.LoadSynonyms(folder.file("second.syn")));
    // One row left shows that the second load dropped every row of the first rather than adding to
    // them.
    ASSERT_EQ(table.rows().size(), 1);
    const SynonymTable::Lookup sword = table.LookupSynonym("Broadsword", "");
    EXPECT_EQ(sword.synonym, "Blade");
    EXPECT_EQ(sword.extra, "");
    EXPECT_EQ(table.LookupSynonym("Dagger").synonym, "Dagger");
    // A file that loads raises no message at all.
    EXPECT_TRUE(services.calls.isEmpty());
}

TEST_F(SynonymFileTest, AnEmptyNameLoadsNothingAndGoesOn) {
    table.load({"Broadsword | Blade"});
    // A name of only spaces counts as empty: the load reports success yet still clears the rows
    // loaded before.
    EXPECT_TRUE(table.LoadSynonyms("   "));
    EXPECT_TRUE(table.rows().isEmpty());
    EXPECT_TRUE(services.calls.isEmpty());
}

TEST_F(SynonymFileTest, AMissingFileAsksWhetherToGoOn) {
    // Yes lets the load go on and return true, Cancel makes it return false; either way the
    // earlier rows are gone.
    for (const Services::Button answer : {Services::Button::Yes, Services::Button::Cancel}) {
        table.load({"Broadsword | Blade"});
        // Clearing the record and queuing the answer before each load keeps calls[0] the question
        // of this round.
        services.calls.clear();
        services.answerNext(answer);
        EXPECT_EQ(table.LoadSynonyms(folder.file("missing.SYN")), answer == Services::Button::Yes);
        EXPECT_EQ(services.messages(), QStringList{"Synonym file not found.  Proceed anyway?"});
        EXPECT_EQ(services.calls[0].buttons, Services::Buttons(Services::Button::Yes) | Services::Button::Cancel);
        EXPECT_TRUE(table.rows().isEmpty());
    }
}

TEST_F(SynonymFileTest, AFileThatCannotBeReadIsAnErrorNamingIt) {
    // A folder exists but cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(folder.file("folder.SYN")));
    EXPECT_FALSE(table.LoadSynonyms(folder.file("folder.SYN")));
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages()[0].contains("folder.SYN"));
    EXPECT_EQ(services.calls[0].kind, Services::MessageKind::Error);
}

TEST(SynonymTableTest, RandomInputNeverBreaksTheTable) {
    // The fixed seed gives the same 3000 inputs on every run, so a failure can be replayed.
    std::mt19937 random(5071);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 80);
    const QByteArray pieces[] = {"|", ";", " ", "\r\n", "\n", "\xC3", "\xA9", "Name", "\xEF\xBB\xBF"};
    std::uniform_int_distribution<int> piece(0, int(std::size(pieces)) - 1);
    for (int file = 0; file < 3000; ++file) {
        QByteArray bytes;
        const int n = length(random);
        // Even positions take a piece such as a bar, a semicolon, a line end, half a UTF-8
        // sequence or a byte-order mark; odd positions take any byte, mixing valid and broken
        // encodings.
        for (int i = 0; i < n; ++i)
            bytes += (i % 2) ? QByteArray(1, char(byte(random))) : pieces[piece(random)];
        SynonymTable table;
        table.load(QString(SynonymTable::decode(bytes)).split(u'\n'));
        for (const Row& row : table.rows()) {
            // A name is never blank, a comment or holds the separator.
            ASSERT_FALSE(row.name.isEmpty());
            ASSERT_FALSE(row.name.startsWith(u';'));
            ASSERT_FALSE(row.name.contains(u'|'));
            // The look-up finds the first row of the name.
            const Row* first = nullptr;
            // A plain scan for the earliest row with the same name ignoring case; row itself
            // matches, so first is never null.
            for (const Row& other : table.rows())
                if (!first && other.name.compare(row.name, Qt::CaseInsensitive) == 0)
                    first = &other;
            ASSERT_EQ(table.LookupSynonym(row.name).synonym, first->synonym);
        }
    }
}

} // namespace
