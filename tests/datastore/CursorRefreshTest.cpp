/*
 * Starts the data module on a setting with one skill category and two skills, then checks when its
 * table cursors read their rows again. Setting an order that leaves the order as it was must not
 * reset listeners, and a write through one cursor is seen by another cursor only after
 * refreshCursors names the written tables.
 */
#include "DataModuleFixture.h"
#include "ResetCounter.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/TableCursor.h"

namespace {

class CursorRefresh : public DataModuleFixture {
protected:
    void SetUp() override {
        settings.addSetting("Default", "Default")
            .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                     {{10, "Axe", 1, "P/A"}, {11, "Bow", 1, "P/A"}});
        start();
    }
};

} // namespace

TEST_F(CursorRefresh, AnUnchangedOrderKeepsTheRowsRead) {
    TableCursor& skills = *dm->tblSkills;
    ResetCounter counter;
    skills.addListener(&counter);
    skills.setIndexFieldNames("NAME");
    // No reset is expected: the cursor counts its current order as the same as NAME, so the rows
    // read are kept.
    EXPECT_EQ(counter.resets, 0);
    skills.setIndexFieldNames("Code");
    EXPECT_EQ(counter.resets, 1);
    skills.setIndexName("");
    skills.setIndexName("");
    // Two identical calls give one reset, since the second finds the order unchanged.
    EXPECT_EQ(counter.resets, 2);
    skills.removeListener(&counter);
}

TEST_F(CursorRefresh, OtherCursorsOnTheWrittenTablesReadTheirRowsAgain) {
    TableCursor& skills = *dm->tblSkills;
    TableCursor& quick = *dm->tblQuickSkills;
    TableCursor& sources = *dm->tblSources;
    // Read before the write: a cursor that has not read its rows yet reads them as they then stand.
    ASSERT_EQ(quick.recordCount(), 2);
    ASSERT_TRUE(skills.locate("Code", 10));
    skills.edit();
    skills.setValue("Name", "Battle Axe");
    skills.post();
    ASSERT_TRUE(quick.locate("Code", 10));
    EXPECT_EQ(quick.asString("Name"), "Axe");

    // A cursor with a pending edit is left as it is.
    sources.append();
    // Table names are given in differing case, and skills is passed as the cursor that wrote;
    // sources, in Insert state, keeps its pending row.
    dm->dbQIRO().refreshCursors({"SKILLS", "sources"}, &skills);
    EXPECT_EQ(quick.asString("Name"), "Battle Axe");
    EXPECT_EQ(sources.state(), RecordSet::State::Insert);
    sources.cancel();
}
