/*
 * Tests the MAKECHAR character import. A .SAV file's first eleven lines give name, player and
 * attributes; each later line is an item whose first letter picks advantage, disadvantage, quirk,
 * skill or equipment, with a number in characters 2 to 7 and a name from a fixed column. Items are
 * looked up in a small live catalog that SetUp writes, directly or through a SynonymTable, and
 * importLines feeds lines to McCharacterImport, collecting the errors it logs. Other tests go
 * through TfrmImportMakecharPC, answered by the queued fake services, and check its log, its
 * messages and the saved rows.
 */
#include "ExchangeFixture.h"
#include "ImportFixture.h"
#include "WhileModal.h"
#include "datastore/TDM1.h"
#include "exchange/ForeignText.h"
#include "exchange/McCharacterImport.h"
#include "exchange/SynonymTable.h"
#include "exchange/TfrmImportMakecharPC.h"
#include "model/TPC.h"
#include "shell/TfrmMain.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <random>

namespace {

using Rows = QList<QVariantList>;

// An item line with its number in characters 2 to 7 and its name from `column` on.
QString itemLine(char kind, const QString& number, const QString& name, int column) {
    // Example: advLine('a', "3", "Acute Vision") is 'a', five spaces and '3', padded to 15
    // characters, so the name starts at column 16.
    const QString head = QString(QChar(kind)) + number.rightJustified(6);
    return head.leftJustified(column - 1) + name;
}
// Advantage, skill and equipment lines differ only in the column their name starts at: 16, 18 and
// 30.
QString advLine(char kind, const QString& number, const QString& name) {
    return itemLine(kind, number, name, 16);
}
QString skillLine(char kind, const QString& number, const QString& name) {
    return itemLine(kind, number, name, 18);
}
QString equipmentLine(const QString& number, const QString& name) {
    return itemLine('e', number, name, 30);
}

class McCharacterImportTest : public ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        // The live catalog is written before start, so the data module opens with it.
        addLiveRows("advdisadcategories", {"Code", "Name"}, {{1, "Advantages"}});
        // Acute Vision is multi-level at 2 per level, and Quirks is the entry that quirk lines are
        // stored under, with their text as description.
        Rows advantages{{1, "Acute Vision", 1, 2, true, 2},
                        {2, "Bad Temper", 1, -10, false, 0},
                        {3, "Quirks", 1, -1, false, 0},
                        {4, "Weapon Master/TL", 1, 20, false, 0}};
        // removeAt(2) takes out the Quirks row for the subclass without quirks.
        if (!withQuirks())
            advantages.removeAt(2);
        addLiveRows("advdisad", {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel", "CostPerLevel"},
                    advantages);
        addLiveRows("skillcategories", {"Code", "Name"}, {{1, "Combat"}});
        addLiveRows("skills", {"Code", "Name", "CategoryCode", "Type"},
                    {{1, "Broadsword", 1, "PA"}, {2, "Guns/TL", 1, "PE"}});
        addLiveRows("possessions", {"Code", "Name", "ItemType"}, {{1, "Sword, Broad", 1}, {2, "Rope", 3}});
        start();
    }

    // Whether the catalog has the advantage quirk lines are stored as.
    virtual bool withQuirks() const { return true; }

    // The lines read into a new character; the errors logged.
    QStringList importLines(TPC& pc, const QStringList& lines, const QString& fileName = "test.SAV") {
        QStringList errors;
        // The file name only labels the errors; each logged error is collected in order.
        McCharacterImport reader(*dm, synonyms, fileName, [&errors](const QString& text) { errors.append(text); });
        for (const QString& line : lines)
            reader.ImportLine(pc, line);
        reader.Finish();
        return errors;
    }
    // Eleven header lines, then the items.
    static QStringList withHeader(const QStringList& items) {
        return QStringList{"", "HERO", "First", "", "Last", "Player", "", "10", "10", "10", "10"} + items;
    }

    Rows characterRows() const {
        return liveRows("pcinfo", {"Name", "PlayerName", "ST", "DX", "IQ", "HT", "Description"});
    }

    SynonymTable synonyms;
};

