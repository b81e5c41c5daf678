/*
 * Lifecycle tests of TDM1. Constructing one chooses the start setting, opens its database file,
 * upgrades its layout, and opens every table cursor while advancing the splash. It reports a
 * failure as one error message ending in a fixed tail and sets DatabaseOpenFailed. Tests that loop
 * over cases give each case its own TempDataFolder and FakeServices, so no case sees another's
 * files or messages. Further tests cover rows read on first use, DefaultTechLevel, formula lookup,
 * switching settings, rejection of folder names that are not plain names, and the upgrade of
 * settings and settings lists of an earlier layout.
 */
#include "DataModuleFixture.h"

#include "CaseTable.h"
#include "EarlierSettingLayout.h"
#include "datastore/SettingSelection.h"
#include "datastore/catalog/AttributeCostTables.h"
#include "datastore/sql/CreateAllTables.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCreator.h"
#include "datastore/sql/TableCursor.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace {

// Every opening failure checked below must end with this text, so the messages are compared with
// it appended.
const QString kFailureTail = "\r\n\nPlease contact vendor.\r\n\nAPPLICATION WILL TERMINATE!";

// Collects the cursor of each opening step in opening order. tblSettings and workSettings are not
// part of these steps, so callers append them.
QList<TableCursor*> settingCursors(const TDM1& dm) {
    QList<TableCursor*> cursors;
    for (const DataModuleCursors::OpeningStep& step : dm.openingOrder())
        cursors << step.cursor;
    return cursors;
}

} // namespace

using DataModuleLifecycle = DataModuleFixture;

