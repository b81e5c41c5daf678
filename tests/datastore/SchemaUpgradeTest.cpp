/*
 * Tests SchemaUpgrade against a setting database opened by SettingFixture. UpgradeDatabase changes
 * columns (CALC in uservalues, Float64 CustomCost, possessions field sizes and MALF, and the two
 * custom fields on the detail tables). It also installs the default formulas and a parry skill
 * group, and shows the information window once around its work. A DatabaseError during the upgrade
 * rolls back everything done before it. Older layouts are simulated by recreating a table from a
 * changed registry definition. AddMissingFields and RequireFields are tried on layouts with extra
 * fields: the first adds what it can and the second names what is still missing.
 */
#include "datastore/sql/SchemaUpgrade.h"

#include "EarlierSettingLayout.h"
#include "FakeServices.h"
#include "SettingFixture.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/TableCreator.h"
#include "datastore/sql/Transaction.h"

#include <QDateTime>
#include <functional>
#include <utility>

namespace {

// The per-character detail tables that each gain CustomSortValue and then CustomName at the end of
// their fields.
const char* const kDetailTables[] = {"pcadvdisad", "pcpossessions", "pcskills", "pcquirks"};
// The exact text expected in the single information call; a change of wording breaks every
// call-list comparison below.
const QString kUpdating = "Updating the database. This could take a few minutes. Please wait...";

// Matches names case-insensitively. It returns a default FieldDef with an empty name when the
// table has no such field, which the failure test checks.
FieldDef storedField(const Database& db, const QString& table, const QString& name) {
    for (const FieldDef& f : db.fields(table))
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

// Replaces a table by one in an older layout: the created layout changed by `change`.
void replaceWithOlderLayout(Database& db, const QString& table, const std::function<void(TableDef&)>& change) {
    // Starts from the current registered layout, so only what `change` alters differs. The table
    // and its rows are dropped, so rows must be inserted after this call.
    TableDef def = SchemaRegistry::get(table);
    change(def);
    db.exec("DROP TABLE \"" + table + "\"");
    TableCreator::createTable(db, def);
}

// Removes every field with exactly this name (case-sensitive); the other fields keep their order.
void removeField(TableDef& def, const QString& name) {
    def.fields.removeIf([&](const FieldDef& f) { return f.name == name; });
}

// Only the size changes; the kind stays as registered.
void resize(TableDef& def, const QString& name, int size) {
    for (FieldDef& f : def.fields)
        if (f.name == name)
            f.size = size;
}

// The information window calls, as "information: <text>" and "hideInformation".
QStringList informationCalls(const FakeServices& services) {
    // The shared substring catches both "information" and "hideInformation" and leaves out other
    // recorded calls such as messages. A call without text is listed by its name alone.
    QStringList calls;
    for (const FakeServices::Call& c : services.calls)
        if (c.what.contains("nformation"))
            calls << (c.text.isEmpty() ? c.what : c.what + ": " + c.text);
    return calls;
}

} // namespace

class SchemaUpgradeTest : public SettingFixture {
protected:
    FakeServices services;
};

// Pins the codes given to the two default user values and the parry group. Group items are matched
// against the skill catalog by name regardless of case ("fencing" matches), and Judo is not taken.
// SkillCode 1, 3, 2 shows the item order Staff, Fencing, Karate.
TEST_F(SchemaUpgradeTest, AFreshSettingGetsTheCurrentLayoutAtItsFirstUpgrade) {
    insertRows("skills", {"Code", "Name"}, {{1, "Staff"}, {2, "Karate"}, {3, "fencing"}, {4, "Judo"}});
    SchemaUpgrade::UpgradeDatabase(*db);

    EXPECT_EQ(db->fields("uservalues").last().name, "CALC");
    EXPECT_EQ(db->fields("uservalues").last().kind, FieldKind::Memo);
    EXPECT_EQ(storedField(*db, "pcskills", "CustomCost").kind, FieldKind::Float64);
    EXPECT_EQ(storedField(*db, "possessions", "Covers").size, 80);
    // SCOPED_TRACE adds the table name to any failure in the loop. The sort value must be second
    // to last and CustomName last.
    for (const char* table : kDetailTables) {
        SCOPED_TRACE(table);
        const QList<FieldDef> fields = db->fields(table);
        ASSERT_GE(fields.size(), 2);
        EXPECT_EQ(fields[fields.size() - 2].name, "CustomSortValue");
        EXPECT_EQ(fields[fields.size() - 2].kind, FieldKind::Int32);
        EXPECT_EQ(fields.last().name, "CustomName");
        EXPECT_EQ(fields.last().size, 80);
    }
    EXPECT_EQ(column("uservalues", "Name"), (QVariantList{"Block", "Parry"}));
    EXPECT_EQ(column("uservalues", "Code"), (QVariantList{25, 26}));
    EXPECT_EQ(column("skillgroups", "Description"), QVariantList{"Parry_2_3"});
    EXPECT_EQ(column("skillgroupsitems", "SkillCode"), (QVariantList{1, 3, 2})); // Staff, Fencing, Karate
    EXPECT_EQ(column("skillgroupsitems", "GroupCode"), (QVariantList{28, 28, 28}));
    EXPECT_EQ(informationCalls(services), (QStringList{"information: " + kUpdating, "hideInformation"}));
}

// The BLOB cast reads the stored bytes without conversion. The CRLF line ends and the space before
// the first one must therefore be stored exactly.
TEST_F(SchemaUpgradeTest, TheDefaultFormulasAreWrittenByteForByteAtEveryUpgrade) {
    const QByteArray block = "IIF(HasSkill(\"Shield\"), SkillLevel(\"Shield\"), \r\n"
                             "  IIF(HasSkill(\"Buckler\"), SkillLevel(\"Buckler\"),\r\n"
                             "    IIF(HasSkill(\"Cloak\"), SkillLevel(\"Cloak\"), DX-4))) / 2.0";
    const QByteArray parry =
        "IIF(SkillInGroup(PARRY_SKILL, \"Parry_2_3\"), SkillLevel(PARRY_SKILL)*2/3, SkillLevel(PARRY_SKILL)/2)";

    SchemaUpgrade::UpgradeDatabase(*db);
    EXPECT_EQ(column("uservalues", "CALC"), (QVariantList{QString::fromUtf8(block), QString::fromUtf8(parry)}));
    EXPECT_EQ(db->scalar("SELECT CAST(\"CALC\" AS BLOB) FROM \"uservalues\" WHERE \"Name\" = 'Block'").toByteArray(),
              block);

    // The user edits Block (renaming it in another case) and deletes Parry: the next upgrade puts both back.
    db->exec(
        "UPDATE \"uservalues\" SET \"CALC\" = 'DX', \"Name\" = 'BLOCK', \"DefaultValue\" = 3 WHERE \"Name\" = 'Block'");
    db->exec("DELETE FROM \"uservalues\" WHERE \"Name\" = 'Parry'");
    // "BLOCK" still matches "Block" regardless of case, so no second row is added. Its formula is
    // rewritten, but the new name and DefaultValue 3 stay. Parry was deleted, so it is inserted
    // again at the end with the new-row defaults.
    SchemaUpgrade::UpgradeDatabase(*db);
    EXPECT_EQ(column("uservalues", "Name"), (QVariantList{"BLOCK", "Parry"}));
    EXPECT_EQ(column("uservalues", "CALC"), (QVariantList{QString::fromUtf8(block), QString::fromUtf8(parry)}));
    // A re-inserted row takes the new-row defaults; an edited one keeps the rest of its values.
    EXPECT_EQ(column("uservalues", "DefaultValue"), (QVariantList{3.0, 1.0}));
    EXPECT_EQ(column("uservalues", "CustomizePerCharacter").last(), 1);
    EXPECT_EQ(column("uservalues", "Box1").last(), 0);
    EXPECT_EQ(column("uservalues", "Box2").last(), 0);
}

// The group is filled only when it is created; here that gives STAFF and Fencing (codes 1, 2),
// since there is no Karate. Later upgrades neither add the Karate added afterwards, nor restore
// the deleted Staff item, nor reset the description the user renamed in another case.
TEST_F(SchemaUpgradeTest, TheParryGroupIsFilledOnlyWhenItIsFirstCreated) {
    insertRows("skills", {"Code", "Name"}, {{1, "STAFF"}, {2, "Fencing"}, {3, "Wrestling"}});
    SchemaUpgrade::UpgradeDatabase(*db);
    EXPECT_EQ(column("skillgroupsitems", "SkillCode"), (QVariantList{1, 2})); // no Karate in the catalog
    // Items inserted by the upgrade get a LastModified stamp.
    QVariantList stamps = column("skillgroupsitems", "LastModified");
    EXPECT_FALSE(stamps.first().isNull());

    // Afterwards the group belongs to the user.
    insertRows("skills", {"Code", "Name"}, {{4, "Karate"}});
    db->exec("DELETE FROM \"skillgroupsitems\" WHERE \"SkillCode\" = 1");
    SchemaUpgrade::UpgradeDatabase(*db);
    EXPECT_EQ(column("skillgroupsitems", "SkillCode"), QVariantList{2});
    db->exec("UPDATE \"skillgroups\" SET \"Description\" = 'PARRY_2_3'");
    SchemaUpgrade::UpgradeDatabase(*db);
    EXPECT_EQ(column("skillgroups", "Description"), QVariantList{"PARRY_2_3"});
}

// The older possessions layout lacks MALF and has TechLevel at size 10 and Accuracy at size 30.
// The upgrade appends MALF with size 20 at the end and sets the listed fields to String 20 while
// keeping the row. The 24-character Accuracy keeps only its first 20 characters.
TEST_F(SchemaUpgradeTest, AnOldLayoutIsUpgradedKeepingTheRows) {
    replaceWithOlderLayout(*db, "possessions", [](TableDef& def) {
        removeField(def, "MALF");
        resize(def, "TechLevel", 10);
        resize(def, "Accuracy", 30);
    });
    insertRows("possessions", {"Name", "TechLevel", "Accuracy", "Covers", "Cost"},
               {{"Mail", "TL3", "123456789012345678901234", "torso, arms", 1500000}});
    // CustomCost integers come back as doubles. Sort values count rows per PCcode in rowid order,
    // separately in each table. In pcskills, PCcodes 2, 1, 2, 1, 1 give 1, 1, 2, 2, 3; in
    // pcquirks, 7, 3, 7 give 1, 1, 2.
    insertRows("pcskills", {"PCcode", "CustomCost"}, {{2, 3}, {1, -2}, {2, 0}, {1, 4}, {1, 5}});
    insertRows("pcadvdisad", {"PCcode"}, {{1}, {1}});
    insertRows("pcquirks", {"PCcode"}, {{7}, {3}, {7}});
    // Taken 1 ms early, so stamps written within the same millisecond still compare as later. The
    // format parsed below must match the stored LastModified text.
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);

