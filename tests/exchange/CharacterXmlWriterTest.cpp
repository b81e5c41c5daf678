/*
 * Tests the XML export that CharacterXmlWriter makes of a TPC character. Each test starts from a
 * "Default" setting with catalog rows for advantages, a skill and possessions, opens a TDM1 on it
 * and creates a character named "Hero" that holds a reference to that datastore. A test fills in
 * the character, calls exported() to write it into an in-memory buffer, and then either compares
 * the exact bytes or flattens the document with values() into "path=text" lines. A separate test
 * calls XmlText::allowedOnly directly.
 */
#include "exchange/CharacterXmlWriter.h"

#include "PinnedLocale.h"
#include "QStringPrinting.h"
#include "RandomText.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "datastore/TDM1.h"
#include "datastore/text/XmlText.h"
#include "model/RaceDisadvantage.h"
#include "model/TPC.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Catalog codes shared by the setting rows in SetUp and the entries the tests add, so each entry's
// code must match a Code column value there.
constexpr int kAlertness = 1;  // advantage, one level
constexpr int kStrength = 2;   // advantage, multi-level
constexpr int kBadTemper = 3;  // disadvantage
constexpr int kBroadsword = 11;
constexpr int kSword = 21;     // possession, weapon
// SetUp gives this row ItemType 9, and the possessions test expects it to be written with an empty
// Type attribute, the same as an unknown code.
constexpr int kOddThing = 22;  // possession of an unknown type

} // namespace

class CharacterXmlWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The setting rows are added before the TDM1 is constructed, so the datastore opens with
        // them in place; the ASSERT below ends the test if that open failed.
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Mental"}})
            .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel"},
                     {{kAlertness, "Alertness", 1, 5, false},
                      {kStrength, "Extra Strength", 1, 10, true},
                      {kBadTemper, "Bad Temper", 1, -10, false}})
            .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"}, {{kBroadsword, "Broadsword", 1, "PA"}})
            .addRows("Default", "possessions", {"Code", "Name", "ItemType"},
                     {{kSword, "Sword", 2}, {kOddThing, "Odd Thing", 9}});
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        // The character keeps a reference to *dm, so TearDown must destroy pc before dm.
        pc = std::make_unique<TPC>(*dm);
        pc->Name = QStringLiteral("Hero");
    }
    void TearDown() override {
        pc.reset();
        dm.reset();
    }

    // Writes the character into a QByteArray through a QBuffer. EXPECT_TRUE is used rather than
    // ASSERT_TRUE because gtest's ASSERT macros only work in functions that return void.
    QByteArray exported() {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(CharacterXmlWriter::write(*pc, buffer));
        return bytes;
    }

    // Every text and attribute of the document as "Path/Of/Element=text" and "Path/Of/Element@Attribute=value", in
    // document order (below the root; empty elements as "Path/Of/Element=").
    QStringList values() {
        const QByteArray bytes = exported();
        QXmlStreamReader reader(bytes);
        // path is a stack of open element names; its first entry stands for the root, and
        // path.mid(1) drops it from every result.
        QStringList path;
        QStringList result;
        QString text;
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement()) {
                // The root (the first element, named by rootTag) is pushed as an empty string, so
                // "<VEXALcharacter><Skills><Skill><Name>" gives the path "Skills/Skill/Name".
                if (!path.isEmpty() || reader.name() != CharacterXmlWriter::rootTag(*pc))
                    path << reader.name().toString();
                else
                    path << QString();
                for (const auto& attribute : reader.attributes())
                    result << path.mid(1).join('/') + '@' + attribute.name().toString() + '=' + attribute.value().toString();
                // Text is cleared at every start and end tag, so only text directly inside a leaf
                // element is reported, not the whitespace between children.
                text.clear();
            } else if (reader.isCharacters() && !reader.isWhitespace()) {
                text += reader.text().toString();
            } else if (reader.isEndElement()) {
                // Empty elements are skipped except Disadvantages, which is reported as
                // "Disadvantages=". The cost test relies on this: its Disadvantages block ends
                // with that line after its child entries.
                if (!text.isEmpty() || reader.name() == QStringLiteral("Disadvantages"))
                    result << path.mid(1).join('/') + '=' + text;
                text.clear();
                path.removeLast();
            }
        }
        // A parse error would leave the list cut short, so it fails the test with the reader's
        // message.
        EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
        return result;
    }

    // Keeps only the lines of one top-level block. Matching on block + '/' or block + '=' means
    // "Advantages" does not match a longer element name that merely starts with it.
    QStringList valuesUnder(const QString& block) {
        QStringList result;
        for (const QString& value : values())
            if (value.startsWith(block + '/') || value.startsWith(block + '='))
                result << value;
        return result;
    }

    TempDataFolder home;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
};

