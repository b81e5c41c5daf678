/*
 * Checks that UserValueBoxes picks, from "name=value" lines, the values whose catalog rows are
 * marked for box 1 or box 2 and labels each one, and checks PickLabel. Rows are inserted into the
 * uservalues table of the fixture's database before the object is built.
 */
#include "datastore/catalog/UserValueBoxes.h"

#include "CaseTable.h"
#include "SettingFixture.h"

#include <gtest/gtest.h>

using UserValueBoxesTest = SettingFixture;

namespace {

// The outputs start as "old", so the results show every one of them is overwritten, with empty
// text when no line fits a box.
QStringList boxes(const UserValueBoxes& userValues, const QStringList& lines) {
    QString label1 = "old", value1 = "old", label2 = "old", value2 = "old";
    userValues.GetBoxUserValues(lines, label1, value1, label2, value2);
    return {label1, value1, label2, value2};
}

} // namespace

TEST_F(UserValueBoxesTest, PicksTheValuesMarkedForEachBox) {
    // Honour is marked for both boxes, Mana for neither, and Fatigue's abbreviation is a lone
    // blank.
    insertRows(
        "uservalues", {"Code", "Name", "Abreviation", "Box1", "Box2"},
        {{1, "Sanity", "SAN", 1, 0}, {2, "Fatigue", " ", 0, 1}, {3, "Honour", "", 1, 1}, {4, "Mana", "MP", 0, 0}});
    const UserValueBoxes userValues(fixedDatabase(*db));

    EXPECT_EQ(boxes(userValues, {}), (QStringList{"", "", "", ""}));
    // Names match without regard to case. The label is the trimmed abbreviation, or the name when
    // that is blank, as for Fatigue. Mana fills no box.
    EXPECT_EQ(boxes(userValues, {"sanity=12", "FATIGUE=8", "Mana=3"}), (QStringList{"SAN", "12", "Fatigue", "8"}));
    // A later line overwrites an earlier one, for each box on its own.
    EXPECT_EQ(boxes(userValues, {"Sanity=12", "Fatigue=8", "Honour=5=high"}),
              (QStringList{"Honour", "5=high", "Honour", "5=high"}));
    // Unknown names and lines without "=" are skipped.
    EXPECT_EQ(boxes(userValues, {"Luck=3", "Sanity", "Fatigue=", "Sanity =4"}), (QStringList{"", "", "Fatigue", ""}));
}

TEST_F(UserValueBoxesTest, TheNameVariantLabelsByTheCatalogName) {
    insertRows("uservalues", {"Code", "Name", "Abreviation", "Box1", "Box2"},
               {{1, "Sanity", "SAN", 1, 0}, {2, "Fatigue", " ", 0, 1}});
    const UserValueBoxes userValues(fixedDatabase(*db));
    QString label1, value1, label2, value2;
    // With Label::Name, the label is the name as the catalog spells it, not as the line does.
    userValues.GetBoxUserValues({"sanity=12", "FATIGUE=8"}, label1, value1, label2, value2,
                                UserValueBoxes::Label::Name);
    EXPECT_EQ((QStringList{label1, value1, label2, value2}), (QStringList{"Sanity", "12", "Fatigue", "8"}));
}

TEST(UserValueBoxes, PickLabelPrefersTheTrimmedSecond) {
    const struct {
        QString first;
        QString second;
        QString expected;
    } cases[] = {{"Sanity", "SAN", "SAN"}, {" Sanity ", " \t", "Sanity"}, {"Sanity", " SAN\r\n", "SAN"}, {"", "", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(UserValueBoxes::PickLabel(c.first, c.second), c.expected);
}
