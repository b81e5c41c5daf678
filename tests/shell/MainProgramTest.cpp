#include "shell/MainProgram.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/sql/TableCursor.h"
#include "model/TPC.h"
#include "shell/ApplicationTitle.h"
#include "shell/QtServices.h"
#include "shell/Splash.h"
#include "shell/TfrmAboutBox.h"
#include "shell/TfrmMain.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

namespace {

const QStringList creationOrder = {QStringLiteral("DM1"),          QStringLiteral("frmMain"),
                                   QStringLiteral("frmSummary"),   QStringLiteral("frmAdditionalInfo"),
                                   QStringLiteral("frmQuickRoll"), QStringLiteral("frmPCSearch"),
                                   QStringLiteral("frmPCFilter")};

// The real services, noting what the splash shows at every step.
class SplashWatchingServices : public QtServices {
public:
    SplashWatchingServices() { Services::install(this); }
    ~SplashWatchingServices() override { Services::install(nullptr); }

    void splashStep() override {
        QtServices::splashStep();
        ++steps;
        if (TfrmAboutBox* box = Splash::frmAboutBox()) {
            lastPosition = box->ProgressBar1->value();
            maximum = box->ProgressBar1->maximum();
            allShown = allShown && box->isVisible();
        } else {
            ++stepsWithoutSplash;
        }
    }

    int steps = 0;
    int stepsWithoutSplash = 0;
    int lastPosition = -1;
    int maximum = -1;
    bool allShown = true;
};

// The fake services, noting whether the splash was still shown when a message came.
class MessageWatchingServices : public FakeServices {
public:
    Button messageBox(const QString& text, MessageKind kind, Buttons buttons) override {
        splashShownAtMessage = Splash::frmAboutBox() != nullptr;
        return FakeServices::messageBox(text, kind, buttons);
    }
    bool splashShownAtMessage = false;
};

StartCreation recorded(const QString& name, FakeServices& services) {
    return {name, [name, &services] {
                services.calls.append({QStringLiteral("create"), name});
                auto object = std::make_unique<QObject>();
                object->setObjectName(name);
                return object;
            }};
}

QStringList sequence(const FakeServices& services) {
    QStringList list;
    for (const auto& call : services.calls)
        list << (call.text.isEmpty() ? call.what : call.what + u':' + call.text);
    return list;
}

// A normal start: a data folder with the setting "Default" and a program folder with the cost files.
class MainProgramStart : public ::testing::Test {
protected:
    void SetUp() override { SettingBuilder().addSetting("Default", "Default"); }

    TempDataFolder home;
    TempProgramFolder programFolder;
};

TEST_F(MainProgramStart, NormalStartSpendsExactlyFiftySplashSteps) {
    SplashWatchingServices services;
    MainProgram program;
    ASSERT_TRUE(program.start());
    EXPECT_EQ(services.steps, 50);
    EXPECT_EQ(services.stepsWithoutSplash, 0);
    EXPECT_EQ(services.lastPosition, 50);
    EXPECT_EQ(services.maximum, 50);
    EXPECT_TRUE(services.allShown);
    EXPECT_EQ(Splash::frmAboutBox(), nullptr);
}

TEST_F(MainProgramStart, StartCreatesTheWindowsInOrderWithOnlyTheMainWindowEndingTheProgram) {
    FakeServices services;
    MainProgram program;
    ASSERT_TRUE(program.start());
    for (const QString& name : creationOrder)
        ASSERT_NE(program.created(name), nullptr) << name.toStdString();

    QWidget* main = program.mainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(qobject_cast<TfrmMain*>(main), nullptr);
    EXPECT_EQ(main->windowTitle(), TfrmMain::MainCaption);
    EXPECT_TRUE(main->testAttribute(Qt::WA_QuitOnClose));
    // Nothing is shown before the message loop starts.
    for (const QString& name : creationOrder.mid(1)) {
        auto* window = qobject_cast<QWidget*>(program.created(name));
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->isVisible()) << name.toStdString();
        if (window != main) {
            EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose)) << name.toStdString();
        }
    }
    EXPECT_EQ(services.messages(), QStringList());

    // The data module is the real one, and DM1 while the program holds it.
    auto* dataModule = qobject_cast<TDM1*>(program.created(QStringLiteral("DM1")));
    ASSERT_NE(dataModule, nullptr);
    EXPECT_EQ(DM1, dataModule);
    EXPECT_FALSE(dataModule->DatabaseOpenFailed);
}

