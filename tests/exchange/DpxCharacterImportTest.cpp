/*
 * Tests DpxCharacterImport, which reads a DPX file of bracketed sections and name(value) lines
 * into a TPC character. SetUp adds catalog rows for advantages and skills, and each test calls
 * start() before it imports. import() builds a fresh importer and character and connects the
 * callbacks: Log and LogError collect lines, the synonym table is loaded from synonymLines, and
 * AskDetails counts its calls. The tests then check the character's fields, its entries rendered
 * as strings by entries(), and the collected errors and log.
 */
#include "exchange/DpxCharacterImport.h"
#include "ExchangeFixture.h"
#include "ImportFixture.h"
#include "datastore/TDM1.h"
#include "exchange/DpxFile.h"
#include "exchange/ForeignText.h"
#include "exchange/SynonymTable.h"
#include "model/TPC.h"
#include "shell/TfrmMain.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <random>

namespace dpx_character_import_test {

// Codes begin at 1 and must match the Code values of the catalog rows. kQuirks exists in the
// catalog only after addQuirksEntry.
enum Catalog { kAcuteVision = 1, kPatron, kCombatReflexes, kCowardice, kQuirks };
enum Skills { kBroadsword = 1, kRiding, kLight };

class DpxCharacterImportTest : public ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        addLiveRows("advdisad", {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel", "CostPerLevel"},
                    {{kAcuteVision, "Acute Vision", 1, 2, true, 2},
                     {kPatron, "Patron", 1, 0, false, 0},
                     {kCombatReflexes, "Combat Reflexes", 1, 15, false, 0},
                     {kCowardice, "Cowardice", 1, -10, false, 0}});
        addLiveRows("skills", {"Code", "Name", "CategoryCode", "Type"},
                    {{kBroadsword, "Broadsword", 1, "PA"}, {kRiding, "Riding", 1, "PA"}, {kLight, "Light", 2, "MA"}});
    }

    // Kept apart from SetUp so that the quirks test can run with no "Quirks" entry in the catalog.
    void addQuirksEntry() {
        addLiveRows("advdisad", {"Code", "Name", "CategoryCode", "InitCost"}, {{kQuirks, "Quirks", 1, -1}});
    }

    // Runs the import of the file with the synonyms (name -> synonym, extra) and the details answer.
    void import(const QString& path) {
        // A new importer and character on each call, so a loop of imports never carries entries
        // over from the round before.
        importer = std::make_unique<DpxCharacterImport>(*dm);
        character = std::make_unique<TPC>(*dm);
        // The table is reloaded from synonymLines, so a test can append lines before it imports.
        synonyms.load(synonymLines);
        importer->Log = [this](const QString& line) { log << line; };
        importer->LogError = [this](const QString& text) { errors << text; };
        importer->Synonyms = &synonyms;
        // The answer is written only when detailsAnswer.first is 0 or more; with the default {-1,
        // -1}, the importer's own values are left as they are.
        importer->AskDetails = [this](int& techLevel, int& literacy) {
            ++detailsAsked;
            if (detailsAnswer.first >= 0) {
                techLevel = detailsAnswer.first;
                literacy = detailsAnswer.second;
            }
        };
        importer->Import(*character, path);
    }
    // The same for a file of these lines (CR LF).
    void importLines(const QStringList& lines) {
        // The lines are joined with CR LF, a final CR LF is added, and the text is written as
        // Latin-1.
        home.write("test.DPX", (lines.join("\r\n") + "\r\n").toLatin1());
        import(home.file("test.DPX"));
    }

    TPC& pc() { return *character; }
    // Every entry of a list as "code|description|level|custom|cost".
    static QStringList entries(const TAbilities& list) {
        QStringList texts;
        for (int i = 0; i < list.Count(); ++i) {
            const TAbility& e = *list.Items(i);
            texts << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(e.Code, e.Description)
                         .arg(e.Level)
                         .arg(e.UsesCustomCost)
                         .arg(double(e.CustomCost));
        }
        return texts;
    }

