// A table cursor opened with its rows read when first reached is, for everything its callers do, the cursor read when
// it opened: the same answers to the same operations, masters and details included.
#include "ResetCounter.h"
#include "SettingFixture.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/sql/Transaction.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A catalog of skills (by name) with its source rows as a detail, opened either way.
struct SkillCursors {
    SkillCursors(Database& db, bool deferred) : skills(db, "skills"), sources(db, "skillsources") {
        skills.setIndexName("idxName");
        skills.addLookupField("CategoryName", "CategoryCode", "skillcategories", "Code", "Name");
        sources.setIndexName("idxSkillCode");
        sources.setMasterLink(&skills, "SkillCode", "Code");
        if (deferred) {
            sources.openDeferred();
            skills.openDeferred();
        } else {
            sources.open();
            skills.open();
        }
    }

    // Everything a caller can ask of both cursors, without moving them.
    QString describe() const { return describe(skills, "Name") + " | " + describe(sources, "SourcePage"); }

    static QString describe(const TableCursor& cursor, const QString& field) {
        if (!cursor.isOpen())
            return QStringLiteral("closed");
        QStringList all;
        for (int row = 0; row < cursor.recordCount(); ++row)
            all << cursor.valueAt(row, cursor.fieldIndex(field)).toString();
        return QStringLiteral("state %1 count %2 bof %3 eof %4 recNo %5 current %6 empty %7 rows [%8]")
            .arg(int(cursor.state()))
            .arg(cursor.recordCount())
            .arg(cursor.bof())
            .arg(cursor.eof())
            .arg(cursor.recNo())
            .arg(cursor.asString(field))
            .arg(cursor.isEmpty())
            .arg(all.join(','));
    }

    TableCursor skills;
    TableCursor sources;
};

class DeferredCursor : public SettingFixture {
protected:
    void SetUp() override {
        SettingFixture::SetUp();
        insertRows("skillcategories", {"Code", "Name"}, {{1, "Combat"}, {2, "Craft"}});
        seed();
    }

    // The four skills and their sources, and nothing else.
    void seed() {
        db->exec("DELETE FROM skills");
        db->exec("DELETE FROM skillsources");
        insertRows("skills", {"Code", "Name", "CategoryCode"},
                   {{1, "Staff", 1}, {2, "Karate", 1}, {3, "Judo", 1}, {4, "Smith", 2}});
        insertRows("skillsources", {"SkillCode", "SourceCode", "SourcePage"},
                   {{1, 10, 100}, {2, 10, 200}, {1, 11, 101}, {4, 12, 400}});
    }
};