    SchemaUpgrade::UpgradeDatabase(*db);

    const QList<FieldDef> possessions = db->fields("possessions");
    EXPECT_EQ(possessions.last().name, "MALF");
    EXPECT_EQ(possessions.last().size, 20);
    for (const char* name : {"TechLevel", "LegalityClass", "CostPerShot", "SnapShot", "Accuracy",
                             "MinimumStrengthRequired", "RecoilPenalty"}) {
        EXPECT_EQ(storedField(*db, "possessions", name).kind, FieldKind::String) << name;
        EXPECT_EQ(storedField(*db, "possessions", name).size, 20) << name;
    }
    EXPECT_EQ(storedField(*db, "possessions", "Covers").size, 80);
    EXPECT_EQ(column("possessions", "TechLevel"), QVariantList{"TL3"});
    EXPECT_EQ(column("possessions", "Accuracy"), QVariantList{"12345678901234567890"});
    EXPECT_EQ(column("possessions", "Covers"), QVariantList{"torso, arms"});
    EXPECT_EQ(column("possessions", "Cost"), QVariantList{1500000});

    EXPECT_EQ(column("pcskills", "CustomCost"), (QVariantList{3.0, -2.0, 0.0, 4.0, 5.0}));
    // Each character's rows numbered in the order they were stored, each table on its own.
    EXPECT_EQ(column("pcskills", "CustomSortValue"), (QVariantList{1, 1, 2, 2, 3}));
    EXPECT_EQ(column("pcadvdisad", "CustomSortValue"), (QVariantList{1, 2}));
    EXPECT_EQ(column("pcquirks", "CustomSortValue"), (QVariantList{1, 1, 2}));
    for (const QVariant& stamp : column("pcskills", "LastModified"))
        EXPECT_GE(QDateTime::fromString(stamp.toString(), "yyyy-MM-dd HH:mm:ss.zzz"), before);
    EXPECT_EQ(informationCalls(services), (QStringList{"information: " + kUpdating, "hideInformation"}));
}

