/*
 * Tests the events behind the data module's table cursors: defaults on new rows, range checks on
 * posts, calculated fields, LastModified stamps, levels derived from complex costs, linked rows
 * stored first, and deletes that cascade and roll back. Each test seeds rows through the fixture's
 * settings builder, then start or startWithDefault gives the TDM1 whose cursors it drives. column
 * reads the stored values back from the database. Moment records the time before an action, so a
 * stamp can be checked against it.
 */
#include "DataModuleFixture.h"

#include "PinnedLocale.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCursor.h"

#include <QDateTime>

namespace {

struct Moment {
    QDateTime before = QDateTime::currentDateTime();
    bool covers(const QDateTime& stamp) const {
        // A stamp counts only if it is valid and lies between one millisecond before the
        // construction time and the moment of the check.
        return stamp.isValid() && stamp >= before.addMSecs(-1) && stamp <= QDateTime::currentDateTime();
    }
};

} // namespace

using RecordEventsTest = DataModuleFixture;

TEST_F(RecordEventsTest, ANewCharacterTakesTheDefaults) {
    TDM1& dm = startWithDefault();
    const Moment moment;
    TableCursor& pc = *dm.tblPCinfo;
    pc.append();
    EXPECT_EQ(pc.asInt("PointTotal"), 100);
    EXPECT_EQ(pc.asCurrency("Money"), 15000.0);
    EXPECT_EQ(pc.asInt("TechLevel"), 17);
    for (const char* attribute : {"ST", "DX", "IQ", "HT"})
        EXPECT_EQ(pc.asInt(attribute), 10) << attribute;
    EXPECT_FALSE(pc.asBool("UseAsTemplate"));
    EXPECT_FALSE(pc.asBool("UseEnhancedST"));
    EXPECT_EQ(pc.asString("RecordType"), "P");
    // DateCreated is set on append and LastModified on post; both must fall inside the moment.
    EXPECT_TRUE(moment.covers(pc.asDateTime("DateCreated")));
    pc.setValue("Name", "Brakka");
    pc.post();
    EXPECT_TRUE(moment.covers(pc.asDateTime("LastModified")));
}

TEST_F(RecordEventsTest, AttributesStayWithinOneAndNinetyNine) {
    TDM1& dm = startWithDefault();
    TableCursor& pc = *dm.tblPCinfo;
    pc.append();
    pc.setValue("Name", "Brakka");
    pc.setValue("DX", 100);
    try {
        pc.post();
        ADD_FAILURE() << "posted";
    } catch (const DatabaseError& e) {
        // A value above 99 stops the post with a message giving the field and the allowed range.
        EXPECT_EQ(e.message(), "100 is not a valid value for field 'DX'. The allowed range is 1 to 99");
    }
    pc.setValue("DX", 99);
    pc.setValue("HT", 0);
    // 0 is below the range and also fails. The row stays unposted, so the next post stores it with
    // HT 1 as the only row.
    EXPECT_THROW(pc.post(), DatabaseError);
    pc.setValue("HT", 1);
    pc.post();
    EXPECT_EQ(column("pcinfo", "HT"), QVariantList{1});
}

