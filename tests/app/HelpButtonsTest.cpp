// Every window with a Help button opens the help page about that window: a page of the shipped help whose title names
// the window. The table of windows and pages is TfrmHelp::windowPages; each of its windows is opened here for real.
#include "FakeChoosers.h"
#include "FakeServices.h"
#include "ScriptedDice.h"
#include "TempDataFolder.h"
#include "app/ProgramParts.h"
#include "catalogs/TfrmBodyParts.h"
#include "catalogs/TfrmCtlgUserValues.h"
#include "catalogs/TfrmWizardSkillPrerequisites.h"
#include "creation/TfrmAdvDisadWizardEdit.h"
#include "creation/TfrmCreatePickList.h"
#include "creation/TfrmTemplateOptions.h"
#include "creation/TfrmTemplatePickChoice.h"
#include "datastore/TDM1.h"
#include "datastore/catalog/CategoryTreeModel.h"
#include "datastore/platform/AppPaths.h"
#include "exchange/TfrmImportAction.h"
#include "model/TPC.h"
#include "pages/TfrmBuyItems.h"
#include "pages/TfrmEnhLimitEditor.h"
#include "pages/TfrmManageUserValues.h"
#include "shell/MainProgram.h"
#include "shell/TfrmHelp.h"
#include "shell/TfrmMain.h"
#include "shell/TfrmPreferences.h"

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

QString titleOfPage(const QString& fileName) {
    QFile file(TfrmHelp::helpFolder() + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression title(QStringLiteral("<title>(.*)</title>"), QRegularExpression::DotMatchesEverythingOption);
    return title.match(QString::fromUtf8(file.readAll())).captured(1).simplified();
}

// The Help button of a window: the button whose caption reads "Help" once its "&" is taken out.
QAbstractButton* helpButton(QWidget& window) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (button->text().remove(u'&') == QLatin1String("Help"))
            return button;
    return nullptr;
}

class HelpButtons : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(AppPaths::seedSettings(home.path()).isEmpty());
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        pc = std::make_unique<TPC>(*dm);
    }
    void TearDown() override { delete TfrmHelp::instance(); }

    TempDataFolder home;
    FakeServices services;
    FakeChoosers choosers;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
};

} // namespace

TEST_F(HelpButtons, EveryHelpButtonOpensThePageAboutItsWindow) {
    CategoryTreeModel tree(QStringLiteral("Skills by Category"));
    const std::function<std::unique_ptr<QWidget>()> windows[] = {
        [] { return std::make_unique<TfrmBodyParts>(); },
        [this] { return std::make_unique<TfrmCtlgUserValues>(*dm); },
        [this] { return std::make_unique<TfrmWizardSkillPrerequisites>(dm->dbQIRO(), QString()); },
        [] { return std::make_unique<TfrmImportAction>(); },
        [] { return std::make_unique<TfrmTemplatePickChoice>(); },
        [] { return std::make_unique<TfrmCreatePickList>(); },
        [this] { return std::make_unique<TfrmTemplateOptions>(*pc); },
        [] { return std::make_unique<TfrmAdvDisadWizardEdit>(); },
        [&tree] { return std::make_unique<TfrmBuyItems>(tree); },
        [] { return std::make_unique<TfrmEnhLimitEditor>(QList<TfrmPickEnhLimits::Line>()); },
        [] { return std::make_unique<TfrmManageUserValues>(); },
    };
    QSet<QString> opened;
    for (const auto& make : windows) {
        std::unique_ptr<QWidget> window = make();
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        QAbstractButton* help = helpButton(*window);
        ASSERT_NE(help, nullptr);
        QTest::mouseClick(help, Qt::LeftButton);
        ASSERT_NE(TfrmHelp::instance(), nullptr);
        const QString page = TfrmHelp::instance()->currentPage();
        EXPECT_EQ(page, TfrmHelp::pageOfWindow(window->objectName()));
        EXPECT_NE(page, TfrmHelp::contentsPage);
        // The page is named for its window: its title is the window's caption (a caption the window sets for its
        // use, like the buy window's, follows a colon).
        const QString title = titleOfPage(page);
        EXPECT_FALSE(title.isEmpty());
        // The buy window takes the caption of what it buys.
        if (!qobject_cast<TfrmBuyItems*>(window.get())) {
            EXPECT_TRUE(title.contains(window->windowTitle())) << title.toStdString() << " for "
                                                                << window->windowTitle().toStdString();
        }
        opened << window->objectName();
        delete TfrmHelp::instance();
    }
    EXPECT_EQ(services.messages(), QStringList());

    // Every window of the table was opened above, the preferences with the main window in the next test.
    QSet<QString> listed;
    for (const TfrmHelp::WindowPage& entry : TfrmHelp::windowPages())
        listed << QString::fromLatin1(entry.window);
    listed.remove(QStringLiteral("frmPreferences"));
    EXPECT_EQ(opened, listed);
}

// The preferences, opened over the program's main window.
TEST(HelpButtonsOfTheMainWindow, PreferencesHelpOpensThePageAboutThePreferences) {
    TempDataFolder home;
    FakeServices services;
    FakeChoosers choosers;
    ScriptedDice dice;
    MainProgram::setUpApplication();
    ASSERT_TRUE(AppPaths::seedSettings(home.path()).isEmpty());
    dice.queue(QList<int>(30, 3));
    MainProgram program(StartCreations::standard(ProgramParts::pages(), ProgramParts::commands()));
    ASSERT_TRUE(program.start());
    auto* main = qobject_cast<TfrmMain*>(program.mainWindow());
    ASSERT_NE(main, nullptr);
    {
        TfrmPreferences preferences(*main);
        preferences.show();
        QAbstractButton* help = helpButton(preferences);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help, preferences.bbHelp);
        QTest::mouseClick(help, Qt::LeftButton);
        ASSERT_NE(TfrmHelp::instance(), nullptr);
        EXPECT_EQ(TfrmHelp::instance()->currentPage(), "preferences.html");
        EXPECT_EQ(titleOfPage("preferences.html"), "Preferences");
        delete TfrmHelp::instance();
    }
    EXPECT_EQ(services.messages(), QStringList());
    main->close();
}
