/*
 * These tests check that a character (TPC) saved with Save and read back with Load keeps its
 * stored fields and lists, using the database of CharacterFixture. The CharacterStorage fixture
 * saves a character filled by fillHeader and fillLists, takes snapshots of the six character
 * tables, and logs the OnChange, OnListsChanged, OnInserted and OnSaved callbacks, in order, into
 * a shared list. The tests cover the values that come back and those that lose precision or are
 * dropped, insert against update, columns a save must leave alone, a full rollback when a save
 * fails midway, and the order of page callbacks and a pending page edit.
 */
#include "CharacterFixture.h"

#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCursor.h"

#include <QDateTime>

namespace {

// These are the tables a snapshot compares. A save that throws must leave every one of them row
// for row as it was.
const QStringList kCharacterTables = {"pcinfo",   "pcadvdisad",    "pcquirks",
                                      "pcskills", "pcpossessions", "pctemplateinfo"};

// Fills every stored field of the character away from its default.
void fillHeader(TPC& pc) {
    pc.Name = "Sir Galahad";
    pc.PlayerName = "Anne";
    pc.Description = "A knight";
    pc.GameName = "Quest";
    // The milliseconds (789) are part of the value checked after reload, so the stored timestamp
    // must keep sub-second precision.
    pc.DateCreated = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6, 789));
    pc.UseAsTemplate = false;
    pc.UseAsRace = false;
    pc.UseEnhancedST = true;
    pc.SocietyLiteracy = 1;
    pc.PointTotal = 70000; // wider than 16 bits: the column holds 32
    pc.ST = 13;
    pc.DX = 12;
    pc.IQ = 11;
    pc.HT = 9;
    pc.UseInPlay = true;
    pc.InPlayST = 14;
    pc.InPlayDX = 15;
    pc.InPlayIQ = 16;
    pc.InPlayHT = 17;
    pc.OriginalST = 8;
    pc.OriginalDX = 7;
    pc.OriginalIQ = 6;
    pc.OriginalHT = 5;
    pc.OriginalPointTotal = 150;
    pc.OriginalSkillsCost = 12.5f;
    pc.OriginalADCost = -7.5f;
    pc.CustomSTcost = 0; // set, though 0
    // The flag decides whether the cost is kept. A custom ST cost of 0 with the flag set comes
    // back set and 0.
    pc.HasCustomSTcost = true;
    pc.CustomIQcost = 22.5f;
    pc.HasCustomIQcost = true;
    pc.CustomDXcost = 99; // not set: not stored
    pc.UnspentPoints = 3.5f;
    // The four decimals are compared with EXPECT_DOUBLE_EQ after reload, so Money must round-trip
    // as a double.
    pc.Money = 1234.5678;
    pc.TechLevel = 9;
    pc.UserValues = {"Luck=2", "Move=7", "Title=Sir"};
}

// Adds two entries to each list. The first carries custom values and the second mostly defaults,
// so the reload test can check both, and their order.
void fillLists(TPC& pc) {
    // The advantage gets every option a skill gets. After reload the super-power level, custom
    // default and modifier and the Ignore flags come back empty or false, and the custom cost 2.7
    // comes back as 2.
    int i = pc.AdvDisads.Add({.code = QString::number(FixtureCatalog::kAcuteHearing),
                              .description = "Left ear",
                              .level = 3,
                              .superPowerLevel = 4,
                              .usesCustomCost = true,
                              .customCost = 2.7f,
                              .enhLimitsText = "Extra range{+20%}|Only at night{-25}",
                              .customDefault = "ignored",
                              .customModifier = "ignored",
                              .ignoreDefaults = true,
                              .ignoreModifiers = true,
                              .ignorePreRequisites = true});
    // The name and sort value are set on the stored item after Add, through the index Add returns.
    // The next advantage reloads with a sort value of 41.
    pc.AdvDisads.Items(i)->CustomName = "Sharp ears";
    pc.AdvDisads.Items(i)->CustomSortValue = 40;
    pc.AdvDisads.Add({.code = QString::number(FixtureCatalog::kBadTemper)});

    // Unlike the advantage, a skill keeps every one of these values. ignoreModifiers is left out
    // here, so it loads false, while Fireball below sets only that flag.
    i = pc.Skills.Add({.code = QString::number(FixtureCatalog::kBrawling),
                       .description = "Street",
                       .level = 14,
                       .superPowerLevel = 2,
                       .usesCustomCost = true,
                       .customCost = 2.5f,
                       .enhLimitsText = "Armour Divisor{+50%}|Takes Extra Time{-10}",
                       .customDefault = "DX-4",
                       .customModifier = "Stealth+1",
                       .ignoreDefaults = true,
                       .ignorePreRequisites = true});
    pc.Skills.Items(i)->RacialSkillBonus = true;
    pc.Skills.Items(i)->CustomName = "Bar fighting";
    pc.Skills.Add({.code = QString::number(FixtureCatalog::kFireball), .level = 12, .ignoreModifiers = true});

    // The reload test reads this quirk back with UsesCustomCost true, CustomCost -2 and Cost 0.
    pc.Quirks.Add(0, "Hums off key", true, -2);
    pc.Quirks.Add(0, "Likes cats", false, 0);

    // The reload test expects InUse true, Carried false, a custom cost of 0 that is still flagged,
    // a custom weight of 3.25, quantity 2 and quality 3.
    i = pc.Possessions.Add(FixtureCatalog::kSword, true, false, true, 0, true, 3.25, 2, 3, "Family blade");
    pc.Possessions.Items(i)->CustomName = "Old faithful";
    // The cost 5 and the weight 7 are passed with their flags off, so both reload as 0. The
    // quantity 0.5 checks that fractions are kept.
    pc.Possessions.Add(FixtureCatalog::kRope, false, true, false, 5, false, 7, 0.5, 0, "");
}

} // namespace

