/*
 * Tests ShippedSettingsBuild::build(source, target, time), which turns a text folder of CSV files
 * with a Settings.csv list into a settings folder. That folder holds Settings.DAT and one
 * setting.db per listed setting. The fixture writes sources under text/ and reads results under
 * Settings/, both in a temporary folder, so each test starts empty. The tests check rows loaded
 * from CSV and added by the upgrade, the build time on rows, removal of earlier builds, setting a
 * changed build aside, identical bytes from identical input, and the message and cleanup for each
 * kind of fault.
 */
#include "tools/ShippedSettingsBuild.h"

#include "CaseTable.h"
#include "QueryRows.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/SchemaRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A constant build time lets LastModified values and whole files be compared across builds.
// kBuildTimeText is how that time reads back from a row.
const QDateTime kBuildTime(QDate(2026, 12, 1), QTime(12, 0));
const QString kBuildTimeText = "2026-12-01 12:00:00.000";

class ShippedSettingsBuilding : public ::testing::Test {
protected:
    // With no name, each path ends in a slash and names the folder itself, which is how build
    // receives it.
    QString source(const QString& name = {}) const { return temp.filePath("text/" + name); }
    QString target(const QString& name = {}) const { return temp.filePath("Settings/" + name); }

    void write(const QString& path, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // ASSERT_TRUE returns only from this helper; the calling test goes on to its next step.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Two settings: "Main" with a few rows, "Spare" with none.
    void writeTwoSettings() const {
        // The setting ids fix the list order the first test checks. Spare is only a folder with no
        // CSV files, so it holds only what creation and the upgrade give it.
        write(source("Settings.csv"), "setting_id,name,directory\r\n1,Main,Main\r\n2,Spare,Spare\r\n");
        write(source("Main/skillcategories.csv"), "Code,Name\r\n1,Combat\r\n");
        write(source("Main/skills.csv"), "Code,Name,CategoryCode,Type\r\n1,Staff,1,PA\r\n2,Karate,1,PH\r\n"
                                         "3,Judo,1,PH\r\n");
        // Columns the column upgrades add or change: they must be there before the rows.
        write(source("Main/pcskills.csv"),
              "Code,PCcode,SkillCode,Level,CustomCost,CustomSortValue\r\n1,1,3,12,1.5,1\r\n");
        write(source("Main/uservalues.csv"), "Code,Name,CALC\r\n1,Luck,IQ / 2\r\n");
        QDir().mkpath(source("Spare"));
    }

    // The Database is opened for this one select and closed when the function returns, after the
    // rows are copied out.
    static QList<QVariantList> rows(const QString& file, const QString& sql) {
        Database db(file);
        QSqlQuery q = db.select(sql);
        return queryRows(q);
    }
    QList<QVariantList> settingRows(const QString& directory, const QString& sql) const {
        return rows(Database::settingFilePath(target(directory)), sql);
    }

    QTemporaryDir temp;
};

TEST_F(ShippedSettingsBuilding, EverySettingIsCreatedLoadedAndUpgradedAsTheProgramWould) {
    writeTwoSettings();
    ShippedSettingsBuild::build(source(), target(), kBuildTime);

    EXPECT_EQ(rows(Database::settingsListPath(target()), "SELECT name, directory FROM Settings ORDER BY setting_id"),
              (QList<QVariantList>{{"Main", "Main"}, {"Spare", "Spare"}}));
    EXPECT_EQ(ShippedSettingsBuild::settingDirectories(target()), (QStringList{"Main", "Spare"}));

    EXPECT_EQ(settingRows("Main", "SELECT Code, Name FROM skills ORDER BY Code"),
              (QList<QVariantList>{{1, "Staff"}, {2, "Karate"}, {3, "Judo"}}));
    EXPECT_EQ(settingRows("Main", "SELECT CustomCost, CustomSortValue FROM pcskills"), (QList<QVariantList>{{1.5, 1}}));

    // The upgrade found the shipped rows: its rows follow the creation's counters.
    const qint64 userValues = SchemaRegistry::get("uservalues").lastAutoInc;
    const qint64 groups = SchemaRegistry::get("skillgroups").lastAutoInc;
    const qint64 members = SchemaRegistry::get("skillgroupsitems").lastAutoInc;
    // CALC <> '' reads back as 1 for a row with a formula, so each expected row shows its CALC is
    // filled.
    const QList<QVariantList> values =
        settingRows("Main", "SELECT Code, Name, CALC <> '' FROM uservalues ORDER BY Code");
    EXPECT_EQ(values,
              (QList<QVariantList>{{1, "Luck", 1}, {userValues + 1, "Block", 1}, {userValues + 2, "Parry", 1}}));
    EXPECT_EQ(settingRows("Main", "SELECT Code, Description FROM skillgroups"),
              (QList<QVariantList>{{groups + 1, "Parry_2_3"}}));
    // Both members belong to the one added group and point at skills 1 and 2 from Main's
    // skills.csv.
    EXPECT_EQ(settingRows("Main", "SELECT Code, GroupCode, SkillCode FROM skillgroupsitems ORDER BY Code"),
              (QList<QVariantList>{{members + 1, groups + 1, 1}, {members + 2, groups + 1, 2}}));
    // Spare has no rows of its own, yet it still gets both added user values but no group members.
    EXPECT_EQ(settingRows("Spare", "SELECT Name FROM uservalues ORDER BY Code"),
              (QList<QVariantList>{{"Block"}, {"Parry"}}));
    EXPECT_EQ(settingRows("Spare", "SELECT count(*) FROM skillgroupsitems"), (QList<QVariantList>{{0}}));

    // Rows of the text, of the creation and of the upgrade all carry the build time.
    for (const char* table : {"skills", "skillcategories", "possessiontypes", "skillgroups", "skillgroupsitems"})
        EXPECT_EQ(settingRows("Main", QString("SELECT DISTINCT LastModified FROM %1").arg(table)),
                  (QList<QVariantList>{{kBuildTimeText}}))
            << table;
}

TEST_F(ShippedSettingsBuilding, NothingOfAnEarlierBuildSurvives) {
    writeTwoSettings();
    // An old Settings.DAT sits beside the stray files here. In the later test, notes.txt without
    // it makes build throw and stay away.
    write(target("Settings.DAT"), "old");
    write(target("Gone/setting.db"), "old");
    write(target("stray.txt"), "old");
    ShippedSettingsBuild::build(source(), target(), kBuildTime);
    QStringList files;
    // Only files are listed, recursively, as paths relative to the target, and they are sorted so
    // the iterator's order does not matter.
    QDirIterator it(target(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(target()).relativeFilePath(it.next());
    files.sort();
    EXPECT_EQ(files, (QStringList{"Main/setting.db", "Settings.DAT", "Spare/setting.db"}));
}

TEST_F(ShippedSettingsBuilding, AnUnchangedEarlierBuildIsReplacedWithoutACopy) {
    writeTwoSettings();
    // An empty result means nothing was set aside: the second run finds the first build unchanged.
    EXPECT_EQ(ShippedSettingsBuild::build(source(), target(), kBuildTime), QString());
    EXPECT_EQ(ShippedSettingsBuild::build(source(), target(), kBuildTime), QString());
    // A kept copy would lie beside Settings in the temporary folder, under a name starting with
    // Settings.saved-.
    EXPECT_EQ(QDir(temp.path()).entryList({"Settings.saved-*"}, QDir::Dirs), QStringList());
}

TEST_F(ShippedSettingsBuilding, SettingsChangedSinceTheLastBuildAreKeptAside) {
    writeTwoSettings();
    ShippedSettingsBuild::build(source(), target(), kBuildTime);
    {
        Database db(Database::settingFilePath(target("Main")));
        db.exec("UPDATE \"skills\" SET \"Name\" = 'Quarterstaff' WHERE \"Code\" = 1");
    }
    // The result names the folder holding the changed build. The target itself is built anew from
    // the text.
    const QString saved = ShippedSettingsBuild::build(source(), target(), kBuildTime);
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_TRUE(QFileInfo(saved).fileName().startsWith("Settings.saved-"));
    EXPECT_EQ(rows(Database::settingFilePath(saved + "/Main"), "SELECT \"Name\" FROM \"skills\" WHERE \"Code\" = 1"),
              (QList<QVariantList>{{"Quarterstaff"}}));
    EXPECT_EQ(settingRows("Main", "SELECT \"Name\" FROM \"skills\" WHERE \"Code\" = 1"),
              (QList<QVariantList>{{"Staff"}}));
}

TEST_F(ShippedSettingsBuilding, AFolderThatIsNoSettingsFolderIsNotRemoved) {
    writeTwoSettings();
    write(target("notes.txt"), "mine");
    // Here the target holds notes.txt and no Settings.DAT; build throws DatabaseError and leaves
    // the file in place.
    EXPECT_THROW(ShippedSettingsBuild::build(source(), target(), kBuildTime), DatabaseError);
    EXPECT_TRUE(QFileInfo::exists(target("notes.txt")));
}

TEST_F(ShippedSettingsBuilding, TheSameTextAndTimeGiveTheSameFiles) {
    writeTwoSettings();
    ShippedSettingsBuild::build(source(), target(), kBuildTime);
    // A second target in the same temporary folder, built from the same text at the same time.
    const QString again = temp.filePath("Again");
    ShippedSettingsBuild::build(source(), again, kBuildTime);
    // Each file is compared byte for byte, so nothing in the build may vary between two runs.
    for (const QString file : {"Settings.DAT", "Main/setting.db", "Spare/setting.db"}) {
        QFile a(target(file));
        QFile b(QDir(again).filePath(file));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        EXPECT_TRUE(a.readAll() == b.readAll()) << file.toStdString();
    }
}

TEST_F(ShippedSettingsBuilding, AFaultNamesItsCauseAndLeavesNoSettingsFolder) {
    struct Case {
        QString text;       // what is written over the two settings: "<file>=<content>"; no content removes it
        const char* reason; // found in the message
    };
    const Case cases[] = {
        {"Settings.csv=setting_id,name,directory\r\n1,Main,../Main\r\n", "is not a folder name"},
        {"Settings.csv=setting_id,name,directory\r\n1,Main,\r\n", "is not a folder name"},
        {"Settings.csv=setting_id,name,directory\r\n1,Main,Main\r\n2,Again,main\r\n", "by more than one setting"},
        {"Settings.csv=setting_id,name,directory\r\n1,Main,Main\r\n2,Lost,Lost\r\n", "Lost is missing"},
        {"Settings.csv", "cannot read"},
        {"Main/skils.csv=Code,Name\r\n1,Staff\r\n", "a setting has no table \"skils\""},
        {"Main/skills.csv=Code,Name\r\n1,Staff\r\n1,Judo\r\n", "skills.csv, line 3: "},
    };
    // The source is wiped for each case, so one case's change never carries into the next.
    forEachCase(cases, [this](const Case& c) {
        QDir(source()).removeRecursively();
        writeTwoSettings();
        // section gives the text before the first '='; section('=', 1) gives everything after it,
        // so the content itself may contain '='.
        const QString file = c.text.section('=', 0, 0);
        if (c.text.contains('='))
            write(source(file), c.text.section('=', 1).toUtf8());
        else
            QFile::remove(source(file));
        // The old list makes the target look like an earlier build, which the failed build must
        // remove as well.
        write(target("Settings.DAT"), "old");
        try {
            ShippedSettingsBuild::build(source(), target(), kBuildTime);
            // Reached only when build returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.message().contains(c.reason)) << e.message().toStdString();
        }
        // After any fault the whole target is gone, including the Settings.DAT written above.
        EXPECT_FALSE(QFileInfo::exists(target()));
    });
}

} // namespace