TEST_F(MainProgramStart, EachSideWindowIsShownExactlyWhenItsToggleIsDown) {
    IniFile ini = IniFile::forBasePath(IniBasePath);
    ini.writeBool("Windows", "Summary", true);
    ini.writeBool("Windows", "AddInfo", false);
    ini.writeBool("Windows", "QuickRoll", true);
    FakeServices services;
    MainProgram program;
    ASSERT_TRUE(program.start());
    for (const auto& [name, shown] :
         {std::pair{"frmSummary", true}, {"frmAdditionalInfo", false}, {"frmQuickRoll", true}})
        EXPECT_EQ(qobject_cast<QWidget*>(program.created(name))->isVisible(), shown) << name;
}

TEST_F(MainProgramStart, DM1IsClearedWhenTheProgramFreesIt) {
    FakeServices services;
    {
        MainProgram program;
        ASSERT_TRUE(program.start());
        ASSERT_NE(DM1, nullptr);
    }
    EXPECT_EQ(DM1, nullptr);
}

TEST_F(MainProgramStart, UnreadableCostFileEndsTheStartWithItsMessage) {
    programFolder.remove("Cost.ST");
    FakeServices services;
    MainProgram program;
    EXPECT_FALSE(program.start());
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages()[0].startsWith("cannot read Cost.ST: ")) << services.messages()[0].toStdString();
    EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Error);
    EXPECT_EQ(program.created(QStringLiteral("DM1")), nullptr);
    EXPECT_EQ(program.mainWindow(), nullptr);
    EXPECT_EQ(DM1, nullptr);
}

TEST_F(MainProgramStart, MainWindowClosesAtItsActivationExactlyWhenTheSettingCouldNotBeOpened) {
    for (const bool broken : {false, true}) {
        SCOPED_TRACE(broken ? "setting without tables" : "setting opened");
        TempDataFolder caseHome;
        if (broken)
            SettingBuilder().addListRow("Broken", "Broken").startWith("Broken");
        else
            SettingBuilder().addSetting("Default", "Default");
        FakeServices services;
        MainProgram program;
        ASSERT_TRUE(program.start());
        ASSERT_NE(DM1, nullptr);
        EXPECT_EQ(DM1->DatabaseOpenFailed, broken);
        // The data module told why, before the main window showed.
        ASSERT_EQ(services.messages().size(), broken ? 1 : 0);
        if (broken) {
            EXPECT_TRUE(
                services.messages()[0].endsWith("\r\n\nPlease contact vendor.\r\n\nAPPLICATION WILL TERMINATE!"));
        }

        QWidget* main = program.mainWindow();
        main->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        QCoreApplication::processEvents();
        EXPECT_EQ(main->isVisible(), !broken);
        main->close();
    }
}

TEST(MainProgram, AFirstStartOnTheShippedSettingsShowsTheSampleCharacterAndTheCloseWritesTheConfiguration) {
    TempDataFolder home;
    AppPaths::seedSettings(home.path());
    FakeServices services;
    MainProgram program;
    ASSERT_TRUE(program.start());
    auto* main = qobject_cast<TfrmMain*>(program.mainWindow());
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->PC().Name, TfrmMain::SampleCharacterName);
    const int sample = main->PC().Code;
    EXPECT_NE(sample, -1);

    QTimer::singleShot(0, main, &QWidget::close);
    EXPECT_EQ(program.exec(), 0);
    EXPECT_EQ(services.messages(), QStringList());
    const IniFile ini = IniFile::forBasePath(IniBasePath);
    EXPECT_EQ(ini.readInteger("Tables", "LastPC", -1), sample);
    for (const char* section : {"Windows", "Preferences", "Filter", "frmMain"})
        EXPECT_TRUE(ini.sectionExists(section)) << section;
}