TEST_F(McCharacterImportTest, TheWindowImportsTheFileWithItsHeaderSynonymsAndErrors) {
    const QString file = fixturePath("hero.SAV");
    {
        TfrmImportMakecharPC window(*dm, main->Preferences().modelRules());
        EXPECT_EQ(window.windowTitle(), "Import MAKECHAR PC");
        window.rbeFilename->setText(file);
        window.rbeSynonyms->setText(fixturePath("makechar.SYN"));
        // Yes answers the question asked when errors were found, so the character is saved despite
        // them.
        services.answerNext(Services::Button::Yes);
        window.rbbImport->click();

        // The log shows the file's folder in upper case with native separators, and each GEN and
        // DTA file it names with whether that file exists.
        const QString folder = QDir::toNativeSeparators(QFileInfo(file).absolutePath()).toUpper() + QDir::separator();
        const QStringList log = window.rmInfo->toPlainText().split('\n');
        const QStringList expected{
            "--------------------------------------------------------------",
            "Character Name: ",
            QString::fromUtf8("  René Dupont"),
            " ",
            "GEN file: ",
            "  " + folder + "HERO.GEN (found)",
            " ",
            "Data Files:",
            "  " + folder + "VEXAL.DTA (found)",
            "  " + folder + "MISSING.DTA (not found!)",
            " ", // the import's own first line
            "** Error: Item code unknown (x unknown). Item not added.",
            "** Error: Could not find adv/disad (Unheard Of). Item not added.",
            "** Error: Could not find possession (Laser Pistol). Item not added.",
            "** Error: \"" + QDir::toNativeSeparators(file) +
                "\", line 26: the level 99999 is beyond the range -32768 to 32767. Item not added.",
        };
        EXPECT_EQ(log, expected) << log.join('\n').toStdString();
        // ErrorCount counts the four error lines, the out-of-range level included.
        EXPECT_EQ(window.ErrorCount, 4);
        EXPECT_EQ(services.messages(),
                  (QStringList{"Some errors were found.  Do you want to save this PC anyway or cancel this import?",
                               "Imported."}));
    }
    // Name, player and attributes from the header, and the description from the file, are saved in
    // pcinfo.
    EXPECT_EQ(characterRows(),
              (Rows{{QString::fromUtf8("René Dupont"), "Anna", 12, 11, 13, 10, "Tall and lean, scar over the eye"}}));
    EXPECT_EQ(liveRows("pcadvdisad", {"AdvDisadCode", "Description", "Level"}),
              (Rows{{1, "2", 2}, {1, "Sharp eyes", 1}, {2, "", 0}, {3, "Hums while working", 1}}));
    // The possession is stored with quantity 3, in use and carried.
    EXPECT_EQ(liveRows("pcpossessions", {"PossessionCode", "Quantity", "InUse", "Carried"}), (Rows{{1, 3, true, true}}));
    EXPECT_EQ(liveRows("pcskills", {"SkillCode", "Description"}), (Rows{{1, ""}, {2, "Pistol"}}));
    // The log of the last import stays in the data folder.
    EXPECT_TRUE(home.read("MakecharLastPCImportInfo.txt").contains("Character Name: "));

    // The stored character opens as any other.
    TPC loaded(*dm);
    const int code = liveRows("pcinfo", {"Code"}).at(0).at(0).toInt();
    // Loading by the stored code reads back both skills and the name.
    ASSERT_TRUE(loaded.Load(code));
    EXPECT_EQ(loaded.Skills.Count(), 2);
    EXPECT_EQ(loaded.Name, QString::fromUtf8("René Dupont"));
}

TEST_F(McCharacterImportTest, AFileWithoutItemsSavesNameplayerAndAttributesOnly) {
    TfrmImportMakecharPC window(*dm, main->Preferences().modelRules());
    window.rbeFilename->setText(fixturePath("plain.sav"));
    window.rbbImport->click();
    // A file with no item lines gives no errors, so no question is asked and only 'Imported.' is
    // shown.
    EXPECT_EQ(window.ErrorCount, 0);
    EXPECT_TRUE(window.rmInfo->toPlainText().contains("NOGEN.GEN (not found!)"));
    EXPECT_EQ(services.messages(), QStringList{"Imported."});
    EXPECT_EQ(characterRows(), (Rows{{"Lone Wolf", "Bob", 9, 14, 10, 11, ""}}));
    EXPECT_TRUE(liveRows("pcadvdisad", {"Code"}).isEmpty());
}

