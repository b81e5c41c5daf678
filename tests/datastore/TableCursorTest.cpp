/*
 * Exercises TableCursor against the fixture database: NOCASE ordering and its ties, navigation
 * flags, ranges, filters and searches, edit states and hooks, master-detail links, value
 * conversion and refusal, calculated and lookup fields, and whether a posted row matches the same
 * row read back. Each test seeds tables with insertRows, opens a cursor on one table and drives it
 * through RecordSet calls. It then checks the results twice: through the cursor, and through
 * column(), which reads the table directly. The walk helper drives most order checks; it leaves
 * the cursor at eof.
 */
#include "datastore/sql/TableCursor.h"
#include "SettingFixture.h"
#include "datastore/sql/DatabaseError.h"

#include <QDateTime>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Collects one field of each row in the cursor's current order, range and filter. On an empty
// cursor first() already gives eof, so the list is empty. The cursor is left at eof, sitting on
// the last row.
QStringList walk(RecordSet& cursor, const QString& field) {
    QStringList values;
    for (cursor.first(); !cursor.eof(); cursor.next())
        values << cursor.asString(field);
    return values;
}

} // namespace

using TableCursorTest = SettingFixture;

TEST_F(TableCursorTest, OrderIgnoresCaseAndBreaksTiesByCode) {
    // Three case variants of apple tie under NOCASE, so the tie falls back to insertion (code)
    // order: apple, Apple, APPLE, then banana and Cherry.
    insertRows("skills", {"Name"}, {{"banana"}, {"apple"}, {"Apple"}, {"APPLE"}, {"Cherry"}});
    TableCursor cursor(*db, "skills");
    cursor.setIndexFieldNames("Name");
    cursor.open();
    EXPECT_EQ(walk(cursor, "Name"), (QStringList{"apple", "Apple", "APPLE", "banana", "Cherry"}));

    // A posted row joins its ties after the older ones, as a re-read would place it.
    cursor.append();
    cursor.setValue("Name", "aPPle");
    cursor.post();
    // recNo counts from 1: the new aPPle follows apple, Apple and APPLE, so it is the fourth row.
    EXPECT_EQ(cursor.recNo(), 4);
    const QStringList inMemory = walk(cursor, "Name");
    // refresh re-reads from the database, so equal lists show the in-memory placement matches
    // SQLite's order.
    cursor.refresh();
    EXPECT_EQ(walk(cursor, "Name"), inMemory);

    // findKey matches the Name order without case and lands on the first tie, the oldest apple.
    EXPECT_TRUE(cursor.findKey({"APPLE"}));
    EXPECT_EQ(cursor.asString("Name"), "apple");
}

TEST_F(TableCursorTest, RowsPostedInMemoryStandWhereSqliteOrdersThem) {
    // Text the NOCASE order treats specially: ASCII folded only, "_" between upper and lower case, code point order
    // beyond ASCII, digits, empty text (stored as NULL) first.
    const QStringList names = {"b",
                               "_x",
                               "Zeta",
                               "zebra",
                               "Ärger",
                               "apfel",
                               "Éclair",
                               "éclair",
                               "10",
                               "9",
                               "",
                               "a b",
                               "A",
                               "\xF0\x9F\x99\x82 smile",
                               "\xEF\xBC\xA1 wide"};
    // Every name is appended and posted one at a time, so the cursor has to place each row itself;
    // the order after refresh is the reference.
    TableCursor cursor(*db, "skills");
    cursor.setIndexName("idxName");
    cursor.open();
    for (const QString& name : names) {
        cursor.append();
        cursor.setValue("Name", name);
        cursor.post();
    }
    const QStringList inMemory = walk(cursor, "Name");
    cursor.refresh();
    EXPECT_EQ(walk(cursor, "Name"), inMemory);
    // The empty name is stored as NULL, which sorts before all text.
    EXPECT_EQ(inMemory.first(), "");
}

TEST_F(TableCursorTest, NavigationFlags) {
    TableCursor cursor(*db, "sources");
    cursor.open();
    // On an empty table both bof and eof hold, and recNo is 0.
    EXPECT_TRUE(cursor.bof());
    EXPECT_TRUE(cursor.eof());
    EXPECT_EQ(cursor.recNo(), 0);
    cursor.close();

    insertRows("sources", {"Name"}, {{"A"}, {"B"}, {"C"}});
    cursor.open();
    cursor.first();
    // bof holds right after first(); eof stays false until a move goes past the end.
    EXPECT_TRUE(cursor.bof());
    EXPECT_FALSE(cursor.eof());
    cursor.next();
    cursor.next();
    EXPECT_FALSE(cursor.eof());
    cursor.next(); // past the last row: eof, still on the last row
    EXPECT_TRUE(cursor.eof());
    EXPECT_EQ(cursor.asString("Name"), "C");
    // last() also sets eof while sitting on the last row; prior() then moves back to B.
    cursor.last();
    EXPECT_TRUE(cursor.eof());
    cursor.prior();
    EXPECT_EQ(cursor.asString("Name"), "B");
    EXPECT_EQ(cursor.recordCount(), 3);
}