TEST_F(DataModuleLifecycle, TheStartSettingIsChosenByNameInAnyCaseElseDefaultElseTheFirstRow) {
    struct Case {
        const char* list;  // rows "name=directory" separated by ";"
        const char* start; // nullptr: no QIRO.INI
        const char* directory;
    };
    // The cases cover an exact name, a name differing in case, and a name with a non-ASCII letter
    // whose case differs. They also cover a missing start file, which falls back to "Default", and
    // an unknown name, which falls back to a row named "default" in any case or else to the first
    // row.
    const Case cases[] = {
        {"Default=Default;Skirmish=Skirm", "Skirmish", "Skirm"},
        {"Default=Default;Skirmish=Skirm", "sKIRMISH", "Skirm"},
        {"Default=Default;Ärger=Aerger", "äRGER", "Aerger"},
        {"Default=Default;Skirmish=Skirm", nullptr, "Default"},
        {"Skirmish=Skirm;default=Main", "Nowhere", "Main"},
        {"Alpha=A;Beta=B", "Gamma", "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + (c.start ? c.start : "(no INI)"));
        // A fresh data folder per case, so each TDM1 built below sees only that case's list.
        TempDataFolder caseHome;
        SettingBuilder builder;
        for (const QString& row : QString(c.list).split(';'))
            builder.addSetting(row.section('=', 0, 0), row.section('=', 1));
        if (c.start)
            builder.startWith(c.start);
        // Construction alone chooses and opens the setting; there is no separate start call here.
        TDM1 dm;
        EXPECT_FALSE(dm.DatabaseOpenFailed);
        EXPECT_EQ(CurrentSettingDirectory, c.directory);
        // The name is kept as it was asked for, not as the list spells it. "sKIRMISH" stays
        // "sKIRMISH", and "Nowhere" stays "Nowhere" even though the folder fell back to Main.
        EXPECT_EQ(CurrentSettingName, c.start ? c.start : "Default");
        EXPECT_EQ(dm.settingFolder(), SettingSelection::settingsFolder() + c.directory);
        // The database file is found from the setting folder, so the folder and the file must
        // agree.
        EXPECT_EQ(dm.dbQIRO().filePath(), Database::settingFilePath(dm.settingFolder()));
    }
}

TEST_F(DataModuleLifecycle, OpeningOpensEveryCursorAndAdvancesTheSplash28PlusFiveTimes) {
    TDM1& dm = startWithDefault();
    EXPECT_TRUE(services.messages().isEmpty());
    EXPECT_FALSE(dm.DatabaseOpenFailed);
    // One splash step per opened cursor: the setting cursors plus the two settings-list cursors
    // make 33.
    EXPECT_EQ(splashSteps(), 33);
    const QList<TableCursor*> opened = settingCursors(dm) << dm.tblSettings << dm.workSettings;
    EXPECT_EQ(opened.size(), 33);
    for (TableCursor* cursor : opened)
        EXPECT_TRUE(cursor->isOpen()) << cursor->tableName().toStdString();
    // tblPossessionTypes is not among the cursors the start opens.
    EXPECT_FALSE(dm.tblPossessionTypes->isOpen());

    dm.CloseTables();
    QStringList stillOpen;
    for (TableCursor* cursor : opened)
        if (cursor->isOpen())
            stillOpen << cursor->tableName();
    // CloseTables leaves four cursors open: two on advdisadsources and two on possessionsources.
    EXPECT_EQ(stillOpen, (QStringList{"advdisadsources", "advdisadsources", "possessionsources", "possessionsources"}));

    dm.OpenTables();
    // OpenTables advances the splash 28 more times, five fewer than the start's 33, yet every
    // cursor ends up open again.
    EXPECT_EQ(splashSteps(), 33 + 28);
    for (TableCursor* cursor : opened)
        EXPECT_TRUE(cursor->isOpen()) << cursor->tableName().toStdString();
}

TEST_F(DataModuleLifecycle, TheStartLeavesRowsUnreadUntilFirstUsed) {
    settings.addSetting("Default", "Default");
    settings.addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                     {{1, "Staff", 1, "P/A"}, {2, "Judo", 1, "P/H"}});
    TDM1& module = start();
    ASSERT_FALSE(module.DatabaseOpenFailed);
    // Both cursors are open, but neither has read its rows yet.
    EXPECT_TRUE(module.tblSkills->rowsDeferred());
    EXPECT_TRUE(module.tblQuickSkills->rowsDeferred());
    // Used, a cursor holds the rows it would have read when it opened; another on the same table still waits.
    EXPECT_EQ(module.tblSkills->recordCount(), 2);
    // The current row is Judo, not the first-inserted Staff, because the cursor holds the same
    // rows and order it would have read on opening.
    EXPECT_EQ(module.tblSkills->asString("Name"), "Judo");
    // Reading tblSkills did not fill tblQuickSkills, although both are on the skills table; it
    // reads on its own first use.
    EXPECT_TRUE(module.tblQuickSkills->rowsDeferred());
    EXPECT_EQ(module.tblQuickSkills->recordCount(), 2);
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(DataModuleLifecycle, ADatabaseErrorIsReportedSetsTheFlagAndLoadsNothingFurther) {
    struct Case {
        const char* what;
        std::function<void()> build;
        std::function<QString()> missingFile; // named by the message, inside the case's data folder
    };
    // The cases are: no settings list file at all; a list row pointing to a missing folder; and a
    // list with no rows, where the settings folder itself is tried as the setting folder.
    const Case cases[] = {
        {"no settings list", [] {}, [] { return SettingBuilder::settingsListPath(); }},
        {"setting folder missing", [this] { settings.addListRow("Default", "Gone"); },
         [] { return Database::settingFilePath(SettingBuilder::settingFolder("Gone")); }},
        {"empty settings list: the settings folder itself",
         [] {
             QDir().mkpath(SettingSelection::settingsFolder());
             // Makes a settings list with no rows, so no setting folder can be chosen.
             CreateSettingsList(SettingSelection::settingsFolder());
         },
         [] { return Database::settingFilePath(SettingSelection::settingsFolder()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDataFolder caseHome;
        FakeServices caseServices;
        c.build();
        TDM1 dm;
        EXPECT_TRUE(dm.DatabaseOpenFailed);
        // Exactly one message per failure; the error is not reported twice.
        ASSERT_EQ(caseServices.messages().size(), 1);
        EXPECT_EQ(caseServices.calls.last().text,
                  "Database file \"" + c.missingFile() + "\" does not exist" + kFailureTail);
        EXPECT_EQ(caseServices.calls.last().kind, Services::MessageKind::Error);
        EXPECT_EQ(caseServices.calls.last().buttons, Services::Buttons(Services::Button::Ok));
        EXPECT_EQ(caseServices.count("splashStep"), 2); // before the tables only
        // After the failure, nothing from the catalog is loaded.
        EXPECT_EQ(dm.SkillCategoryNames().count(), 0);
        // A failed opening must not create the missing database file.
        EXPECT_FALSE(QFileInfo::exists(Database::settingFilePath(dm.settingFolder())));
    }
}

TEST_F(DataModuleLifecycle, AFailedUpgradeIsReportedAndUndoneAsAWhole) {
    settings.addSetting("Default", "Default");
    {
        // An old possessions table that lacks one of the fields the upgrade widens.
        Database db(Database::settingFilePath(SettingBuilder::settingFolder("Default")));
        db.exec("DROP TABLE \"possessions\"");
        // Rebuilds possessions with only Code and Name, so the upgrade step that needs TechLevel
        // fails partway.
        TableCreator::createTable(db, {"possessions",
                                       "possessions.dat",
                                       {},
                                       0,
                                       0,
                                       {{"Code", FieldKind::AutoInc}, {"Name", FieldKind::String, 120}},
                                       {"Code"},
                                       {}});
    }
    TDM1& dm = start();
    EXPECT_TRUE(dm.DatabaseOpenFailed);
    // The message names the field and table that stopped the upgrade.
    EXPECT_EQ(services.messages(), QStringList{"Field 'TechLevel' not found in table 'possessions'" + kFailureTail});
    Database db(Database::settingFilePath(dm.settingFolder()));
    for (const FieldDef& f : db.fields("uservalues"))
        EXPECT_NE(f.name, "CALC");
    EXPECT_TRUE(column("uservalues", "Name").isEmpty());
}

TEST_F(DataModuleLifecycle, ADamagedSettingIsNamedWithItsFileAndNothingIsRead) {
    settings.addSetting("Default", "Default")
        .addRows("Default", "pcinfo", {"Code", "Name"}, {{1, "Hero"}});
    const QString file = Database::settingFilePath(SettingBuilder::settingFolder("Default"));
    {
        // Pages behind the first one, where the catalog of tables is, overwritten as a failing disk would.
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        // The file must be larger than 8 pages of 4096 bytes, so the overwrite below stays inside
        // it and leaves the first page whole.
        ASSERT_GT(damaged.size(), 8 * 4096);
        damaged.seek(2 * 4096);
        // Overwrites six pages from offset 2 × 4096 with one constant byte, leaving the file's
        // size unchanged.
        damaged.write(QByteArray(6 * 4096, '\x5a'));
    }
    TDM1& dm = start();
    EXPECT_TRUE(dm.DatabaseOpenFailed);
    ASSERT_EQ(services.messages().size(), 1);
    const QString message = services.messages()[0];
    EXPECT_TRUE(message.startsWith("The setting \"Default\" cannot be opened: ")) << message.toStdString();
    // The path appears in the platform's native separators, quoted.
    EXPECT_TRUE(message.contains("\"" + QDir::toNativeSeparators(file) + "\"")) << message.toStdString();
    EXPECT_TRUE(message.contains("damaged")) << message.toStdString();
    // The message tells the user that the damaged file was left as it was.
    EXPECT_TRUE(message.contains("Nothing was changed")) << message.toStdString();
    EXPECT_TRUE(message.endsWith(kFailureTail));
}

TEST_F(DataModuleLifecycle, AnUnreadableCostFileEndsTheStart) {
    settings.addSetting("Default", "Default");
    program.remove("Cost.HT");
    // A missing Cost.HT ends construction by throwing CostFileError out of the constructor. Unlike
    // the database failures, it shows no message.
    EXPECT_THROW(TDM1(), CostFileError);
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(DataModuleLifecycle, DefaultTechLevelReadsTheChosenSettingsLeadingNumber) {
    // The leading integer is read after trimming, with its sign. Text after it is ignored, so
    // "16+" gives 16. Without a leading number, as in "", "TL5" or "+", the answer is 7.
    const TextCase<int> cases[] = {{"16+", 16}, {"3", 3}, {" 12 ", 12}, {"-2", -2}, {"", 7}, {"TL5", 7}, {"+", 7}};
    forEachCase(cases, [](const TextCase<int>& c) {
        TempDataFolder caseHome;
        // The First row comes first in the list with a different value, so a read from the wrong
        // row would show.
        SettingBuilder().addSetting("First", "First", "9").addSetting("Default", "Default", c.text);
        TDM1 dm;
        dm.tblSettings->first(); // wherever the list cursor stands
        EXPECT_EQ(dm.DefaultTechLevel(), c.expected);
    });

    // An edit of the chosen setting is read at once.
    settings.addSetting("Default", "Default", "4");
    TDM1& dm = start();
    ASSERT_TRUE(dm.tblSettings->locate("name", "Default"));
    dm.tblSettings->edit();
    dm.tblSettings->setValue("default_tl", "11 (late)");
    dm.tblSettings->post();
    // "11 (late)" reads as 11 right after the post, without a restart.
    EXPECT_EQ(dm.DefaultTechLevel(), 11);
}

TEST_F(DataModuleLifecycle, UserValueFormulasAreFoundInAnyCaseWithoutMovingTheCursor) {
    settings.addSetting("Default", "Default").addRows("Default", "uservalues", {"Name"}, {{"Dodge"}, {"Zeal"}});
    TDM1& dm = start();
    // The cursor is placed on Zeal first, to check afterwards that the lookup did not move it.
    ASSERT_TRUE(dm.tblUserValues->locate("Name", "Zeal"));
    // PARRY is not among the rows added here; its formula comes from the opening. "pARRY" finds it
    // regardless of case.
    EXPECT_TRUE(dm.GetUserValueFormula("pARRY").startsWith("IIF(SkillInGroup(PARRY_SKILL"));
    // A row that exists but has no formula gives an empty text, just as a name that is not there
    // does.
    EXPECT_EQ(dm.GetUserValueFormula("Dodge"), "");
    EXPECT_EQ(dm.GetUserValueFormula("Nothing"), "");
    EXPECT_EQ(dm.tblUserValues->asString("Name"), "Zeal");
}

TEST_F(DataModuleLifecycle, SelectingAnotherSettingReconnects) {
    settings.addSetting("Default", "Default").addSetting("Skirmish", "Skirm");
    settings.addRows("Skirm", "sources", {"Name"}, {{"Arena Book"}});
    TDM1& dm = start();
    // The Default setting has no sources, so the row read after the switch can only come from
    // Skirm.
    EXPECT_TRUE(dm.tblSources->isEmpty());
    dm.SelectSettingFolder("skirmish", true);
    // As at start, the name is kept as it was passed, in lower case.
    EXPECT_EQ(CurrentSettingName, "skirmish");
    EXPECT_EQ(CurrentSettingDirectory, "Skirm");
    ASSERT_TRUE(dm.tblSources->isOpen());
    EXPECT_EQ(dm.tblSources->asString("Name"), "Arena Book");
    // The module's database file now points into the Skirm folder.
    EXPECT_EQ(dm.dbQIRO().filePath(), Database::settingFilePath(SettingBuilder::settingFolder("Skirm")));
}

// A folder name of the settings list is checked when it is read: a row that points elsewhere opens nothing there and
// gives the database error of the opening, naming the setting.
TEST_F(DataModuleLifecycle, ASettingFolderNameThatIsNoPlainNameOpensNothing) {
    const struct {
        const char* directory;
        const char* reason;
    } cases[] = {
        {"../outside", "\"../outside\" is not a valid folder name"},
        {"..", "\"..\" is not a valid folder name"},
        {"Default/../../outside", "\"Default/../../outside\" is not a valid folder name"},
        {"a\\b", "\"a\\b\" is not a valid folder name"},
        {"Tab\there", "\"Tab\\there\" is not a valid folder name"},
        {"", "A setting needs a folder name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directory);
        TempDataFolder caseHome;
        FakeServices caseServices;
        SettingBuilder builder;
        // A real setting folder exists at "../outside", beside the settings folder. If the name
        // check let a row through, that folder would open and install its formulas, which the last
        // check would see.
        builder.createSettingFolder("../outside").addListRow("Evil", c.directory);
        TDM1 dm;
        EXPECT_TRUE(dm.DatabaseOpenFailed);
        ASSERT_EQ(caseServices.messages().size(), 1);
        const QString message = caseServices.messages().first();
        // The message names the setting by its list name, "Evil", and then gives the reason.
        EXPECT_TRUE(message.startsWith("The setting \"Evil\" cannot be opened. ")) << message.toStdString();
        EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
        EXPECT_TRUE(message.endsWith(kFailureTail));
        // No folder is taken over from a rejected row, and the database accessor throws instead of
        // pointing anywhere.
        EXPECT_EQ(CurrentSettingDirectory, "");
        EXPECT_THROW(dm.dbQIRO(), DatabaseError);
        // The setting outside the settings folder was not opened (its opening would have installed the formulas).
        EXPECT_TRUE(column("uservalues", "Name", "../outside").isEmpty());
    }
}

// After the upgrade every table holds every field of its layout: the named steps and the layouts add what a setting
// of an earlier layout lacks, and the setting opens with its rows and without a message.
TEST_F(DataModuleLifecycle, AMissingFieldIsAddedByTheUpgrade) {
    const struct {
        const char* table;
        const char* field;
    } cases[] = {
        {"skills", "Defaults"},
        {"skills", "ReactionModifier"},
        {"pcinfo", "Level"}, // not a field of pcinfo: nothing to drop, nothing missing
        {"advdisad", "Modifiers"},
        {"possessions", "DmgType"},
        {"pcskills", "CustomSortValue"},
        {"uservalues", "CALC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.field);
        TempDataFolder caseHome;
        FakeServices caseServices;
        SettingBuilder builder;
        builder.addSetting("Default", "Default")
            .addRows("Default", "skills", {"Code", "Name", "Type", "CategoryCode"}, {{1, "Staff", "PA", 1}});
        {
            Database db(Database::settingFilePath(SettingBuilder::settingFolder("Default")));
            // The upgrade adds CALC itself: install it first, so dropping it again shows the upgrade at work.
            if (QString(c.field) == "CALC")
                db.exec("ALTER TABLE uservalues ADD COLUMN \"CALC\" TEXT");
            bool has = false;
            for (const FieldDef& f : db.fields(c.table))
                has = has || f.name == c.field;
            if (has)
                db.exec(QString("ALTER TABLE \"%1\" DROP COLUMN \"%2\"").arg(c.table, c.field));
        }
        TDM1 dm;
        EXPECT_FALSE(dm.DatabaseOpenFailed) << caseServices.messages().join('\n').toStdString();
        EXPECT_TRUE(caseServices.messages().isEmpty());
        // The seeded skill row must survive the upgrade in every case.
        EXPECT_EQ(dm.Skills().Count(), 1);
        // pcinfo is skipped because Level is not one of its fields, so there is nothing to find
        // there.
        if (QString(c.table) != "pcinfo") {
            bool has = false;
            for (const FieldDef& f : dm.dbQIRO().fields(c.table))
                has = has || f.name == c.field;
            EXPECT_TRUE(has);
        }
    }
}

// A data folder made by an earlier release (its tables kept as a file, not taken from the layouts of today) opens as
// it is, and again when it lacks a field that the layouts name: the field is added and the rows stay.
TEST_F(DataModuleLifecycle, ASettingOfAnEarlierLayoutOpensWithoutAMessage) {
    // Each pass opens the earlier-layout setting as made, then with skills.ReactionModifier
    // dropped.
    for (const bool withoutReactionModifier : {false, true}) {
        SCOPED_TRACE(withoutReactionModifier ? "without skills.ReactionModifier" : "as made");
        TempDataFolder caseHome;
        FakeServices caseServices;
        SettingBuilder builder;
        builder.addSetting("Default", "Default");
        const QString file = Database::settingFilePath(SettingBuilder::settingFolder("Default"));
        // Writes the tables of the earlier release into the setting file, replacing the layout the
        // builder made.
        createSettingOfDecember2026(file);
        {
            Database db(file);
            if (withoutReactionModifier)
                db.exec("ALTER TABLE \"skills\" DROP COLUMN \"ReactionModifier\"");
        }
        // The rows are added after the earlier layout is in place, so they are stored in its
        // tables.
        builder.addRows("Default", "skills", {"Code", "Name", "Type", "CategoryCode"},
                        {{1, "Staff", "PA", 1}, {2, "Judo", "PH", 1}});

        TDM1 dm;
        EXPECT_FALSE(dm.DatabaseOpenFailed);
        EXPECT_EQ(caseServices.messages(), QStringList());
        EXPECT_EQ(dm.Skills().Count(), 2);
        EXPECT_EQ(column("skills", "Name"), (QVariantList{"Staff", "Judo"}));
        const QVariantList reactionModifiers = column("skills", "ReactionModifier");
        // The field exists in both passes, and each of the two rows holds NULL in it, whether the
        // field came with the file or was added by the upgrade.
        EXPECT_EQ(reactionModifiers.size(), 2);
        for (const QVariant& value : reactionModifiers)
            EXPECT_TRUE(value.isNull()) << qPrintable(value.toString());
    }
}

// A settings list made by an earlier release, without the field `default_start_money` (its table kept as a fixed
// statement, not taken from the layout of today), opens without a message: the field is added empty and the rows stay.
TEST_F(DataModuleLifecycle, ASettingsListWithoutAFieldOfItsLayoutGetsItAndKeepsItsRows) {
    QDir().mkpath(SettingSelection::settingsFolder());
    {
        Database list(SettingBuilder::settingsListPath(), Database::OpenMode::CreateIfMissing);
        // A fixed statement without default_start_money, standing for a settings list made by an
        // earlier release.
        list.exec("CREATE TABLE \"Settings\" (\"setting_id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"name\" VARCHAR(80) "
                  "NOT NULL, \"default_tl\" VARCHAR(10), \"techlevels\" TEXT, \"description\" TEXT, \"directory\" "
                  "VARCHAR(250))");
    }
    // The builder adds its rows into the table already created above, not a fresh one.
    settings.addSetting("Default", "Default", "16+").addSetting("Skirmish", "Skirm", "5");

    TDM1& dm = start();
    EXPECT_FALSE(dm.DatabaseOpenFailed);
    EXPECT_EQ(services.messages(), QStringList());
    // "16+" on the Default row gives 16, so the added field did not disturb reading the chosen
    // row.
    EXPECT_EQ(dm.DefaultTechLevel(), 16);
    Database list(SettingBuilder::settingsListPath());
    QSqlQuery rows = list.select("SELECT \"setting_id\", \"name\", \"directory\", \"default_tl\", "
                                 "\"default_start_money\" FROM \"Settings\" ORDER BY \"setting_id\"");
    QStringList stored;
    while (rows.next())
        stored << QStringList{rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                              rows.value(3).toString(), rows.value(4).isNull() ? "(null)" : rows.value(4).toString()}
                      .join('|');
    // Ids, names, folders and tech levels are unchanged, and the added field is NULL on both rows.
    EXPECT_EQ(stored, (QStringList{"1|Default|Default|16+|(null)", "2|Skirmish|Skirm|5|(null)"}));
}

// A field of the settings list that cannot be added (the row number, or the name that every row needs) still stops
// the opening, with the field named.
TEST_F(DataModuleLifecycle, ASettingsListWithoutAFieldThatCannotBeAddedFailsTheOpening) {
    struct Case {
        const char* createTable;
        const char* missing;
    };
    // The first table lacks name and the second lacks setting_id. These two cannot be added
    // afterwards the way default_start_money can.
    const Case cases[] = {
        {"CREATE TABLE \"Settings\" (\"setting_id\" INTEGER PRIMARY KEY AUTOINCREMENT, \"default_tl\" VARCHAR(10), "
         "\"techlevels\" TEXT, \"description\" TEXT, \"directory\" VARCHAR(250), \"default_start_money\" "
         "VARCHAR(10))",
         "name"},
        {"CREATE TABLE \"Settings\" (\"name\" VARCHAR(80) NOT NULL, \"default_tl\" VARCHAR(10), \"techlevels\" "
         "TEXT, \"description\" TEXT, \"directory\" VARCHAR(250))",
         "setting_id"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.missing);
        TempDataFolder caseHome;
        FakeServices caseServices;
        QDir().mkpath(SettingSelection::settingsFolder());
        {
            Database list(SettingBuilder::settingsListPath(), Database::OpenMode::CreateIfMissing);
            list.exec(c.createTable);
        }
        // A Default setting folder exists, so only the settings list's layout can make this
        // opening fail.
        SettingBuilder().createSettingFolder("Default");

        TDM1 dm;
        EXPECT_TRUE(dm.DatabaseOpenFailed);
        // Exactly one message, naming the missing field and the Settings table, followed by the
        // usual tail.
        EXPECT_EQ(caseServices.messages(),
                  QStringList{QString("Field '%1' is missing from table 'Settings'").arg(c.missing) + kFailureTail});
    }
}
