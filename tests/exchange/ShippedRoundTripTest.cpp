// Character and template packages written from the shipped Default setting and imported into a copy of the shipped
// Skirmish setting and into an empty setting: what arrives names the same entries and costs the same.

#include "ScriptedAsker.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "datastore/TDM1.h"
#include "datastore/sql/Database.h"
#include "exchange/PackageMerge.h"
#include "exchange/PackageReader.h"
#include "exchange/PcPackageExport.h"
#include "exchange/ProgressSink.h"
#include "exchange/TemplateOptionLines.h"
#include "model/TPC.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Shipped catalog codes of the Default setting.
constexpr int kClimbing = 3;
constexpr int kBroadsword = 9;
constexpr int kDisarming = 42;
constexpr int kKeenSight = 3;
constexpr int kCombatReflexes = 10;
constexpr int kWeaponMaster = 14;

// Answers every conflict of a table at once, the same way.
class AnswerAll : public ConflictAsker {
public:
    explicit AnswerAll(int choice) : choice(choice) {}
    Answer ask(const QString&, int) override { return {choice, true}; }

private:
    int choice;
};

class ShippedRoundTrip : public ::testing::Test {
protected:
    void SetUp() override { layOutShippedSettings(); }

    // The shipped settings as an install lays them out, copied into the current data folder, and an empty setting.
    static void layOutShippedSettings() {
        const QDir shipped(QStringLiteral(QIRO_SHIPPED_SETTINGS_DIR));
        ASSERT_TRUE(shipped.exists(QStringLiteral("Settings.DAT")));
        QDirIterator files(shipped.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString from = files.next();
            const QString to =
                QFileInfo(SettingBuilder::settingsListPath()).path() + u'/' + shipped.relativeFilePath(from);
            QDir().mkpath(QFileInfo(to).path());
            ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
        }
        SettingBuilder().addSetting(QStringLiteral("Empty"), QStringLiteral("Empty"));
    }

    static std::unique_ptr<Database> setting(const QString& directory) {
        return std::make_unique<Database>(Database::settingFilePath(SettingBuilder::settingFolder(directory)));
    }

    // Merges a package into a setting as the import does.
    static PackageMerge::Result import(const QString& package, Database& into, ConflictAsker& asker, bool confirm) {
        const auto extracted = PackageReader::extract(package, QDir::tempPath(), ProgressSink::none());
        return PackageMerge::mergeAll(into, *extracted, asker, ProgressSink::none(), confirm);
    }

    static QString nameOf(Database& db, const QString& table, qint64 code) {
        QSqlQuery row =
            db.select(QStringLiteral("SELECT Name FROM ") + table + QStringLiteral(" WHERE Code = ?"), {code});
        return row.next() ? row.value(0).toString() : QStringLiteral("(no row %1)").arg(code);
    }

    static qint64 codeOf(Database& db, const QString& name) {
        return db.scalar(QStringLiteral("SELECT Code FROM pcinfo WHERE Name = ?"), {name}).toLongLong();
    }

    // A template's Picks and Groups with every code shown as the name of its row: "A(1)=<Combat Reflexes>|...".
    static QStringList templateLinesByName(Database& db, qint64 templateCode) {
        QSqlQuery row =
            db.select(QStringLiteral("SELECT Picks, Groups FROM pctemplateinfo WHERE PCcode = ?"), {templateCode});
        if (!row.next())
            return {QStringLiteral("(no template row)")};
        QStringList named;
        for (const QString& text : {row.value(0).toString(), row.value(1).toString()}) {
            // Codes become negative markers first, then the markers names.
            QStringList names;
            QString marked =
                *TemplateOptionLines::convertTemplateOptions(text, [&](TemplateOptionLines::Kind kind, qint64 code) {
                    names << nameOf(db, kind == TemplateOptionLines::Kind::Advantage ? "advdisad" : "skills", code);
                    return std::optional<qint64>(-1000 - (names.size() - 1));
                });
            for (qsizetype i = names.size() - 1; i >= 0; --i)
                marked.replace(QString::number(-1000 - i), u'<' + names[i] + u'>');
            named << marked.split(QStringLiteral("\r\n"));
        }
        return named;
    }

    TempDataFolder home;
};

