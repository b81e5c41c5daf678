/*
 * Tests QueryColumns, which finds a query's column index by column name, against a database
 * prepared by SettingFixture. Names match without case, and a missing name raises DatabaseError
 * naming it.
 */
#include "datastore/sql/QueryColumns.h"

#include "SettingFixture.h"
#include "datastore/sql/DatabaseError.h"

#include <QSqlQuery>

using QueryColumnsTest = SettingFixture;

// Whatever the select's order of columns, and whatever columns it adds, each name gives its own column.
TEST_F(QueryColumnsTest, EachNameFindsItsColumnWhereverTheSelectPutsIt) {
    insertRows("sources", {"Code", "Name"}, {{7, "Basic Set"}});
    for (const char* select : {"SELECT \"Code\", \"Name\" FROM \"sources\"",
                               "SELECT \"Name\", \"LastModified\", \"Code\" FROM \"sources\"",
                               "SELECT * FROM \"sources\""}) {
        SCOPED_TRACE(select);
        QSqlQuery row = db->select(select);
        const QueryColumns column(row);
        // The lookup happens before next(), so it needs no current row. "code" finds "Code"
        // because case is ignored.
        const int code = column["code"];
        const int name = column["Name"];
        ASSERT_TRUE(row.next());
        EXPECT_EQ(row.value(code).toInt(), 7);
        EXPECT_EQ(row.value(name).toString(), "Basic Set");
    }
}

TEST_F(QueryColumnsTest, ANameTheSelectLacksIsAnErrorNamingIt) {
    QSqlQuery row = db->select("SELECT \"Code\" FROM \"sources\"");
    const QueryColumns column(row);
    try {
        (void)column["Name"];
        ADD_FAILURE() << "no error";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.message(), "The query has no column \"Name\"");
    }
}
