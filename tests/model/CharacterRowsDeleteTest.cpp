/*
 * Tests that deleting a stored character removes its row from pcinfo and its rows from every
 * per-character entry table as one all-or-nothing step. The fixture stores characters with one row
 * in each table. The tests then call CharacterRows::DeleteCharacter and count rows by code. One
 * test checks that another character's rows stay; the other makes the quirk delete fail through a
 * trigger and checks that nothing was removed.
 */
#include "CharacterFixture.h"

#include "datastore/sql/DatabaseError.h"
#include "model/CharacterRows.h"

namespace {

using namespace FixtureCatalog;

// These tables refer to the character through PCcode; pcinfo, keyed by Code, is added wherever all
// tables are checked.
const QStringList kEntryTables = {"pcadvdisad", "pcskills", "pcquirks", "pcpossessions", "pctemplateinfo"};

class CharacterRowsDelete : public CharacterFixture {
protected:
    // A stored character with a row in every character table.
    int storeCharacter(const QString& name) {
        auto pc = newCharacter();
        pc->Name = name;
        pc->AdvDisads.Add({.code = QString::number(kAcuteHearing), .level = 1});
        pc->Skills.Add({.code = QString::number(kBrawling), .level = 12});
        pc->Quirks.Add(0, "Hums off key", false, 0);
        pc->Possessions.Add(kRope, false, true, false, 1, false, 0, 1, 0, "");
        pc->SetModified(true);
        pc->Save();
        // The template info row is written directly, so pctemplateinfo also holds a row for the
        // code.
        CharacterRows(dm->dbQIRO()).WriteTemplateInfo(pc->Code, {"pick"}, {"group"});
        return pc->Code;
    }

    int rowsOfCode(const QString& table, int code) const {
        // pcinfo stores the character under Code, while every other table refers to it through
        // PCcode.
        const QString key = table == QLatin1String("pcinfo") ? QStringLiteral("Code") : QStringLiteral("PCcode");
        return scalar("SELECT COUNT(*) FROM " + table + " WHERE " + key + " = ?", {code}).toInt();
    }
};

TEST_F(CharacterRowsDelete, RemovesEveryRowOfTheCodeAndNoOther) {
    const int kept = storeCharacter("Kept");
    const int gone = storeCharacter("Gone");
    // The setup is checked first, so a count of zero after the delete means the rows were removed,
    // not that they were never written.
    for (const QString& table : kEntryTables + QStringList{"pcinfo"})
        ASSERT_EQ(rowsOfCode(table, gone), 1) << table.toStdString();

    CharacterRows(dm->dbQIRO()).DeleteCharacter(gone);

    for (const QString& table : kEntryTables + QStringList{"pcinfo"}) {
        EXPECT_EQ(rowsOfCode(table, gone), 0) << table.toStdString();
        EXPECT_EQ(rowsOfCode(table, kept), 1) << table.toStdString();
    }
}

TEST_F(CharacterRowsDelete, FailureInTheMiddleLeavesEveryRow) {
    const int code = storeCharacter("Stays");
    // Whole row contents, not only counts, are kept for comparison after the failed delete.
    const QList<QVariantList> before = rowsOf("pcadvdisad") + rowsOf("pcskills") + rowsOf("pcinfo");
    // The quirks are deleted after the advantages and skills: their failure must undo those deletes.
    exec("CREATE TRIGGER failquirks BEFORE DELETE ON pcquirks BEGIN SELECT RAISE(ABORT, 'disk full'); END");

    // The trigger aborts the quirk delete, which surfaces as DatabaseError, and the earlier
    // deletes of the same call must be undone.
    EXPECT_THROW(CharacterRows(dm->dbQIRO()).DeleteCharacter(code), DatabaseError);

    for (const QString& table : kEntryTables + QStringList{"pcinfo"})
        EXPECT_EQ(rowsOfCode(table, code), 1) << table.toStdString();
    EXPECT_EQ(rowsOf("pcadvdisad") + rowsOf("pcskills") + rowsOf("pcinfo"), before);
}

} // namespace