namespace {

using namespace FixtureCatalog;

// Adds helpers that save a full character, snapshot the character tables and log callbacks into
// events, which the tests clear before the step they check.
class CharacterStorage : public CharacterFixture {
protected:
    // A character filled in every field and list, saved; its code.
    int saveFullCharacter() {
        auto pc = newCharacter();
        fillHeader(*pc);
        fillLists(*pc);
        // Without this flag a save writes nothing, as the second save in SavingANewCharacter
        // shows.
        pc->SetModified(true);
        pc->Save();
        // The code is set by the save. The tests treat -1 as an unsaved character.
        return pc->Code;
    }

    // The stored rows of every character table.
    QList<QList<QVariantList>> snapshot() const {
        // One entry per table, in kCharacterTables order, so two snapshots compare equal only if
        // every table has the same rows.
        QList<QList<QVariantList>> tables;
        for (const QString& table : kCharacterTables)
            tables << rowsOf(table);
        return tables;
    }

    // Records the events of the character by name.
    void record(TPC& pc) {
        // Replaces any earlier handlers. Each one only appends its name, so tests compare the
        // sequence of events that fired.
        pc.OnChange = [this](TPC&) { events << "Change"; };
        pc.OnListsChanged = [this](TPC&) { events << "ListsChanged"; };
        pc.OnInserted = [this](TPC&) { events << "Inserted"; };
        pc.OnSaved = [this](TPC&) { events << "Saved"; };
    }