TEST_F(TableCursorTest, DeletingInAWalkEndsAtTheEnd) {
    // The orphan clean-up idiom: keep a row with next(), drop one with deleteRecord(), until eof.
    insertRows("skillgroupsitems", {"SkillCode"}, {{1}, {2}, {3}, {4}, {5}, {6}});
    TableCursor cursor(*db, "skillgroupsitems");
    cursor.open();
    cursor.first();
    // Only the keep branch calls next(), because deleteRecord itself moves on. Trace: 1 kept, 2
    // deleted, 3 kept, then 4, 5 and 6 deleted. The delete of 6, the last row, has to leave eof
    // true, or the loop never ends.
    while (!cursor.eof()) {
        if (cursor.asInt("SkillCode") % 2 == 0 || cursor.asInt("SkillCode") == 5)
            cursor.deleteRecord();
        else
            cursor.next();
    }
    EXPECT_EQ(column("skillgroupsitems", "SkillCode"), (QVariantList{1, 3}));
}

TEST_F(TableCursorTest, RangesOnTheLeadingOrderFields) {
    insertRows("pcskills", {"PCcode", "SkillCode", "Description"},
               {{5, 20, "a"}, {6, 10, "b"}, {5, 10, "c"}, {7, 10, "d"}, {5, 30, "e"}});
    TableCursor cursor(*db, "pcskills");
    cursor.setIndexName("PCcode");
    cursor.open();

    // A single bound limits only the leading field of the PCcode order. The three PCcode 5 rows
    // keep code order: a, c, e.
    cursor.setRange({5}, {5});
    EXPECT_EQ(walk(cursor, "Description"), (QStringList{"a", "c", "e"}));

    cursor.setIndexName("idxPCcodeSkillCode");
    // On the two-field order the bounds compare as tuples. (5,15) to (6,10) takes (5,20) a, (5,30)
    // e and (6,10) b, but not (5,10) c.
    cursor.setRange({5, 15}, {6, 10});
    EXPECT_EQ(walk(cursor, "Description"), (QStringList{"a", "e", "b"}));

    // A row posted outside the range leaves the rows shown; one posted inside joins them.
    cursor.setRange({5}, {5});
    // On the PCcode, SkillCode order the first row is c (5,10); its new PCcode 9 takes it out of
    // the rows shown.
    cursor.first();
    cursor.edit();
    cursor.setValue("PCcode", 9);
    cursor.post();
    EXPECT_EQ(walk(cursor, "Description"), (QStringList{"a", "e"}));
    cursor.append();
    cursor.setValue("PCcode", 5);
    cursor.setValue("SkillCode", 1);
    cursor.setValue("Description", "new");
    cursor.post();
    // The new row (5,1) sorts before a (5,20), so it leads.
    EXPECT_EQ(walk(cursor, "Description"), (QStringList{"new", "a", "e"}));

    cursor.cancelRange();
    // Six rows: the five seeded, including the moved c, plus the appended one.
    EXPECT_EQ(cursor.recordCount(), 6);
}

TEST_F(TableCursorTest, TextRangesAndFiltersIgnoreCase) {
    insertRows("skills", {"Name", "Type"}, {{"Staff", "PA"}, {"STAFF", "pa"}, {"Sword", "PA"}, {"Judo", "M"}});
    TableCursor cursor(*db, "skills");
    cursor.setIndexFieldNames("Name");
    cursor.open();
    // Text bounds compare without case, so staff takes both Staff and STAFF.
    cursor.setRange({"staff"}, {"staff"});
    EXPECT_EQ(cursor.recordCount(), 2);
    cursor.cancelRange();
    // Filter values also compare without case: Type pa takes PA and pa but not M.
    cursor.setFilter({"Type"}, {"pa"});
    EXPECT_EQ(walk(cursor, "Name"), (QStringList{"Staff", "STAFF", "Sword"}));
    cursor.clearFilter();
    EXPECT_EQ(cursor.recordCount(), 4);
}

TEST_F(TableCursorTest, FindNearestPositionsOnTheFirstRowNotBelowTheKey) {
    insertRows("skills", {"Name"}, {{"Axe"}, {"Broadsword"}, {"Brawling"}, {"Climbing"}});
    TableCursor cursor(*db, "skills");
    cursor.setIndexName("idxName");
    cursor.open();
    // The Name order is Axe, Brawling, Broadsword, Climbing. bro lands on Broadsword, and B on
    // Brawling, the first row not below B. A space sorts below every name, giving Axe. zzz is
    // above all, so it ends on the last row, Climbing.
    for (const auto& [typed, expected] :
         {std::pair{"bro", "Broadsword"}, {"B", "Brawling"}, {" ", "Axe"}, {"Cl", "Climbing"}, {"zzz", "Climbing"}}) {
        cursor.findNearest({typed});
        EXPECT_EQ(cursor.asString("Name"), expected) << typed;
    }
    // findKey needs a whole key, so the prefix Bro finds nothing.
    EXPECT_FALSE(cursor.findKey({"Bro"}));
    EXPECT_EQ(cursor.asString("Name"), "Climbing"); // a failed search does not move
}

