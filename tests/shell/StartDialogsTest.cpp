/*
 * Drives three dialogs through simulated input. The about box reports its credits through the fake
 * services, the PC filter ties each name field to its check box, and the PC search dialog offers
 * fixed captions and accepts on Start. FakeServices records each message the dialogs show, so
 * tests read what was shown without a real message box.
 */
#include "FakeServices.h"
#include "shell/TfrmAboutBox.h"
#include "shell/TfrmPCFilter.h"
#include "shell/TfrmPCSearch.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(AboutBox, AClickOnTheCreditsImageNamesTheLibraries) {
    FakeServices services;
    TfrmAboutBox about;
    about.show();
    // Waiting for exposure lets the image be visible and take the click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    ASSERT_TRUE(about.imgCredits->isVisible());
    QTest::mouseClick(about.imgCredits, Qt::LeftButton);
    // The credits go out as one Information message whose text equals CreditsText and names each
    // library and the licence.
    ASSERT_EQ(services.messages().size(), 1);
    const QString credits = services.messages().first();
    EXPECT_EQ(credits, TfrmAboutBox::CreditsText());
    for (const char* name : {"Qt", "SQLite", "libzip", "zlib", "GNU Lesser General Public License"})
        EXPECT_TRUE(credits.contains(QLatin1String(name))) << name;
    EXPECT_EQ(services.calls.first().kind, Services::MessageKind::Information);
    // The splash (OK hidden) takes no clicks.
    about.OKButton->hide();
    QTest::mouseClick(about.imgCredits, Qt::LeftButton);
    EXPECT_EQ(services.messages().size(), 1);
}

TEST(PCFilter, TypingANameChecksItsBoxAndCheckingABoxFocusesItsName) {
    TfrmPCFilter filter;
    filter.show();
    filter.activateWindow();
    // The window must be active for typed keys and focus changes to reach its widgets.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&filter));
    EXPECT_EQ(filter.windowTitle(), "PC Filter");
    const struct {
        QCheckBox* box;
        QLineEdit* edit;
    } rows[] = {{filter.cbPCName, filter.edPCName},
                {filter.cbPlayerName, filter.edPlayerName},
                {filter.cbGameName, filter.edGameName}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.box->text().toStdString());
        EXPECT_FALSE(row.box->isChecked());
        QTest::keyClicks(row.edit, "x");
        EXPECT_TRUE(row.box->isChecked());
        // Focus moves to btnSet first. That way the edit having focus later can only come from
        // checking the box, and unchecking is seen not to give it focus.
        filter.btnSet->setFocus();
        row.box->click();
        EXPECT_FALSE(row.box->isChecked());
        EXPECT_FALSE(row.edit->hasFocus());
        row.box->click();
        EXPECT_TRUE(row.edit->hasFocus());
    }
    // Defaults: the templates group starts on Both, and the races group has three buttons, the one
    // with id 2 reading Non-Races Only.
    EXPECT_EQ(filter.rgTemplates->checkedButton()->text(), "Both");
    EXPECT_EQ(filter.rgRaces->buttons().size(), 3);
    EXPECT_EQ(filter.rgRaces->button(2)->text(), "Non-Races Only");
}

TEST(PCSearch, OffersItsFieldsAndChoicesAndStartCloses) {
    TfrmPCSearch search;
    EXPECT_EQ(search.windowTitle(), "Search for PC");
    // In Qt a doubled ampersand shows a literal ampersand instead of marking a shortcut, so the
    // caption is compared as stored.
    EXPECT_EQ(search.btnStart->text(), "&&Start");
    EXPECT_EQ(search.rgTemplates->button(1)->text(), "Templates Only");
    EXPECT_EQ(search.rgOrigin->checkedButton()->text(), "Start from &top/bottom");
    EXPECT_EQ(search.rgDirection->button(1)->text(), "Search &backward");
    EXPECT_EQ(search.rgMatch->button(1)->text(), "Match parts (slower)");
    search.show();
    // Start closes the dialog with the Accepted result.
    search.btnStart->click();
    EXPECT_EQ(search.result(), QDialog::Accepted);
}

} // namespace