TEST_F(DeferredCursor, EveryOperationAnswersAsOnTheCursorReadWhenItOpened) {
    using Operation = std::function<void(SkillCursors&)>;
    struct Case {
        const char* name;
        Operation operation;
    };
    const Case cases[] = {
        {"nothing", [](SkillCursors&) {}},
        {"next", [](SkillCursors& c) { c.skills.next(); }},
        {"prior", [](SkillCursors& c) { c.skills.prior(); }},
        {"last", [](SkillCursors& c) { c.skills.last(); }},
        {"first then next",
         [](SkillCursors& c) {
             c.skills.first();
             c.skills.next();
         }},
        {"record number", [](SkillCursors& c) { c.skills.setRecNo(3); }},
        {"locate", [](SkillCursors& c) { c.skills.locate("Name", "staff", RecordSet::Case::Insensitive); }},
        {"locate nothing", [](SkillCursors& c) { c.skills.locate("Name", "Boxing"); }},
        {"exact locate", [](SkillCursors& c) { c.skills.locate("Name", "Smith"); }},
        {"exact locate differing in case", [](SkillCursors& c) { c.skills.locate("Name", "smith"); }},
        {"exact locate by two fields", [](SkillCursors& c) { c.skills.locate({"CategoryCode", "Code"}, {1, 2}); }},
        {"exact locate then next",
         [](SkillCursors& c) {
             c.skills.locate("Code", 2);
             c.skills.next();
         }},
        {"exact locate twice, the second missing",
         [](SkillCursors& c) {
             c.skills.locate("Code", 4);
             c.skills.locate("Code", 9);
         }},
        {"exact locate then edit and post",
         [](SkillCursors& c) {
             c.skills.locate("Code", 3);
             c.skills.edit();
             c.skills.setValue("Name", "Aikido");
             c.skills.post();
         }},
        {"exact locate then filter",
         [](SkillCursors& c) {
             c.skills.locate("Name", "Smith");
             c.skills.setFilter({"CategoryCode"}, {2});
         }},
        {"exact locate outside the filter",
         [](SkillCursors& c) {
             c.skills.setFilter({"CategoryCode"}, {2});
             c.skills.locate("Name", "Staff");
         }},
        {"exact locate in the range",
         [](SkillCursors& c) {
             c.skills.setRange({"J"}, {"L"});
             c.skills.locate("Code", 2);
         }},
        {"exact locate in a detail", [](SkillCursors& c) { c.sources.locate("SourcePage", 101); }},
        {"exact locate then the detail's row",
         [](SkillCursors& c) {
             c.skills.locate("Code", 1);
             c.sources.locate("SourcePage", 101);
         }},
        {"exact locate then delete",
         [](SkillCursors& c) {
             c.skills.locate("Code", 2);
             c.skills.deleteRecord();
         }},
        {"find row", [](SkillCursors& c) { c.skills.setRecNo(c.skills.findRow({"Name"}, {"Smith"}) + 1); }},
        {"find key", [](SkillCursors& c) { c.skills.findKey({"Karate"}); }},
        {"find nearest", [](SkillCursors& c) { c.skills.findNearest({"L"}); }},
        {"lookup field",
         [](SkillCursors& c) {
             c.skills.last();
             c.skills.edit();
             c.skills.setValue("Name", QString(c.skills.asString("Name") + " " + c.skills.asString("CategoryName")));
             c.skills.post();
         }},
        {"append and post",
         [](SkillCursors& c) {
             c.skills.append();
             c.skills.setValue("Name", "Boxing");
             c.skills.setValue("CategoryCode", 1);
             c.skills.post();
         }},
        {"edit and post",
         [](SkillCursors& c) {
             c.skills.edit();
             c.skills.setValue("Name", "Zen");
             c.skills.post();
         }},
        {"append and cancel",
         [](SkillCursors& c) {
             c.skills.append();
             c.skills.cancel();
         }},
        {"delete", [](SkillCursors& c) { c.skills.deleteRecord(); }},
        {"detail row appended",
         [](SkillCursors& c) {
             c.skills.locate("Name", "Staff");
             c.sources.append();
             c.sources.setValue("SourceCode", 13);
             c.sources.setValue("SourcePage", 102);
             c.sources.post();
         }},
        {"detail walked", [](SkillCursors& c) { c.sources.last(); }},
        {"detail read before its master moves",
         [](SkillCursors& c) {
             c.sources.recordCount();
             c.skills.locate("Name", "Smith");
         }},
        {"range", [](SkillCursors& c) { c.skills.setRange({"J"}, {"L"}); }},
        {"filter", [](SkillCursors& c) { c.skills.setFilter({"CategoryCode"}, {2}); }},
        {"order", [](SkillCursors& c) { c.skills.setIndexName(""); }},
        {"paused details",
         [](SkillCursors& c) {
             c.skills.pauseDetails();
             c.skills.last();
             c.skills.resumeDetails();
         }},
        {"closed", [](SkillCursors& c) { c.skills.close(); }},
        {"closed and opened",
         [](SkillCursors& c) {
             c.skills.close();
             c.skills.open();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each side works on the same stored rows.
        seed();
        QString read;
        {
            SkillCursors atOnce(*db, false);
            c.operation(atOnce);
            read = atOnce.describe();
        }
        seed();
        SkillCursors later(*db, true);
        EXPECT_TRUE(later.skills.rowsDeferred());
        EXPECT_TRUE(later.sources.rowsDeferred());
        c.operation(later);
        EXPECT_EQ(later.describe(), read);
    }
}

TEST_F(DeferredCursor, RowsAreReadOnlyWhenNeededAndADetailUnderTheMastersRowOfThatTime) {
    SkillCursors cursors(*db, true);
    // An exact locate asks for its row alone: neither the master nor the detail reads its rows.
    ASSERT_TRUE(cursors.skills.locate("Name", "Staff"));
    EXPECT_TRUE(cursors.skills.rowsDeferred());
    EXPECT_TRUE(cursors.sources.rowsDeferred());
    EXPECT_EQ(cursors.skills.asInt("Code"), 1);
    EXPECT_EQ(cursors.skills.asString("CategoryName"), "Combat");
    ASSERT_TRUE(cursors.skills.locate("Name", "Smith"));
    EXPECT_FALSE(cursors.skills.locate("Name", "Boxing"));
    EXPECT_EQ(cursors.skills.asString("Name"), "Smith");
    // The detail reads the rows of the placed row, and the master still waits.
    EXPECT_TRUE(cursors.sources.rowsDeferred());
    EXPECT_EQ(cursors.sources.recordCount(), 1);
    EXPECT_EQ(cursors.sources.asInt("SourcePage"), 400);
    EXPECT_TRUE(cursors.skills.rowsDeferred());
    // Counted, the master reads its rows and stands on the placed row among them (Judo, Karate, Smith, Staff).
    EXPECT_EQ(cursors.skills.recNo(), 3);
    EXPECT_FALSE(cursors.skills.rowsDeferred());
    // Moving the master otherwise reads the master, not the detail.
    SkillCursors walked(*db, true);
    walked.skills.last();
    EXPECT_FALSE(walked.skills.rowsDeferred());
    EXPECT_TRUE(walked.sources.rowsDeferred());
    // Read, the detail follows its master as ever.
    ASSERT_TRUE(cursors.skills.locate("Name", "Staff"));
    EXPECT_FALSE(cursors.sources.rowsDeferred());
    EXPECT_EQ(cursors.sources.recordCount(), 2);

    // A detail read before its master reads the master.
    SkillCursors detailFirst(*db, true);
    EXPECT_EQ(detailFirst.sources.recordCount(), 0); // the first skill by name, Judo, has no sources
    EXPECT_FALSE(detailFirst.skills.rowsDeferred());
    EXPECT_EQ(detailFirst.skills.asString("Name"), "Judo");
}

// A row placed on by an exact locate is the row as it was read; a refresh reads it again by its key, and a row gone
// meanwhile leaves the cursor on its first row once read.
TEST_F(DeferredCursor, ARefreshReadsThePlacedRowAgain) {
    SkillCursors cursors(*db, true);
    ASSERT_TRUE(cursors.skills.locate("Code", 3));
    db->exec("UPDATE skills SET Name = 'Jujutsu' WHERE Code = 3");
    EXPECT_EQ(cursors.skills.asString("Name"), "Judo");
    cursors.skills.refresh();
    EXPECT_EQ(cursors.skills.asString("Name"), "Jujutsu");
    EXPECT_TRUE(cursors.skills.rowsDeferred());

    db->exec("DELETE FROM skills WHERE Code = 3");
    cursors.skills.refresh();
    EXPECT_EQ(cursors.skills.recNo(), 1);
    EXPECT_EQ(cursors.skills.asString("Name"), "Karate");
}

// A cursor that waits reads the table as it stands when first used: what was written meanwhile, through another
// cursor, a transaction or inserted rows, is there as for a cursor opened then.
TEST_F(DeferredCursor, AWaitingCursorReadsTheTableAsItStandsWhenFirstUsed) {
    struct Case {
        const char* name;
        std::function<void(Database&)> write;
    };
    const Case cases[] = {
        {"a cursor's post",
         [](Database& db) {
             TableCursor writer(db, "skills");
             writer.open();
             writer.append();
             writer.setValue("Name", "Boxing");
             writer.setValue("CategoryCode", 1);
             writer.post();
         }},
        {"a cursor's delete",
         [](Database& db) {
             TableCursor writer(db, "skills");
             writer.open();
             writer.deleteRecord();
         }},
        {"a transaction",
         [](Database& db) {
             Transaction transaction(db);
             db.exec("DELETE FROM skills WHERE Code = 1");
             transaction.commit();
         }},
        {"inserted rows", [](Database& db) { db.insertRows("skills", {"Name", "CategoryCode"}, {{"Boxing", 1}}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillCursors waiting(*db, true);
        c.write(*db);
        // Refreshed, as the cursors on written tables are, it still waits: it will read the table as it stands, as
        // one opened then.
        waiting.skills.refresh();
        waiting.sources.refresh();
        EXPECT_TRUE(waiting.skills.rowsDeferred());
        EXPECT_TRUE(waiting.sources.rowsDeferred());
        SkillCursors openedNow(*db, false);
        EXPECT_EQ(waiting.describe(), openedNow.describe());
        seed();
    }
}

// First read inside a transaction that is then rolled back, a cursor does not keep the rows that were undone.
TEST_F(DeferredCursor, ACursorFirstReadInATransactionRolledBackHoldsTheRowsOfBefore) {
    SkillCursors waiting(*db, true);
    {
        Transaction transaction(*db);
        db->exec("DELETE FROM skills WHERE Name = 'Judo'");
        EXPECT_EQ(waiting.skills.recordCount(), 3);
    }
    // Refreshed on the row it stood on.
    EXPECT_EQ(SkillCursors::describe(waiting.skills, "Name"),
              "state 1 count 4 bof 0 eof 0 recNo 2 current Karate empty 0 rows [Judo,Karate,Smith,Staff]");
}

TEST_F(DeferredCursor, ACursorSomethingListensToReadsAtOnceAndTellsItsListener) {
    TableCursor skills(*db, "skills");
    ResetCounter listener;
    skills.addListener(&listener);
    skills.openDeferred();
    EXPECT_FALSE(skills.rowsDeferred());
    EXPECT_EQ(listener.resets, 1);
    EXPECT_EQ(skills.recordCount(), 4);
    skills.removeListener(&listener);

    // Reading later tells nothing: to a listener added meanwhile, the rows were always there.
    TableCursor later(*db, "skills");
    later.openDeferred();
    later.addListener(&listener);
    EXPECT_EQ(later.recordCount(), 4);
    EXPECT_EQ(listener.resets, 1);
    // A listener's cursor whose order changes is read and tells it, as any cursor read.
    later.setIndexName("idxName");
    EXPECT_EQ(listener.resets, 2);
    later.removeListener(&listener);
}

TEST_F(DeferredCursor, ACursorThatCannotBeReadSaysSoEachTimeItIsUsed) {
    TableCursor skills(*db, "skills");
    skills.setFilter({"NoSuchField"}, {1});
    EXPECT_THROW(skills.openDeferred(), DatabaseError);
    EXPECT_FALSE(skills.isOpen());

    TableCursor dropped(*db, "skills");
    dropped.openDeferred();
    db->exec("ALTER TABLE skills RENAME TO skills_gone");
    EXPECT_THROW(dropped.recordCount(), DatabaseError);
    EXPECT_TRUE(dropped.rowsDeferred());
    EXPECT_THROW(dropped.first(), DatabaseError);
    db->exec("ALTER TABLE skills_gone RENAME TO skills");
    EXPECT_EQ(dropped.recordCount(), 4);
}

} // namespace
