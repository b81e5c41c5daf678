/*
 * Checks the MAKECHAR equipment reader and the import window built on it. The reader's static
 * helpers turn kind words, category texts, type names and cost texts into values. LoadDataFile
 * turns a .DTA file into titles and items, each with a listText that the window shows. A fuzz run
 * shows that loading either yields bracketed items or throws ForeignFileError naming the file. The
 * window tests load the fixture, pick items and a tech level, confirm through FakeServices, and
 * check the possession and category rows written to the live database.
 */
#include "exchange/McEquipment.h"
#include "CaseTable.h"
#include "ExchangeFixture.h"
#include "FakeServices.h"
#include "PinnedLocale.h"
#include "RandomText.h"
#include "TempDataFolder.h"
#include "exchange/ForeignText.h"
#include "exchange/TfrmImportMakeChar.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace {

using Rows = QList<QVariantList>;

TEST(McEquipmentReaderTest, WordsCategoriesTypesAndCostsReadAsTheFilesMeanThem) {
    // Matching is case-sensitive: "Equipment" does not give the value that "equipment" gives.
    EXPECT_EQ(McEquipmentReader::McItemKind("attribute"), 0);
    EXPECT_EQ(McEquipmentReader::McItemKind("equipment"), 6);
    EXPECT_EQ(McEquipmentReader::McItemKind("package"), 12);
    EXPECT_EQ(McEquipmentReader::McItemKind("Equipment"), 13);

    // The text is trimmed and split only at its first colon, so later colons stay in the
    // subcategory and a trailing colon gives an empty one. With no colon, a default pair is used,
    // and Clothing and Tools are moved under Armor and Other.
    const TextCase<QPair<QString, QString>> categories[] = {
        {"Weapons:Swords", {"Weapons", "Swords"}},
        {" Weapons : Long swords: two-handed ", {"Weapons", "Long swords: two-handed"}},
        {"Weapons:", {"Weapons", ""}},
        {"Weapons", {"Weapons", "Miscellaneous"}},
        {"Armor", {"Armor", "Miscellaneous"}},
        {"Shield", {"Shield", "Miscellaneous"}},
        {"Clothing", {"Armor", "Clothing/Torso Armor"}},
        {"Tools", {"Other", "Tools"}},
    };
    forEachCase(categories, [](const auto& c) { EXPECT_EQ(McEquipmentReader::SplitMcCategory(c.text), c.expected); });

    // Names are trimmed but matched with case, so "weapons" falls to 4, the same value as Other.
    const TextCase<int> types[] = {{"Weapons", 2}, {" Armor ", 1}, {"Clothing", 1},
                                   {"Shield", 3},  {"weapons", 4}, {"Other", 4}};
    forEachCase(types, [](const auto& c) { EXPECT_EQ(McEquipmentReader::McPossessionType(c.text), c.expected); });

    // The cost ignores the machine's locale: with "," as the decimal separator "$12.50" is still twelve and a half.
    const PinnedLocale german("de_DE");
    // Commas and spaces are dropped as thousands separators, so "$1,250.50" gives 1250.5 and "1
    // 000" gives 1000. A text with no digits, with a stray sign as in "12-3", or an empty text
    // gives 0.
    const TextCase<double> costs[] = {{"$1,250.50", 1250.5}, {"$12.50", 12.5}, {"1 000", 1000}, {"$", 0},
                                      {"cheap", 0},          {"12-3", 0},      {"", 0}};
    forEachCase(costs, [](const auto& c) { EXPECT_DOUBLE_EQ(McEquipmentReader::McCostValue(c.text), c.expected); });
}