    QStringList events;
};

TEST_F(CharacterStorage, AFullCharacterComesBackWithEveryStoredField) {
    // The extra millisecond back keeps EXPECT_GE true when the save stamps LastModified within the
    // same millisecond.
    const QDateTime beforeSave = QDateTime::currentDateTime().addMSecs(-1);
    const int code = saveFullCharacter();
    ASSERT_NE(code, -1);

    auto pc = newCharacter();
    ASSERT_TRUE(pc->Load(code));
    // A freshly loaded character must be neither modified nor still loading.
    EXPECT_FALSE(pc->Modified());
    EXPECT_FALSE(pc->Loading());
    EXPECT_EQ(pc->Code, code);
    EXPECT_EQ(pc->Name, "Sir Galahad");
    EXPECT_EQ(pc->PlayerName, "Anne");
    EXPECT_EQ(pc->Description, "A knight");
    EXPECT_EQ(pc->GameName, "Quest");
    EXPECT_EQ(pc->DateCreated, QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6, 789)));
    EXPECT_GE(pc->LastModified, beforeSave);
    EXPECT_LE(pc->LastModified, QDateTime::currentDateTime());
    EXPECT_FALSE(pc->UseAsTemplate);
    EXPECT_FALSE(pc->UseAsRace);
    // fillHeader sets no race, so RaceCode loads as -1 and Race() as null.
    EXPECT_EQ(pc->RaceCode, -1);
    EXPECT_TRUE(pc->UseEnhancedST);
    EXPECT_EQ(pc->SocietyLiteracy, 1);
    EXPECT_EQ(pc->PointTotal, 70000);
    EXPECT_EQ((QList<int>{pc->ST, pc->DX, pc->IQ, pc->HT}), (QList<int>{13, 12, 11, 9}));
    EXPECT_TRUE(pc->UseInPlay);
    EXPECT_EQ((QList<int>{pc->InPlayST, pc->InPlayDX, pc->InPlayIQ, pc->InPlayHT}), (QList<int>{14, 15, 16, 17}));
    EXPECT_EQ((QList<int>{pc->OriginalST, pc->OriginalDX, pc->OriginalIQ, pc->OriginalHT}), (QList<int>{8, 7, 6, 5}));
    EXPECT_EQ(pc->OriginalPointTotal, 150);
    EXPECT_FLOAT_EQ(pc->OriginalSkillsCost, 12.5f);
    EXPECT_FLOAT_EQ(pc->OriginalADCost, -7.5f);
    EXPECT_TRUE(pc->HasCustomSTcost);
    EXPECT_FLOAT_EQ(pc->CustomSTcost, 0);
    // CustomDXcost was 99 without its flag, so neither the value nor the flag survives.
    EXPECT_FALSE(pc->HasCustomDXcost);
    EXPECT_FLOAT_EQ(pc->CustomDXcost, 0);
    EXPECT_TRUE(pc->HasCustomIQcost);
    EXPECT_FLOAT_EQ(pc->CustomIQcost, 22.5f);
    EXPECT_FALSE(pc->HasCustomHTcost);
    EXPECT_FLOAT_EQ(pc->UnspentPoints, 3.5f);
    EXPECT_DOUBLE_EQ(pc->Money, 1234.5678);
    EXPECT_EQ(pc->TechLevel, 9);
    EXPECT_EQ(pc->UserValues, QStringList({"Luck=2", "Move=7", "Title=Sir"}));
    EXPECT_TRUE(pc->TemplatePicks.isEmpty());
    EXPECT_TRUE(pc->TemplateGroups.isEmpty());
    EXPECT_EQ(pc->Race(), nullptr);
}