// The exact bytes: a UTF-8 declaration, CR LF line ends, tab indents, '&' escaped as &amp;, and
// the four attributes in ST, DX, IQ, HT order. No advantage, quirk, skill or possession block
// appears when those lists are empty.
TEST_F(CharacterXmlWriterTest, WritesTheExactDocumentOfASimpleCharacter) {
    pc->Name = QStringLiteral("Fighter & Co.");
    pc->PointTotal = 100;
    pc->TechLevel = 7;
    pc->ST = 10;
    pc->DX = 11;
    pc->IQ = 12;
    pc->HT = 9;
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
                                "<VEXALcharacter>\r\n"
                                "\t<BasicInformation>\r\n"
                                "\t\t<Name>Fighter &amp; Co.</Name>\r\n"
                                "\t\t<TotalPoints>100</TotalPoints>\r\n"
                                "\t\t<TechLevel>7</TechLevel>\r\n"
                                "\t</BasicInformation>\r\n"
                                "\t<Attributes>\r\n"
                                "\t\t<Attribute>\r\n\t\t\t<Name>ST</Name>\r\n\t\t\t<Value>10</Value>\r\n\t\t</Attribute>\r\n"
                                "\t\t<Attribute>\r\n\t\t\t<Name>DX</Name>\r\n\t\t\t<Value>11</Value>\r\n\t\t</Attribute>\r\n"
                                "\t\t<Attribute>\r\n\t\t\t<Name>IQ</Name>\r\n\t\t\t<Value>12</Value>\r\n\t\t</Attribute>\r\n"
                                "\t\t<Attribute>\r\n\t\t\t<Name>HT</Name>\r\n\t\t\t<Value>9</Value>\r\n\t\t</Attribute>\r\n"
                                "\t</Attributes>\r\n"
                                "</VEXALcharacter>\r\n";
    const QByteArray bytes = exported();
    // On a mismatch the bytes are printed percent-encoded, so CR, LF and tabs become visible while
    // the listed markup characters stay readable.
    EXPECT_EQ(bytes, expected) << bytes.toPercentEncoding(" <>/?=\".&;").constData();
}

// UseAsRace wins over UseAsTemplate: with both set, the root is still VEXALrace.
TEST_F(CharacterXmlWriterTest, TheRootTellsRaceTemplateAndCharacterApart) {
    struct Case {
        bool race, templ;
        const char* root;
    };
    for (const Case& c : {Case{true, false, "VEXALrace"}, Case{true, true, "VEXALrace"},
                          Case{false, true, "VEXALtemplate"}, Case{false, false, "VEXALcharacter"}}) {
        pc->UseAsRace = c.race;
        pc->UseAsTemplate = c.templ;
        const QByteArray bytes = exported();
        EXPECT_TRUE(bytes.contains(QByteArray(QByteArray("?>\r\n<") + c.root + ">\r\n"))) << c.root;
        EXPECT_TRUE(bytes.endsWith(QByteArray(QByteArray("</") + c.root + ">\r\n"))) << c.root;
    }
}