TEST_F(TableCursorTest, LocateWithAndWithoutCase) {
    insertRows("skills", {"Name", "Type", "CategoryCode"},
               {{"Staff", "PA", 1}, {"Karate", "PH", 2}, {"Éclair", "M", 3}, {"karate", "PA", 4}});
    TableCursor cursor(*db, "skills");
    cursor.setIndexFieldNames("CategoryCode");
    cursor.open();
    // Case::Insensitive ignores case; the default compares exactly, so the next search for STAFF
    // fails and leaves the cursor on row 1.
    EXPECT_TRUE(cursor.locate("Name", "STAFF", RecordSet::Case::Insensitive));
    EXPECT_EQ(cursor.asInt("CategoryCode"), 1);
    EXPECT_FALSE(cursor.locate("Name", "STAFF"));
    EXPECT_EQ(cursor.asInt("CategoryCode"), 1);
    // Field names also match without case. The case folding here reaches beyond ASCII, unlike the
    // NOCASE order: éCLAIR finds Éclair.
    EXPECT_TRUE(cursor.locate("name", "éCLAIR", RecordSet::Case::Insensitive));
    EXPECT_EQ(cursor.asInt("CategoryCode"), 3);
    // Both fields must match: KARATE with pa takes row 4 and skips Karate with PH.
    EXPECT_TRUE(cursor.locate({"Name", "Type"}, {"KARATE", "pa"}, RecordSet::Case::Insensitive));
    EXPECT_EQ(cursor.asInt("CategoryCode"), 4);
    EXPECT_TRUE(cursor.locate("CategoryCode", "2")); // a number given as text
    EXPECT_EQ(cursor.asString("Name"), "Karate");

    // The search sees rows posted after an earlier search.
    cursor.append();
    cursor.setValue("Name", "Fencing");
    cursor.post();
    cursor.first();
    EXPECT_TRUE(cursor.locate("Name", "fencing", RecordSet::Case::Insensitive));
}

TEST_F(TableCursorTest, PostWritesAndCancelForgets) {
    insertRows("sources", {"Name"}, {{"Basic Set"}});
    TableCursor cursor(*db, "sources");
    cursor.open();
    cursor.first();
    cursor.edit();
    cursor.setValue("Name", "Changed");
    EXPECT_EQ(cursor.asString("Name"), "Changed");
    // cancel restores the row as read and writes nothing to the table.
    cursor.cancel();
    EXPECT_EQ(cursor.asString("Name"), "Basic Set");
    EXPECT_EQ(column("sources", "Name"), QVariantList{"Basic Set"});

    cursor.append();
    cursor.setValue("Name", "Never stored");
    // Cancelling an append drops the new row, so the table still has one row.
    cursor.cancel();
    EXPECT_EQ(cursor.recordCount(), 1);

    // Moving to another row posts a pending edit first.
    cursor.edit();
    cursor.setValue("Name", "Posted by moving");
    // append counts as a move: it posts the pending edit before starting the new row, and first()
    // then posts Second.
    cursor.append();
    cursor.setValue("Name", "Second");
    cursor.first();
    EXPECT_EQ(column("sources", "Name"), (QVariantList{"Posted by moving", "Second"}));
    EXPECT_EQ(cursor.state(), RecordSet::State::Browse);

    EXPECT_THROW(cursor.setValue("Name", "x"), DatabaseError); // browsing
}

TEST_F(TableCursorTest, HooksFireOnceAndCanRefuse) {
    TableCursor cursor(*db, "sources");
    int newRecords = 0, beforePosts = 0, afterPosts = 0, beforeDeletes = 0;
    // onNewRecord runs once per append and can fill defaults before the caller sets values.
    cursor.onNewRecord = [&](RecordSet& r) {
        ++newRecords;
        r.setValue("Name", "default");
    };
    // beforePost runs on each post attempt; it can set fields and refuse by throwing
    // DatabaseError.
    cursor.beforePost = [&](RecordSet& r) {
        ++beforePosts;
        r.setValue("LastModified", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));
        if (r.asString("Name") == "refused")
            throw DatabaseError("Not this one");
    };
    cursor.afterPost = [&](RecordSet&) { ++afterPosts; };
    cursor.beforeDelete = [&](RecordSet& r) {
        ++beforeDeletes;
        if (r.asString("Name") == "kept")
            throw DatabaseError("Keep it");
    };
    cursor.open();
    cursor.append();
    EXPECT_EQ(cursor.asString("Name"), "default");
    cursor.post();
    EXPECT_EQ(std::tuple(newRecords, beforePosts, afterPosts), std::tuple(1, 1, 1));
    EXPECT_EQ(cursor.asDateTime("LastModified"), QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)));

    cursor.append();
    cursor.setValue("Name", "refused");
    EXPECT_THROW(cursor.post(), DatabaseError);
    EXPECT_EQ(cursor.state(), RecordSet::State::Insert); // still pending: the caller fixes or cancels
    cursor.setValue("Name", "kept");
    cursor.post();
    // Counts: two appends; three beforePost calls, since the refused attempt counts; two afterPost
    // calls, since the refused post never finished.
    EXPECT_EQ(std::tuple(newRecords, beforePosts, afterPosts), std::tuple(2, 3, 2));

    // The cursor sits on the posted kept row, so beforeDelete refuses and both rows stay.
    EXPECT_THROW(cursor.deleteRecord(), DatabaseError);
    EXPECT_EQ(cursor.recordCount(), 2);
    cursor.first();
    // first() moves to the default row, which can be deleted; beforeDelete has now run twice.
    cursor.deleteRecord();
    EXPECT_EQ(beforeDeletes, 2);
    EXPECT_EQ(column("sources", "Name"), QVariantList{"kept"});
}

