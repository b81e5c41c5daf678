// The program's windows on the screen the test runs on (the test program runs on 1280x1024 and 1366x768 screens, at
// 96 and at 144 dots per inch): every window opens inside the screen's available area with its buttons whole, and the
// side windows of a first start cover nothing of the main window's title bar, menu or toolbar.
#include "FakeChoosers.h"
#include "FakeServices.h"
#include "ScriptedDice.h"
#include "TempDataFolder.h"
#include "WhileModal.h"
#include "app/ProgramParts.h"
#include "creation/TfrmTemplateOptions.h"
#include "datastore/platform/AppPaths.h"
#include "model/TPC.h"
#include "output/TfrmGraphicsPreview.h"
#include "pages/TfrmPageEquip.h"
#include "shell/MainMenuItems.h"
#include "shell/MainProgram.h"
#include "shell/MainToolbar.h"
#include "shell/TfrmMain.h"
#include "shell/TfrmPreferences.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPicture>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

std::string describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

qsizetype indexOfItem(const QString& name) {
    const QList<MainMenuItems::Item>& items = MainMenuItems::items();
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).name == name)
            return i;
    return -1;
}

QRect globalRect(const QWidget* widget) {
    return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

// Whether the widget is the content a scroll area scrolls.
bool scrolled(const QWidget* widget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget()->parentWidget());
    return area && area->viewport() == widget->parentWidget();
}

// The window's frame lies inside the available area of its screen, and every button it shows lies whole inside each
// widget around it, as wide as its caption needs. Buttons a toolbar moved to its overflow are not shown.
void expectOnScreenWithButtonsWhole(const QWidget& window) {
    SCOPED_TRACE(window.objectName().toStdString());
    const QRect available = window.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << "frame " << describe(window.frameGeometry()) << " beyond " << describe(available);
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // The buttons of the window itself: its tool windows (the side windows of the main window) are checked apart.
        if (button->window() != &window || !button->isVisibleTo(&window) ||
            qobject_cast<const QTabBar*>(button->parent()))
            continue;
        SCOPED_TRACE((button->objectName().isEmpty() ? button->text() : button->objectName()).toStdString());
        QRect bounds = button->rect();
        // What scrolls may be scrolled out of sight, and is whole within what scrolls.
        for (const QWidget* w = button; w != &window && !scrolled(w); w = w->parentWidget()) {
            bounds.translate(w->pos());
            EXPECT_TRUE(w->parentWidget()->rect().contains(bounds))
                << "cut off by " << w->parentWidget()->objectName().toStdString() << ": " << describe(bounds) << " in "
                << describe(w->parentWidget()->rect());
        }
        if (!button->text().isEmpty()) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << "caption cut: " << button->text().toStdString();
        }
    }
}

// Windows that open further windows by a button of theirs: the sweep presses it before it closes the window.
struct Opener {
    const char* window;
    const char* button;
};
const Opener openers[] = {
    {"frmPrintOptions", "bbPreview"},
};

// While it lives, every window that comes up (modal or not, one opened from another too) is checked as it shows
// (expectOnScreenWithButtonsWhole), the buttons of `openers` pressed, then the window closed; the windows there before
// are left alone. Closing and pressing run from the message loop, so a window's own loop ends the usual way.
class WindowSweep : public QObject {
public:
    WindowSweep() {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->setProperty(sweptProperty, true);
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, this, &WindowSweep::look);
        poll.start();
    }
    ~WindowSweep() override {
        poll.stop();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && !window->property(sweptProperty).toBool())
                ADD_FAILURE() << "left open: " << window->objectName().toStdString();
    }
    WindowSweep(const WindowSweep&) = delete;
    WindowSweep& operator=(const WindowSweep&) = delete;

    // Checks and closes the windows that came up since the last look, also those a command left open.
    void look() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible() || window->property(sweptProperty).toBool() || !framed(*window))
                continue;
            window->setProperty(sweptProperty, true);
            seen << (window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                    : window->objectName());
            expectOnScreenWithButtonsWhole(*window);
            QPointer<QWidget> shown(window);
            QAbstractButton* opener = nullptr;
            for (const Opener& o : openers)
                if (window->objectName() == QLatin1String(o.window))
                    opener = window->findChild<QAbstractButton*>(QString::fromLatin1(o.button));
            QTimer::singleShot(0, this, [shown, opener = QPointer<QAbstractButton>(opener)] {
                if (opener && opener->isEnabled())
                    opener->click();
                close(shown);
            });
        }
    }

    QStringList seen;

private:
    static constexpr const char* sweptProperty = "qiroSwept";

    static bool framed(const QWidget& window) {
        const Qt::WindowType type = window.windowType();
        return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
    }
    static void close(const QPointer<QWidget>& window) {
        if (!window || !window->isVisible())
            return;
        if (auto* dialog = qobject_cast<QDialog*>(window.data()))
            dialog->reject();
        else
            window->close();
        if (window && window->isVisible())
            window->hide();
    }

    QTimer poll;
};

// The program's start on a fresh data folder (the shipped settings), with its real windows.
class WindowsOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        MainProgram::setUpApplication();
        ASSERT_TRUE(AppPaths::seedSettings(home.path()).isEmpty());
        dice.queue(QList<int>(30, 3));
        program =
            std::make_unique<MainProgram>(StartCreations::standard(ProgramParts::pages(), ProgramParts::commands()));
        ASSERT_TRUE(program->start());
        main = qobject_cast<TfrmMain*>(program->mainWindow());
        ASSERT_NE(main, nullptr);
        main->show();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        if (main)
            main->close();
        program.reset();
    }

    TempDataFolder home;
    FakeServices services;
    FakeChoosers choosers;
    ScriptedDice dice;
    std::unique_ptr<MainProgram> program;
    TfrmMain* main = nullptr;
};