TEST_F(CharacterStorage, EveryListComesBackInOrderWithItsTextsAndCustomValues) {
    auto pc = newCharacter();
    ASSERT_TRUE(pc->Load(saveFullCharacter()));

    ASSERT_EQ(pc->AdvDisads.Count(), 2);
    const TAbility& hearing = *pc->AdvDisads.Items(0);
    EXPECT_EQ(hearing.Code, QString::number(kAcuteHearing));
    EXPECT_EQ(hearing.Description, "Left ear");
    EXPECT_EQ(hearing.Level, 3);
    // CostLevel comes back equal to Level, 3.
    EXPECT_EQ(hearing.CostLevel, 3);
    EXPECT_TRUE(hearing.UsesCustomCost);
    EXPECT_FLOAT_EQ(hearing.CustomCost, 2); // whole points in the table: 2.7 keeps 2
    EXPECT_EQ(hearing.EnhancementsLimitations, QStringList({"Extra range{+20%}", "Only at night{-25}"}));
    EXPECT_EQ(hearing.CustomSortValue, 40);
    EXPECT_EQ(hearing.CustomName, "Sharp ears");
    EXPECT_TRUE(hearing.PreReqsChecked);
    // Advantage rows keep no super-power level, custom default or modifier, and no Ignore flags.
    EXPECT_EQ(hearing.SuperPowerLevel, 0);
    EXPECT_TRUE(hearing.CustomDefault.isEmpty());
    EXPECT_FALSE(hearing.IgnoreDefaults || hearing.IgnoreModifiers || hearing.IgnorePreRequisites);
    const TAbility& temper = *pc->AdvDisads.Items(1);
    EXPECT_EQ(temper.Code, QString::number(kBadTemper));
    EXPECT_EQ(temper.CustomSortValue, 41);
    // An advantage with no enhancement text loads a list holding one empty string, not an empty
    // list.
    EXPECT_EQ(temper.EnhancementsLimitations, QStringList({""}));

    ASSERT_EQ(pc->Skills.Count(), 2);
    const TAbility& brawling = *pc->Skills.Items(0);
    EXPECT_EQ(brawling.Code, QString::number(kBrawling));
    EXPECT_EQ(brawling.Description, "Street");
    EXPECT_EQ(brawling.Level, 14);
    EXPECT_EQ(brawling.SuperPowerLevel, 2);
    EXPECT_TRUE(brawling.UsesCustomCost);
    EXPECT_FLOAT_EQ(brawling.CustomCost, 2.5f);
    EXPECT_EQ(brawling.EnhancementsLimitations, QStringList({"Armour Divisor{+50%}", "Takes Extra Time{-10}"}));
    EXPECT_EQ(brawling.CustomDefault, "DX-4");
    EXPECT_EQ(brawling.CustomModifier, "Stealth+1");
    EXPECT_TRUE(brawling.IgnoreDefaults);
    EXPECT_FALSE(brawling.IgnoreModifiers);
    EXPECT_TRUE(brawling.IgnorePreRequisites);
    EXPECT_TRUE(brawling.RacialSkillBonus);
    EXPECT_TRUE(brawling.PreReqsChecked);
    // The skills come back with sort values 2 and 3, and the sword and the second quirk with 2 and
    // 3 as well, whatever was set before the save.
    EXPECT_EQ(brawling.CustomSortValue, 2);
    EXPECT_EQ(brawling.CustomName, "Bar fighting");
    const TAbility& fireball = *pc->Skills.Items(1);
    EXPECT_EQ(fireball.Code, QString::number(kFireball));
    EXPECT_TRUE(fireball.IgnoreModifiers);
    EXPECT_FALSE(fireball.RacialSkillBonus);
    EXPECT_EQ(fireball.CustomSortValue, 3);

    ASSERT_EQ(pc->Quirks.Count(), 2);
    // Quirk codes come from their stored rows, so the first loaded quirk's code is checked against
    // the first Code in pcquirks for this character.
    const QVariantList quirkCodes = columnOf("pcquirks", "Code", pc->Code);
    EXPECT_EQ(pc->Quirks.Items(0)->Code, quirkCodes.value(0).toInt());
    EXPECT_EQ(pc->Quirks.Items(0)->Description, "Hums off key");
    EXPECT_TRUE(pc->Quirks.Items(0)->UsesCustomCost);
    EXPECT_EQ(pc->Quirks.Items(0)->CustomCost, -2);
    EXPECT_EQ(pc->Quirks.Items(0)->Cost, 0);
    EXPECT_EQ(pc->Quirks.Items(1)->Description, "Likes cats");
    EXPECT_EQ(pc->Quirks.Items(1)->CustomSortValue, 3);

    ASSERT_EQ(pc->Possessions.Count(), 2);
    const TPossession& sword = *pc->Possessions.Items(0);
    EXPECT_EQ(sword.PossessionCode, kSword);
    EXPECT_TRUE(sword.InUse);
    EXPECT_FALSE(sword.Carried);
    EXPECT_TRUE(sword.UsesCustomCost); // a custom cost of 0 is kept as one
    EXPECT_DOUBLE_EQ(sword.CustomCostPerItem, 0);
    EXPECT_TRUE(sword.UsesCustomWeight);
    EXPECT_DOUBLE_EQ(sword.CustomWeightPerItem, 3.25);
    EXPECT_DOUBLE_EQ(sword.Quantity, 2);
    EXPECT_EQ(sword.Quality, 3);
    EXPECT_EQ(sword.Description, "Family blade");
    EXPECT_EQ(sword.CustomName, "Old faithful");
    EXPECT_EQ(sword.CustomSortValue, 2);
    const TPossession& rope = *pc->Possessions.Items(1);
    EXPECT_FALSE(rope.UsesCustomCost); // the value without the flag is not stored
    EXPECT_DOUBLE_EQ(rope.CustomCostPerItem, 0);
    EXPECT_FALSE(rope.UsesCustomWeight);
    EXPECT_DOUBLE_EQ(rope.CustomWeightPerItem, 0);
    EXPECT_TRUE(rope.Carried);
    EXPECT_DOUBLE_EQ(rope.Quantity, 0.5);
}