TEST_F(McCharacterImportTest, ItemLinesAreFoundInTheirSteps) {
    synonyms.load({"Keen Eyes | Acute Vision | from the synonyms", "Sharpness | Acute Vision", "Pistol | Guns"});
    struct Case {
        QString line;
        int code;           // the advantage or skill code added; 0 for none
        QString description; // of the entry added, or the error logged
        int level;
    };
    const QList<Case> cases{
        {advLine('a', "3", "Acute Vision"), 1, "", 3},
        {advLine('a', "1", "acute vision"), 1, "", 1},
        {advLine('a', "2", "Keen Eyes"), 1, "from the synonyms", 2},
        {advLine('a', "2", "Sharpness (both eyes)"), 1, "both eyes", 2},
        {advLine('a', "1", "Acute Vision (2"), 1, "2", 1},
        {advLine('a', "1", "Weapon Master"), 4, "", 1},
        {advLine('a', "1", "Weapon Master (Swords)"), 4, "Swords", 1},
        {advLine('d', "-5-3", "Bad Temper"), 2, "", 0},
        {advLine('d', "x", "Bad Temper"), 2, "", 0},
        {advLine('d', "-32768", "Bad Temper"), 2, "", -32768},
        {advLine('q', "1", "Likes cats"), 3, "Likes cats", 1},
        {advLine('a', "1", "Nothing Like It (x)"), 0, "Could not find adv/disad (Nothing Like It (x)). Item not added.", 0},
        {advLine('a', "32768", "Acute Vision"), 0,
         "\"test.SAV\", line 12: the level 32768 is beyond the range -32768 to 32767. Item not added.", 0},
        {skillLine('s', "1", "Broadsword"), 1, "", -1},
        {skillLine('m', "1", "Guns (Rifle)"), 2, "Rifle", -1},
        {skillLine('m', "1.5", "Pistol"), 2, "", -1},
        {skillLine('s', "1", "Juggling"), 0, "Could not find skill/spell (Juggling). Item not added.", 0},
        {"Zebra", 0, "Item code unknown (Zebra). Item not added.", 0},
        {"k whatever", 0, "", 0},
        {"t whatever", 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        TPC pc(*dm);
        // Each case reads one item line after the eleven header lines into a fresh character.
        const QStringList errors = importLines(pc, withHeader({c.line}));
        // The first letter decides which list the entry lands in; levels are checked for
        // advantages only.
        const bool skill = c.line.startsWith('s') || c.line.startsWith('m');
        if (c.code == 0) {
            EXPECT_EQ(pc.AdvDisads.Count() + pc.Skills.Count(), 0);
            EXPECT_EQ(errors, c.description.isEmpty() ? QStringList{} : QStringList{c.description});
            continue;
        }
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        const TAbilities& list = skill ? static_cast<const TAbilities&>(pc.Skills) : pc.AdvDisads;
        ASSERT_EQ(list.Count(), 1);
        EXPECT_EQ(list.Items(0)->Code, QString::number(c.code));
        EXPECT_EQ(list.Items(0)->Description, c.description);
        if (!skill) {
            EXPECT_EQ(list.Items(0)->Level, c.level);
        }
    }
}

TEST_F(McCharacterImportTest, SkillsAreRaisedUntilTheirCostReachesThePointsSpent) {
    // '4' and '4.0' read the same. For each, the chosen level's cost reaches the points and one
    // level less, when above 1, costs less, so the level is the lowest that reaches them.
    for (const QString points : {"1", "4", "4.0", "12"}) {
        SCOPED_TRACE(points.toStdString());
        TPC pc(*dm);
        ASSERT_TRUE(importLines(pc, withHeader({skillLine('s', points, "Broadsword")})).isEmpty());
        ASSERT_EQ(pc.Skills.Count(), 1);
        const float spent = points.toFloat();
        EXPECT_GE(pc.SkillCost(0), spent);
        const int level = pc.Skills.Items(0)->Level;
        if (level > 1) {
            pc.Skills.Items(0)->Level = level - 1;
            EXPECT_LT(pc.SkillCost(0), spent);
        }
    }
}

TEST_F(McCharacterImportTest, EquipmentIsFoundByExactNameThenSynonym) {
    // Equipment names match exactly, case included, so 'sword, broad' is not found. The synonym
    // maps 'Rope, 10 yards' to Rope, and the unreadable quantity 'x' gives 1, with quality 1.
    synonyms.load({"Rope, 10 yards | Rope"});
    TPC pc(*dm);
    const QStringList errors = importLines(pc, withHeader({equipmentLine("4", "Sword, Broad"),
                                                           equipmentLine("x", "Rope, 10 yards"),
                                                           equipmentLine("2", "sword, broad")}));
    EXPECT_EQ(errors, QStringList{"Could not find possession (sword, broad). Item not added."});
    ASSERT_EQ(pc.Possessions.Count(), 2);
    EXPECT_EQ(pc.Possessions.Items(0)->PossessionCode, 1);
    EXPECT_EQ(pc.Possessions.Items(0)->Quantity, 4);
    EXPECT_EQ(pc.Possessions.Items(1)->PossessionCode, 2);
    EXPECT_EQ(pc.Possessions.Items(1)->Quantity, 1);
    EXPECT_EQ(pc.Possessions.Items(1)->Quality, 1);
}

TEST_F(McCharacterImportTest, HeaderLinesSetNamePlayerAndAttributes) {
    TPC pc(*dm);
    // Names and player are trimmed and joined; the unreadable '-5-3' and the signed '+3' leave DX
    // and IQ at 10, while '-2' is taken.
    EXPECT_TRUE(importLines(pc, {"ignored", "X", " Bilbo ", "", "Baggins", " Ian ", "ignored", "8", "-5-3", "+3", "-2"})
                    .isEmpty());
    EXPECT_EQ(pc.Name, "Bilbo Baggins");
    EXPECT_EQ(pc.PlayerName, "Ian");
    EXPECT_EQ((QList<int>{pc.ST, pc.DX, pc.IQ, pc.HT}), (QList<int>{8, 10, 10, -2}));
}

TEST_F(McCharacterImportTest, AnAttributeBeyond16BitsEndsTheImportNamingFileAndLine) {
    TPC pc(*dm);
    try {
        // IQ is the tenth line; 99999 does not fit 16 bits, and the exception names the file and
        // the line.
        importLines(pc, {"", "", "", "", "", "", "", "10", "10", "99999"});
        FAIL() << "no error";
    } catch (const ForeignFileError& error) {
        EXPECT_EQ(error.message(), "\"test.SAV\", line 10: IQ 99999 is beyond the range -32768 to 32767.");
    }
    // Through the window: the error box, nothing saved.
    home.write("big.SAV", "\r\n\r\n\r\n\r\n\r\n\r\n\r\n999999999999999999999\r\n");
    TfrmImportMakecharPC window(*dm, main->Preferences().modelRules());
    window.rbeFilename->setText(home.file("big.SAV"));
    window.rbbImport->click();
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages()[0].contains("line 8: ST 999999999999999999999 is beyond"));
    EXPECT_TRUE(characterRows().isEmpty());
}