    std::unique_ptr<DpxCharacterImport> importer;
    std::unique_ptr<TPC> character;
    // Each line reads name | synonym | optional extra text; the default maps Fast Reflexes to
    // Combat Reflexes with the extra "Trained".
    QStringList synonymLines{"Fast Reflexes | Combat Reflexes | Trained"};
    SynonymTable synonyms;
    QPair<int, int> detailsAnswer{-1, -1};
    int detailsAsked = 0;
    QStringList log;
    QStringList errors;
};

TEST_F(DpxCharacterImportTest, TheFixtureBecomesACharacterAndWhatCannotBePlacedIsLogged) {
    addQuirksEntry();
    start();
    import(fixturePath("knight.DPX"));

    EXPECT_EQ(pc().Name, "Sir Robin, the Brave");
    EXPECT_EQ(pc().PlayerName, "Ann Example");
    EXPECT_EQ(pc().Description, QString::fromUtf8("Ran from \u201Cthe Beast\u201D, twice."));
    EXPECT_EQ(pc().PointTotal, 150);
    EXPECT_EQ(pc().ST, 12);
    EXPECT_EQ(pc().DX, 11); // "dx": the attribute's name ignores case
    EXPECT_EQ(pc().IQ, 10);
    EXPECT_EQ(pc().RaceCode, -1);
    // The details question is asked once per import.
    EXPECT_EQ(detailsAsked, 1);
    EXPECT_TRUE(pc().Modified());

    // Acute Vision costs by level; Patron's catalog cost is 0, so the file's cost is its custom cost; Fast Reflexes
    // is found as its synonym, whose extra text becomes the description; a quirk goes on the entry "Quirks".
    EXPECT_EQ(entries(pc().AdvDisads), (QStringList{
                                           "1|left eye|2|0|0",
                                           "2|the Abbot|1|1|20",
                                           "3|Trained|1|0|0",
                                           "4|severe|1|0|0",
                                           "5|Sings of his own deeds|0|0|0",
                                       }));
    // Skills keep the file's level; the points spent do not raise them.
    EXPECT_EQ(entries(pc().Skills), (QStringList{"1||14|0|0", "2|Horse|11|0|0", "3||12|0|0"}));

    EXPECT_EQ(errors, (QStringList{"Race not found (Elf).", "Could not find adv/disad (Telekinesis). Item not added.",
                                   "Unknown section ([Cyber])"}));
    // Only the name is logged, framed by separator lines; the lines that cannot be placed go to
    // errors instead.
    EXPECT_EQ(log, (QStringList{" ", "--------------------------------------------------",
                                "Character Name:", "Sir Robin, the Brave", " "}));
}

// After a save and reload, the Original* values equal the imported ones, and the unspent points of
// 2.5 stay the same through Recalculate.
TEST_F(DpxCharacterImportTest, InPlayIsSwitchedOnLastSoTheSnapshotHoldsTheImportedValues) {
    addQuirksEntry();
    start();
    import(fixturePath("knight.DPX"));
    ASSERT_TRUE(pc().UseInPlay);
    pc().Save();
    const int code = pc().Code;

    TPC stored(*dm);
    ASSERT_TRUE(stored.Load(code));
    EXPECT_TRUE(stored.UseInPlay);
    EXPECT_EQ(stored.OriginalST, 12);
    EXPECT_EQ(stored.OriginalDX, 11);
    EXPECT_EQ(stored.OriginalIQ, 10);
    EXPECT_EQ(stored.OriginalHT, 10);
    EXPECT_EQ(stored.OriginalPointTotal, 150);
    EXPECT_FLOAT_EQ(stored.UnspentPoints, 2.5f);
    EXPECT_EQ(stored.AdvDisads.Count(), 5);
    EXPECT_EQ(stored.Skills.Count(), 3);
    stored.Recalculate();
    EXPECT_FLOAT_EQ(stored.UnspentPoints, 2.5f);
}

