// The automation service as another program sees it: the program runs as its own process on the test's bus, the test
// is the client.
#include "AutomationProgram.h"
#include "CaseTable.h"
#include "datastore/sql/Database.h"

#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

using namespace automation;

// An empty array when the file cannot be opened.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The characters of the tests. Bob (1) is built on the race Dwarf (3); his skills in list order are Broadsword,
// a skill whose code (99) is no longer in the catalog, and Stealth. Two rows are named "Ann", the higher code stored
// first; Nil (4) has no skills.
class AutomationService : public ::testing::Test {
protected:
    void SetUp() override {
        const QStringList pcColumns = {"Code", "Name", "PlayerName", "RaceCode", "UseAsRace",
                                       "ST",   "DX",   "IQ",         "HT",       "PointTotal"};
        // The second pcskills row refers to skill code 99, which the skills table lacks, so that
        // skill comes back without a name.
        service.setting()
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                     {{1, "Broadsword", 1, "PA"}, {2, "Stealth", 1, "PA"}})
            .addRows("Default", "pcinfo", pcColumns,
                     {{1, "Bob", "Rob", 3, false, 10, 10, 10, 10, 100},
                      {7, "Ann", "Second", -1, false, 10, 10, 10, 10, 100},
                      {5, "Ann", "First", -1, false, 10, 10, 10, 10, 100},
                      {3, "Dwarf", "", -1, true, 10, 10, 10, 10, 0},
                      {4, "Nil", "Nobody", -1, false, 10, 10, 10, 10, 100}})
            .addRows("Default", "pcskills", {"Code", "PCcode", "SkillCode", "Level"},
                     {{1, 1, 1, 12}, {2, 1, 99, 9}, {3, 1, 2, 11}});
        // An assertion in SetUp stops the test before its body runs.
        ASSERT_TRUE(service.start()) << "the program never took the service's name";
    }

    // Every test ends with an empty message log: no member may show a message box.
    void TearDown() override { EXPECT_EQ(service.messages(), QString()) << "a member showed a message"; }

    AutomationProgram service;
};

// Answers PropertiesChanged signals of one object.
class PropertiesChangedSpy : public QObject {
    Q_OBJECT
public:
    // Subscribes this object to one path's PropertiesChanged signals on the session bus.
    explicit PropertiesChangedSpy(const QString& path) {
        QDBusConnection::sessionBus().connect(kService, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                              QStringLiteral("PropertiesChanged"), this,
                                              SLOT(changed(QString, QVariantMap, QStringList)));
    }
    QList<QVariantMap> received;

public Q_SLOTS:
    void changed(const QString& interface, const QVariantMap& values, const QStringList&) {
        // Only changes on the Genus interface are kept; the invalidated names are ignored.
        if (interface == kGenus)
            received << values;
    }
};