TEST_F(TableCursorTest, MasterDetailFollowsTheMaster) {
    insertRows("skills", {"Code", "Name"}, {{1, "Staff"}, {2, "Karate"}, {3, "Judo"}});
    insertRows("skillsources", {"SkillCode", "SourceCode", "SourcePage"},
               {{1, 10, 100}, {2, 10, 200}, {1, 11, 101}, {1, 12, 102}});
    TableCursor skills(*db, "skills");
    TableCursor sources(*db, "skillsources");
    skills.setIndexName("idxName");
    sources.setIndexName("idxSkillCode");
    // The detail shows only rows whose SkillCode equals the master's current Code, and it re-reads
    // as the master moves.
    sources.setMasterLink(&skills, "SkillCode", "Code");
    skills.open();
    sources.open();

    skills.first(); // Judo
    // Judo has code 3, which has no source rows.
    EXPECT_EQ(sources.recordCount(), 0);
    skills.next(); // Karate
    EXPECT_EQ(walk(sources, "SourcePage"), QStringList{"200"});
    ASSERT_TRUE(skills.locate("Name", "Staff"));
    EXPECT_EQ(walk(sources, "SourcePage"), (QStringList{"100", "101", "102"}));

    // A new detail row takes the master's code.
    sources.append();
    // append fills the link field from the master's current row, Staff with code 1.
    EXPECT_EQ(sources.asInt("SkillCode"), 1);
    sources.setValue("SourceCode", 13);
    sources.post();
    EXPECT_EQ(sources.recordCount(), 4);

    // While the master inserts a row not yet stored, there are no detail rows.
    skills.append();
    EXPECT_EQ(sources.recordCount(), 0);
    skills.cancel();
    EXPECT_EQ(sources.recordCount(), 4);

    // Deleting a catalog skill deletes its source rows first (the before-delete event of the skill cursor).
    skills.beforeDelete = [&](RecordSet&) {
        sources.first();
        // Each deleteRecord removes the current detail row, and the loop runs until none is left,
        // so the skill row is deleted only after its sources.
        while (!sources.isEmpty())
            sources.deleteRecord();
    };
    skills.deleteRecord();
    // Staff and its four source rows are gone; only Karate's row with SkillCode 2 is left.
    EXPECT_EQ(column("skillsources", "SkillCode"), QVariantList{2});
    EXPECT_EQ(column("skills", "Name"), (QVariantList{"Karate", "Judo"}));
}

// A move of the master first stores the pending row of its details, under the master row it was begun on; when the
// detail refuses, the master does not move. A detail row begun under a new master row goes when that row is dropped.
TEST_F(TableCursorTest, APendingDetailRowIsStoredUnderItsMasterRowBeforeTheMasterMoves) {
    insertRows("skills", {"Code", "Name"}, {{1, "Staff"}, {2, "Karate"}, {3, "Judo"}});
    TableCursor skills(*db, "skills");
    TableCursor sources(*db, "skillsources");
    skills.setIndexName("idxName"); // Judo, Karate, Staff
    sources.setMasterLink(&skills, "SkillCode", "Code");
    skills.open();
    sources.open();
    // Refusing a row without SourceCode lets each master move be tried while the pending detail
    // row cannot be stored.
    sources.beforePost = [](RecordSet& link) {
        if (link.isNull("SourceCode"))
            throw DatabaseError("Field 'SourceCode' must have a value");
    };
    // Every way of moving the master is tried by name, and each one must first store the pending
    // detail row.
    const struct {
        const char* name;
        std::function<void()> move;
    } moves[] = {
        {"next", [&] { skills.next(); }},
        {"prior", [&] { skills.prior(); }},
        {"first", [&] { skills.first(); }},
        {"last", [&] { skills.last(); }},
        {"setRecNo", [&] { skills.setRecNo(1); }},
        {"locate", [&] { skills.locate("Name", "Staff"); }},
        {"findKey", [&] { skills.findKey({"Staff"}); }},
        {"findNearest", [&] { skills.findNearest({"S"}); }},
        {"append", [&] { skills.append(); }},
        {"delete", [&] { skills.deleteRecord(); }},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        // Each round starts on Karate (code 2), so the stored detail row has to carry SkillCode 2.
        ASSERT_TRUE(skills.locate("Name", "Karate"));
        // Refused: the master stays on its row, the detail row stays pending.
        sources.append();
        EXPECT_THROW(m.move(), DatabaseError);
        EXPECT_EQ(skills.asString("Name"), "Karate");
        EXPECT_EQ(skills.state(), RecordSet::State::Browse);
        EXPECT_EQ(sources.state(), RecordSet::State::Insert);
        // Stored under Karate before the master moves.
        sources.setValue("SourceCode", 7);
        // With SourceCode set, the move posts the detail row under Karate and then moves the
        // master.
        m.move();
        EXPECT_EQ(column("skillsources", "SkillCode"), QVariantList{2});
        // This drops the new master row that the append move began.
        skills.cancel();
        db->exec("DELETE FROM skillsources");
        // The delete move removed Karate, so it is inserted again with code 2 and re-read for the
        // next round.
        if (column("skills", "Code").size() < 3) {
            insertRows("skills", {"Code", "Name"}, {{2, "Karate"}});
            skills.refresh();
        }
    }

    // A detail row of a new master row that is dropped goes with it.
    ASSERT_TRUE(skills.locate("Name", "Karate"));
    skills.append();
    sources.append();
    sources.setValue("SourceCode", 7);
    skills.cancel();
    EXPECT_EQ(skills.asString("Name"), "Karate");
    EXPECT_EQ(sources.state(), RecordSet::State::Browse);
    // No detail row was ever written to skillsources.
    EXPECT_TRUE(column("skillsources", "Code").isEmpty());
}

