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
#include "shell/MainProgram.h"
#include "shell/MainToolbar.h"
#include "shell/TfrmMain.h"
#include "shell/TfrmPreferences.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPicture>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

std::string describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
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
        if (!button->isVisibleTo(&window) || qobject_cast<const QTabBar*>(button->parent()))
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