TEST_F(AutomationService, FindIdMatchesEveryLetterWithoutCaseAndTakesTheLowestCode) {
    // The database file's bytes, in base64, are compared after the lookups to show FindID writes
    // nothing.
    const QString before = QString::fromLatin1(fileBytes(service.settingFile()).toBase64());
    const QString path = AutomationProgram::createGenus();
    ASSERT_FALSE(path.isEmpty());
    auto genus = AutomationProgram::object(path, kGenus);
    struct Case {
        const char* name;
        int code;
    };
    // "Ann" answers 5 although code 7 is stored first; "nobody" is Nil's player name, not a
    // character name, so it is not found; "Bo" finds nothing, so a prefix is no match; the quoted
    // strings must be treated as plain names.
    const Case cases[] = {
        {"bOB", 1},
        {"Bob", 1},
        {"nobody", -1},
        {"Ann", 5},
        {"dwarf", 3},
        {"Bo", -1},
        {"x'); DROP TABLE pcinfo; --", -1},
        {"\"; DROP TABLE pcinfo", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QDBusMessage reply = AutomationProgram::call(*genus, "FindID", {QString::fromUtf8(c.name)});
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        EXPECT_EQ(reply.arguments().value(0).toInt(), c.code);
    }
    EXPECT_EQ(QString::fromLatin1(fileBytes(service.settingFile()).toBase64()), before)
        << "the setting's database changed";
    const Database db(service.settingFile());
    EXPECT_TRUE(db.hasTable("pcinfo"));
    // The table still exists with its five rows after the quoted strings.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM pcinfo").toInt(), 5);
}

TEST_F(AutomationService, LoadGivesTheCharactersNamesRaceAndSkillsInListOrder) {
    const QByteArray before = fileBytes(service.settingFile());
    const QString path = AutomationProgram::createGenus();
    ASSERT_FALSE(path.isEmpty());
    auto genus = AutomationProgram::object(path, kGenus);
    // The three properties are read with Properties.Get on every call, so no cached value is seen,
    // and FindRaceID's result comes fourth.
    auto values = [&] {
        return QVariantList{AutomationProgram::property(path, kGenus, "GenusName"),
                            AutomationProgram::property(path, kGenus, "PlayerName"),
                            AutomationProgram::property(path, kGenus, "SkillCount"),
                            AutomationProgram::call(*genus, "FindRaceID").arguments().value(0)};
    };
    EXPECT_EQ(values(), (QVariantList{"", "", 0, -1})) << "before any load";

    // Created before Load so the change signal from the load is caught.
    PropertiesChangedSpy spy(path);
    ASSERT_EQ(AutomationProgram::call(*genus, "Load", {1}).type(), QDBusMessage::ReplyMessage);
    // Bob's race is code 3 and he has three skills, the missing catalog skill included.
    EXPECT_EQ(values(), (QVariantList{"Bob", "Rob", 3, 3}));
    // The signal arrives asynchronously, so this polls until it does.
    QTRY_COMPARE(spy.received.size(), 1);
    EXPECT_EQ(spy.received.at(0).value("GenusName").toString(), "Bob");
    EXPECT_EQ(spy.received.at(0).value("SkillCount").toInt(), 3);

    // One GenusSkill per call, in list order; the skill that left the catalog keeps its level and has no name.
    const QList<QPair<QString, int>> skills = {{"Broadsword", 12}, {"", 9}, {"Stealth", 11}};
    QStringList skillPaths;
    for (int i = 0; i < skills.size(); ++i) {
        // Each Skills(i) call returns an object path that is then read through its properties.
        const QDBusReply<QDBusObjectPath> reply = genus->call("Skills", i);
        ASSERT_TRUE(reply.isValid()) << reply.error().message().toStdString();
        skillPaths << reply.value().path();
        EXPECT_EQ(AutomationProgram::property(reply.value().path(), kGenusSkill, "Name").toString(),
                  skills.at(i).first);
        EXPECT_EQ(AutomationProgram::property(reply.value().path(), kGenusSkill, "Level").toInt(),
                  skills.at(i).second);
    }
    // removeDuplicates returns how many entries it dropped, so 0 means every path was distinct.
    EXPECT_EQ(skillPaths.removeDuplicates(), 0) << "a path was given twice";

    // Loading a code that is not stored leaves the object empty.
    ASSERT_EQ(AutomationProgram::call(*genus, "Load", {999}).type(), QDBusMessage::ReplyMessage);
    EXPECT_EQ(values(), (QVariantList{"", "", 0, -1}));
    EXPECT_EQ(fileBytes(service.settingFile()), before) << "the setting's database changed";
}

TEST_F(AutomationService, ASkillIndexOutsideTheListAnswersTheErrorAndTheObjectStaysUsable) {
    const QString path = AutomationProgram::createGenus();
    auto genus = AutomationProgram::object(path, kGenus);
    struct Case {
        const char* what;
        int code;
        int index;
    };
    // The cases run in order on one object. A code of -1 skips Load, and Bob's three skills make
    // index 3 one past the last.
    const Case cases[] = {
        {"one past the last skill", 1, 3},
        {"below 0", 1, -1},
        {"the first skill of a character without skills", 4, 0},
        {"the first skill before any load", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.code != -1) {
            ASSERT_EQ(AutomationProgram::call(*genus, "Load", {c.code}).type(), QDBusMessage::ReplyMessage);
        }
        const QDBusMessage failed = AutomationProgram::call(*genus, "Skills", {c.index});
        EXPECT_EQ(failed.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(failed.errorName(), kFailed);
        // The error text names the index that was refused.
        EXPECT_TRUE(failed.errorMessage().contains(QString::number(c.index))) << failed.errorMessage().toStdString();
        // A normal FindID right after the error shows the object still answers.
        const QDBusMessage next = AutomationProgram::call(*genus, "FindID", {"Bob"});
        ASSERT_EQ(next.type(), QDBusMessage::ReplyMessage) << "the object is no longer usable";
        EXPECT_EQ(next.arguments().value(0).toInt(), 1);
    }
}

TEST_F(AutomationService, AGenusSkillCreatedDirectlyHasNoNameAndLevelZero) {
    auto root = AutomationProgram::object(kRoot, kServer);
    const QDBusReply<QDBusObjectPath> reply = root->call("CreateGenusSkill");
    ASSERT_TRUE(reply.isValid()) << reply.error().message().toStdString();
    // Skill objects are placed under the GenusSkill path prefix.
    EXPECT_TRUE(reply.value().path().startsWith("/org/qiro/QIRO/GenusSkill/"));
    // A skill object created directly has an empty name and level 0.
    EXPECT_EQ(AutomationProgram::property(reply.value().path(), kGenusSkill, "Name"), QVariant(QString()));
    EXPECT_EQ(AutomationProgram::property(reply.value().path(), kGenusSkill, "Level"), QVariant(0));
}

TEST_F(AutomationService, OnlyTheOwnerReleasesAnObjectAndAClientThatLeavesLosesItsObjects) {
    const QString mine = AutomationProgram::createGenus();
    ASSERT_FALSE(mine.isEmpty());

    // Another connection may not release it; when it leaves the bus, the two objects it created go with it.
    QString first, second;
    {
        // A second, named connection to the same bus stands for another client.
        QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "other");
        auto foreign = AutomationProgram::object(mine, kGenus, other);
        // The release comes from a connection that did not create the object, so it is refused
        // with AccessDenied and the object stays.
        const QDBusMessage refused = AutomationProgram::call(*foreign, "Release");
        EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(refused.errorName(), "org.freedesktop.DBus.Error.AccessDenied");
        EXPECT_TRUE(AutomationProgram::pathExists(mine));

        first = AutomationProgram::createGenus(other);
        second = AutomationProgram::createGenus(other);
        ASSERT_FALSE(first.isEmpty());
        ASSERT_FALSE(second.isEmpty());
        EXPECT_NE(first, second);
        EXPECT_TRUE(AutomationProgram::pathExists(first));
    }
    // Dropping the connection must make the program discard both objects that connection created.
    QDBusConnection::disconnectFromBus("other");
    // Polls for up to 10 seconds, since the program learns of the departure asynchronously.
    QTRY_VERIFY_WITH_TIMEOUT(!AutomationProgram::pathExists(first) && !AutomationProgram::pathExists(second), 10000);
    EXPECT_TRUE(AutomationProgram::pathExists(mine));

    // The owner's release: the reply comes, then the path is gone, and its number is not given again.
    auto genus = AutomationProgram::object(mine, kGenus);
    // The path is gone as soon as the release reply has come.
    EXPECT_EQ(AutomationProgram::call(*genus, "Release").type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(AutomationProgram::pathExists(mine));
    // The new path differs from every path released before, so freed numbers are not handed out
    // again.
    const QString next = AutomationProgram::createGenus();
    EXPECT_NE(next, mine);
    EXPECT_NE(next, first);
    EXPECT_NE(next, second);
}

// One client holds at most 10,000 objects: the next creation fails with an error reply, other clients are not
// affected, and a release makes room again. The objects of the full client are all still found.
TEST_F(AutomationService, AClientHoldsABoundedNumberOfObjects) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const auto create = [&bus](const QString& member) {
        return QDBusMessage::createMethodCall(kService, kRoot, kServer, member);
    };
    std::vector<QDBusPendingCall> pending;
    // Sends all 10000 creations asynchronously before waiting, alternating between skills (even i)
    // and genera (odd i), each with a 60-second timeout.
    for (int i = 0; i < 10000; ++i)
        pending.push_back(bus.asyncCall(create(i % 2 ? "CreateGenus" : "CreateGenusSkill"), 60000));
    QStringList paths;
    for (QDBusPendingCall& call : pending) {
        call.waitForFinished();
        ASSERT_FALSE(call.isError()) << call.error().message().toStdString();
        // The replies are collected in sending order, so paths.first() is the skill from i = 0.
        paths << call.reply().arguments().value(0).value<QDBusObjectPath>().path();
    }
    for (const QString member : {"CreateGenus", "CreateGenusSkill"}) {
        const QDBusMessage refused = bus.call(create(member));
        EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(refused.errorName(), kFailed);
        // Both kinds of creation are refused with this exact text once the client holds 10000.
        EXPECT_EQ(refused.errorMessage(), "A program may hold at most 10000 automation objects at a time; release "
                                          "some before creating more.");
    }
    {
        QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "other");
        // A second connection still creates objects, so the limit is per client.
        EXPECT_FALSE(AutomationProgram::createGenus(other).isEmpty());
    }
    QDBusConnection::disconnectFromBus("other");

    // The first and the last objects answer alike.
    for (const QString& path : {paths.first(), paths.last(), paths[4999]})
        EXPECT_TRUE(AutomationProgram::pathExists(path)) << path.toStdString();
    auto first = AutomationProgram::object(paths.first(), kGenusSkill);
    EXPECT_EQ(AutomationProgram::call(*first, "Release").type(), QDBusMessage::ReplyMessage);
    // One release frees exactly one place, and the creation right after it fills that place again.
    const QString again = AutomationProgram::createGenus();
    EXPECT_FALSE(again.isEmpty());
    // The client is at its limit once more, so the next creation is refused.
    EXPECT_EQ(bus.call(create("CreateGenus")).type(), QDBusMessage::ErrorMessage);
}