// Each detail table is completed on its own. Fields already present keep the user's values (5, 9
// and 4, 8) and only missing fields are added. pcquirks had neither field, so its rows are
// numbered 1, 2. The window still shows exactly once.
TEST_F(SchemaUpgradeTest, AHalfUpgradedSettingIsCompletedTableByTable) {
    // An upgrade that stopped after the first tables: pcadvdisad and pcskills are done (with the user's own sort
    // values since), pcpossessions has only the sort value, pcquirks nothing.
    for (const char* table : {"pcadvdisad", "pcskills"})
        replaceWithOlderLayout(*db, table, [](TableDef& def) {
            def.fields << FieldDef{"CustomSortValue", FieldKind::Int32}
                       << FieldDef{"CustomName", FieldKind::String, 80};
        });
    replaceWithOlderLayout(*db, "pcpossessions", [](TableDef& def) {
        def.fields << FieldDef{"CustomSortValue", FieldKind::Int32};
    });
    insertRows("pcskills", {"PCcode", "CustomSortValue"}, {{1, 5}, {1, 9}});
    insertRows("pcpossessions", {"PCcode", "CustomSortValue"}, {{1, 4}, {1, 8}});
    insertRows("pcquirks", {"PCcode"}, {{1}, {1}});

    SchemaUpgrade::UpgradeDatabase(*db);

    EXPECT_EQ(column("pcskills", "CustomSortValue"), (QVariantList{5, 9}));
    EXPECT_EQ(column("pcpossessions", "CustomSortValue"), (QVariantList{4, 8}));
    EXPECT_EQ(db->fields("pcpossessions").last().name, "CustomName");
    EXPECT_EQ(column("pcquirks", "CustomSortValue"), (QVariantList{1, 2}));
    EXPECT_EQ(db->fields("pcquirks").last().name, "CustomName");
    EXPECT_EQ(services.count("information"), 1);
}