// The entry's Cost chooses the block. Cost 0 (Alertness) and 20 go under Advantages, and -10 goes
// under Disadvantages. Level 3 is written only for the multi-level Extra Strength. The blank
// description " " is not written, while "mild" is.
TEST_F(CharacterXmlWriterTest, EntriesGoToAdvantagesOrDisadvantagesByCost) {
    const auto add = [this](int code, const QString& description, float cost) {
        const int i = pc->AdvDisads.Add({.code = QString::number(code), .description = description, .level = 3});
        pc->AdvDisads.Items(i)->Cost = cost;
    };
    add(kAlertness, QString(), 0);
    add(kBadTemper, QStringLiteral("mild"), -10);
    add(kStrength, QString(), 20);
    // A custom cost is written as CustomCost=7.5 only because usesCustomCost is set; the entry's
    // Cost of 7.5 also places it among the advantages.
    const int custom = pc->AdvDisads.Add({.code = QString::number(kAlertness),
                                          .description = QStringLiteral(" "),
                                          .level = 1,
                                          .usesCustomCost = true,
                                          .customCost = 7.5f});
    pc->AdvDisads.Items(custom)->Cost = 7.5f;
    EXPECT_EQ(valuesUnder(QStringLiteral("Advantages")),
              (QStringList{"Advantages/Advantage/Name=Alertness", "Advantages/Advantage/Name=Extra Strength",
                           "Advantages/Advantage/Level=3", "Advantages/Advantage/Name=Alertness",
                           "Advantages/Advantage/CustomCost=7.5"}));
    EXPECT_EQ(valuesUnder(QStringLiteral("Disadvantages")),
              (QStringList{"Disadvantages/Disadvantage/Name=Bad Temper",
                           "Disadvantages/Disadvantage/Description=mild", "Disadvantages="}));
    // With no quirks, no Quirks element is written at all.
    EXPECT_TRUE(valuesUnder(QStringLiteral("Quirks")).isEmpty());
}