TEST_F(AutomationService, OnlyTheOwnerReleasesASkillObjectAndAClientThatLeavesLosesItsSkills) {
    const auto createSkill = [](const QDBusConnection& connection) {
        auto root = AutomationProgram::object(kRoot, kServer, connection);
        const QDBusReply<QDBusObjectPath> reply = root->call("CreateGenusSkill");
        return reply.isValid() ? reply.value().path() : QString();
    };
    const QString mine = createSkill(QDBusConnection::sessionBus());
    ASSERT_FALSE(mine.isEmpty());

    QString theirs;
    {
        QDBusConnection other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "other");
        auto foreign = AutomationProgram::object(mine, kGenusSkill, other);
        const QDBusMessage refused = AutomationProgram::call(*foreign, "Release");
        EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage);
        EXPECT_EQ(refused.errorName(), "org.freedesktop.DBus.Error.AccessDenied");
        // The refusal text names the object's path.
        EXPECT_TRUE(refused.errorMessage().contains(mine)) << refused.errorMessage().toStdString();
        EXPECT_TRUE(AutomationProgram::pathExists(mine));
        theirs = createSkill(other);
        ASSERT_FALSE(theirs.isEmpty());
    }
    QDBusConnection::disconnectFromBus("other");
    QTRY_VERIFY_WITH_TIMEOUT(!AutomationProgram::pathExists(theirs), 10000);

    // The owner's release: the reply comes, then the path is gone, and the number is not given again.
    auto skill = AutomationProgram::object(mine, kGenusSkill);
    EXPECT_EQ(AutomationProgram::call(*skill, "Release").type(), QDBusMessage::ReplyMessage);
    EXPECT_FALSE(AutomationProgram::pathExists(mine));
    // A second release of the gone path answers an error.
    EXPECT_EQ(AutomationProgram::call(*skill, "Release").type(), QDBusMessage::ErrorMessage);
    const QString next = createSkill(QDBusConnection::sessionBus());
    EXPECT_NE(next, mine);
    EXPECT_NE(next, theirs);
    // The new skill starts at level 0 like any directly created skill.
    EXPECT_EQ(AutomationProgram::property(next, kGenusSkill, "Level"), QVariant(0));
}

TEST_F(AutomationService, IntrospectionCarriesTheDescriptionStrings) {
    const QString path = AutomationProgram::createGenus();
    QDBusMessage introspect = QDBusMessage::createMethodCall(
        kService, path, "org.freedesktop.DBus.Introspectable", "Introspect");
    const QDBusReply<QString> xml = QDBusConnection::sessionBus().call(introspect);
    ASSERT_TRUE(xml.isValid());
    for (const char* text : {"Find a genus id for a given Genus name", "Find the race id for the current Genus",
                             "Load the data associated with the given Genus id",
                             "Get the player name of the current Genus", "Get the name of the current Genus"})
        EXPECT_TRUE(xml.value().contains(QString::fromLatin1(text))) << text;
}

} // namespace

#include "AutomationServiceTest.moc"