TEST_F(ShippedRoundTrip, AnImportedTemplateOffersTheEntriesItOfferedAtHome) {
    const QString package = home.path() + QStringLiteral("guard.EPC");
    {
        auto home = setting(QStringLiteral("Default"));
        home->insertRows("pcinfo", {"Code", "Name", "UseAsTemplate", "RaceCode"}, {{900, "Gate Guard", 1, -1}});
        home->insertRows("pcskills", {"PCcode", "SkillCode", "Level"}, {{900, kBroadsword, 12}});
        home->insertRows("pcadvdisad", {"PCcode", "AdvDisadCode", "Level"}, {{900, kCombatReflexes, 1}});
        home->insertRows("pctemplateinfo", {"PCcode", "Picks", "Groups"},
                         {{900,
                           QStringLiteral("PS(1)=%1|%2\r\nA(1)=%3|%4")
                               .arg(kBroadsword)
                               .arg(kClimbing)
                               .arg(kCombatReflexes)
                               .arg(kKeenSight),
                           QStringLiteral("PS=%1|%2\r\nAG1=%3|%4")
                               .arg(kBroadsword)
                               .arg(kClimbing)
                               .arg(kCombatReflexes)
                               .arg(kKeenSight)}});
        ASSERT_EQ(templateLinesByName(*home, 900),
                  (QStringList{"PS(1)=<Broadsword>|<Climbing>", "A(1)=<Combat Reflexes>|<Keen Sight>",
                               "PS=<Broadsword>|<Climbing>", "AG1=<Combat Reflexes>|<Keen Sight>"}));
        ASSERT_EQ(PcPackageExport::ExportPCs(*home, {"900"}, package, ProgressSink::none()), 1);
    }
    struct Case {
        const char* what;
        const char* into;
        int choice; // the answer to every conflict, or -1 without questions (same names added beside)
    };
    const Case cases[] = {
        {"Skirmish, its own rows kept", "Skirmish", ConflictAsker::Keep},
        {"Skirmish, every row added", "Skirmish", -1},
        {"an empty setting", "Empty", ConflictAsker::Add},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case imports into fresh copies of the shipped settings.
        TempDataFolder caseHome;
        layOutShippedSettings();
        auto target = setting(c.into);
        AnswerAll asker(c.choice < 0 ? ConflictAsker::Add : c.choice);
        const PackageMerge::Result result = import(package, *target, asker, c.choice >= 0);
        EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join(u'\n').toStdString();
        EXPECT_EQ(templateLinesByName(*target, codeOf(*target, QStringLiteral("Gate Guard"))),
                  (QStringList{"PS(1)=<Broadsword>|<Climbing>", "A(1)=<Combat Reflexes>|<Keen Sight>",
                               "PS=<Broadsword>|<Climbing>", "AG1=<Combat Reflexes>|<Keen Sight>"}));
    }
}

// The cost of the character's skill of that catalog name.
float skillCost(TPC& pc, const QString& name) {
    for (int i = 0; i < pc.Skills.Count(); ++i)
        if (const auto catalog = pc.Skills.CatalogSkill(i); catalog && catalog->Name == name)
            return pc.SkillCost(i);
    ADD_FAILURE() << "no skill " << name.toStdString();
    return -1;
}

TEST_F(ShippedRoundTrip, ACharacterWithAGroupBonusCostsTheSameAfterTheTrip) {
    const QString package = home.path() + QStringLiteral("blade.EPC");
    float broadswordBefore = 0;
    float skillsBefore = 0;
    float totalBefore = 0;
    {
        TDM1 dm;
        ASSERT_FALSE(dm.DatabaseOpenFailed);
        TPC pc(dm);
        pc.Name = QStringLiteral("Blade Dancer");
        pc.DX = 13;
        pc.AdvDisads.Add({.code = QString::number(kWeaponMaster), .level = 1});
        for (const int skill : {kBroadsword, kDisarming})
            pc.Skills.Add({.code = QString::number(skill), .level = 15});
        pc.SetModified(true);
        pc.Save();
        totalBefore = pc.GetTotalCost();
        skillsBefore = pc.SkillsCost();
        broadswordBefore = skillCost(pc, QStringLiteral("Broadsword"));
        // What the shipped catalog makes of it: Weapon Master's +1 to the blade skills halves Broadsword's cost.
        EXPECT_EQ(broadswordBefore, 4.0f);
        ASSERT_EQ(PcPackageExport::ExportPCs(dm.dbQIRO(), {QString::number(pc.Code)}, package, ProgressSink::none()),
                  1);
    }
    SettingBuilder().startWith(QStringLiteral("Empty"));
    TDM1 dm;
    ASSERT_FALSE(dm.DatabaseOpenFailed);
    dm.CloseTables();
    ScriptedAsker asker;
    const PackageMerge::Result result = import(package, dm.dbQIRO(), asker, true);
    EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join(u'\n').toStdString();
    // As the import reopens the tables: the catalog lists read anew.
    dm.OpenTables();
    dm.RebuildAdvDisadCategoryNames();
    dm.RebuildSkillCategoryNames();
    dm.LoadSkillList();
    dm.LoadAdvDisadList();
    TPC pc(dm);
    ASSERT_TRUE(pc.Load(int(codeOf(dm.dbQIRO(), QStringLiteral("Blade Dancer")))));
    EXPECT_EQ(pc.GetTotalCost(), totalBefore);
    EXPECT_EQ(pc.SkillsCost(), skillsBefore);
    EXPECT_EQ(skillCost(pc, QStringLiteral("Broadsword")), broadswordBefore);
}

} // namespace