// Only rows with UseAsRace count, and the name matches regardless of case. Rows 1 and 2 are not
// races, so of the races 3 "elf" and 4 "Elf", code 3 is taken, and its DX of 12 becomes the
// character's DX.
TEST_F(DpxCharacterImportTest, TheRaceIsTheFirstStoredRaceOfTheNameNotACharacterOfIt) {
    addLiveRows("pcinfo", {"Code", "Name", "UseAsRace", "UseAsTemplate", "ST", "DX", "IQ", "HT"},
                {{1, "Elf", 0, 0, 10, 10, 10, 10},
                 {2, "ELF", 0, 1, 10, 10, 10, 10},
                 {3, "elf", 1, 0, 10, 12, 10, 10},
                 {4, "Elf", 1, 0, 10, 10, 10, 10},
                 {5, "Dwarf", 1, 0, 10, 10, 10, 10}});
    start();
    importLines({"[Race]", "name(Elf)", "[Stats]", "name(HT), score(9)"});
    EXPECT_EQ(errors, QStringList{});
    EXPECT_EQ(importer->RaceCode(), 3);
    EXPECT_EQ(pc().RaceCode, 3);
    ASSERT_NE(pc().Race(), nullptr);
    EXPECT_EQ(pc().Race()->Code, 3);
    EXPECT_EQ(pc().HT, 9);
    EXPECT_EQ(pc().DX, 12); // the race's bonus applied
}

// A file with only a name still asks for details once and takes tech level 9 and literacy 0 from
// the answer; UseInPlay stays off for this file.
TEST_F(DpxCharacterImportTest, TheDetailsAnswerGivesTechLevelAndLiteracy) {
    start();
    detailsAnswer = {9, 0};
    importLines({"[General]", "charname(Tim)"});
    EXPECT_EQ(detailsAsked, 1);
    EXPECT_EQ(pc().TechLevel, 9);
    EXPECT_EQ(pc().SocietyLiteracy, 0);
    EXPECT_FALSE(pc().UseInPlay);
}

TEST_F(DpxCharacterImportTest, NumbersThatAreNoNumbersGiveZeroAndValuesBeyondTheirFieldsAreRefused) {
    start();
    struct Case {
        QStringList lines;
        QStringList errors;
        std::function<void(const TPC&)> check;
    };
    const Case cases[] = {
        {{"[Points]", "total(1-2)"}, {}, [](const TPC& t) { EXPECT_EQ(t.PointTotal, 0); }},
        {{"[Points]", "total(-)"}, {}, [](const TPC& t) { EXPECT_EQ(t.PointTotal, 0); }},
        {{"[Points]", "total(abc)", "unspent(-5-3)"},
         {},
         [](const TPC& t) {
             EXPECT_EQ(t.PointTotal, 0);
             EXPECT_EQ(t.UnspentPoints, 0);
         }},
        {{"[Points]", "total(-150.9)"}, {}, [](const TPC& t) { EXPECT_EQ(t.PointTotal, -150); }},
        {{"[Skills]", "name(Broadsword), level(1-2)"},
         {},
         [](const TPC& t) { EXPECT_EQ(entries(t.Skills), QStringList{"1||0|0|0"}); }},
        {{"[Points]", "total(99999999999)", "unspent(3)"},
         {"Value out of range (total(99999999999)) in line 2: the point total stays 100."},
         [](const TPC& t) {
             EXPECT_EQ(t.PointTotal, 100);
             EXPECT_EQ(t.UnspentPoints, 3);
         }},
        {{"[Stats]", "name(ST), score(70000)", "name(IQ), score(13)"},
         {"Value out of range (score(70000)) in line 2: ST stays 10."},
         [](const TPC& t) {
             EXPECT_EQ(t.ST, 10);
             EXPECT_EQ(t.IQ, 13);
         }},
        {{"[Skills]", "name(Riding), level(40000)", "name(Broadsword), level(-32768)"},
         {"Value out of range (level(40000)) in line 2: item not added."},
         [](const TPC& t) { EXPECT_EQ(entries(t.Skills), QStringList{"1||-32768|0|0"}); }},
        {{"[Advantages]", "name(Acute Vision), level(99999999999999999999999)", "name(Patron), cost(40000)",
          "name(Patron), cost(-32768.5)"},
         {"Value out of range (level(99999999999999999999999)) in line 2: item not added.",
          "Value out of range (cost(40000)) in line 3: item not added."},
         [](const TPC& t) { EXPECT_EQ(entries(t.AdvDisads), QStringList{"2||0|1|-32768.5"}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(" / ").toStdString());
        errors.clear();
        importLines(c.lines);
        EXPECT_EQ(errors, c.errors);
        c.check(pc());
        // What was taken is stored as it is: nothing wraps, the save does not fail.
        pc().Save();
        TPC stored(*dm);
        ASSERT_TRUE(stored.Load(pc().Code));
        EXPECT_EQ(stored.PointTotal, pc().PointTotal);
        EXPECT_EQ(stored.ST, pc().ST);
        EXPECT_EQ(entries(stored.Skills).size(), pc().Skills.Count());
    }
}

// An empty file, and a file whose only section is unknown, both end in an error that names the
// file in native separators. errors.last() is checked because other errors can come first, such as
// "Unknown section".
TEST_F(DpxCharacterImportTest, AFileWithoutAnyKnownSectionIsAnError) {
    start();
    for (const QByteArray& bytes : {QByteArray(), QByteArray("name(Broadsword), level(14)\r\n[Weapons]\r\nx(1)\r\n")}) {
        errors.clear();
        home.write("other.DPX", bytes);
        import(home.file("other.DPX"));
        EXPECT_EQ(errors.last(), "No section of a DPX character was found in " +
                                     QDir::toNativeSeparators(home.file("other.DPX")) + ".");
        EXPECT_EQ(pc().Skills.Count(), 0);
    }
    // An unreadable file raises an error that names it.
    const QString missing = home.file("missing.DPX");
    try {
        import(missing);
        // Reached only if importing the missing file did not throw.
        ADD_FAILURE() << "no error";
    } catch (const ForeignFileError& error) {
        EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(missing)));
    }
}