// Once either advantage list has an entry, both blocks are written, and an empty one is an opening
// and a closing line, never a self-closing "<.../>".
TEST_F(CharacterXmlWriterTest, AnEmptyAdvantageBlockIsAnOpeningAndAClosingLine) {
    struct Case {
        int code;
        float cost;
        QByteArray blocks;
    };
    const Case cases[] = {
        {kAlertness, 5,
         "\t<Advantages>\r\n\t\t<Advantage>\r\n\t\t\t<Name>Alertness</Name>\r\n\t\t</Advantage>\r\n"
         "\t</Advantages>\r\n\t<Disadvantages>\r\n\t</Disadvantages>\r\n</VEXALcharacter>\r\n"},
        {kBadTemper, -10,
         "\t<Advantages>\r\n\t</Advantages>\r\n\t<Disadvantages>\r\n\t\t<Disadvantage>\r\n"
         "\t\t\t<Name>Bad Temper</Name>\r\n\t\t</Disadvantage>\r\n\t</Disadvantages>\r\n</VEXALcharacter>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The list is cleared in each round so that only the one case entry is written.
        pc->AdvDisads.Clear();
        const int i = pc->AdvDisads.Add({.code = QString::number(c.code), .level = 1});
        pc->AdvDisads.Items(i)->Cost = c.cost;
        const QByteArray bytes = exported();
        EXPECT_TRUE(bytes.endsWith(QByteArray("\t</Attributes>\r\n").append(c.blocks)))
            << bytes.toPercentEncoding(" <>/?=\".&;").constData();
        EXPECT_FALSE(bytes.contains("/>"));
    }
}

// IsRaceDisadvantage matches an entry against the race's own entries by code and by description,
// ignoring case. "fIERCE" matches "Fierce", "Calm" does not, and Alertness, which the race holds
// at cost 5, is no race disadvantage.
TEST_F(CharacterXmlWriterTest, AnEntryTheRaceHoldsAsADisadvantageIsADisadvantage) {
    TPC race(*dm);
    race.Name = QStringLiteral("Orc");
    race.UseAsRace = true;
    race.AdvDisads.Add({.code = QString::number(kBadTemper), .description = QStringLiteral("Fierce"), .level = 1});
    race.AdvDisads.Add({.code = QString::number(kAlertness), .level = 1});
    // The race is marked modified before Save; the check below treats a Code of -1 as not stored.
    race.SetModified(true);
    race.Save();
    ASSERT_NE(race.Code, -1);
    pc->RaceCode = race.Code;
    pc->LoadRace();
    ASSERT_NE(pc->Race(), nullptr);
    // Items(0) and Items(1) are Bad Temper and Alertness, in the order they were added to the
    // race; their costs are set only on the copy loaded into pc.
    pc->Race()->AdvDisads.Items(0)->Cost = -10;
    pc->Race()->AdvDisads.Items(1)->Cost = 5;
    pc->AdvDisads.Clear();

    struct Case {
        int code;
        const char* description;
        bool raceDisadvantage;
    };
    for (const Case& c : {Case{kBadTemper, "Fierce", true}, Case{kBadTemper, "fIERCE", true},
                          Case{kBadTemper, "Calm", false}, Case{kAlertness, "", false}}) {
        EXPECT_EQ(IsRaceDisadvantage(*pc, QString::number(c.code), QString::fromUtf8(c.description)),
                  c.raceDisadvantage)
            << c.code << " " << c.description;
    }

    // The character buys Bad Temper "fierce" at a positive cost of 5, yet the export still lists
    // it under Disadvantages because the race holds it as one.
    const int bought =
        pc->AdvDisads.Add({.code = QString::number(kBadTemper), .description = QStringLiteral("fierce"), .level = 1});
    pc->AdvDisads.Items(bought)->Cost = 5;
    const int alert = pc->AdvDisads.Add({.code = QString::number(kAlertness), .level = 1});
    pc->AdvDisads.Items(alert)->Cost = 5;
    const QStringList all = values();
    EXPECT_TRUE(all.contains(QStringLiteral("BasicInformation/Race=Orc")));
    EXPECT_TRUE(all.contains(QStringLiteral("Disadvantages/Disadvantage/Name=Bad Temper")));
    EXPECT_TRUE(all.contains(QStringLiteral("Advantages/Advantage/Name=Alertness")));
    EXPECT_FALSE(all.contains(QStringLiteral("Advantages/Advantage/Name=Bad Temper")));
}

TEST_F(CharacterXmlWriterTest, QuirksWithoutAdvantagesWriteOnlyTheQuirksBlock) {
    // The quirk added with true and -1 is the only one expected to carry a CustomCost line.
    pc->Quirks.Add(0, QStringLiteral("Likes cats"), false, 0);
    pc->Quirks.Add(0, QStringLiteral("Hums"), true, -1);
    const QByteArray bytes = exported();
    // Quirks alone make no Advantages or Disadvantages block; the empty pair of lines appears only
    // when an advantage list has an entry.
    EXPECT_FALSE(bytes.contains("<Advantages"));
    EXPECT_FALSE(bytes.contains("<Disadvantages"));
    EXPECT_EQ(valuesUnder(QStringLiteral("Quirks")),
              (QStringList{"Quirks/Quirk/Description=Likes cats", "Quirks/Quirk/Description=Hums",
                           "Quirks/Quirk/CustomCost=-1"}));
    EXPECT_FALSE(bytes.contains("<Skills"));
    EXPECT_FALSE(bytes.contains("<Possessions"));
}

// Unlike advantages, each skill writes its Level, even 0 for the entry added without a level.
TEST_F(CharacterXmlWriterTest, SkillsAlwaysWriteTheirLevel) {
    pc->Skills.Add({.code = QString::number(kBroadsword), .level = 12});
    pc->Skills.Add({.code = QString::number(kBroadsword),
                    .description = QStringLiteral("Cavalry"),
                    .usesCustomCost = true,
                    .customCost = 2.5f});
    EXPECT_EQ(valuesUnder(QStringLiteral("Skills")),
              (QStringList{"Skills/Skill/Name=Broadsword", "Skills/Skill/Level=12", "Skills/Skill/Name=Broadsword",
                           "Skills/Skill/Description=Cavalry", "Skills/Skill/Level=0",
                           "Skills/Skill/CustomCost=2.5"}));
}

TEST_F(CharacterXmlWriterTest, PossessionsWriteTypeFlagsQualityAndPlainNumbers) {
    // With a German locale, a locale-aware number format would write a decimal comma; the expected
    // "12.5", "0.25" and "1.5" show that numbers are written with a point.
    PinnedLocale german(QStringLiteral("de_DE"));
    // In the expected lines, the ninth argument pairs with the Quality: 0 gives Cheap, 1 Good, 2
    // Fine and 3 Very Fine, while 4 (this first sword) writes no Quality line.
    pc->Possessions.Add(kSword, true, false, false, 0, false, 0, 2, 4, QString());
    // Only this entry writes CustomCostPerItem and CustomWeightPerItem, and it is the one added
    // with both true flags; its quantity 1.5 is kept as a fraction.
    pc->Possessions.Add(kSword, false, true, true, 12.5, true, 0.25, 1.5, 0, QStringLiteral("Rusty"));
    pc->Possessions.Add(kOddThing, false, false, false, 0, false, 0, 1, 3, QString());
    // Code 999 is not in the catalog, so the entry writes no Name and an empty Type, but still its
    // quantity, flags and quality.
    pc->Possessions.Add(999, false, false, false, 0, false, 0, 1, 1, QString());
    pc->Possessions.Add(kSword, false, false, false, 0, false, 0, 1, 2, QString());
    EXPECT_EQ(valuesUnder(QStringLiteral("Possessions")),
              (QStringList{"Possessions/Possession@Type=Weapon", "Possessions/Possession/Name=Sword",
                           "Possessions/Possession/Quantity=2", "Possessions/Possession/InUse=True",
                           "Possessions/Possession/Carried=False",
                           "Possessions/Possession@Type=Weapon", "Possessions/Possession/Name=Sword",
                           "Possessions/Possession/Description=Rusty", "Possessions/Possession/Quantity=1.5",
                           "Possessions/Possession/InUse=False", "Possessions/Possession/Carried=True",
                           "Possessions/Possession/Quality=Cheap", "Possessions/Possession/CustomCostPerItem=12.5",
                           "Possessions/Possession/CustomWeightPerItem=0.25",
                           "Possessions/Possession@Type=", "Possessions/Possession/Name=Odd Thing",
                           "Possessions/Possession/Quantity=1", "Possessions/Possession/InUse=False",
                           "Possessions/Possession/Carried=False", "Possessions/Possession/Quality=Very Fine",
                           "Possessions/Possession@Type=", "Possessions/Possession/Quantity=1",
                           "Possessions/Possession/InUse=False", "Possessions/Possession/Carried=False",
                           "Possessions/Possession/Quality=Good",
                           "Possessions/Possession@Type=Weapon", "Possessions/Possession/Name=Sword",
                           "Possessions/Possession/Quantity=1", "Possessions/Possession/InUse=False",
                           "Possessions/Possession/Carried=False", "Possessions/Possession/Quality=Fine"}));
}

TEST_F(CharacterXmlWriterTest, AnyTextReadsBackLessTheCharactersXmlForbids) {
    // Random strings are built from pieces that are hard for XML: CDATA ends, quotes, markup,
    // entities, CR LF, control characters, lone surrogates, U+FFFE and a character outside the
    // BMP. The fixed seed 4911 makes every run the same.
    RandomText random({QStringLiteral("]]>"), QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("<b>"),
                       QStringLiteral("&amp;"), QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\x01"),
                       QStringLiteral("\x1f"), QString(QChar(0xD800)), QString(QChar(0xDC00)),
                       QString(QChar(0xFFFE)), QStringLiteral("\u00e9\u00df"), QStringLiteral("\U0001F600")},
                      4911);
    // Forbidden characters dropped, line breaks compared as LF; blank values are not written.
    const auto expected = [](const QString& text) {
        QString safe = XmlText::allowedOnly(text);
        // An XML reader reports CR LF and lone CR as LF, so the expected text is normalised the
        // same way.
        safe.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
        return safe;
    };
    for (int round = 0; round < 40; ++round) {
        pc->Name = random.next(6);
        pc->Description = random.next(6);
        pc->PlayerName = random.next(6);
        pc->GameName = random.next(6);
        pc->Quirks.Clear();
        pc->Quirks.Add(0, random.next(6), false, 0);
        pc->Skills.Clear();
        pc->Skills.Add({.code = QString::number(kBroadsword), .description = random.next(6), .level = 1});
        pc->Possessions.Clear();
        pc->Possessions.Add(kSword, false, false, false, 0, false, 0, 1, 9, random.next(6));
        QStringList want;
        const auto field = [&](const QString& path, const QString& text) {
            // A field whose allowed characters are all blank is expected to be left out, so a name
            // made only of "\x01" and spaces yields no Name line.
            if (!XmlText::allowedOnly(text).trimmed().isEmpty())
                want << path + '=' + expected(text);
        };
        field(QStringLiteral("BasicInformation/Name"), pc->Name);
        field(QStringLiteral("BasicInformation/Appearance"), pc->Description);
        field(QStringLiteral("BasicInformation/PlayerName"), pc->PlayerName);
        field(QStringLiteral("BasicInformation/GameName"), pc->GameName);
        field(QStringLiteral("Quirks/Quirk/Description"), pc->Quirks.Items(0)->Description);
        field(QStringLiteral("Skills/Skill/Description"), pc->Skills.Items(0)->Description);
        field(QStringLiteral("Possessions/Possession/Description"), pc->Possessions.Items(0)->Description);
        QStringList got;
        // Only the free-text lines are compared: each Description and the BasicInformation texts,
        // without the numeric TotalPoints and TechLevel.
        for (QString value : values()) {
            value.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
            if (value.contains(QStringLiteral("Description=")) || value.startsWith(QStringLiteral("BasicInformation/")))
                if (!value.startsWith(QStringLiteral("BasicInformation/TotalPoints")) &&
                    !value.startsWith(QStringLiteral("BasicInformation/TechLevel")))
                    got << value;
        }
        // Both lists are sorted because want follows the order of the field calls, while got
        // follows document order.
        got.sort();
        want.sort();
        ASSERT_EQ(got, want) << "round " << round;
    }
}

// allowedOnly keeps tab, LF and CR and drops the other C0 controls. It keeps a high-low surrogate
// pair but drops a reversed pair and a trailing lone high surrogate, drops U+FFFE and U+FFFF but
// keeps U+FFFD, and leaves the markup characters alone.
TEST(CharacterXmlSafeText, DropsOnlyTheCharactersXmlForbids) {
    struct Case {
        QString text;
        QString safe;
    };
    const QChar high(0xD83D), low(0xDE00);
    for (const Case& c : {Case{QStringLiteral("a\tb\nc\rd"), QStringLiteral("a\tb\nc\rd")},
                          Case{QStringLiteral("a\x01\x08\x0b\x0c\x1f" "b"), QStringLiteral("ab")},
                          Case{QString(high) + low, QString(high) + low},
                          Case{QString(low) + high + QStringLiteral("x"), QStringLiteral("x")},
                          Case{QStringLiteral("x") + high, QStringLiteral("x")},
                          Case{QString(QChar(0xFFFE)) + QChar(0xFFFF) + QChar(0xFFFD), QString(QChar(0xFFFD))},
                          Case{QStringLiteral("<&>\"]]>"), QStringLiteral("<&>\"]]>")}})
        EXPECT_EQ(XmlText::allowedOnly(c.text), c.safe);
}
