/*
 * Writes the skills page tests' setting and marks its one stored character as the last one loaded.
 * It then opens the main window on the Skills tab through ListPageFixture::openPage. The helpers
 * find rows by the grid's SkillName column, edit cells through the page's ListPageModel as an
 * editor does, and move the current row to post an edit. They also read the stored pcskills order
 * straight from the data module. SetUp must have written the setting and the LastPC entry before
 * open creates the data module and the window.
 */
#include "SkillsPageFixture.h"

#include "SettingBuilder.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/MemTable.h"
#include "datastore/sql/RecordSet.h"
#include "model/TPC.h"
#include "pages/CharacterPages.h"
#include "pages/ListPageGrid.h"
#include "pages/ListPageModel.h"
#include "pages/TfrmPageSkills.h"

#include <QCoreApplication>
#include <QDialog>
#include <QSqlQuery>
#include <QTabBar>
#include <QTest>

using namespace PageCatalog;

void SkillsPageFixture::SetUp() {
    // The pcskills rows use the PageCatalog codes; Kick and Stealth exist only in the catalog, so
    // Hero's list holds five skills. The "Empty Book" source has no skillsources row.
    SettingBuilder()
        .addSetting("Default", "Default")
        .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}, {2, "Spells: Fire"}, {3, "Athletic"}})
        .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type", "Defaults", "PreRequisites"},
                 {{kBrawling, "Brawling", 1, "PE", "", ""},
                  {kKarate, "Karate", 1, "PH", "", ""},
                  {kJudo, "Judo", 1, "PH", "Karate-3", ""},
                  {kFireball, "Fireball", 2, "MH", "", ""},
                  {kKick, "Kick", 1, "A", "Karate-2", ""},
                  {kTumbling, "Tumbling", 3, "PA", "", "Brawling"},
                  {kStealth, "Stealth", 3, "PA", "", ""}})
        .addRows("Default", "sources", {"Code", "Name"}, {{1, "Core Rules"}, {2, "Empty Book"}})
        .addRows("Default", "skillsources", {"Code", "SkillCode", "SourceCode", "SourcePage"},
                 {{1, kBrawling, 1, 20}, {2, kKarate, 1, 21}, {3, kTumbling, 1, 30}})
        .addRows("Default", "pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode"},
                 {{1, "Hero", 10, 10, 10, 10, 100, -1}})
        .addRows("Default", "pcskills",
                 {"Code", "PCcode", "SkillCode", "Description", "Level", "EnhancementsLimitations"},
                 {{1, 1, kBrawling, "", 10, ""},
                  {2, 1, kKarate, "", 12, ""},
                  {3, 1, kJudo, "", 10, ""},
                  {4, 1, kFireball, "", 12, ""},
                  {5, 1, kTumbling, "", 10, ""}});
    // Tables/LastPC names the character loaded at the start; code 1 is the Hero row above.
    IniFile::forBasePath(IniBasePath).writeInteger("Tables", "LastPC", 1);
}

void SkillsPageFixture::open(const MainPreferences& preferences) {
    // The lambda runs only when the data module is first created, before any window loads the
    // character.
    openPage(TfrmMain::SkillsPage, preferences, [](TDM1& dm) {
        // The sort values count down the stored order (the column comes with the setting's upgrade).
        const int sortValues[] = {4, 3, 2, 1, 5};
        // Code 1 (Brawling) gets 4, 2 (Karate) 3, 3 (Judo) 2, 4 (Fireball) 1 and 5 (Tumbling) 5.
        // An ascending sort on the value therefore gives Fireball, Judo, Karate, Brawling,
        // Tumbling, an order unlike the Code order.
        for (int code = 1; code <= 5; ++code)
            dm.dbQIRO().exec("UPDATE pcskills SET CustomSortValue = ? WHERE Code = ?", {sortValues[code - 1], code});
    });
}

void SkillsPageFixture::freeWindow() {
    // Only the window is destroyed; the data module held in dm stays open for the test to query.
    window.reset();
}

TfrmPageSkills& SkillsPageFixture::page() const {
    return static_cast<TfrmPageSkills&>(listPage());
}

// Yields -1 when no grid row shows that name.
int SkillsPageFixture::rowOf(const QString& skillName) const {
    return gridNames().indexOf(skillName);
}

QStringList SkillsPageFixture::gridNames() const {
    return column("SkillName");
}

void SkillsPageFixture::editCell(int row, const QString& field, const QVariant& value) {
    ListPageModel& model = *page().dsInMemItems;
    // The column is found by field name, so callers need not know the grid's column order.
    const QModelIndex index = model.index(row, model.columnOf(field));
    // The edited index is made current first, so the edit lands on the grid's current row as a
    // user's edit would.
    page().dbgCurrentItems->setCurrentIndex(index);
    // A refused setData fails at once with the field named. As a fatal assertion in a void helper,
    // it returns only from this helper, not from the test.
    ASSERT_TRUE(model.setData(index, value, Qt::EditRole)) << field.toStdString();
}

void SkillsPageFixture::leaveRow(int toRow) {
    ListPageModel& model = *page().dsInMemItems;
    // Column 0 is used because only the change of row matters for posting the edited row.
    page().dbgCurrentItems->setCurrentIndex(model.index(toRow, 0));
    processEvents();
}

QVariantList SkillsPageFixture::storedSkillCodes() const {
    QVariantList codes;
    // Ordered by Code for character 1 (Hero), so the result shows the stored rows regardless of
    // their CustomSortValue.
    QSqlQuery query = dm->dbQIRO().select("SELECT SkillCode FROM pcskills WHERE PCcode = ? ORDER BY Code", {1});
    while (query.next())
        codes << query.value(0);
    return codes;
}
