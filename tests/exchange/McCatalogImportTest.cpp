/*
 * Tests the MAKECHAR catalog import: reading a .DTA file into entries that carry kind, category,
 * the item line and its line number, translating skill types and modifiers, and writing the
 * entries into the live catalog. importAll adds each entry to the advantage or skill tables,
 * creating a category the first time an accepted entry needs it, and builds a report of additions,
 * duplicates, replacements and errors. A line the database refuses is reported alone while its
 * neighbours still go in. A random-file test runs the reader and the modifier translation over
 * malformed input.
 */
#include "exchange/McCatalogImport.h"
#include "CaseTable.h"
#include "ExchangeFixture.h"
#include "RandomText.h"
#include "TempDataFolder.h"
#include "exchange/ForeignText.h"
#include "exchange/ProgressSink.h"

#include <QDir>
#include <QFile>

#include <QDate>
#include <QLocale>

namespace {

using Rows = QList<QVariantList>;

TEST(McCatalogReaderTest, EntriesNeedAKindAndACategory) {
    // Kind and category come from the section a line sits in. Only item lines become entries, each
    // with its line number in the file, so the numbers skip the lines between sections. Values the
    // import later refuses, such as 99999, and unknown types such as XX still read as entries.
    const QList<McCatalogImport::Entry> entries = McCatalogImport::LoadDataFile(fixturePath("catalog.DTA"));
    QStringList read;
    for (const McCatalogImport::Entry& entry : entries)
        read << QStringLiteral("%1|%2|%3|%4").arg(entry.kind, entry.category, entry.line).arg(entry.lineNumber);
    EXPECT_EQ(read, (QStringList{
                        "Adv|Mental|Alertness;5/5;;+1 Vision bonus|5",
                        "Adv|Mental|Combat Reflexes;15;;+1 Fast Draw bonus, Brawling|6",
                        "Adv|Mental|Strange Gift;5/x;;|7",
                        "Adv|Mental|Huge Gift;99999;;|8",
                        "Disad|MENTAL DISADVANTAGES|Bad Temper;-10;;|11",
                        "Disad|MENTAL DISADVANTAGES|Phobia;-5/-5;;|12",
                        "Disad|MENTAL DISADVANTAGES|Odd cost;-5-3;;|13",
                        "Quirk|Mental Quirks|Hums when nervous|16",
                        "Skill|Combat/Weapon Skills|Broadsword;P/A;DX-5;;|19",
                        "Skill|Combat/Weapon Skills|Carousing;P/A(HT);HT-4;;|20",
                        "Skill|Combat/Weapon Skills|Gunner;M/A,TL;DX-4;;+2 Beam Weapons bonus|21",
                        QString::fromUtf8("Skill|Combat/Weapon Skills|Caf\u00e9 lore;XX;IQ-5;;|22"),
                    }));
}

TEST(McCatalogReaderTest, TypesAndModifiersTranslate) {
    // Types are trimmed, then matched with case: the lower-case 'm/a' and the unknown 'XX' both
    // give an empty code, which the import reports and defaults.
    const TextCase<QString> types[] = {{"M/A(HT)", "IA"}, {" P/H(ST) ", "SH"}, {"MA/A", "A"},
                                       {"M/VH", "MV"},    {"XX", ""},          {"m/a", ""}};
    forEachCase(types, [](const auto& c) { EXPECT_EQ(McCatalogImport::skillTypeCode(c.text), c.expected); });
    // Each comma-separated modifier has its signed number moved after its name and loses the word
    // 'bonus' in any case. A part without a number stays as written, parts are joined with ' | ',
    // and blank text gives an empty result.
    const TextCase<QString> modifiers[] = {
        {"+1 Fast Draw bonus, Brawling", "Fast-Draw+1 | Brawling"},
        {"-2 Broadsword", "Broadsword-2"},
        {"  ", ""},
        {"Bonus to all", "Bonus to all"},
        {"+1 Vision BONUS,+3 Hearing", "Vision+1 | Hearing+3"},
    };
    forEachCase(modifiers, [](const auto& c) { EXPECT_EQ(McCatalogImport::ConvertMcModifiers(c.text), c.expected); });
}

class McCatalogImportTest : public ExchangeFixture {
protected:
    QStringList importFixture(bool autoReplace) {
        // The fixture's own path is passed, so the report names it; autoReplace chooses whether a
        // name already in the catalog is replaced or added again.
        McCatalogImport import(*live, fixturePath("catalog.DTA"), autoReplace);
        import.importAll(McCatalogImport::LoadDataFile(fixturePath("catalog.DTA")), ProgressSink::none());
        return import.report();
    }
};

TEST_F(McCatalogImportTest, EntriesComeInWithTheirCostsTypesCategoriesAndReport) {
    live->insertRows("advdisadcategories", {"Code", "Name"}, {{1, "Mental"}});
    live->insertRows("advdisad", {"Code", "Name", "CategoryCode", "InitCost"}, {{1, "alertness", 1, 10}});
    // Setting the sequence to 1 makes the categories the import adds take codes 2 and 3, as the
    // category rows below expect.
    live->setSequenceValue("advdisadcategories", 1);
    // The existing 'alertness' differs from the file's Alertness only in case, so without
    // replacing it is added again and reported as a duplicate.
    const QStringList report = importFixture(false);

    const QString file = QDir::toNativeSeparators(fixturePath("catalog.DTA"));
    // Seven header lines (banner, date in the long locale format, file in native separators), then
    // one line per entry, with a blank-framed line wherever a new category is added before the
    // entry that needs it.
    const QStringList expected{
        "-------------",
        "Import Report",
        "-------------",
        "",
        "Date: " + QLocale().toString(QDate::currentDate(), QLocale::LongFormat),
        "Import Filename: " + file,
        "",
        "++Advantages: Added duplicate [Alertness].",
        "Advantages: Added [Combat Reflexes].",
        "Advantages: Added [Strange Gift].",
        "** Error: " + file + ", line 8: Value 99999 is out of range for field 'InitCost'",
        "",
        "++tblAdvDisadCategories: Added new category [Mental Disad.].",
        "",
        "Disadvantages: Added [Bad Temper].",
        "Disadvantages: Added [Phobia].",
        "Disadvantages: Added [Odd cost].",
        "",
        "++tblAdvDisadCategories: Added new category [Quirks: Mental].",
        "",
        "Quirk: Added [Hums when nervous].",
        "",
        "++tblSkillCategories: Added new category [Combat/Weapons].",
        "",
        "Skills: Added [Broadsword].",
        "Skills: Added [Carousing].",
        "Skills: Added [Gunner/TL].",
        "",
        QString::fromUtf8("+++ Could not find skill type [XX] for [Caf\u00e9 lore].  Defaulted to M/A."),
        "",
        QString::fromUtf8("Skills: Added [Caf\u00e9 lore]."),
    };
    EXPECT_EQ(report, expected);

    // Costs as stored: '5/5' makes a multi-level entry at 5 per level, '5/x' and '-5-3' store 0,
    // the quirk stores -1, and the refused Huge Gift has no row. The file's category names come in
    // under new names, such as MENTAL DISADVANTAGES as Mental Disad.
    EXPECT_EQ(rowTexts(tableRows(*live, "advdisad",
                                 {"Name", "CategoryCode", "MultiLevel", "InitCost", "CostPerLevel", "Modifiers"})),
              (QStringList{"alertness|1|-|10|-|-", "Alertness|1|1|5|5|Vision+1",
                           "Combat Reflexes|1|0|15|0|Fast-Draw+1 | Brawling", "Strange Gift|1|0|0|0|-",
                           "Bad Temper|2|0|-10|0|-", "Phobia|2|1|-5|-5|-", "Odd cost|2|0|0|0|-",
                           "Hums when nervous|3|0|-1|-|-"}));
    EXPECT_EQ(rowTexts(tableRows(*live, "advdisadcategories", {"Code", "Name"})),
              (QStringList{"1|Mental", "2|Mental Disad.", "3|Quirks: Mental"}));
    // P/A(HT) is stored as HA, the TL in 'M/A,TL' becomes the /TL suffix on the name, and the
    // unknown XX is stored as MA.
    EXPECT_EQ(rowTexts(tableRows(*live, "skills", {"Name", "Type", "Defaults", "Modifiers"})),
              (QStringList{"Broadsword|PA|DX-5|-", "Carousing|HA|HT-4|-", "Gunner/TL|MA|DX-4|Beam Weapons+2",
                           QString::fromUtf8("Caf\u00e9 lore|MA|IQ-5|-")}));
    // Every imported row gets a LastModified; only the row inserted before the import lacks one.
    EXPECT_EQ(live->scalar("SELECT count(*) FROM advdisad WHERE LastModified IS NULL").toInt(), 1); // the one before
    EXPECT_EQ(live->scalar("SELECT count(*) FROM skills WHERE LastModified IS NULL").toInt(), 0);
}

TEST_F(McCatalogImportTest, ReplacingKeepsTheCodesAndAddsNothingTheSecondTime) {
    // The first run fills the catalog; the second replaces each entry found by name.
    importFixture(false);
    const Rows skillsBefore = tableRows(*live, "skills", {"Code", "Name"});
    // Every skill is altered first, so Broadsword's Defaults coming back as DX-5 shows the row was
    // rewritten from the file.
    live->exec("UPDATE skills SET Defaults = 'changed'");
    const QStringList report = importFixture(true);
    EXPECT_TRUE(report.contains("++Skills: Replaced [Broadsword]."));
    EXPECT_TRUE(report.contains("++Advantages: Replaced [Combat Reflexes]."));
    EXPECT_TRUE(report.contains("++Quirk: Replaced [Hums when nervous]."));
    EXPECT_FALSE(report.join("\n").contains("Added new category"));
    // Replacing keeps each row's code, so codes and names match the first run exactly.
    EXPECT_EQ(tableRows(*live, "skills", {"Code", "Name"}), skillsBefore);
    EXPECT_EQ(live->scalar("SELECT Defaults FROM skills WHERE Name = 'Broadsword'").toString(), "DX-5");
}

// Lines refused by the database wherever they fall among the groups of lines written together: first of the file,
// inside a group (as the first line of a new category, and between two lines of one name), last of a group, first
// of the next, last of the file. Exactly those lines are missing and reported, every other line is in once, with the
// report it would have had alone, and each line steps the progress once.
TEST_F(McCatalogImportTest, RefusedLinesGoBackAloneWhereverTheyFallAmongTheGroups) {
    // Records the maximum and counts steps, so the test can check that each entry steps the
    // progress once, refused ones included.
    struct CountingProgress : ProgressSink {
        void setLabel(const QString&) override {}
        void setMaximum(int maximum) override { this->maximum = maximum; }
        void step() override { ++steps; }
        int maximum = 0;
        int steps = 0;
    } progress;

    const qsizetype group = McCatalogImport::kLinesPerGroup;
    // Two full groups and ten more lines, so the entries span three groups, the last one short.
    const qsizetype count = 2 * group + 10;
    const qsizetype freshCategory = 100; // the first line of the category "Fresh"
    // Indices into the entries: 0 is the first of the file, group - 1 and group the last and first
    // of adjoining groups, count - 1 the last of the file, 100 the first line of Fresh.
    const QList<qsizetype> refused{0, freshCategory, group - 1, group, count - 1};
    QStringList physical{"TYPE ADVANTAGE", "CATEGORY Mental"};
    for (qsizetype i = 0; i < count; ++i) {
        if (i == freshCategory)
            physical << "CATEGORY Fresh";
        const QString name = i == 50 || i == 150 ? QStringLiteral("Twin") : QStringLiteral("Gift %1").arg(i);
        // Refused lines carry the cost 99999, which the database rejects as out of range for
        // InitCost; every other line costs 5.
        physical << name + (refused.contains(i) ? ";99999;;" : ";5;;");
    }
    // read takes the lines as text, without a file; the TYPE and CATEGORY lines make no entries,
    // so the count matches.
    const QList<McCatalogImport::Entry> entries = McCatalogImport::read(physical);
    ASSERT_EQ(entries.size(), count);

    McCatalogImport import(*live, "big.DTA", false);
    import.importAll(entries, progress);
    EXPECT_EQ(progress.maximum, count);
    EXPECT_EQ(progress.steps, count);

    QStringList expected;
    for (qsizetype i = 0; i < count; ++i) {
        if (i == freshCategory + 1)
            expected << ""
                     << "++tblAdvDisadCategories: Added new category [Fresh]."
                     << "";
        if (refused.contains(i))
            expected << QStringLiteral("** Error: big.DTA, line %1: Value 99999 is out of range for field 'InitCost'")
                            .arg(entries[i].lineNumber);
        else if (i == 150)
            expected << "++Advantages: Added duplicate [Twin].";
        else
            expected << "Advantages: Added [" + (i == 50 ? QStringLiteral("Twin") : QStringLiteral("Gift %1").arg(i)) +
                            "].";
    }
    // Mental is new as well: it is added by the first line that goes in.
    expected.insert(1, "");
    expected.insert(1, "++tblAdvDisadCategories: Added new category [Mental].");
    expected.insert(1, "");
    // mid(7) drops the seven header lines.
    EXPECT_EQ(import.report().mid(7), expected);

    // Exactly the five refused lines are missing, and no stored row has a cost other than 5.
    EXPECT_EQ(live->scalar("SELECT count(*) FROM advdisad").toInt(), count - refused.size());
    EXPECT_EQ(live->scalar("SELECT count(*) FROM advdisad WHERE InitCost <> 5").toInt(), 0);
    EXPECT_EQ(live->scalar("SELECT count(*) FROM advdisad WHERE Name = 'Twin'").toInt(), 2);
    EXPECT_EQ(rowTexts(tableRows(*live, "advdisadcategories", {"Name"})), (QStringList{"Mental", "Fresh"}));
}

// Names as the catalog editors take them: one of control characters alone is refused like an empty one, a long one
// is stored at the field's size and the report shows the stored name.
TEST_F(McCatalogImportTest, NamesAreCheckedAsTheEditorsCheckThem) {
    // 49 characters of text and 30 x's make a name of 79, cut to its first 60 when stored.
    const QString longName = "Extraordinarily Long Advantage Name That Goes On " + QString(30, u'x');
    const QString stored = longName.left(60);
    // Entries are built directly, with line numbers 3 to 7 that the report quotes.
    const QList<McCatalogImport::Entry> entries{
        {"Adv", "Mental", QString::fromUtf16(u"\u0001\u0002\u007f;5;;"), 3},
        {"Adv", "Mental", longName + ";5;;", 4},
        {"Quirk", "Mental Quirks", QString::fromUtf16(u"\u001b"), 5},
        {"Skill", QString::fromUtf16(u"\u0007"), "Judo;P/A;DX-5;;", 6},
        {"Adv", "Mental", longName.toUpper() + ";10;;", 7},
    };
    McCatalogImport import(*live, "hostile.DTA", false);
    import.importAll(entries, ProgressSink::none());
    const QStringList report = import.report().mid(7);
    EXPECT_EQ(report,
              (QStringList{
                  "** Error: hostile.DTA, line 3: Field 'Name' must have a value",
                  "",
                  "++tblAdvDisadCategories: Added new category [Mental].",
                  "",
                  "+++ The name [" + longName + "] is longer than 60 characters; it is stored as [" + stored + "].",
                  "Advantages: Added [" + stored + "].",
                  "** Error: hostile.DTA, line 5: Field 'Name' must have a value",
                  "** Error: hostile.DTA, line 6: Field 'Name' must have a value",
                  "+++ The name [" + longName.toUpper() + "] is longer than 60 characters; it is stored as [" +
                      stored.toUpper() + "].",
                  "++Advantages: Added duplicate [" + stored.toUpper() + "].",
              }))
        << report.join("\n").toStdString();
    EXPECT_EQ(rowTexts(tableRows(*live, "advdisad", {"Name"})), (QStringList{stored, stored.toUpper()}));
    EXPECT_EQ(live->scalar("SELECT count(*) FROM skills").toInt(), 0);
    EXPECT_EQ(live->scalar("SELECT count(*) FROM skillcategories").toInt(), 0);
}

TEST(McCatalogReaderTest, RandomFilesGiveEntriesOrAClearError) {
    // Fragments of catalog syntax, line ends and non-ASCII bytes joined at random from a fixed
    // seed, so every run reads the same files.
    RandomText random({"TYPE ADVANTAGE", "TYPE SKILL", "TYPE QUIRK", "type disadvantage", "CATEGORY ", ";", "/", ",",
                       "\r\n", "\n", "*", "-5-3", "99999", "M/A(HT)", "TL", "bonus", "+1 ", "\x80\xe9"},
                      9191);
    const TempDataFolder folder;
    for (int i = 0; i < 3000; ++i) {
        // Ten file names are reused, each truncated and rewritten every tenth pass.
        const QString path = folder.file(QStringLiteral("random%1.DTA").arg(i % 10));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Written as Latin-1, so each fragment's characters reach the file as single bytes.
        out.write(random.next(40).toLatin1());
        out.close();
        // Every entry read must have a category and a positive line number, and translating the
        // modifiers of its line must finish for any text.
        for (const McCatalogImport::Entry& entry : McCatalogImport::LoadDataFile(path)) {
            ASSERT_FALSE(entry.category.isEmpty());
            ASSERT_GT(entry.lineNumber, 0);
            McCatalogImport::ConvertMcModifiers(entry.line);
        }
    }
}

} // namespace