TEST(McEquipmentReaderTest, FixtureListsTheItemsOfTheEquipmentSectionsOnly) {
    // Only items of equipment sections are listed, each as "[category / subcategory] " followed by
    // its item line as read.
    const McEquipmentReader::DataFile file = McEquipmentReader::LoadDataFile(fixturePath("equipment.DTA"));
    EXPECT_EQ(file.titles, QStringList{"Low-Tech Gear"});
    QStringList listed;
    for (const McEquipmentReader::Item& item : file.items)
        listed << item.listText;
    // The jacket's inner spaces and accented letter survive in the list text. "Weapons:" lists an
    // empty subcategory where a bare "Weapons" would list Miscellaneous.
    EXPECT_EQ(listed, (QStringList{
                          "[Weapons / Swords] Broadsword;Cut sw+1,Imp thr+1,Cr thr,Heavy blade,Covers:9;$550, 3.5",
                          QString::fromUtf8("[Armor / Clothing/Torso Armor] Quilted jacket;PD1,DR1,   Covers:9-11,   "
                                            "Caf\u00e9 style;$60,6"),
                          "[Weapons / ] Crossbow;Imp,SS12,Acc4,1/2 D 300,Max 400,RoF1/4,Rcl-1;$150,6",
                          "[Weapons / ] Bent shield;PD2/3;$20,5",
                          "[Shield / Miscellaneous] Buckler;PD1;$25,2",
                      }));
    ASSERT_EQ(file.items.size(), 5);

    // The leading damage fields are joined with " | ", a plain field becomes the description,
    // "Covers:" gives covers, and the last two fields give cost and weight.
    const TMcEquipment& sword = file.items[0].equipment;
    EXPECT_EQ(sword.name, "Broadsword");
    EXPECT_EQ(sword.damageTypes, "Cut sw+1 | Imp thr+1 | Cr thr");
    EXPECT_EQ(sword.description, "Heavy blade");
    EXPECT_EQ(sword.covers, "9");
    EXPECT_DOUBLE_EQ(sword.cost, 550);
    EXPECT_DOUBLE_EQ(sword.weight, 3.5);

    const TMcEquipment& jacket = file.items[1].equipment;
    EXPECT_EQ(jacket.pd, "1");
    EXPECT_EQ(jacket.dr, "1");
    EXPECT_EQ(jacket.covers, "9-11");
    EXPECT_EQ(jacket.description, QString::fromUtf8("Caf\u00e9 style"));
    EXPECT_DOUBLE_EQ(jacket.cost, 60);
    EXPECT_DOUBLE_EQ(jacket.weight, 6);

    // Each ranged field keeps exactly what follows its prefix, so "1/2 D 300" leaves " D 300" with
    // its leading space. The import trims it when it stores the row.
    const TMcEquipment& crossbow = file.items[2].equipment;
    EXPECT_EQ(crossbow.damageTypes, "Imp");
    EXPECT_EQ(crossbow.snapShot, "12");
    EXPECT_EQ(crossbow.accuracy, "4");
    EXPECT_EQ(crossbow.halfDamage, " D 300");
    EXPECT_EQ(crossbow.maxRange, " 400");
    EXPECT_EQ(crossbow.rateOfFire, "1/4");
    EXPECT_EQ(crossbow.recoilPenalty, "-1");
}

TEST(McEquipmentReaderTest, ContinuationsCommentsAndTheLastLineAreRead) {
    // A line that starts with * after its spaces is dropped, and so is an empty line. A trailing
    // backslash joins the next line as it stands, so the continued " * not a comment" is kept as
    // text. Each joined line loses its leading spaces.
    EXPECT_EQ(McEquipmentReader::ReadMcLines({"  * comment", "a\\", "  b \\", " * not a comment", "", "  last\\"}),
              (QStringList{"a  b  * not a comment", "last\\"})); // a last backslash has nothing to join
}

TEST(McEquipmentReaderTest, RandomFilesGiveItemsOrAClearError) {
    // The fixed seed makes the 3000 files the same on every run. The tokens mix section keywords,
    // field prefixes, separators, both line ends and bytes outside ASCII.
    RandomText random({"TITLE ", "TYPE ", "type equipment", "CATEGORY ", "Weapons:", "Clothing", ";", ",", "\\", "*",
                       "\r\n", "\n", "PD", "Covers:", "1/2", "$", "1,5", "Imp", "\x80\xe9"},
                      4242);
    const TempDataFolder folder;
    for (int i = 0; i < 3000; ++i) {
        // Only ten names are used in turn, so each write truncates a file written earlier.
        const QString path = folder.file(QStringLiteral("random%1.DTA").arg(i % 10));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(random.next(40).toLatin1());
        out.close();
        try {
            const McEquipmentReader::DataFile file = McEquipmentReader::LoadDataFile(path);
            // Any item that does come out must still carry its bracketed category.
            for (const McEquipmentReader::Item& item : file.items)
                ASSERT_TRUE(item.listText.startsWith(u'['));
        } catch (const ForeignFileError& error) {
            // A refused file must name its own path in the message.
            EXPECT_TRUE(error.message().contains(path)) << error.message().toStdString();
        }
    }
    try {
        // A missing file must throw rather than return an empty list.
        McEquipmentReader::LoadDataFile(folder.file("missing.DTA"));
        ADD_FAILURE() << "a missing file was read";
    } catch (const ForeignFileError& error) {
        EXPECT_TRUE(error.message().startsWith("Cannot read \"" + folder.file("missing.DTA") + "\": "));
    }
}

class TfrmImportMakeCharTest : public ExchangeFixture {
protected:
    FakeServices services;
};