// Checks the callback order for a first save: Inserted, then Saved, then Change.
TEST_F(CharacterStorage, SavingANewCharacterInsertsOneRowAndReloadsWhatWasWritten) {
    const int rowsBefore = rowsOf("pcinfo").size();
    auto pc = newCharacter();
    fillLists(*pc);
    pc->SetModified(true);
    record(*pc);
    // -2 is neither -1 nor a stored code, so a match below proves that OnInserted ran after the
    // code was assigned.
    int codeSeenByInserted = -2;
    pc->OnInserted = [&](TPC& saved) {
        events << "Inserted";
        codeSeenByInserted = saved.Code;
    };
    pc->Save();
    EXPECT_EQ(events, QStringList({"Inserted", "Saved", "Change"}));
    EXPECT_EQ(rowsOf("pcinfo").size(), rowsBefore + 1);
    EXPECT_NE(pc->Code, -1);
    EXPECT_EQ(codeSeenByInserted, pc->Code);
    EXPECT_FALSE(pc->Modified());
    // A blank name is stored, and kept, as "<undefined name>".
    EXPECT_EQ(pc->Name, "<undefined name>");
    // The lists were read back from the rows: the advantage's custom cost lost its fraction.
    EXPECT_FLOAT_EQ(pc->AdvDisads.Items(0)->CustomCost, 2);
    // The second skill (Fireball) reports its prerequisites checked after the rows are read back.
    EXPECT_TRUE(pc->Skills.Items(1)->PreReqsChecked);

    // Unmodified, a second save writes nothing but still reports the state.
    events.clear();
    // The second save must leave every table exactly as this snapshot found it.
    const auto stored = snapshot();
    pc->Save();
    EXPECT_EQ(events, QStringList({"Change"}));
    EXPECT_EQ(snapshot(), stored);
}

TEST_F(CharacterStorage, SavingAStoredCharacterRewritesItsRowsOnly) {
    const int code = saveFullCharacter();
    // A second character with the same content, whose skill rows must survive the update of the
    // first one untouched.
    const int other = saveFullCharacter();
    const auto otherSkills = columnOf("pcskills", "Code", other);
    auto pc = newCharacter();
    ASSERT_TRUE(pc->Load(code));
    record(*pc);
    pc->Name = "Sir Lancelot";
    pc->Skills.Delete(0);
    pc->Quirks.Add(0, "   ", false, 0); // blank quirks are dropped
    pc->SetModified(true);
    events.clear();
    pc->Save();

    EXPECT_EQ(events, QStringList({"Saved", "Change"}));
    EXPECT_EQ(pc->Code, code);
    auto reloaded = newCharacter();
    ASSERT_TRUE(reloaded->Load(code));
    EXPECT_EQ(reloaded->Name, "Sir Lancelot");
    EXPECT_EQ(reloaded->Skills.Count(), 1);
    // Two quirks remain: the one with only spaces was not stored.
    EXPECT_EQ(reloaded->Quirks.Count(), 2);
    EXPECT_EQ(columnOf("pcskills", "Code", other), otherSkills);
}

TEST_F(CharacterStorage, SavingLeavesThePictureStoryAndNotesColumnsAlone) {
    // The row is written directly, with blobs in Picture, History, Personality and Notes and a
    // value for UsePossessionPointCost. The save below must keep all five as they are.
    exec("INSERT INTO pcinfo (Code, Name, ST, DX, IQ, HT, PointTotal, UsePossessionPointCost, Picture, History, "
         "Personality, Notes) VALUES (500, 'Kept', 10, 10, 10, 10, 100, 1, ?, ?, ?, ?)",
         {QByteArray("picture"), QByteArray("<p>history</p>"), QByteArray("<p>personality</p>"),
          QByteArray("<p>notes</p>")});
    const QStringList others = {"UsePossessionPointCost", "Picture", "History", "Personality", "Notes"};
    QVariantList before;
    for (const QString& column : others)
        before << scalar("SELECT \"" + column + "\" FROM pcinfo WHERE Code = 500");

    auto pc = newCharacter();
    ASSERT_TRUE(pc->Load(500));
    pc->Name = "Changed";
    pc->SetModified(true);
    pc->Save();
    // The column name is streamed into each failure so a mismatch says which column changed.
    for (int i = 0; i < others.size(); ++i)
        EXPECT_EQ(scalar("SELECT \"" + others[i] + "\" FROM pcinfo WHERE Code = 500"), before[i])
            << others[i].toStdString();
    EXPECT_EQ(scalar("SELECT Name FROM pcinfo WHERE Code = 500").toString(), "Changed");
}