TEST_F(RecordEventsTest, CalculatedFieldsOfBothCharacterCursors) {
    PinnedLocale locale("en_US");
    // 14:07, so that a minute written where the month belongs shows.
    const QString created = "2024-03-05 14:07:00.000";
    settings.addSetting("Default", "Default")
        .addRows("Default", "pcinfo", {"Name", "UseAsTemplate", "UseAsRace", "DateCreated"},
                 {{"Both", 1, 1, created}, {"Race", 0, 1, created}, {"Plain", 0, 0, QVariant()}});
    TDM1& dm = start();
    struct Case {
        const char* name;
        const char* type;
        const char* shortDate;  // tblPCinfo
        const char* mediumDate; // workPCinfo
    };
    const Case cases[] = {
        {"Both", "T", "5-3-24", "5 Mar 24"}, {"Race", "R", "5-3-24", "5 Mar 24"}, {"Plain", "P", "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(dm.tblPCinfo->locate("Name", c.name));
        ASSERT_TRUE(dm.workPCinfo->locate("Name", c.name));
        EXPECT_EQ(dm.tblPCinfo->asString("RecordType"), c.type);
        EXPECT_EQ(dm.workPCinfo->asString("RecordType"), c.type);
        EXPECT_EQ(dm.tblPCinfo->asString("ShortDateCreated"), c.shortDate);
        EXPECT_EQ(dm.workPCinfo->asString("ShortDateCreated"), c.mediumDate);
    }
    PinnedLocale german("de_DE");
    ASSERT_TRUE(dm.workPCinfo->locate("Name", "Race"));
    // The month name comes from the pinned locale.
    EXPECT_EQ(dm.workPCinfo->asString("ShortDateCreated"), "5 März 24");
}

TEST_F(RecordEventsTest, PostsStampLastModifiedOnTheCursorsThatKeepIt) {
    settings.addSetting("Default", "Default");
    const QStringList nameTables = {"advdisadcategories", "skillcategories", "sources", "enhancementslimitations",
                                    "possessions"};
    for (const QString& table : nameTables)
        settings.addRows("Default", table, {"Code", "Name"}, {{1, "x"}});
    settings.addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"}, {{1, "x", 1, "P"}})
        .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost", "MultiLevel"}, {{1, "x", 1, 5, 0}})
        .addRows("Default", "skillgroups", {"Code", "Description"}, {{1, "x"}})
        .addRows("Default", "advdisadgroups", {"Code", "Description"}, {{1, "x"}})
        .addRows("Default", "possessioncategories", {"Code", "Type", "Name"}, {{1, 0, "x"}})
        .addRows("Default", "skillsources", {"SkillCode", "SourceCode"}, {{1, 1}})
        .addRows("Default", "pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal"},
                 {{1, "x", 9, 9, 9, 9, 9}});
    for (const char* table : {"pcskills", "pcadvdisad", "pcpossessions"})
        settings.addRows("Default", table, {"PCcode"}, {{1}});
    TDM1& dm = start();
    const struct {
        TableCursor* cursor;
        bool stamped;
    } cases[] = {{dm.tblAdvDisadCategories, true},
                 {dm.tblSkillCategories, true},
                 {dm.tblSources, true},
                 {dm.tblEnhancementsLimitations, true},
                 {dm.tblPossessions, true},
                 {dm.tblAdvDisad, true},
                 {dm.tblSkills, true},
                 {dm.tblSkillGroups, true},
                 {dm.tblSkillSources, true},
                 {dm.tblSkillAllSources, true},
                 {dm.tblPCinfo, true},
                 {dm.tblPCskills, true},
                 {dm.tblPCadvDisad, true},
                 {dm.tblPCpossessions, true},
                 {dm.tblAdvDisadGroups, false}};
    dm.tblPossessions->first();
    dm.tblPossessions->edit();
    dm.tblPossessions->setValue("ItemType", 0); // its category shows under it
    dm.tblPossessions->post();
    // Each cursor clears LastModified and posts. Only the cursors marked true write a new stamp;
    // tblAdvDisadGroups keeps it empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cursor->tableName().toStdString());
        ASSERT_FALSE(c.cursor->isEmpty());
        const Moment moment;
        c.cursor->first();
        c.cursor->edit();
        c.cursor->setValue("LastModified", QVariant());
        c.cursor->post();
        EXPECT_EQ(moment.covers(c.cursor->asDateTime("LastModified")), c.stamped);
    }
    const Moment moment;
    ASSERT_FALSE(dm.tblPossessionCategories->isEmpty());
    // Here the post follows an edit that changes nothing, and it still stamps LastModified.
    dm.tblPossessionCategories->edit();
    dm.tblPossessionCategories->post();
    EXPECT_TRUE(moment.covers(dm.tblPossessionCategories->asDateTime("LastModified")));
}