TEST_F(MainProgramStart, ClosingTheMainWindowEndsTheProgramWhileTheSideWindowsAreShown) {
    IniFile ini = IniFile::forBasePath(IniBasePath);
    for (const char* key : {"Summary", "AddInfo", "QuickRoll"})
        ini.writeBool("Windows", key, true);
    FakeServices services;
    MainProgram program;
    ASSERT_TRUE(program.start());
    bool sideWindowsShown = false;
    QTimer::singleShot(0, [&] {
        sideWindowsShown = true;
        for (const char* name : {"frmSummary", "frmAdditionalInfo", "frmQuickRoll"})
            sideWindowsShown = sideWindowsShown && qobject_cast<QWidget*>(program.created(name))->isVisible();
        program.mainWindow()->close();
    });
    // Only a safety net, so that a loop that does not end fails here instead of blocking the run.
    bool stoppedBySafetyNet = false;
    QTimer::singleShot(20000, [&stoppedBySafetyNet] {
        stoppedBySafetyNet = true;
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(program.exec(), 0);
    EXPECT_TRUE(sideWindowsShown);
    EXPECT_FALSE(stoppedBySafetyNet);
}

// The tip of the day is due (never shown, not switched off). A start by the user brings it once the main window is
// active; a start for an automation client never does, since nobody would close it and the program could not end with
// the client's last object.
TEST_F(MainProgramStart, OnlyAStartByTheUserBringsTheTipOfTheDay) {
    const QString tipWindow = QStringLiteral("Tip of the Day");
    for (const bool automationStart : {false, true}) {
        SCOPED_TRACE(automationStart ? "automation start" : "start by the user");
        FakeServices services;
        MainProgram program;
        program.setAutomationStart(automationStart);
        ASSERT_TRUE(program.start());
        QWidget* main = program.mainWindow();
        bool active = false;
        QTimer::singleShot(0, [&] {
            active = QTest::qWaitForWindowActive(main);
            // The tip comes from the message loop after the activation.
            QTest::qWait(50);
            main->close();
        });
        EXPECT_EQ(program.exec(), 0);
        EXPECT_TRUE(active);
        QStringList windows;
        for (const FakeServices::Call& call : services.calls)
            if (call.what == QLatin1String("window"))
                windows << call.text;
        EXPECT_EQ(windows, automationStart ? QStringList() : QStringList{tipWindow});
    }
}

TEST(MainProgram, EachCreationFollowsOneSplashStepAndOneStepEnds) {
    FakeServices services;
    MainProgram program({recorded(QStringLiteral("A"), services), recorded(QStringLiteral("B"), services)});
    ASSERT_TRUE(program.start());
    EXPECT_EQ(sequence(services),
              QStringList({QStringLiteral("splashStep"), QStringLiteral("create:A"), QStringLiteral("splashStep"),
                           QStringLiteral("create:B"), QStringLiteral("splashStep")}));
}

TEST(MainProgram, FailedCreationFreesTheSplashThenReportsAndStops) {
    MessageWatchingServices services;
    QPointer<QObject> first;
    {
        MainProgram program(
            {recorded(QStringLiteral("A"), services),
             {QStringLiteral("B"),
              []() -> std::unique_ptr<QObject> { throw std::runtime_error("Table \"skills\" cannot be opened."); }},
             recorded(QStringLiteral("C"), services)});
        EXPECT_FALSE(program.start());
        EXPECT_EQ(Splash::frmAboutBox(), nullptr);
        EXPECT_FALSE(services.splashShownAtMessage);
        EXPECT_EQ(sequence(services),
                  QStringList({QStringLiteral("splashStep"), QStringLiteral("create:A"), QStringLiteral("splashStep"),
                               QStringLiteral("message:Table \"skills\" cannot be opened.")}));
        EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Error);
        first = program.created(QStringLiteral("A"));
        ASSERT_NE(first, nullptr);
    }
    // What was created before the failure is freed with the program.
    EXPECT_EQ(first, nullptr);
}

TEST_F(MainProgramStart, MainWindowIsShownAfterTheSplashAndItsCloseEndsTheLoopThenAllIsFreedLastFirst) {
    FakeServices services;
    MainProgram program;
    ASSERT_TRUE(program.start());
    QStringList freed;
    for (const QString& name : creationOrder)
        QObject::connect(program.created(name), &QObject::destroyed, [&freed, name] { freed << name; });

    bool splashAtShow = true;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        shown = program.mainWindow()->isVisible();
        splashAtShow = Splash::frmAboutBox() != nullptr;
        program.mainWindow()->close();
    });
    EXPECT_EQ(program.exec(), 0);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(splashAtShow);
    QStringList reversed(creationOrder.crbegin(), creationOrder.crend());
    EXPECT_EQ(freed, reversed);
    EXPECT_EQ(program.mainWindow(), nullptr);
    EXPECT_EQ(DM1, nullptr);
}

