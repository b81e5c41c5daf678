#include "SupplementFixture.h"

#include "datastore/sql/Database.h"
#include "model/TPCAdvDisads.h"
#include "model/TPCQuirks.h"
#include "model/TPCSkills.h"
#include "model/TPossessions.h"
#include "output/SupplementEntries.h"

#include <QStringList>

using SupplementContentTest = SupplementFixture;

// With no entries, the test expects SUMMARY as the only section. Its labels are copied as given,
// so an empty label yields "Advantages: " and a formatted value such as "1,002.5" passes through
// unchanged.
TEST_F(SupplementContentTest, AnEmptyCharacterHasOnlyTheSummary) {
    values.lblAttributes = "20";
    values.lblSkills = "1,002.5";
    const SupplementContent c = content();
    EXPECT_EQ(titles(c), QStringList{"SUMMARY"});
    EXPECT_EQ(items(c, "SUMMARY"),
              (QStringList{"Attributes: 20", "Advantages: ", "Disadvantages: ", "Quirks: ", "Skills: 1,002.5"}));
    // Unlike the possession sections, the summary is expected to be neither sortable nor indented.
    const SupplementSection& summary = c.sections.first();
    EXPECT_FALSE(summary.sortable);
    EXPECT_FALSE(summary.indented);
}

