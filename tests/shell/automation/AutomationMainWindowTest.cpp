// The automation service inside the program, with scripted services: the main window's close while objects live, the
// close after an automation start once the last object goes, the members' failures in process, and when the program
// serves at all.
#include "MainWindowFixture.h"
#include "datastore/sql/TableCursor.h"
#include "model/TPC.h"
#include "shell/AutomationCall.h"
#include "shell/AutomationServer.h"
#include "shell/TGenus.h"

#include <QDBusConnectionInterface>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Message texts as shown; the tests compare services.messages() with them exactly.
const QString saveQuestion = "Changes have been made.  Do you want to save them?";
const QString closeQuestion = "Other programs are still using QIRO's automation objects.  If you close QIRO now, they "
                              "will lose them.  Close QIRO anyway?";

// Two characters, with LastPC 2 so the main window opens on Beta. The window is shown and an
// automation server is built on the data module.
class AutomationMainWindow : public MainWindowFixture {
protected:
    void SetUp() override {
        buildSetting({{1, "Alpha"}, {2, "Beta"}});
        ini().writeInteger("Tables", "LastPC", 2);
        open();
        showActive();
        server = std::make_unique<AutomationServer>(*dm);
    }
    void TearDown() override {
        // The server is destroyed before the base teardown, since it was built on *dm.
        server.reset();
        MainWindowFixture::TearDown();
    }

    // The path must be one returned by addGenus on the current server; the object is cast to
    // TGenus.
    TGenus& genus(const QString& path) const { return *qobject_cast<TGenus*>(server->object(path)); }
    void modifyCharacter() {
        // A changed and modified character makes the close ask to save; storedName(2) then tells
        // whether it was saved.
        window->PC().Name = "Beta the Brave";
        window->PC().SetModified(true);
    }

    std::unique_ptr<AutomationServer> server;
};