// The start finds the last character by its code without reading the character tables, and nothing left unread is
// read before the main window is first drawn; right after that the character tables' cursors read their rows and
// stand on the character shown, and the other tables wait for their first use.
TEST_F(MainProgramStart, TheCharacterCursorsGoToTheCharacterOnceTheMainWindowIsDrawn) {
    SettingBuilder().addRows("Default", "pcinfo", {"Code", "Name"}, {{3, "Ann"}, {7, "Bea"}, {9, "Cid"}});
    IniFile::forBasePath(IniBasePath).writeInteger("Tables", "LastPC", 7);
    FakeServices services;
    MainProgram program;
    ASSERT_TRUE(program.start());
    const auto* dataModule = qobject_cast<TDM1*>(program.created(QStringLiteral("DM1")));
    auto* main = qobject_cast<TfrmMain*>(program.mainWindow());
    ASSERT_TRUE(dataModule && main);
    EXPECT_EQ(main->PC().Code, 7);
    auto unread = [dataModule] {
        QStringList tables;
        for (const DataModuleCursors::OpeningStep& step : dataModule->openingOrder())
            if (step.cursor->rowsDeferred())
                tables << step.cursor->tableName();
        return tables;
    };
    const QStringList unreadAtStart = unread();

    // Notes what is unread when the window is first painted, and once the program has had a turn after that.
    struct Watch : QObject {
        std::function<void()> atFirstPaint;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && atFirstPaint)
                std::exchange(atFirstPaint, nullptr)();
            return false;
        }
    } watch;
    QStringList unreadAtFirstPaint{QStringLiteral("(not painted)")};
    QStringList unreadAfterwards{QStringLiteral("(not looked at)")};
    bool charactersPlaced = false;
    int pcInfoCode = -1;
    int workPcInfoCode = -1;
    watch.atFirstPaint = [&] {
        unreadAtFirstPaint = unread();
        QTimer::singleShot(0, [&] {
            QTimer::singleShot(0, [&] {
                unreadAfterwards = unread();
                charactersPlaced = dataModule->tblPCinfo->rowPlaced() && dataModule->workPCinfo->rowPlaced();
                pcInfoCode = dataModule->tblPCinfo->asInt("Code");
                workPcInfoCode = dataModule->workPCinfo->asInt("Code");
                main->close();
            });
        });
    };
    main->installEventFilter(&watch);
    EXPECT_EQ(program.exec(), 0);
    for (const char* table : {"skills", "pcinfo"})
        EXPECT_TRUE(unreadAtStart.contains(table)) << table;
    EXPECT_EQ(unreadAtStart.count("pcinfo"), 2); // both character cursors
    EXPECT_EQ(unreadAtFirstPaint, unreadAtStart);
    // Placed on the character by its code: the character cursors, like every other, have still read no rows.
    EXPECT_EQ(unreadAfterwards, unreadAtStart);
    EXPECT_TRUE(charactersPlaced);
    EXPECT_EQ(pcInfoCode, 7);
    EXPECT_EQ(workPcInfoCode, 7);
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(MainProgramStart, RaiseRestoresTheMinimizedMainWindow) {
    FakeServices services;
    MainProgram program;
    ASSERT_TRUE(program.start());
    QWidget* main = program.mainWindow();

    program.raiseMainWindow(); // before the loop shows it: left alone
    EXPECT_FALSE(main->isVisible());

    main->show();
    main->setWindowState(Qt::WindowMaximized);
    main->showMinimized();
    ASSERT_TRUE(main->isMinimized());
    program.raiseMainWindow();
    EXPECT_FALSE(main->isMinimized());
    EXPECT_TRUE(main->isMaximized());
    EXPECT_TRUE(main->isVisible());
}

} // namespace