TEST_F(CharacterStorage, ASaveThatFailsMidwayLeavesTheStoredCharacterAsItWas) {
    // Runs once for a loaded character and once for a new one, whose code stays -1 until a save
    // succeeds.
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "stored character" : "new character");
        auto pc = newCharacter();
        if (stored)
            ASSERT_TRUE(pc->Load(saveFullCharacter()));
        else
            fillLists(*pc);
        const int code = pc->Code;
        const auto before = snapshot();
        record(*pc);
        events.clear();

        // The header, the advantages and the quirks are written before the skills refuse a level out of range.
        pc->Name = "Changed";
        pc->AdvDisads.Delete(0);
        // The skills write then throws DatabaseError after earlier parts have been written, and
        // every table must roll back.
        pc->Skills.Items(0)->Level = 40000;
        // The pending edit writes Notes in pcinfo. The snapshot check shows that this write is
        // undone along with the rest.
        pc->SetPendingPageEdit(
            {[] { return true; },
             [this](TPC& saved) {
                 exec("UPDATE pcinfo SET Notes = ? WHERE Code = ?", {QByteArray("edited"), saved.Code});
             }});
        pc->SetModified(true);
        // Cleared again so only the events raised by the failing Save are compared.
        events.clear();
        const QDateTime lastSaved = pc->LastModified;
        EXPECT_THROW(pc->Save(), DatabaseError);

        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(pc->Modified());
        EXPECT_EQ(pc->Code, code);
        // Nothing was stored, so no save is dated.
        EXPECT_EQ(pc->LastModified, lastSaved);
        EXPECT_EQ(pc->Name, "Changed");
        // A failed save fires neither Inserted nor Saved, only Change.
        EXPECT_EQ(events, QStringList({"Change"}));

        // Once the level is mended the same character saves.
        pc->Skills.Items(0)->Level = 12;
        // The same object, with its in-memory edits kept, now saves. A new character gets its code
        // here.
        pc->Save();
        EXPECT_FALSE(pc->Modified());
        EXPECT_NE(pc->Code, -1);
        EXPECT_EQ(columnOf("pcskills", "Level", pc->Code).value(0).toInt(), 12);
    }
}

// Checks that the pending edit runs first, then the page callbacks in the order ADs, Quirks,
// Skills, Equip, before their lists are written.
TEST_F(CharacterStorage, PageCallbacksRunBeforeTheirListsAreWrittenAndTheirOrderIsStored) {
    auto pc = newCharacter();
    fillLists(*pc);
    QStringList calls;
    pc->SetADsPageCallback([&](TPC&) { calls << "ADs"; });
    pc->SetQuirksPageCallback([&](TPC&) { calls << "Quirks"; });
    pc->SetSkillsPageCallback([&](TPC& saved) {
        calls << "Skills";
        // The page's grid was sorted the other way round.
        saved.Skills.Move(1, 0);
    });
    pc->SetEquipPageCallback([&](TPC&) { calls << "Equip"; });
    pc->SetPendingPageEdit({[] { return true; },
                            [&](TPC& saved) {
                                calls << "PendingEdit";
                                // For a new character the pending edit already sees an assigned
                                // code, so the header row is inserted before it runs.
                                EXPECT_NE(saved.Code, -1);
                            }});
    pc->SetModified(true);
    pc->Save();
    EXPECT_EQ(calls, QStringList({"PendingEdit", "ADs", "Quirks", "Skills", "Equip"}));
    // The rows are written in the page's order.
    EXPECT_EQ(columnOf("pcskills", "SkillCode", pc->Code), (QVariantList{qlonglong(kFireball), qlonglong(kBrawling)}));
}

// No SetModified here: a pending edit that reports itself as pending is enough to make Save run
// and fire Saved.
TEST_F(CharacterStorage, APendingPageEditAloneIsSaved) {
    const int code = saveFullCharacter();
    auto pc = newCharacter();
    ASSERT_TRUE(pc->Load(code));
    record(*pc);
    // The first lambda reports the edit as pending. The second lambda performs it and clears the
    // flag, so the next save finds nothing to do.
    bool pending = true;
    pc->SetPendingPageEdit({[&] { return pending; },
                            [&](TPC& saved) {
                                exec("UPDATE pcinfo SET Notes = ? WHERE Code = ?", {QByteArray("notes"), saved.Code});
                                pending = false;
                            }});
    pc->Save();
    EXPECT_EQ(events, QStringList({"Saved", "Change"}));
    EXPECT_EQ(scalar("SELECT Notes FROM pcinfo WHERE Code = ?", {code}).toByteArray(), "notes");
    events.clear();
    pc->Save();
    // With the edit done and nothing modified, only Change fires.
    EXPECT_EQ(events, QStringList({"Change"}));
}

} // namespace