TEST_F(SupplementContentTest, EntriesGoToTheSectionsOfTheirCategories) {
    fillCharacter();
    // Each case sets both options and lists the expected items of some sections. Sections a case
    // does not list go unchecked. Single column splits the skills into one item each instead of
    // one item joined by "; ". Combining moves the super advantages and super disadvantages into
    // ADVANTAGES and DISADVANTAGES, and moves super-powers, grimoire and maneuvers into SKILLS,
    // where Super Jump loses its "(+2)".
    const struct {
        const char* name;
        bool combine;
        bool singleColumn;
        QList<QPair<QString, QStringList>> sections;
    } cases[] = {
        {"separate categories",
         false,
         false,
         {{"ADVANTAGES", {"Toughness+2 (10 points)"}},
          {"DISADVANTAGES", {"Bad Temper / mild (-10 points)"}},
          {"SUPER ADVANTAGES", {"Flight (Fast, +20%, Silent, +10%) (40 points)"}},
          {"SUPER DISADVANTAGES", {"Vulnerability / fire (-2 points)"}},
          {"SKILLS", {"Area Knowledge(Home Town)-12 (1 point); Broadsword-13 (4 points)"}},
          {"SUPER-POWERS", {"Super Jump(+2)-9 (8 points)"}},
          {"GRIMOIRE", {"Fireball-14 (0.5 point)"}},
          {"MANEUVERS", {"Kick-11 (2 points)"}},
          {"QUIRKS", {"Hums", "bites nails (-2)"}}}},
        {"single column",
         false,
         true,
         {{"SKILLS", {"Area Knowledge(Home Town)-12 (1 point)", "Broadsword-13 (4 points)"}}}},
        {"combined categories",
         true,
         true,
         {{"ADVANTAGES", {"Toughness+2 (10 points)", "Flight (Fast, +20%, Silent, +10%) (40 points)"}},
          {"DISADVANTAGES",
           {"Bad Temper / mild (-10 points)", "Quirky Power (-1 point)", "Vulnerability / fire (-2 points)"}},
          {"SKILLS",
           {"Area Knowledge(Home Town)-12 (1 point)", "Broadsword-13 (4 points)", "Super Jump-9 (8 points)",
            "Fireball-14 (0.5 point)", "Kick-11 (2 points)"}},
          {"SUPER ADVANTAGES", {"<none>"}},
          {"SUPER-POWERS", {"<none>"}},
          {"GRIMOIRE", {"<none>"}},
          {"MANEUVERS", {"<none>"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both options are assigned in every case, so a case never inherits the previous case's
        // settings.
        options.combineCategories = c.combine;
        options.singleColumnSkills = c.singleColumn;
        const SupplementContent built = content();
        for (const auto& [title, expected] : c.sections)
            EXPECT_EQ(items(built, title), expected) << title.toStdString();
    }
    // Only `combineCategories` is reset here; `singleColumnSkills` stays true from the last case.
    // The expected order puts SUMMARY last.
    options.combineCategories = false;
    EXPECT_EQ(titles(content()),
              (QStringList{"ADVANTAGES", "DISADVANTAGES", "SUPER ADVANTAGES", "SUPER DISADVANTAGES", "SKILLS",
                           "SUPER-POWERS", "GRIMOIRE", "MANEUVERS", "QUIRKS", "SUMMARY"}));
}

// "point" stays singular for costs from -1 to 1 inclusive (1, 0.5, 0, -1) and becomes plural
// beyond that, so 1.5 and -2 take "points".
TEST_F(SupplementContentTest, CostsTakeThePluralAboveOneAndBelowMinusOne) {
    const struct {
        float cost;
        const char* text;
    } cases[] = {{1, "X (1 point)"},   {0.5f, "X (0.5 point)"}, {-1, "X (-1 point)"}, {0, "X (0 point)"},
                 {2, "X (2 points)"}, {-2, "X (-2 points)"},   {1.5f, "X (1.5 points)"}};
    for (const auto& c : cases)
        EXPECT_EQ(SupplementEntries::WithPoints("X", c.cost), c.text) << c.cost;
}

// The race holds Bad Temper "Fierce". The character holds two zero-cost Bad Tempers, and only the
// one described "fierce" is expected among the disadvantages, despite the difference in case.
TEST_F(SupplementContentTest, ARaceDisadvantageHeldAtNoCostIsADisadvantage) {
    ASSERT_TRUE(giveRace([](TPC& race) {
        race.AdvDisads.Add({.code = QString::number(kBadTemper), .description = "Fierce", .level = 1});
    }));
    // `Add` takes no cost, so the race entry's -10 is set on the loaded race afterwards.
    pc->Race()->AdvDisads.Items(0)->Cost = -10;
    // Clearing leaves the character with only the two entries added next.
    pc->AdvDisads.Clear();
    addAdvantage(kBadTemper, "fierce", 0, 0);
    addAdvantage(kBadTemper, "calm", 0, 0);
    const SupplementContent c = content();
    EXPECT_EQ(items(c, "DISADVANTAGES"), QStringList{"Bad Temper / fierce (0 point)"});
    EXPECT_EQ(items(c, "ADVANTAGES"), QStringList{"Bad Temper / calm (0 point)"});
}

// Expected weights are quantity times catalog weight: sword 3, two bucklers 8, 1.5 rope 2.25. The
// carried total is 13.25, and the uncarried leather's 10 brings the overall total to 23.25. Code
// 77 has no catalog row, so it is expected to be listed nowhere, to add no weight, and to be
// reported in `missingPossessions`.
TEST_F(SupplementContentTest, PossessionsByTypeWithQuantityWeightAndProtection) {
    addSkill(kBroadsword, "", 13, 4);
    addSkill(kKnifeThrowing, "", 10, 1);
    addPossession(kLeather, 1, false, "worn");
    addPossession(kSword, 1, true);
    addPossession(kBuckler, 2, true);
    addPossession(kRope, 1.5, true);
    addPossession(77, 1, true); // not in the catalog

    // With `onlyCarried` off, the uncarried leather is listed, marked "{Not Carried}".
    options.onlyCarried = false;
    SupplementContent c = content();
    EXPECT_EQ(items(c, "POSSESSIONS (ARMOR)"),
              QStringList{"1 Leather/worn [10 lb]{Not Carried}: PD(2) PD/Imp(1) DR(2) DR/Imp(1) COVERS(9-10)"});
    EXPECT_EQ(items(c, "POSSESSIONS (WEAPON)"),
              QStringList{"1 Sword [3 lb]: Damage(Cut) Skill(Broadsword-13) Throwing skill(Knife Throwing-10)"});
    EXPECT_EQ(items(c, "POSSESSIONS (SHIELD)"), QStringList{"2 Buckler [8 lb]: PD(1) PD/Imp(0) DR(0) DR/Imp(0) COVERS()"});
    EXPECT_EQ(items(c, "POSSESSIONS (OTHER)"), QStringList{"1.5 Rope [2.25 lb]"});
    // `mid(5)` skips the five point labels, leaving the two weight lines.
    EXPECT_EQ(items(c, "SUMMARY").mid(5), (QStringList{"Possessions - Total Carried Weight: 13.25",
                                                       "Possessions - Total Weight: 23.25"}));
    EXPECT_EQ(c.missingPossessions, QSet<int>{77});
    for (const SupplementSection& section : c.sections)
        if (section.title.startsWith("POSSESSIONS")) {
            EXPECT_TRUE(section.possessions && section.sortable && section.indented);
        }

    // Turning off weight and quantity drops the leading "1 " and the "[10 lb]" from the item.
    options.showWgt = false;
    options.showQty = false;
    EXPECT_EQ(items(content(), "POSSESSIONS (ARMOR)"),
              QStringList{"Leather/worn {Not Carried}: PD(2) PD/Imp(1) DR(2) DR/Imp(1) COVERS(9-10)"});

    // Only what is carried is listed; the weights still count everything.
    options.onlyCarried = true;
    c = content();
    EXPECT_EQ(items(c, "POSSESSIONS (ARMOR)"), QStringList{"<none>"});
    EXPECT_EQ(items(c, "SUMMARY").last(), "Possessions - Total Weight: 23.25");

    // Turning off possessions also drops the two weight lines, so the summary is back to its five
    // labels.
    options.printPossessions = false;
    c = content();
    EXPECT_EQ(titles(c).filter("POSSESSIONS").size(), 0);
    EXPECT_EQ(items(c, "SUMMARY").size(), 5);
}

// The catalog row is edited directly in the database between two builds, and the second build is
// expected to show the new name and PD.
TEST_F(SupplementContentTest, APossessionEditedInTheCatalogBetweenTwoBuildsShowsItsNewValues) {
    addPossession(kLeather, 1, true);
    // Optional information together with the possessionsSpecs flag adds a "POSSESSION
    // SPECIFICATIONS" section; every other flag stays off from the fixture.
    options.optionalInfo = true;
    flags.possessionsSpecs = true;
    flags.costBreakdown = false;
    SupplementContent c = content();
    ASSERT_EQ(items(c, "POSSESSIONS (ARMOR)").size(), 1);
    EXPECT_TRUE(items(c, "POSSESSIONS (ARMOR)").first().startsWith("1 Leather [10 lb]: PD(2)"));
    EXPECT_EQ(items(c, "POSSESSION SPECIFICATIONS").first(), "Leather ");
    // A build started without held records leaves none held.
    EXPECT_FALSE(pc->CatalogPossessionsHeld());

    dm->dbQIRO().exec("UPDATE \"possessions\" SET \"Name\" = 'Hide', \"PD\" = 3 WHERE \"Code\" = ?", {kLeather});
    c = content();
    EXPECT_TRUE(items(c, "POSSESSIONS (ARMOR)").first().startsWith("1 Hide [10 lb]: PD(3)"));
    EXPECT_EQ(items(c, "POSSESSION SPECIFICATIONS").first(), "Hide ");

    // Records a caller holds stay held after the build.
    pc->HoldCatalogPossessions();
    // This build runs while the caller holds the records, and they must still be held afterwards.
    content();
    EXPECT_TRUE(pc->CatalogPossessionsHeld());
    // Releasing here keeps the held state from outliving the test.
    pc->ReleaseCatalogPossessions();
}

// Three Broadsword skills differ only by description, and the sword is renamed "Excalibur". The
// rich-text writer is expected to pick the level-14 skill described "Sword", which is the catalog
// name. The HTML writer is expected to pick the level-16 skill described "Excalibur", which is the
// custom name.
TEST_F(SupplementContentTest, AWeaponsSkillIsMatchedByCatalogNameInRichTextAndByDisplayNameInHtml) {
    addSkill(kBroadsword, "", 13, 4);
    addSkill(kBroadsword, "Sword", 14, 8);
    addSkill(kBroadsword, "Excalibur", 16, 16);
    const int sword = addPossession(kSword, 1, true);
    pc->Possessions.Items(sword)->CustomName = "Excalibur";
    options.showQty = false;
    options.showWgt = false;
    EXPECT_EQ(items(content(SupplementContent::Writer::RichText), "POSSESSIONS (WEAPON)"),
              QStringList{"Excalibur: Damage(Cut) Skill(Broadsword-14)"});
    EXPECT_EQ(items(content(SupplementContent::Writer::Html), "POSSESSIONS (WEAPON)"),
              QStringList{"Excalibur: Damage(Cut) Skill(Broadsword-16)"});
}

// Codes 999 and 998 have no catalog rows. The rich-text writer prints a bare "<<error>>", while
// the HTML writer includes the code, for skills too.
TEST_F(SupplementContentTest, EntriesMissingFromTheCatalogAreNamedByTheHtmlWriter) {
    addAdvantage(999, "", 0, 5);
    addSkill(998, "", 10, 1);
    EXPECT_EQ(items(content(SupplementContent::Writer::RichText), "ADVANTAGES"), QStringList{"<<error>> (5 points)"});
    const SupplementContent html = content(SupplementContent::Writer::Html);
    EXPECT_EQ(items(html, "ADVANTAGES"), QStringList{"<<error: 999>> (5 points)"});
    EXPECT_EQ(items(html, "SKILLS"), QStringList{"<<error: 998>>-10 (1 point)"});
}

namespace {

// Concatenates the texts of all runs so a whole line can be compared as one string.
QString joined(const SupplementLine& line) {
    QString text;
    for (const SupplementRun& run : line)
        text += run.text;
    return text;
}

// Collects only the bold runs, to check which labels are bold.
QStringList boldTexts(const SupplementLine& line) {
    QStringList texts;
    for (const SupplementRun& run : line)
        if (run.bold)
            texts << run.text;
    return texts;
}

} // namespace

// The expected total is the sum of the summary labels, with the empty quirk label counting as
// zero: 20 + 10 - 10 + 2.5 = 22.5.
TEST_F(SupplementContentTest, HeaderLinesWithBoxesAndTheTotalOfTheSummaryLabels) {
    pc->PlayerName = "Ann";
    pc->Description = "  Tall  ";
    pc->ST = 12;
    pc->DX = 11;
    pc->HT = 13;
    pc->UserValues = QStringList{"Sanity=12", "Fatigue Points=8"};
    values.lblAttributes = "20";
    values.lblAdvantages = "10";
    values.lblDisadvantages = "-10";
    values.lblQuirks = "";
    values.lblSkills = "2.5";
    // Move is taken from the character and padded to four characters like the other attribute
    // values.
    const QString move = QString::number(pc->Move()).leftJustified(4);

    SupplementContent c = content();
    EXPECT_EQ(c.name, "Sir Bob");
    EXPECT_TRUE(c.race.isEmpty());
    EXPECT_EQ(joined(c.player), "Player: Ann");
    EXPECT_EQ(boldTexts(c.player), QStringList{"Player:"});
    EXPECT_EQ(c.description, "Tall");
    // Each value is padded to four characters and followed by a fixed gap: "ST: " + "12  " + 3
    // blanks + "IQ: " + "10  " + 4 blanks puts "Move:" at index 23.
    EXPECT_EQ(joined(c.attributes1), "ST: 12     IQ: 10      Move: " + move);
    EXPECT_EQ(joined(c.attributes1).indexOf("Move:"), 23);
    EXPECT_EQ(boldTexts(c.attributes1), (QStringList{"ST:", "IQ:", "Move:"}));
    // "DX: %-4s   HT: %-4s" and thirteen blanks.
    EXPECT_EQ(joined(c.attributes2), "DX: 11     HT: 13  " + QString(13, ' '));
    EXPECT_EQ(boldTexts(c.attributes2), (QStringList{"DX:", "HT:"}));
    ASSERT_EQ(c.boxes.size(), 1);
    // Sanity and Fatigue Points are expected to share one box line, separated by two blanks.
    EXPECT_EQ(joined(c.boxes.first()), "Sanity: 12  Fatigue Points: 8");
    EXPECT_EQ(boldTexts(c.boxes.first()), (QStringList{"Sanity:", "Fatigue Points:"}));
    EXPECT_EQ(joined(c.total), "Total Points: 22.5");
    EXPECT_EQ(boldTexts(c.total), QStringList{"Total Points:"});

    // One box, a split ST, a single point and no player.
    pc->PlayerName = " ";
    pc->UserValues = QStringList{"Fatigue Points=8"};
    // Extra Arms carries the "[SPLIT ST]" modifier, and its level 20 is expected to appear as the
    // second ST value.
    addAdvantage(kSplit, "", 20, 0);
    // Resetting the values leaves only the skills label, so the total is 1 and takes the singular
    // "Point".
    values = SheetValues();
    values.lblSkills = "1";
    c = content();
    EXPECT_TRUE(c.player.isEmpty());
    EXPECT_EQ(joined(c.attributes1), "ST: 12/20       IQ: 10      Move: " + move);
    // The split ST widens the ST field from 4 to 9 characters, moving "Move:" from index 23 to 28.
    EXPECT_EQ(joined(c.attributes1).indexOf("Move:"), 28);
    EXPECT_EQ(boldTexts(c.attributes1), (QStringList{"ST:", "IQ:", "Move:"}));
    ASSERT_EQ(c.boxes.size(), 1);
    EXPECT_EQ(joined(c.boxes.first()), "Fatigue Points: 8");
    EXPECT_EQ(joined(c.total), "Total Point: 1");

    pc->UserValues.clear();
    // With no user values there are no box lines at all.
    EXPECT_TRUE(content().boxes.isEmpty());
}