TEST_F(TableCursorTest, PausedDetailsStayUntilResumedAndThenFollowTheMastersRow) {
    insertRows("skills", {"Code", "Name"}, {{1, "Staff"}, {2, "Karate"}, {3, "Judo"}});
    insertRows("skillsources", {"SkillCode", "SourceCode", "SourcePage"}, {{1, 10, 100}, {2, 10, 200}});
    TableCursor skills(*db, "skills");
    TableCursor sources(*db, "skillsources");
    skills.setIndexName("idxName");
    sources.setMasterLink(&skills, "SkillCode", "Code");
    skills.open();
    sources.open();
    ASSERT_TRUE(skills.locate("Name", "Karate"));
    EXPECT_EQ(walk(sources, "SourcePage"), QStringList{"200"});

    // Pauses nest: two pauses need two resumes before the detail follows the master again.
    skills.pauseDetails();
    skills.pauseDetails();
    ASSERT_TRUE(skills.locate("Name", "Staff"));
    skills.edit();
    skills.setValue("Name", "Quarterstaff");
    skills.post();
    // While paused, the detail keeps Karate's rows although the master moved to Staff and posted a
    // change.
    EXPECT_EQ(walk(sources, "SourcePage"), QStringList{"200"});
    skills.resumeDetails();
    EXPECT_EQ(walk(sources, "SourcePage"), QStringList{"200"}); // still paused once
    skills.resumeDetails();
    // After the last resume, the detail reads the master's current row: Quarterstaff, code 1.
    EXPECT_EQ(walk(sources, "SourcePage"), QStringList{"100"});
    skills.resumeDetails(); // an unmatched resume changes nothing
    ASSERT_TRUE(skills.locate("Name", "Judo"));
    // Following is live again: Judo has no rows.
    EXPECT_EQ(sources.recordCount(), 0);
}

TEST_F(TableCursorTest, ChangingTheOrderKeepsTheCurrentRow) {
    insertRows("pcinfo", {"Name", "PlayerName"}, {{"Zed", "Ann"}, {"Amy", "Bob"}, {"Max", "Cid"}});
    TableCursor cursor(*db, "pcinfo");
    cursor.setIndexFieldNames("Name");
    cursor.open();
    ASSERT_TRUE(cursor.locate("Name", "Max"));
    const QString remembered = cursor.indexFieldNames();
    // The new order keeps the current row: by Code, Max is third.
    cursor.setIndexFieldNames("Code");
    EXPECT_EQ(cursor.asString("Name"), "Max");
    EXPECT_EQ(cursor.recNo(), 3);
    EXPECT_TRUE(cursor.findKey({367})); // the counter of a new pcinfo starts after 365
    EXPECT_EQ(cursor.asString("Name"), "Amy");
    // The current row is now Amy, first by Name, so recNo is 1.
    cursor.setIndexFieldNames(remembered);
    EXPECT_EQ(cursor.indexFieldNames(), "Name");
    EXPECT_EQ(cursor.recNo(), 1);
    cursor.setIndexName("ByPlayerName");
    // ByPlayerName orders by PlayerName: Ann, Bob, Cid.
    EXPECT_EQ(walk(cursor, "Name"), (QStringList{"Zed", "Amy", "Max"}));
    EXPECT_THROW(cursor.setIndexName("NoSuchIndex"), DatabaseError);
}

TEST_F(TableCursorTest, StoredValuesKeepTheirKinds) {
    // NULL text reads as empty; NULL numbers stay distinguishable; strings are cut to their size; memos keep text.
    insertRows("pcpossessions", {"PCcode", "Description"}, {{1, QVariant()}});
    TableCursor cursor(*db, "pcpossessions");
    cursor.open();
    cursor.first();
    // NULL text reads as an empty QString, not as an invalid variant.
    EXPECT_EQ(cursor.value("Description").typeId(), QMetaType::QString);
    EXPECT_EQ(cursor.asString("Description"), "");
    EXPECT_TRUE(cursor.isNull("CustomCostPerItem"));
    // A NULL number reads as an invalid QVariant, so it stays apart from zero.
    EXPECT_FALSE(cursor.value("CustomCostPerItem").isValid());

    cursor.edit();
    // Zero must survive the post and the re-read as a value, not as NULL.
    cursor.setValue("CustomCostPerItem", 0);
    cursor.setValue("CustomWeightPerItem", 2.5);
    // Numeric-looking text stays text and keeps its leading zeros.
    cursor.setValue("Description", "0012");
    cursor.setValue("InUse", true);
    cursor.post();
    cursor.refresh();
    EXPECT_FALSE(cursor.isNull("CustomCostPerItem"));
    EXPECT_EQ(cursor.asCurrency("CustomCostPerItem"), 0.0);
    EXPECT_EQ(cursor.asFloat("CustomWeightPerItem"), 2.5);
    EXPECT_EQ(cursor.asString("Description"), "0012");
    EXPECT_TRUE(cursor.asBool("InUse"));
    // The value reads back with kind Bool.
    EXPECT_EQ(cursor.value("InUse").typeId(), QMetaType::Bool);

    TableCursor skills(*db, "skills");
    skills.open();
    skills.append();
    // On store, Name is cut to 60 characters and Type to 2, as the column reads show.
    skills.setValue("Name", QString(70, 'x'));
    skills.setValue("Type", "ABC");
    skills.post();
    EXPECT_EQ(column("skills", "Name").first().toString().size(), 60);
    EXPECT_EQ(column("skills", "Type").first().toString(), "AB");
}