// A second upgrade of a current setting shows no window. It leaves stamps and formulas unchanged
// and adds no second skill group.
TEST_F(SchemaUpgradeTest, ACurrentSettingIsOnlyChecked) {
    insertRows("pcskills", {"PCcode", "CustomCost"}, {{1, 2}});
    SchemaUpgrade::UpgradeDatabase(*db);
    const QVariantList stamps = column("pcskills", "LastModified");
    const QVariantList formulas = column("uservalues", "CALC");
    services.calls.clear();

    SchemaUpgrade::UpgradeDatabase(*db);
    EXPECT_TRUE(informationCalls(services).isEmpty());
    EXPECT_EQ(column("pcskills", "LastModified"), stamps);
    EXPECT_EQ(column("uservalues", "CALC"), formulas);
    EXPECT_EQ(column("skillgroups", "Code").size(), 1);
}

// The column steps run on empty tables, so rows that need the new columns can be loaded after
// them. InstallDefaultFormulas then adds its two user values after the existing code 1, plus the
// group and its items, and leaves the loaded rows unchanged.
TEST_F(SchemaUpgradeTest, TheColumnStepsCanRunBeforeRowsAreLoadedAndTheFormulasAfter) {
    SchemaUpgrade::UpgradeUserValues(*db);
    SchemaUpgrade::UpgradePCSkillsCustomCost(*db);
    SchemaUpgrade::UpgradePossessions(*db);
    SchemaUpgrade::UpgradeCustomSortValues(*db);
    EXPECT_TRUE(column("uservalues", "Name").isEmpty());

    // Rows that need the new columns load now.
    insertRows("uservalues", {"Code", "Name", "CALC"}, {{1, "Dodge", "DX/2"}});
    insertRows("pcskills", {"Code", "PCcode", "CustomCost", "CustomSortValue"}, {{1, 1, 1.5, 1}});
    insertRows("possessions", {"Code", "Name", "MALF", "Covers"}, {{1, "Rifle", "ver.", QString(60, 'x')}});
    insertRows("skills", {"Code", "Name"}, {{1, "Staff"}, {2, "Karate"}, {3, "Fencing"}});

    SchemaUpgrade::InstallDefaultFormulas(*db);
    EXPECT_EQ(column("uservalues", "Code"), (QVariantList{1, 25, 26}));
    EXPECT_EQ(column("skillgroups", "Code"), QVariantList{28});
    EXPECT_EQ(column("skillgroupsitems", "Code"), (QVariantList{270, 271, 272}));
    EXPECT_EQ(column("skillgroupsitems", "SkillCode"), (QVariantList{1, 3, 2}));
    EXPECT_EQ(column("pcskills", "CustomCost"), QVariantList{1.5});
    EXPECT_EQ(column("possessions", "Covers"), QVariantList{QString(60, 'x')});
}