TEST_F(RecordEventsTest, ComplexCostsSetTheLevelsOfACatalogAdvantage) {
    TDM1& dm = startWithDefault();
    struct Case {
        bool useComplexCosts;
        const char* costs;
        bool multiLevel;
        const char* maxLevel;
    };
    // Traces: "10|20|30" gives three levels, so MultiLevel is set and MaxLevel is "3". A final
    // ".." leaves MaxLevel empty, even with a space after it. " 5|10 " gives "2". A single cost,
    // or UseComplexCosts off, leaves MultiLevel off and MaxLevel at "9". Eleven costs give "11".
    const Case cases[] = {
        {true, "10|20|30", true, "3"},
        {true, "10|20|30|..", true, ""},
        {true, "10|20|.. ", true, ""},
        {true, " 5|10 ", true, "2"},
        {true, "25", false, "9"},
        {false, "10|20|30", false, "9"},
        {true, "5|10|15|20|25|30|35|40|45|50|55", true, "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.costs);
        TableCursor& ad = *dm.tblAdvDisad;
        ad.append();
        EXPECT_FALSE(ad.asBool("MultiLevel"));
        EXPECT_FALSE(ad.asBool("UseComplexCosts"));
        EXPECT_FALSE(ad.asBool("SupportEnhancementsLimits"));
        ad.setValue("Name", c.costs);
        ad.setValue("CategoryCode", 1);
        ad.setValue("InitCost", 5);
        ad.setValue("MaxLevel", "9");
        ad.setValue("UseComplexCosts", c.useComplexCosts);
        ad.setValue("ComplexCosts", c.costs);
        ad.post();
        EXPECT_EQ(ad.asBool("MultiLevel"), c.multiLevel);
        EXPECT_EQ(ad.asString("MaxLevel"), c.maxLevel);
    }
}

TEST_F(RecordEventsTest, NewRowsOfUserValuesAndGroupMembersTakeTheirDefaults) {
    settings.addSetting("Default", "Default")
        .addRows("Default", "skillgroups", {"Code", "Description"}, {{3, "Axes"}, {4, "Bows"}});
    TDM1& dm = start();
    dm.tblUserValues->append();
    // A new user value starts at 1.0, customizable per character, with both boxes unticked.
    EXPECT_EQ(dm.tblUserValues->asFloat("DefaultValue"), 1.0);
    EXPECT_TRUE(dm.tblUserValues->asBool("CustomizePerCharacter"));
    EXPECT_FALSE(dm.tblUserValues->asBool("Box1"));
    EXPECT_FALSE(dm.tblUserValues->asBool("Box2"));
    dm.tblUserValues->cancel();

    ASSERT_TRUE(dm.tblSkillGroups->locate("Description", "Bows"));
    dm.tblSkillGroupsItems->append();
    dm.tblSkillGroupsItems->setValue("GroupCode", 3);
    dm.tblSkillGroupsItems->setValue("SkillCode", 12);
    dm.tblSkillGroupsItems->post();
    // On insert, the GroupCode set to 3 is replaced by code 4 of "Bows", where the group cursor
    // stands.
    EXPECT_EQ(dm.tblSkillGroupsItems->asInt("GroupCode"), 4); // the group the group cursor stands on
    // An edit keeps the group it names.
    dm.tblSkillGroupsItems->edit();
    dm.tblSkillGroupsItems->setValue("GroupCode", 3);
    dm.tblSkillGroupsItems->post();
    // On an edit, the GroupCode written (3) is stored as it is.
    EXPECT_EQ(column("skillgroupsitems", "GroupCode").last(), 3);
}

TEST_F(RecordEventsTest, AnEntryOfACharacterBeingCreatedStoresTheCharacterFirst) {
    TDM1& dm = startWithDefault();
    for (TableCursor* entries : {dm.tblPCskills, dm.tblPCadvDisad}) {
        SCOPED_TRACE(entries->tableName().toStdString());
        dm.tblPCinfo->append();
        dm.tblPCinfo->setValue("Name", QString("New " + entries->tableName()));
        // The entry is appended while the character is still being inserted. Posting the entry
        // first posts the character, which gets a code, and then links the entry to it.
        entries->append();
        entries->setValue("Description", "first entry");
        entries->post();
        EXPECT_EQ(dm.tblPCinfo->state(), RecordSet::State::Browse);
        const int character = dm.tblPCinfo->asInt("Code");
        EXPECT_GT(character, 0);
        EXPECT_EQ(entries->asInt("PCcode"), character);
        // The entry cursor shows only this character's entries, so it counts one, not the entries
        // of earlier loops.
        EXPECT_EQ(entries->recordCount(), 1);
        EXPECT_EQ(column(entries->tableName(), "PCcode"), QVariantList{character});
    }
}

TEST_F(RecordEventsTest, ACatalogRowTakesItsSourceRowsWithIt) {
    settings.addSetting("Default", "Default")
        .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                 {{1, "Staff", 1, "P"}, {2, "Judo", 1, "P"}})
        .addRows("Default", "advdisad", {"Code", "Name"}, {{1, "Alertness"}, {2, "Luck"}})
        .addRows("Default", "possessions", {"Code", "Name"}, {{1, "Axe"}, {2, "Bow"}})
        .addRows("Default", "skillsources", {"SkillCode", "SourceCode"}, {{1, 10}, {2, 11}, {1, 12}, {1, 13}})
        .addRows("Default", "advdisadsources", {"AdvDisadCode", "SourceCode"}, {{1, 10}, {1, 11}, {2, 12}})
        .addRows("Default", "possessionsources", {"PossessionCode", "SourceCode"}, {{2, 10}, {1, 11}, {1, 12}});
    TDM1& dm = start();
    const struct {
        TableCursor* catalog;
        TableCursor* sources;
        const char* sourceTable;
        const char* link;
    } cases[] = {{dm.tblSkills, dm.tblSkillSources, "skillsources", "SkillCode"},
                 {dm.tblAdvDisad, dm.tblAdvDisadSources, "advdisadsources", "AdvDisadCode"},
                 {dm.tblPossessions, dm.tblPossessionSources, "possessionsources", "PossessionCode"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sourceTable);
        ASSERT_TRUE(c.catalog->locate("Code", 1));
        ASSERT_GE(c.sources->recordCount(), 2);

        // A failing source row abandons the whole delete: the rows deleted before it come back.
        int deletes = 0;
        // The second source row to be deleted throws, after the first one is already gone.
        c.sources->beforeDelete = [&](RecordSet&) {
            if (++deletes == 2)
                throw DatabaseError("Record locked");
        };
        EXPECT_THROW(c.catalog->deleteRecord(), DatabaseError);
        EXPECT_EQ(column(c.catalog->tableName(), "Code"), (QVariantList{1, 2}));
        // After the rollback, every source row of catalog row 1 is back: three in skillsources and
        // two in the other tables.
        EXPECT_EQ(column(c.sourceTable, c.link).count(1), c.sourceTable == QString("skillsources") ? 3 : 2);
        EXPECT_EQ(c.sources->recordCount(), column(c.sourceTable, c.link).count(1));

        c.sources->beforeDelete = nullptr;
        ASSERT_TRUE(c.catalog->locate("Code", 1));
        // Without the hook, the delete removes catalog row 1 and all its source rows, leaving only
        // those linked to 2.
        c.catalog->deleteRecord();
        EXPECT_EQ(column(c.catalog->tableName(), "Code"), QVariantList{2});
        EXPECT_EQ(column(c.sourceTable, c.link), QVariantList{2});
    }
}
