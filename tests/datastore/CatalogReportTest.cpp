/*
 * Runs CatalogReport over a CatalogFixture database and compares the lines it produces for the
 * advantages, skills and possessions catalogs. Each catalog section opens with a rule, its title,
 * a rule, an entry count and a blank line. It then lists one finding per line up to a closing
 * blank line, and findingsOf cuts those findings out by title. Rows are inserted first, and Lines
 * is called with a fixed date, in one test together with progress callbacks.
 */
#include "datastore/catalog/CatalogReport.h"
#include "CatalogFixture.h"
#include "QStringPrinting.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

using CatalogReportTest = CatalogFixture;

// The findings of one catalog: the lines after its header (rule, title, rule, count, blank) up to its closing blank.
QStringList findingsOf(const QStringList& report, const QString& title) {
    // indexOf takes the first line equal to the title; at + 4 then skips the title, rule, count
    // and blank line. An absent title yields a one-line marker, so the comparison fails with the
    // title shown.
    const qsizetype at = report.indexOf(title);
    if (at < 0)
        return {"<no catalog " + title + ">"};
    QStringList findings;
    for (qsizetype i = at + 4; i < report.size() && !report[i].isEmpty(); ++i)
        findings << report[i];
    return findings;
}

TEST_F(CatalogReportTest, ExactDuplicatesAreFoundOnceAndCaseVariantsAreNot) {
    // Names are compared with case: "Bow"/"bow" is clean. Each repeat after the first row is one
    // finding, so three "Axe" rows give two.
    const struct {
        QStringList names;
        QStringList findings;
    } cases[] = {
        {{"Axe", "Axe"}, {"Duplicate entry: Axe"}},
        {{"Bow", "bow"}, {"No errors found"}},
        {{"Axe", "axe", "Axe"}, {"Duplicate entry: Axe"}}, // a case variant between the two rows
        {{"Axe", "Axe", "Axe"}, {"Duplicate entry: Axe", "Duplicate entry: Axe"}},
        {{"", "Club"}, {"No errors found"}}, // a single empty name is no duplicate
    };
    for (const auto& c : cases) {
        // Each case starts from an empty possessions table, with codes running 1 to n.
        db->exec("DELETE FROM possessions");
        QList<QVariantList> rows;
        for (int i = 0; i < c.names.size(); ++i)
            rows << QVariantList{i + 1, c.names[i]};
        insertRows("possessions", {"Code", "Name"}, rows);
        const QStringList report = CatalogReport(*db, *lists, *lookups).Lines(QDate(2024, 3, 5));
        EXPECT_EQ(findingsOf(report, "Possessions Catalog"), c.findings) << c.names.join(',').toStdString();
    }
}

TEST_F(CatalogReportTest, SpellPrerequisitesMustBeSpellsOrMagicalAndExist) {
    // Skills in "Spells: Fire" and "magical" count as spells or magical; skills in "Combat" do
    // not.
    insertRows("skillcategories", {"Code", "Name"}, {{1, "Spells: Fire"}, {2, "Combat"}, {3, "magical"}});
    // In Fireball, ST@10 and the bracketed advantage give no finding, Ignite Fire is a spell,
    // Broadsword is not, and Ghost Skill exists nowhere. Guns/TL's braced list gives no finding,
    // and Brawling's prerequisites are trimmed before lookup.
    insertRows("skills", {"Code", "Name", "CategoryCode", "PreRequisites"},
               {{10, "Fireball", 1, "Ignite Fire@12|ST@10|[AD:Magery@1]|Broadsword|Ghost Skill@14"},
                {11, "Ignite Fire", 1, ""},
                {12, "Broadsword", 2, ""},
                {13, "Thaumatology", 3, ""},
                {14, "Flame Jet", 1, "Thaumatology@12|Guns"}, // "Guns/TL" is found for "Guns"
                {15, "Guns/TL", 2, "{Something Wizard|Missing One}"},
                {16, "Brawling", 2, " Broadsword | Nowhere@3 "}}); // a skill may need any skill
    loadAll();
    const QStringList report = CatalogReport(*db, *lists, *lookups).Lines(QDate(2024, 3, 5));
    // Findings follow skill names, not codes, so Brawling (16) comes before Fireball (10). The
    // level after @ is left out of the reported name.
    EXPECT_EQ(findingsOf(report, "Skills Catalog"),
              (QStringList{"Brawling: Missing prerequisite (Nowhere)",
                           "Fireball: Prerequisite (Broadsword) for this spell is not itself another spell.",
                           "Fireball: Missing prerequisite (Ghost Skill)",
                           "Flame Jet: Prerequisite (Guns) for this spell is not itself another spell."}));
}

TEST_F(CatalogReportTest, CleanCatalogsReportTheirCountsAndNoErrors) {
    insertRows("advdisad", {"Code", "Name"}, {{1, "Luck"}, {2, "Acute Vision"}});
    // Only attribute names stand as prerequisites, so Climbing gets no finding.
    insertRows("skills", {"Code", "Name", "PreRequisites"}, {{1, "Climbing", "DX@10|IQ|HT|ST"}});
    loadAll();
    std::vector<std::pair<QString, int>> started;
    int lastRow = 0;
    // The first callback receives each catalog's title and entry count as that catalog starts; the
    // second receives a running row number.
    CatalogReport::Progress progress{[&](const QString& title, int count) { started.emplace_back(title, count); },
                                     [&](int done) { lastRow = done; }};
    const QStringList report = CatalogReport(*db, *lists, *lookups).Lines(QDate(2024, 3, 5), progress);

    const QString rule(50, '='), thin(50, '-');
    const QStringList expected{rule,
                               "Catalogs Report",
                               rule,
                               "Date: " + QLocale().toString(QDate(2024, 3, 5), QLocale::LongFormat),
                               "",
                               thin,
                               "Advantages/Disadvantages Catalog",
                               thin,
                               "Total number of entries: 2",
                               "",
                               "No errors found",
                               "",
                               thin,
                               "Skills Catalog",
                               thin,
                               "Total number of entries: 1",
                               "",
                               "No errors found",
                               "",
                               thin,
                               "Possessions Catalog",
                               thin,
                               "Total number of entries: 0",
                               "",
                               "No errors found",
                               ""};
    EXPECT_EQ(report, expected);
    EXPECT_EQ(started,
              (std::vector<std::pair<QString, int>>{
                  {"Advantages/Disadvantages Catalog", 2}, {"Skills Catalog", 1}, {"Possessions Catalog", 0}}));
    EXPECT_EQ(lastRow, 1); // the skills' one row was the last one visited
}

} // namespace