// Without the "Quirks" catalog entry, each quirk line gives one error and adds nothing.
TEST_F(DpxCharacterImportTest, QuirksNeedTheCatalogEntryQuirks) {
    start();
    importLines({"[Quirks]", "name(Hums)", "name(Whistles)"});
    EXPECT_EQ(errors, QStringList(2, "Could not find quirks code?  Quirk not added."));
    EXPECT_EQ(pc().AdvDisads.Count(), 0);
}

// "Firearms" matches the synonym line "FIREARMS" regardless of case and becomes Guns with the
// extra "Pistol". Guns is then found as the tech-level name "Guns/TL" (code 10), and "Photographic
// Memory" leads in the same way to "Eidetic Memory/TL".
TEST_F(DpxCharacterImportTest, SynonymsAndTechLevelNamesAreTriedInTurn) {
    addLiveRows("skills", {"Code", "Name", "CategoryCode", "Type"}, {{10, "Guns/TL", 1, "PA"}});
    addLiveRows("advdisad", {"Code", "Name", "CategoryCode", "InitCost"}, {{10, "Eidetic Memory/TL", 1, 30}});
    synonymLines << "Sword Fighting|Broadsword"
                 << "FIREARMS|Guns|Pistol"
                 << "Photographic Memory | Eidetic Memory";
    start();
    importLines({"[Skills]", "name(Sword Fighting), level(12), nameext(Sabre)", "name(Firearms), level(11)",
                 "name(Guns), level(10), nameext(Rifle)", "[Advantages]", "name(Photographic Memory), nameext(x)"});
    EXPECT_EQ(errors, QStringList{});
    // The file's nameext describes an entry only when the synonym brings no extra text.
    EXPECT_EQ(entries(pc().Skills), (QStringList{"1|Sabre|12|0|0", "10|Pistol|11|0|0", "10|Rifle|10|0|0"}));
    EXPECT_EQ(entries(pc().AdvDisads), QStringList{"10|x|0|0|0"});

    QString name = "Unknown Thing";
    QString description;
    // A name found neither directly nor through a synonym gives -1 from both look-ups.
    EXPECT_EQ(importer->FindSkillWithSynonyms(name, description), -1);
    EXPECT_EQ(importer->FindAdvDisadWithSynonyms(name, description), -1);
}