TEST_F(TableCursorTest, CurrencyIsExactToTenThousandths) {
    TableCursor cursor(*db, "pcinfo");
    cursor.open();
    cursor.append();
    cursor.setValue("Name", "Rich");
    // 0.1 + 0.2 as a double is slightly above 0.3; stored in ten-thousandths it becomes 3000.
    cursor.setValue("Money", 0.1 + 0.2);
    cursor.post();
    EXPECT_EQ(column("pcinfo", "Money").first().toLongLong(), 3000);
    cursor.edit();
    // Text is rounded to four places: 1234567.12345 becomes 12345671235 ten-thousandths, with the
    // trailing 5 rounding up.
    cursor.setValue("Money", "1234567.12345");
    cursor.post();
    EXPECT_EQ(column("pcinfo", "Money").first().toLongLong(), 12345671235);
    EXPECT_DOUBLE_EQ(cursor.asCurrency("Money"), 1234567.1235);
}

TEST_F(TableCursorTest, TextFormsOfValuesAreAccepted) {
    // The forms the shipped data and the imports hand in as text.
    TableCursor cursor(*db, "pcinfo");
    cursor.open();
    cursor.append();
    // Each value is read back right after setValue, before any post. The checks therefore see the
    // cursor's own conversions: trimmed text, 11.6 rounded to 12, numbers given as text, and a
    // number turned into Name text.
    const struct {
        const char* field;
        QVariant given;
        QVariant read;
    } cases[] = {
        {"DateCreated", "2026-12-01T12:00:00", QDateTime(QDate(2026, 12, 1), QTime(12, 0))},
        {"DateCreated", "2026-12-01 12:00:00.250", QDateTime(QDate(2026, 12, 1), QTime(12, 0, 0, 250))},
        {"UseAsRace", "1", true},
        {"UseAsRace", "false", false},
        {"Money", "15000.00", 15000.0},
        {"Money", 7, 7.0},
        {"ST", " 12 ", 12},
        {"ST", 11.6, 12},
        {"UnspentPoints", "-2.5", -2.5},
        {"Name", 42, "42"},
    };
    for (const auto& c : cases) {
        cursor.setValue(c.field, c.given);
        EXPECT_EQ(cursor.value(c.field), c.read) << c.field << " " << c.given.toString().toStdString();
    }
}

TEST_F(TableCursorTest, ValuesThatDoNotFitAreRefused) {
    TableCursor cursor(*db, "pcinfo");
    cursor.open();
    cursor.append();
    // Each value is out of range or cannot be parsed for its field: 40000 for ST, words for
    // numbers, dates and booleans, and a number with two points.
    for (const auto& [field, value] : {std::pair{"ST", QVariant(40000)},
                                       {"ST", QVariant("ten")},
                                       {"PointTotal", QVariant("1.5.2")},
                                       {"UnspentPoints", QVariant("x")},
                                       {"DateCreated", QVariant("yesterday")},
                                       {"UseAsRace", QVariant("maybe")}}) {
        EXPECT_THROW(cursor.setValue(field, value), DatabaseError) << field;
    }
    // An unknown field name throws on both write and read.
    EXPECT_THROW(cursor.setValue("NoSuchField", 1), DatabaseError);
    EXPECT_THROW(cursor.value("NoSuchField"), DatabaseError);
}

TEST_F(TableCursorTest, CalculatedAndLookupFields) {
    insertRows("skillcategories", {"Code", "Name"}, {{4, "Combat"}});
    insertRows("pcinfo", {"Name", "UseAsTemplate", "UseAsRace"}, {{"Both", 1, 1}, {"Race", 0, 1}, {"Person", 0, 0}});
    TableCursor pcs(*db, "pcinfo");
    // The named fields are calculated: for each row the function fills them from the row's other
    // values through the hash.
    pcs.setCalcFields({"RecordType"}, [](const RecordSet& r, QVariantHash& values) {
        values["RecordType"] = r.asBool("UseAsTemplate") ? "T" : (r.asBool("UseAsRace") ? "R" : "P");
    });
    pcs.open();
    // The calculated name matches without case, so recordtype finds RecordType.
    EXPECT_EQ(walk(pcs, "recordtype"), (QStringList{"T", "R", "P"}));
    pcs.first();
    // Calculated fields cannot be set.
    EXPECT_THROW(pcs.setValue("RecordType", "X"), DatabaseError);

    TableCursor skills(*db, "skills");
    // CategoryName shows the Name of the SkillCategories row whose Code equals this row's
    // CategoryCode. It follows each change of CategoryCode, and reads empty when nothing matches.
    skills.addLookupField("CategoryName", "CategoryCode", "SkillCategories", "Code", "Name");
    skills.open();
    skills.append();
    EXPECT_EQ(skills.asString("CategoryName"), "");
    skills.setValue("CategoryCode", 4);
    EXPECT_EQ(skills.asString("CategoryName"), "Combat");
    skills.setValue("CategoryCode", 5);
    EXPECT_EQ(skills.asString("CategoryName"), "");
}