TEST_F(AutomationMainWindow, ClosingWhileObjectsLiveAsksFirstAndNoKeepsTheProgramRunning) {
    // One close scenario: whether an object exists, the queued answers, the questions expected in
    // order, whether the window closes, and the name found stored for code 2 afterwards.
    struct Case {
        const char* what;
        bool objectLives;
        QList<Services::Button> answers;
        QStringList asked;
        bool closed;
        const char* storedName;
    };
    const Case cases[] = {
        {"No: the window stays and nothing more is asked", true, {Services::Button::No}, {closeQuestion}, false,
         "Beta"},
        {"no object: only the save question", false, {Services::Button::No}, {saveQuestion}, true, "Beta"},
        {"Yes: the usual close with its save question", true, {Services::Button::Yes, Services::Button::Yes},
         {closeQuestion, saveQuestion}, true, "Beta the Brave"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh server per case, so objects added in an earlier case do not count.
        server = std::make_unique<AutomationServer>(*dm);
        // Served with the flag the automation-start test sets to true.
        server->serveMainWindow(*window, false);
        if (c.objectLives)
            server->addGenus(QString());
        modifyCharacter();
        // Cleared so the first recorded call is this case's first question.
        services.calls.clear();
        for (Services::Button answer : c.answers)
            services.answerNext(answer);

        EXPECT_EQ(closeWindow(), c.closed);
        EXPECT_EQ(services.messages(), c.asked);
        // In every case the first question is a Yes/No confirmation, whether it is the close
        // question or the save question.
        EXPECT_EQ(services.calls.first().kind, Services::MessageKind::Confirmation);
        EXPECT_EQ(services.calls.first().buttons, Services::Button::Yes | Services::Button::No);
        EXPECT_EQ(window->isVisible(), !c.closed);
        // "Beta" means the save was declined or never reached; "Beta the Brave" means it was
        // saved.
        EXPECT_EQ(storedName(2), c.storedName);
        if (c.closed)
            showActive();
        window->PC().SetModified(false);
    }
}

TEST_F(AutomationMainWindow, AfterAnAutomationStartTheLastReleaseClosesTheWindowTheNormalWay) {
    server->serveMainWindow(*window, true);
    const QString first = server->addGenus(QString());
    const QString second = server->addGenus(QString());
    modifyCharacter();
    services.answerNext(Services::Button::Yes);

    // One object still lives, so this release must not close the window.
    genus(first).Release();
    // Lets any queued close run before the check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(window->isVisible()) << "closed while an object lived";

    // A modal window open at the last release is waited for.
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    genus(second).Release();
    // The count is already zero, yet the close must wait for the modal window.
    EXPECT_EQ(server->ObjectCount(), 0);
    QTest::qWait(50);
    EXPECT_TRUE(window->isVisible()) << "closed under a modal window";
    EXPECT_EQ(services.messages(), QStringList());

    modal.close();
    // Polls until the close runs after the modal window goes; the queued Yes answers its save
    // question.
    QTRY_VERIFY(!window->isVisible());
    EXPECT_EQ(services.messages(), QStringList{saveQuestion}) << "the modified character was not offered for saving";
    EXPECT_EQ(storedName(2), "Beta the Brave");
}

TEST_F(AutomationMainWindow, ALastReleaseWithoutAnAutomationStartLeavesTheWindowOpen) {
    server->serveMainWindow(*window, false);
    const QString path = server->addGenus(QString());
    // Without an automation start the last release neither closes the window nor asks anything.
    genus(path).Release();
    QTest::qWait(50);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(services.messages(), QStringList());
}

TEST_F(AutomationMainWindow, MembersFailWhileTheTablesAreClosedAndWorkAgainOnceOpen) {
    TGenus& g = genus(server->addGenus(QString()));
    dm->CloseTables();
    // Both members must throw AutomationError while the tables are closed; returning normally
    // counts as a failure.
    for (const auto& member : QList<std::function<void()>>{[&] { g.FindID("Alpha"); }, [&] { g.Load(1); }}) {
        try {
            member();
            ADD_FAILURE() << "no failure while the tables are closed";
        } catch (const AutomationError& e) {
            EXPECT_TRUE(e.message().contains("closed")) << e.message().toStdString();
        }
    }
    dm->OpenTables();
    // The lower-case "alpha" still finds code 1 once the tables are open again.
    EXPECT_EQ(g.FindID("alpha"), 1);
    g.Load(2);
    EXPECT_EQ(g.GenusName(), "Beta");
    EXPECT_EQ(services.messages(), QStringList()) << "a member showed a message";
}

TEST_F(AutomationMainWindow, MembersMoveNoCursorAndLeaveTheMainWindowsCharacterAlone) {
    TGenus& g = genus(server->addGenus(QString()));
    // The positions of both cursors are recorded before the members run, to show the members leave
    // them where they were.
    dm->workPCinfo->first();
    const int workRow = dm->workPCinfo->recNo();
    const int browseRow = dm->tblPCinfo->recNo();
    EXPECT_EQ(g.FindID("beta"), 2);
    g.Load(1);
    EXPECT_EQ(g.GenusName(), "Alpha");
    EXPECT_EQ(dm->workPCinfo->recNo(), workRow);
    EXPECT_EQ(dm->tblPCinfo->recNo(), browseRow);
    // Loading character 1 into the genus leaves the main window's character as Beta.
    EXPECT_EQ(window->PC().Name, "Beta");
}

// The program serves once its start is done, unless the database could not be opened; a second server of the same
// connection finds the root object taken and says so in one line (another program owning the name is the program
// tests' case).
TEST_F(AutomationMainWindow, ServesOnTheSessionBusUnlessTheDatabaseFailedOrTheNameIsTaken) {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    // With the database marked as failed, serve returns no server and does not register the bus
    // name.
    dm->DatabaseOpenFailed = true;
    EXPECT_EQ(AutomationServer::serve(dm.get(), window.get(), false), nullptr);
    EXPECT_FALSE(bus->isServiceRegistered("org.qiro.QIRO").value());

    dm->DatabaseOpenFailed = false;
    std::unique_ptr<AutomationServer> served = AutomationServer::serve(dm.get(), window.get(), false);
    ASSERT_NE(served, nullptr);
    EXPECT_TRUE(bus->isServiceRegistered("org.qiro.QIRO").value());

    // Captures stderr so the refusal of a second server on the same connection can be checked.
    testing::internal::CaptureStderr();
    EXPECT_EQ(AutomationServer::serve(dm.get(), window.get(), false), nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    // rfind at position 0 returns 0 only when the text starts with the prefix.
    EXPECT_EQ(said.rfind("No automation: ", 0), 0u) << said;
    // Exactly one newline: the refusal is a single line.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    served.reset();
    // Destroying the server must release the bus name.
    EXPECT_FALSE(bus->isServiceRegistered("org.qiro.QIRO").value()) << "the name outlived the server";
}

} // namespace
