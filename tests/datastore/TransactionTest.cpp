#include "datastore/Transaction.h"
#include "SettingFixture.h"
#include "datastore/DatabaseError.h"
#include "datastore/TableCursor.h"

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