TEST_F(TableCursorTest, CursorLevelRequiredFields) {
    TableCursor cursor(*db, "skillgroupsitems");
    // post throws until every listed field has a value.
    cursor.setRequiredFields({"GroupCode", "SkillCode"});
    cursor.open();
    cursor.append();
    cursor.setValue("GroupCode", 1);
    EXPECT_THROW(cursor.post(), DatabaseError);
    cursor.setValue("SkillCode", 2);
    cursor.post();
    EXPECT_EQ(cursor.recordCount(), 1);
}

TEST_F(TableCursorTest, AReadOnlyCursorRefusesChanges) {
    TableCursor cursor(*db, "possessiontypes");
    cursor.setReadOnly(true);
    cursor.open();
    cursor.first();
    // Each refused call leaves the cursor in Browse.
    EXPECT_THROW(cursor.edit(), DatabaseError);
    EXPECT_THROW(cursor.append(), DatabaseError);
    EXPECT_THROW(cursor.deleteRecord(), DatabaseError);
    EXPECT_EQ(cursor.state(), RecordSet::State::Browse);
    // The four seeded rows are untouched.
    EXPECT_EQ(column("possessiontypes", "Code").size(), 4);
}

TEST_F(TableCursorTest, ATableWithoutAutoIncrementTakesExplicitCodes) {
    TableCursor cursor(*db, "possessiontypes");
    cursor.open();
    EXPECT_EQ(walk(cursor, "Name"), (QStringList{"Armor", "Weapon", "Shield", "Other"}));
    EXPECT_TRUE(cursor.findKey({3}));
    EXPECT_EQ(cursor.asString("Name"), "Shield");
    cursor.edit();
    // Code has no counter here, so it can be set by hand; 0 sorts below the other codes and moves
    // Shield to the first place.
    cursor.setValue("Code", 0);
    cursor.post();
    EXPECT_EQ(cursor.recNo(), 1);
}

namespace {

// A cursor that shows the stored values of its current row: as the post left them in memory, or as read.
class StoredRowCursor : public TableCursor {
public:
    using TableCursor::TableCursor;
    // Returns the raw value list of the current row, or an empty list when currentRow() gives
    // none.
    QList<QVariant> stored() const { return currentRow() ? currentRow()->values : QList<QVariant>(); }
};

// The row as the cursor holds it after its post equals the row read afresh from the database, value and kind.
void expectAsReadBack(Database& db, const QString& table, const StoredRowCursor& posted) {
    StoredRowCursor read(db, table);
    read.open();
    // A separate cursor finds the same row afresh by its Code.
    ASSERT_TRUE(read.locate("Code", posted.value("Code")));
    const QList<QVariant> inMemory = posted.stored();
    const QList<QVariant> fromStore = read.stored();
    ASSERT_EQ(inMemory.size(), fromStore.size());
    const QStringList names = posted.fieldNames();
    for (int i = 0; i < inMemory.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        // An invalid variant and a null one both count as NULL, since memory and store may use
        // either form.
        const bool memoryNull = !inMemory[i].isValid() || inMemory[i].isNull();
        const bool storeNull = !fromStore[i].isValid() || fromStore[i].isNull();
        EXPECT_EQ(memoryNull, storeNull);
        if (memoryNull || storeNull)
            continue;
        // Kinds are compared first, so values that compare equal across kinds still fail.
        EXPECT_EQ(inMemory[i].typeId(), fromStore[i].typeId());
        EXPECT_EQ(inMemory[i], fromStore[i]);
    }
}

} // namespace

TEST_F(TableCursorTest, APostedRowHoldsWhatTheDatabaseStoredOfEveryKind) {
    StoredRowCursor cursor(*db, "pcinfo");
    cursor.open();
    cursor.append();
    cursor.setValue("Name", "Hero");
    cursor.setValue("RaceCode", 7);
    cursor.setValue("DateCreated", QDateTime(QDate(2026, 12, 13), QTime(1, 2, 3, 4)));
    cursor.setValue("ST", 12);
    cursor.setValue("UseInPlay", true);
    cursor.setValue("UnspentPoints", 2.5);
    cursor.setValue("OriginalADCost", 3.0);
    cursor.setValue("Money", 154.1234);
    cursor.setValue("UserValues", "Speed=12");
    // Picture takes raw bytes, including a zero byte, so the blob must be kept whole.
    cursor.setValue("Picture", QByteArray("\x89PNG\0\1", 6));
    cursor.setValue("History", QByteArray("<html/>"));
    cursor.post();
    expectAsReadBack(*db, "pcinfo", cursor);

    cursor.edit();
    // The edit covers numeric-looking text, NULLs, an integer into a float field and a date given
    // as text.
    cursor.setValue("Name", "123");
    cursor.setValue("ST", QVariant());
    cursor.setValue("UnspentPoints", 7);
    cursor.setValue("Picture", QVariant());
    cursor.setValue("DateCreated", "2026-12-14 10:00:00.000");
    cursor.post();
    expectAsReadBack(*db, "pcinfo", cursor);
}