TEST_F(WindowsOnScreen, TheFirstStartFitsTheMainWindowAndPlacesTheSideWindowsClearOfIt) {
    expectOnScreenWithButtonsWhole(*main);
    const QRect title(main->frameGeometry().topLeft(),
                      QSize(main->frameGeometry().width(), main->geometry().top() - main->frameGeometry().top()));
    for (const char* name : {"frmSummary", "frmAdditionalInfo", "frmQuickRoll"}) {
        SCOPED_TRACE(name);
        auto* side = qobject_cast<QWidget*>(program->created(QString::fromLatin1(name)));
        ASSERT_NE(side, nullptr);
        if (!side->isVisible())
            continue;
        expectOnScreenWithButtonsWhole(*side);
        const QRect frame = side->frameGeometry();
        EXPECT_FALSE(frame.intersects(title)) << describe(frame);
        EXPECT_FALSE(frame.intersects(globalRect(main->menuBar()))) << describe(frame);
        EXPECT_FALSE(frame.intersects(globalRect(main->RzToolbar1))) << describe(frame);
    }
    // The version stands on the toolbar whenever it is wide enough for it.
    if (main->RzToolbar1->width() >= MainToolbar::versionMinimumToolbarWidth) {
        const QLabel* version = main->RzToolbar1->rlVersion;
        EXPECT_TRUE(version->isVisible());
        EXPECT_TRUE(
            main->RzToolbar1->rect().contains(QRect(version->mapTo(main->RzToolbar1, QPoint()), version->size())));
    }
}

TEST_F(WindowsOnScreen, ThePossessionsPageShowsItsToolbarCaptionsWhole) {
    main->TabControl1->setCurrentIndex(TfrmMain::PossessionsPage);
    QCoreApplication::processEvents();
    auto* page = qobject_cast<TfrmPageEquip*>(main->Page(TfrmMain::PossessionsPage));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    for (const QToolButton* button : {page->sbAdd, page->sbAddCopy, page->sbDelete, page->sbViewSpecs})
        ASSERT_FALSE(button->text().isEmpty()) << "the captions are on by default";
    expectOnScreenWithButtonsWhole(*main);
}

// Every window a command of the main window opens, and the windows those open, fit the screen with their buttons
// whole: each item with a command runs once, an item of the Action menu on every page where it is enabled. Left out:
// Exit, which ends the program, and Delete, which deletes the sample character.
TEST_F(WindowsOnScreen, EveryWindowTheCommandsOpenFitsTheScreenWithItsButtons) {
    const QStringList leftOut = {QStringLiteral("Exit1"), QStringLiteral("Delete1")};
    QStringList names;
    for (const MainMenuItems::Item& item : MainMenuItems::items())
        if (!item.name.isEmpty() && !leftOut.contains(item.name) && main->HasCommand(item.name))
            names << item.name;
    // The template options are run by the basic page's button, not by an item.
    names << QStringLiteral("SetTemplateOptions1");
    main->PC().UseAsTemplate = true;

    WindowSweep sweep;
    for (const QString& name : names) {
        const bool perPage = name == QLatin1String("SetTemplateOptions1")
                                 ? false
                                 : MainMenuItems::items().at(indexOfItem(name)).menu == QLatin1String("Action1");
        for (int page = 0; page < (perPage ? TfrmMain::PageCount : 1); ++page) {
            main->TabControl1->setCurrentIndex(perPage ? page : TfrmMain::BasicInfoPage);
            QCoreApplication::processEvents();
            QAction* item = main->Item(name);
            if (item && !item->isEnabled())
                continue;
            SCOPED_TRACE(QStringLiteral("%1 on page %2").arg(name).arg(page).toStdString());
            main->RunItem(name);
            // The windows a command leaves open.
            QCoreApplication::processEvents();
            sweep.look();
            QCoreApplication::processEvents();
        }
    }
    // Among them the largest windows, and one opened from another.
    for (const char* name : {"frmManageSettings", "frmOpenGenus", "frmPreferences", "frmPrintOptions",
                             "frmGraphicsPreview", "frmCtlgSkills", "frmCtlgPossessions", "frmQuickPickSkills",
                             "frmTemplateOptions", "frmWizards"})
        EXPECT_TRUE(sweep.seen.contains(QString::fromLatin1(name))) << name << " not opened; seen: "
                                                                    << sweep.seen.join(u' ').toStdString();
}

TEST_F(WindowsOnScreen, PrintPreviewOpensInsideTheScreenWithItsButtons) {
    TfrmGraphicsPreview preview(main);
    QPicture page;
    preview.OpenPages({page});
    preview.SetPageCount(1);
    preview.show();
    preview.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    expectOnScreenWithButtonsWhole(preview);
}

TEST_F(WindowsOnScreen, TemplateOptionsOpensInsideTheScreenWithItsButtons) {
    main->PC().UseAsTemplate = true;
    TfrmTemplateOptions options(main->PC(), main);
    options.show();
    options.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&options));
    expectOnScreenWithButtonsWhole(options);
}

TEST_F(WindowsOnScreen, PreferencesOpenInsideTheScreenWithTheirButtons) {
    TfrmPreferences preferences(*main);
    preferences.show();
    preferences.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preferences));
    expectOnScreenWithButtonsWhole(preferences);
}

} // namespace
