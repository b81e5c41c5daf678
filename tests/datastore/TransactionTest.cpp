#include "datastore/sql/Transaction.h"
#include "SettingFixture.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCursor.h"

#include <gtest/gtest.h>

using TransactionTest = SettingFixture;

TEST_F(TransactionTest, CommitKeepsAndLeavingWithoutCommitRollsBack) {
    {
        Transaction t(*db);
        insertRows("sources", {"Name"}, {{"kept"}});
        t.commit();
    }
    try {
        Transaction t(*db);
        insertRows("sources", {"Name"}, {{"undone"}});
        throw DatabaseError("failure in the middle");
    } catch (const DatabaseError&) {
    }
    EXPECT_EQ(column("sources", "Name"), QVariantList{"kept"});
}

TEST_F(TransactionTest, NestedTransactionsAreSavepoints) {
    Transaction outer(*db);
    insertRows("sources", {"Name"}, {{"outer"}});
    {
        Transaction inner(*db);
        insertRows("sources", {"Name"}, {{"inner, undone"}});
    }
    {
        Transaction inner(*db);
        insertRows("sources", {"Name"}, {{"inner, kept"}});
        inner.commit();
    }
    outer.commit();
    EXPECT_EQ(column("sources", "Name"), (QVariantList{"outer", "inner, kept"}));
}

TEST_F(TransactionTest, CursorsForgetRowsThatWereRolledBack) {
    insertRows("sources", {"Name"}, {{"before"}});
    TableCursor cursor(*db, "sources");
    cursor.open();
    {
        Transaction t(*db);
        cursor.append();
        cursor.setValue("Name", "rolled back");
        cursor.post();
        cursor.first();
        cursor.edit();
        cursor.setValue("Name", "changed");
        cursor.post();
        EXPECT_EQ(cursor.recordCount(), 2);
        t.rollback();
    }
    EXPECT_EQ(cursor.recordCount(), 1);
    cursor.first();
    EXPECT_EQ(cursor.asString("Name"), "before");
}

// A rollback re-reads only the cursors of the tables it undid writes of: a delete refused by its hook after the hook
// removed detail rows leaves an unposted edit on a cursor of another table in place, while the cursor of the table
// the hook wrote forgets its own edit and shows the rows as they are again.
TEST_F(TransactionTest, ARollbackTouchesOnlyTheCursorsOfTheTablesItUndid) {
    insertRows("pcinfo", {"Name"}, {{"Hero"}});
    insertRows("sources", {"Code", "Name"}, {{1, "Core"}});
    insertRows("skillsources", {"SkillCode", "SourceCode", "SourcePage"}, {{5, 1, 10}, {6, 1, 20}});

    TableCursor character(*db, "pcinfo");
    character.open();
    character.edit();
    character.setValue("Name", "Hero, renamed but not posted");

    TableCursor details(*db, "skillsources");
    details.open();
    details.edit();
    details.setValue("SourcePage", 99);

    TableCursor untouched(*db, "skills");
    untouched.open();
    untouched.append();
    untouched.setValue("Name", "New skill, not posted");

    TableCursor books(*db, "sources");
    books.open();
    books.beforeDelete = [this](RecordSet&) {
        db->exec("DELETE FROM \"skillsources\" WHERE \"SourceCode\" = ?", {1});
        throw DatabaseError("The source is in use");
    };
    EXPECT_THROW(books.deleteRecord(), DatabaseError);

    EXPECT_EQ(books.recordCount(), 1);
    EXPECT_EQ(column("skillsources", "SourcePage"), (QVariantList{10, 20}));
    ASSERT_EQ(character.state(), RecordSet::State::Edit);
    EXPECT_EQ(character.asString("Name"), "Hero, renamed but not posted");
    ASSERT_EQ(untouched.state(), RecordSet::State::Insert);
    EXPECT_EQ(untouched.asString("Name"), "New skill, not posted");
    EXPECT_EQ(details.state(), RecordSet::State::Browse);
    EXPECT_EQ(details.recordCount(), 2);
    EXPECT_EQ(details.asInt("SourcePage"), 10);

    character.post();
    EXPECT_EQ(column("pcinfo", "Name"), QVariantList{"Hero, renamed but not posted"});
}

// A savepoint that is released hands its writes to the transaction around it: rolling that back re-reads their
// cursors too.
TEST_F(TransactionTest, WritesOfAReleasedSavepointAreUndoneWithTheOuterTransaction) {
    insertRows("sources", {"Name"}, {{"before"}});
    TableCursor cursor(*db, "sources");
    cursor.open();
    {
        Transaction outer(*db);
        {
            Transaction inner(*db);
            cursor.append();
            cursor.setValue("Name", "inner");
            cursor.post();
            inner.commit();
        }
        EXPECT_EQ(cursor.recordCount(), 2);
    }
    EXPECT_EQ(cursor.recordCount(), 1);
    EXPECT_EQ(column("sources", "Name"), QVariantList{"before"});
}