TEST_F(TableCursorTest, WhatTheDatabaseFillsOrChangesItselfIsInThePostedRow) {
    // A table of another tool: a default, a NUMERIC column (integral numbers stored as integers) and a trigger.
    db->exec("DROP TABLE \"sources\"");
    db->exec("CREATE TABLE \"sources\" (\"Code\" INTEGER PRIMARY KEY AUTOINCREMENT, \"Name\" CHAR(40) DEFAULT "
             "'unnamed', \"Rating\" NUMERIC, \"Weight\" REAL, \"Note\" TEXT, \"LastModified\" DATETIME)");
    {
        StoredRowCursor cursor(*db, "sources");
        cursor.open();
        cursor.append();
        // Rating 5.0 is integral, so the NUMERIC column stores an integer, and the posted row must
        // hold that same kind.
        cursor.setValue("Rating", 5.0);
        // An integer in a REAL column is stored as a real.
        cursor.setValue("Weight", 5);
        cursor.post();
        // Name was never set, so the column default fills it, and the posted row shows it.
        EXPECT_EQ(cursor.asString("Name"), "unnamed");
        expectAsReadBack(*db, "sources", cursor);
        cursor.edit();
        // 2.5 is not integral, so Rating stays a real; 4.0 then goes back to an integer.
        cursor.setValue("Rating", 2.5);
        cursor.setValue("Note", "12");
        cursor.post();
        expectAsReadBack(*db, "sources", cursor);
        cursor.edit();
        cursor.setValue("Rating", 4.0);
        cursor.post();
        expectAsReadBack(*db, "sources", cursor);
    }
    db->exec("CREATE TRIGGER \"sources_seen\" AFTER INSERT ON \"sources\" BEGIN UPDATE \"sources\" SET \"Note\" = "
             "'seen ' || new.\"Name\" WHERE rowid = new.rowid; END");
    db->exec("CREATE TRIGGER \"sources_changed\" AFTER UPDATE OF \"Name\" ON \"sources\" BEGIN UPDATE \"sources\" "
             "SET \"Weight\" = 1.5 WHERE rowid = new.rowid; END");
    StoredRowCursor cursor(*db, "sources");
    cursor.open();
    cursor.append();
    cursor.setValue("Name", "Basic Set");
    cursor.post();
    // The insert trigger rewrote Note, and the posted row shows the trigger's text.
    EXPECT_EQ(cursor.asString("Note"), "seen Basic Set");
    expectAsReadBack(*db, "sources", cursor);
    cursor.edit();
    cursor.setValue("Name", "Compendium");
    cursor.post();
    // Renaming fires the update trigger, which sets Weight.
    EXPECT_EQ(cursor.asFloat("Weight"), 1.5);
    expectAsReadBack(*db, "sources", cursor);
}

// The data module opens some details before their master: such a detail is open with no rows, and takes the master's
// rows when the master opens. Reloads see what was written in between, and the kept statements hold no lock that
// would stop a later change of the tables.
TEST_F(TableCursorTest, ADetailOpenedBeforeItsMasterFollowsItOnceOpenAndReloadsSeeNewRows) {
    insertRows("skills", {"Code", "Name"}, {{1, "Staff"}, {2, "Karate"}});
    insertRows("skillsources", {"SkillCode", "SourceCode", "SourcePage"}, {{1, 10, 100}, {2, 10, 200}});
    TableCursor skills(*db, "skills");
    TableCursor sources(*db, "skillsources");
    skills.setIndexName("idxName");
    sources.setIndexName("idxSkillCode");
    sources.setMasterLink(&skills, "SkillCode", "Code");
    sources.open();
    EXPECT_TRUE(sources.isOpen());
    EXPECT_EQ(sources.recordCount(), 0);

    skills.open(); // Karate
    EXPECT_EQ(walk(sources, "SourcePage"), QStringList{"200"});
    ASSERT_TRUE(skills.locate("Name", "Staff"));
    EXPECT_EQ(walk(sources, "SourcePage"), QStringList{"100"});

    // A row written behind the cursor shows on the master's next move.
    insertRows("skillsources", {"SkillCode", "SourceCode", "SourcePage"}, {{2, 11, 201}});
    ASSERT_TRUE(skills.locate("Name", "Karate"));
    EXPECT_EQ(walk(sources, "SourcePage"), (QStringList{"200", "201"}));
    sources.refresh();
    EXPECT_EQ(walk(sources, "SourcePage"), (QStringList{"200", "201"}));

    // Creating and dropping a table changes the schema while both cursors stay open; the reload
    // after it must still see new rows.
    db->exec("CREATE TABLE scratch (x INTEGER)");
    db->exec("DROP TABLE scratch");
    insertRows("skillsources", {"SkillCode", "SourceCode", "SourcePage"}, {{2, 12, 202}});
    sources.refresh();
    EXPECT_EQ(walk(sources, "SourcePage"), (QStringList{"200", "201", "202"}));
}