TEST_F(McCharacterImportTest, AShortFileAsksBeforeSavingAndATooLongOneIsRefused) {
    // Five lines, fewer than a character file needs: the shortfall is logged as an error and the
    // save question asked, and Cancel leaves nothing saved.
    home.write("short.SAV", "\r\nHERO\r\nTiny\r\n\r\nTim\r\n");
    {
        TfrmImportMakecharPC window(*dm, main->Preferences().modelRules());
        window.rbeFilename->setText(home.file("short.SAV"));
        services.answerNext(Services::Button::Cancel);
        window.rbbImport->click();
        EXPECT_TRUE(window.rmInfo->toPlainText().contains(
            "** Error: \"" + QDir::toNativeSeparators(home.file("short.SAV")) + "\" has 5 lines; a MAKECHAR character"));
        EXPECT_EQ(services.messages(),
                  (QStringList{"Some errors were found.  Do you want to save this PC anyway or cancel this import?",
                               "Not imported."}));
        EXPECT_TRUE(characterRows().isEmpty());
    }
    // Clears the first window's messages so the next checks see only the refusal.
    services.calls.clear();
    QByteArray lines = QByteArray("\r\n").repeated(11);
    // Eleven header lines plus item lines make exactly kMaxLines, which ReadLines still reads
    // whole; one more line is refused before anything is imported.
    lines += QByteArray("PTall\r\n").repeated(McCharacterImport::kMaxLines - 11);
    home.write("limit.SAV", lines);
    EXPECT_EQ(McCharacterImport::ReadLines(home.file("limit.SAV")).size(), McCharacterImport::kMaxLines);
    home.write("toolong.SAV", lines + "PTall\r\n");
    TfrmImportMakecharPC window(*dm, main->Preferences().modelRules());
    window.rbeFilename->setText(home.file("toolong.SAV"));
    window.rbbImport->click();
    EXPECT_EQ(services.messages(), QStringList{"File exceeds 100,000 lines.. cannot process!"});
    EXPECT_TRUE(characterRows().isEmpty());
}