// The rows are inserted after start(): the datastore's name look-up finds code 20, but the
// importer's catalog lists do not hold it, so each entry is refused with its own error.
TEST_F(DpxCharacterImportTest, AnEntryTheCatalogListsDoNotHoldIsNotAdded) {
    start();
    // A row stored after the lists were loaded: its name is found, its catalog entry is not.
    live().insertRows("advdisad", {"Code", "Name", "CategoryCode", "InitCost"}, {{20, "Late Talent", 1, 5}});
    live().insertRows("skills", {"Code", "Name", "CategoryCode", "Type"}, {{20, "Late Skill", 1, "PA"}});
    ASSERT_EQ(dm->FindAdvDisadCode("Late Talent", false), 20) << "the look-up reads the rows as stored";
    importLines({"[Advantages]", "name(Late Talent)", "[Skills]", "name(Late Skill)"});
    EXPECT_EQ(errors, (QStringList{"(2) Could not find adv/disad (Late Talent). Item not added.",
                                   "(2) Could not find skill/spell (Late Skill). Item not added."}));
    EXPECT_EQ(pc().AdvDisads.Count() + pc().Skills.Count(), 0);
}

// Thousands of small files made of random bytes and of the fixture's lines cut, repeated and changed: each import
// ends with a character or an error that names the file; every refused value names its line; the characters save.
TEST_F(DpxCharacterImportTest, RandomFilesEndInACharacterOrANamedError) {
    addQuirksEntry();
    start();
    QFile fixture(fixturePath("knight.DPX"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    // Splitting on '\n' alone keeps each line's '\r', so the pieces mix CR LF and bare LF line
    // ends.
    const QList<QByteArray> fixtureLines = fixture.readAll().split('\n');
    const QList<QByteArray> pieces = {"(",     ")",  ",",        "[",       "]",       "\r\n",   "\n",
                                      "99999", "-",  ".",        "level(",  "score(",  "total(", "name(",
                                      "\x93",  "\0", "[Skills]", "[Stats]", "[Points]"};
    // The fixed seed makes the 3000 files the same on every run, and the hex dump in SCOPED_TRACE
    // lets a failing file be rebuilt.
    std::mt19937 random(5151);
    const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    const QString path = home.file("random.DPX");
    for (int i = 0; i < 3000; ++i) {
        QByteArray bytes;
        for (int lines = pick(12); lines >= 0; --lines) {
            switch (pick(4)) {
            case 0: { // random bytes
                for (int n = pick(20); n > 0; --n)
                    bytes += char(pick(256));
                break;
            }
            case 1: { // a fixture line cut
                const QByteArray line = fixtureLines.at(pick(int(fixtureLines.size())));
                // A cut length between 0 and the full size may leave an empty line or the whole
                // line.
                bytes += line.left(pick(int(line.size()) + 1)) + "\r\n";
                break;
            }
            case 2: { // a fixture line, one byte replaced by a piece
                QByteArray line = fixtureLines.at(pick(int(fixtureLines.size())));
                if (!line.isEmpty())
                    line.replace(pick(int(line.size())), 1, pieces.at(pick(int(pieces.size()))));
                bytes += line + "\n";
                break;
            }
            default: // a fixture line repeated
                bytes += fixtureLines.at(pick(int(fixtureLines.size()))).repeated(1 + pick(3)) + "\n";
            }
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        SCOPED_TRACE(bytes.toHex().toStdString());
        errors.clear();
        log.clear();
        try {
            import(path);
        } catch (const ForeignFileError& error) {
            EXPECT_TRUE(error.message().contains(QDir::toNativeSeparators(path))) << error.message().toStdString();
            // A thrown error must name the file; nothing else is checked for that file.
            continue;
        }
        for (const QString& error : errors) {
            if (error.startsWith("Value out of range")) {
                EXPECT_TRUE(error.contains(QRegularExpression(" in line [1-9][0-9]*: "))) << error.toStdString();
            }
        }
        // Only rounds 0, 30, 60 and so on save the character, 100 of the 3000.
        if (i % 30 == 0) {
            ASSERT_NO_THROW(pc().Save());
        }
    }
}

} // namespace dpx_character_import_test