// Without PCcode the sort numbering of pcquirks fails with a DatabaseError naming that field. All
// earlier work is undone: no CALC column, CustomCost still Int16, no sort value on pcadvdisad, and
// no default user values or group. The window is still hidden.
TEST_F(SchemaUpgradeTest, AFailureUndoesTheWholeUpgradeAndHidesTheInformation) {
    // A detail table without the field its rows are numbered by.
    replaceWithOlderLayout(*db, "pcquirks", [](TableDef& def) {
        removeField(def, "PCcode");
        def.indexes.clear();
    });
    insertRows("pcskills", {"PCcode", "CustomCost"}, {{1, 2}});
    try {
        SchemaUpgrade::UpgradeDatabase(*db);
        ADD_FAILURE() << "upgraded";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("PCcode")) << e.message().toStdString();
    }
    EXPECT_EQ(informationCalls(services), (QStringList{"information: " + kUpdating, "hideInformation"}));
    EXPECT_EQ(storedField(*db, "uservalues", "CALC").name, "");
    EXPECT_EQ(storedField(*db, "pcskills", "CustomCost").kind, FieldKind::Int16);
    EXPECT_EQ(storedField(*db, "pcadvdisad", "CustomSortValue").name, "");
    EXPECT_TRUE(column("uservalues", "Name").isEmpty());
    EXPECT_TRUE(column("skillgroups", "Code").isEmpty());
}

namespace {

// The layouts of today with a field inserted into or appended to some tables.
QList<TableDef> layoutsWith(const QList<std::pair<QString, FieldDef>>& additions) {
    // An added field goes to position 3 in "skills" and to the end of any other table, so both an
    // inserted and an appended field are covered. Additions for tables not in the list are
    // ignored.
    QList<TableDef> layouts = SchemaRegistry::settingTables();
    for (const auto& [table, field] : additions)
        for (TableDef& def : layouts)
            if (def.name == table)
                def.fields.insert(table == "skills" ? 3 : def.fields.size(), field);
    return layouts;
}

} // namespace