TEST_F(McCharacterImportTest, TheMenuItemOpensTheWindowAndTheBasicPageAfterwards) {
    ASSERT_TRUE(main->HasCommand("ImportMAKECHARPlayerCharactersPCs1"));
    // The menu item runs the window modally; the callback imports a file without errors, so no
    // question comes, then closes the window.
    const bool shown = whileModal<TfrmImportMakecharPC>([&] { main->RunItem("ImportMAKECHARPlayerCharactersPCs1"); },
                                                        [&](TfrmImportMakecharPC& window) {
                                                            window.rbeFilename->setText(fixturePath("plain.sav"));
                                                            window.rbbImport->click();
                                                            window.bbClose->click();
                                                        });
    ASSERT_TRUE(shown);
    EXPECT_EQ(characterRows(), (Rows{{"Lone Wolf", "Bob", 9, 14, 10, 11, ""}}));
}

class McCharacterImportWithoutQuirksTest : public McCharacterImportTest {
protected:
    // Drops the Quirks entry from the catalog SetUp writes.
    bool withQuirks() const override { return false; }
};

TEST_F(McCharacterImportWithoutQuirksTest, EveryQuirkLineIsAnError) {
    TPC pc(*dm);
    const QStringList errors =
        importLines(pc, withHeader({advLine('q', "1", "Likes cats"), advLine('a', "1", "Acute Vision"),
                                    advLine('q', "1", "Quirks")}));
    EXPECT_EQ(errors, (QStringList{"Could not find adv/disad (Likes cats). Item not added.",
                                   "Could not find adv/disad (Quirks). Item not added."}));
    EXPECT_EQ(pc.AdvDisads.Count(), 1);
}

TEST_F(McCharacterImportTest, RandomLinesNeverBreakTheImport) {
    // A fixed seed makes every run build the same 2000 files.
    std::mt19937 random(4711);
    const QStringList fixture = ForeignText::readLines(fixturePath("hero.SAV"));
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> lineCount(0, 20);
    std::uniform_int_distribution<int> choice(0, 3);
    // Synonyms with parentheses and a self-mapping make lookups meet odd patterns too.
    synonyms.load({"Broadsword | Sword, Broad | Balanced", "( | ) | (", "a | a"});
    for (int file = 0; file < 2000; ++file) {
        QStringList lines;
        const int count = lineCount(random);
        for (int i = 0; i < count; ++i) {
            // Each line starts as a random line of hero.SAV, then is replaced by random bytes read
            // as Windows-1252, has one character replaced, is cut short, or stays as it is.
            QString line = fixture[std::uniform_int_distribution<int>(0, int(fixture.size()) - 1)(random)];
            switch (choice(random)) {
            case 0: { // random bytes
                QByteArray bytes;
                for (int n = std::uniform_int_distribution<int>(0, 40)(random); n > 0; --n)
                    bytes += char(byte(random));
                line = ForeignText::decodeWindows1252(bytes);
                break;
            }
            case 1: // a character replaced
                if (!line.isEmpty())
                    line[std::uniform_int_distribution<int>(0, int(line.size()) - 1)(random)] = QChar(byte(random));
                break;
            case 2: // cut short
                line.truncate(std::uniform_int_distribution<int>(0, int(line.size()))(random));
                break;
            default:
                break;
            }
            lines.append(line);
        }
        TPC pc(*dm);
        // Any exception other than ForeignFileError escapes and fails the test.
        try {
            importLines(pc, lines, "random.SAV");
        } catch (const ForeignFileError& error) {
            // Only an attribute beyond 16 bits ends a file this short, and it says where.
            ASSERT_TRUE(error.message().startsWith("\"random.SAV\", line ")) << error.message().toStdString();
        }
    }
}

} // namespace