TEST_F(TfrmImportMakeCharTest, CheckedItemsBecomePossessionsOnceEach) {
    // A Swords category of type 2 already exists, so the import must reuse it and not add a second
    // one.
    live->insertRows("possessioncategories", {"Code", "Type", "Name"}, {{1, 2, "Swords"}});
    {
        TfrmImportMakeChar window(*live);
        ASSERT_TRUE(window.LoadDataFile(fixturePath("equipment.DTA")));
        EXPECT_EQ(window.windowTitle(), "Import from MAKECHAR / Low-Tech Gear");
        EXPECT_FALSE(window.Gauge1->isVisibleTo(&window));
        // The tech level list has 17 entries and starts at index 7, and every loaded item starts
        // checked.
        ASSERT_EQ(window.icTL->count(), 17);
        EXPECT_EQ(window.icTL->currentIndex(), 7);
        ASSERT_EQ(window.CheckListBox1->count(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(window.CheckListBox1->item(i)->checkState(), Qt::Checked);
        window.CheckListBox1->item(4)->setCheckState(Qt::Unchecked); // the buckler stays out
        // Index 3 is the level the confirmation names and the level written to TechLevel.
        window.icTL->setCurrentIndex(3);
        services.answerNext(Services::Button::Yes);
        window.bbAddImportedItems->click();
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
    // The bent shield's PD "2/3" is refused with one message. The other checked items are still
    // imported after it.
    EXPECT_EQ(services.messages(),
              (QStringList{"Import all checked items as TECH LEVEL 3 possessions?",
                           "Bent shield was not imported due to an error: \r\n'2/3' is not a valid integer value for "
                           "field 'PD'"}));
    const Rows categories = liveRows("possessioncategories", {"Type", "Name"});
    // Broadsword reuses Swords, while Clothing/Torso Armor and Miscellaneous are new, each with
    // the item type of the item that led to it.
    EXPECT_EQ(categories, (Rows{{2, "Swords"}, {1, "Clothing/Torso Armor"}, {2, "Miscellaneous"}}));
    // Cost is stored scaled by 10000, so $550 becomes 5500000 and $60 becomes 600000. The range
    // fields arrive trimmed as "D 300" and "400".
    EXPECT_EQ(rowTexts(liveRows("possessions", {"Name", "ItemType", "TechLevel", "Cost", "Weight", "PD", "DR", "Covers",
                                                "Description", "DmgType", "HalfDamage", "MaxRange"})),
              (QStringList{"Broadsword|2|3|5500000|3.5|-|-|9|Heavy blade|Cut sw+1 | Imp thr+1 | Cr thr|-|-",
                           QString::fromUtf8("Quilted jacket|1|3|600000|6|1|1|9-11|Caf\u00e9 style|-|-|-"),
                           "Crossbow|2|3|1500000|6|-|-|-|-|Imp|D 300|400"}));
    const qint64 swords = live->scalar("SELECT Code FROM possessioncategories WHERE Name = 'Swords'").toLongLong();
    EXPECT_EQ(live->scalar("SELECT Category FROM possessions WHERE Name = 'Broadsword'").toLongLong(), swords);
    // Every imported row must have LastModified set.
    EXPECT_EQ(live->scalar("SELECT count(*) FROM possessions WHERE LastModified IS NULL").toInt(), 0);

    // The same file again: every item is held already, nothing is added, nothing refused.
    services.calls.clear();
    TfrmImportMakeChar again(*live);
    ASSERT_TRUE(again.LoadDataFile(fixturePath("equipment.DTA")));
    // With the bent shield and the buckler unchecked, only items stored by the first run remain,
    // so the confirmation is the only message and the row count stays 3.
    again.CheckListBox1->item(3)->setCheckState(Qt::Unchecked);
    again.CheckListBox1->item(4)->setCheckState(Qt::Unchecked);
    services.answerNext(Services::Button::Yes);
    again.bbAddImportedItems->click();
    EXPECT_EQ(services.messages().size(), 1);
    EXPECT_EQ(liveRows("possessions", {"Name"}).size(), 3);
}

TEST_F(TfrmImportMakeCharTest, NoAddsNothingAndAnUnreadableFileIsTold) {
    TfrmImportMakeChar window(*live);
    ASSERT_TRUE(window.LoadDataFile(fixturePath("equipment.DTA")));
    // Answering No leaves the window open and usable for another try: it is not accepted, the
    // button stays enabled and no rows appear.
    services.answerNext(Services::Button::No);
    window.bbAddImportedItems->click();
    EXPECT_NE(window.result(), QDialog::Accepted);
    EXPECT_TRUE(window.bbAddImportedItems->isEnabled());
    EXPECT_TRUE(liveRows("possessions", {"Name"}).isEmpty());

    services.calls.clear();
    // For a missing file, LoadDataFile reports once through the services and returns false instead
    // of throwing.
    EXPECT_FALSE(window.LoadDataFile(home.file("none.DTA")));
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages()[0].startsWith("Cannot read \""));
}

} // namespace