// A release that adds fields to the layouts opens a data folder of an earlier one: each field takes its kind, size and
// default value, the rows stay, and the check that follows finds nothing missing.
TEST_F(SchemaUpgradeTest, FieldsAddedToTheLayoutsAreAddedToAnEarlierSetting) {
    // The fixture's database is closed before its file is replaced by a setting in an earlier
    // layout, then reopened on the same path. The first UpgradeDatabase brings it up to date, so
    // only the fields added below differ.
    db.reset();
    createSettingOfDecember2026(Database::settingFilePath(settingFolder()));
    db = std::make_unique<Database>(Database::settingFilePath(settingFolder()));
    insertRows("skills", {"Code", "Name", "Type"}, {{1, "Staff", "PA"}, {2, "Judo", "PH"}});
    insertRows("pcskills", {"PCcode", "SkillCode", "Level"}, {{1, 1, 12}, {1, 2, 10}});
    insertRows("advdisad", {"Name"}, {{"Luck"}});
    SchemaUpgrade::UpgradeDatabase(*db);
    services.calls.clear();

    // Covers a nullable String with a size, a required Int32 with default 4, a Memo with default
    // "none" and a Boolean with default false. Existing rows take the default, or null where there
    // is none.
    const QList<TableDef> layouts = layoutsWith({
        {"skills", FieldDef{"Difficulty", FieldKind::String, 20}},
        {"pcskills", FieldDef{"Points", FieldKind::Int32, 0, true, {}, 4}},
        {"advdisad", FieldDef{"Notes", FieldKind::Memo, 0, false, {}, QString("none")}},
        {"pcinfo", FieldDef{"Retired", FieldKind::Boolean, 0, false, {}, false}},
    });
    {
        // The first call runs inside a committed transaction. The second call at the end finds
        // nothing to add and shows no window.
        Transaction transaction(*db);
        SchemaUpgrade::AddMissingFields(*db, layouts);
        transaction.commit();
    }
    EXPECT_NO_THROW(SchemaUpgrade::RequireFields(*db, layouts));

    const FieldDef difficulty = storedField(*db, "skills", "Difficulty");
    EXPECT_EQ(difficulty.kind, FieldKind::String);
    EXPECT_EQ(difficulty.size, 20);
    for (const QVariant& value : column("skills", "Difficulty"))
        EXPECT_TRUE(value.isNull());
    EXPECT_EQ(column("skills", "Difficulty").size(), 2);
    EXPECT_EQ(column("skills", "Name"), (QVariantList{"Staff", "Judo"}));
    const FieldDef points = storedField(*db, "pcskills", "Points");
    EXPECT_EQ(points.kind, FieldKind::Int32);
    EXPECT_TRUE(points.required);
    EXPECT_EQ(column("pcskills", "Points"), (QVariantList{4, 4}));
    EXPECT_EQ(column("pcskills", "Level"), (QVariantList{12, 10}));
    EXPECT_EQ(column("advdisad", "Notes"), QVariantList{"none"});
    EXPECT_EQ(storedField(*db, "pcinfo", "Retired").kind, FieldKind::Boolean);
    EXPECT_EQ(informationCalls(services), (QStringList{"information: " + kUpdating, "hideInformation"}));

    services.calls.clear();
    SchemaUpgrade::AddMissingFields(*db, layouts);
    EXPECT_TRUE(informationCalls(services).isEmpty());
}

// What no upgrade can add stays missing, and the check names it; the fields that can be added are added beside it.
TEST_F(SchemaUpgradeTest, AFieldThatCannotBeAddedIsNamedByTheCheck) {
    // A required field without a default, and an AutoInc field, are not added to a table that
    // already has a row, and RequireFields names them. A required field with a default, or a
    // nullable one, is added. In every case the unrelated Publisher field is added beside it.
    const struct {
        FieldDef field;
        const char* message; // nullptr: added
    } cases[] = {
        {FieldDef{"Rank", FieldKind::Int32, 0, true}, "Field 'Rank' is missing from table 'skills'"},
        {FieldDef{"Serial", FieldKind::AutoInc}, "Field 'Serial' is missing from table 'skills'"},
        {FieldDef{"Rank", FieldKind::Int32, 0, true, {}, 0}, nullptr},
        {FieldDef{"Rank", FieldKind::Int32}, nullptr},
    };
    insertRows("skills", {"Name"}, {{"Staff"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field.name.toStdString() + (c.message ? " refused" : " added"));
        const QList<TableDef> layouts =
            layoutsWith({{"skills", c.field}, {"sources", FieldDef{"Publisher", FieldKind::String, 40}}});
        SchemaUpgrade::AddMissingFields(*db, layouts);
        EXPECT_EQ(storedField(*db, "sources", "Publisher").size, 40);
        if (c.message) {
            try {
                SchemaUpgrade::RequireFields(*db, layouts);
                ADD_FAILURE() << "no missing field";
            } catch (const DatabaseError& e) {
                EXPECT_EQ(e.message(), c.message);
            }
        } else {
            EXPECT_NO_THROW(SchemaUpgrade::RequireFields(*db, layouts));
            EXPECT_EQ(column("skills", "Name"), QVariantList{"Staff"});
            // The added columns are dropped so each case starts from the same layout.
            db->exec("ALTER TABLE \"skills\" DROP COLUMN \"Rank\"");
        }
        db->exec("ALTER TABLE \"sources\" DROP COLUMN \"Publisher\"");
    }
}