// Another window taking the activation from the main window writes nothing while the main window stays where it was;
// once the user has moved it, the next such change saves where it now is.
TEST_F(MainProgramStart, LeavingTheMainWindowSavesItsPlacementOnlyOnceItWasMoved) {
    FakeServices services;
    MainProgram program;
    program.setAutomationStart(true);
    ASSERT_TRUE(program.start());
    QWidget* main = program.mainWindow();
    const QString fileName = IniFile::forBasePath(IniBasePath).fileName();
    const auto fileBytes = [&fileName] {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QWidget other;
    other.setAttribute(Qt::WA_QuitOnClose, false);
    const auto leaveMain = [&] {
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main));
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
    };
    QByteArray afterStart;
    QByteArray afterLeaving;
    QPoint moved;
    QPoint savedAfterMove;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(main));
        other.show();
        afterStart = fileBytes();
        leaveMain();
        afterLeaving = fileBytes();
        moved = main->pos() + QPoint(17, 11);
        main->move(moved);
        leaveMain();
        // Read from the disk, before the save at the window's end.
        const IniFile onDisk(fileName);
        savedAfterMove = QPoint(onDisk.readInteger("frmMain", "Left", -1), onDisk.readInteger("frmMain", "Top", -1));
        other.close();
        main->close();
    });
    EXPECT_EQ(program.exec(), 0);
    EXPECT_EQ(afterLeaving, afterStart);
    EXPECT_FALSE(afterLeaving.contains("[frmMain]"));
    EXPECT_EQ(savedAfterMove, moved);
}

// The close stores the configuration and every window its placement as it goes: all of it reaches the file in one
// write, once all windows are gone. After a refused close the file is written at each change again.
TEST_F(MainProgramStart, WhatTheEndStoresIsWrittenOnceAllWindowsAreGone) {
    IniFile ini = IniFile::forBasePath(IniBasePath);
    ini.writeInteger("Tables", "LastPC", 12345);
    FakeServices services;
    MainProgram program;
    program.setAutomationStart(true);
    ASSERT_TRUE(program.start());
    auto* main = qobject_cast<TfrmMain*>(program.mainWindow());
    ASSERT_NE(main, nullptr);
    const QString fileName = ini.fileName();
    const auto onDisk = [&fileName](const char* section, const char* key) {
        return IniFile(fileName).readString(section, key);
    };
    QString probeAfterRefusal;
    QString lastPCAfterClose;
    QString shownCode;
    QTimer::singleShot(0, [&] {
        // While an automation client's object is alive the close asks; "No" keeps the program open.
        main->AutomationObjectsAlive = [] { return true; };
        services.answerNext(Services::Button::No);
        main->close();
        QCoreApplication::processEvents();
        ini.writeInteger("Tables", "Probe", 1);
        probeAfterRefusal = onDisk("Tables", "Probe");
        main->AutomationObjectsAlive = nullptr;
        shownCode = QString::number(main->PC().Code);
        main->close();
        lastPCAfterClose = onDisk("Tables", "LastPC");
    });
    EXPECT_EQ(program.exec(), 0);
    EXPECT_EQ(probeAfterRefusal, QStringLiteral("1"));
    EXPECT_EQ(lastPCAfterClose, QStringLiteral("12345"));
    EXPECT_NE(shownCode, QStringLiteral("12345"));
    EXPECT_EQ(onDisk("Tables", "LastPC"), shownCode);
    EXPECT_EQ(onDisk("frmMain", "Visible"), QStringLiteral("0"));
}
