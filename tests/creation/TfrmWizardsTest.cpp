/*
 * Tests the wizard window, which reads a wizard script, lists its wizards, builds option pages
 * from the chosen one and works out a description and a cost on the last step. Each test writes
 * the script to a temporary data folder and opens the window on it. It then drives the window by
 * clicking Previous, Next and Finish and by picking options through the radio buttons inside each
 * group box. The window moves through three steps, the wizard list, the options and the final
 * result, and the buttons helper reads which of the three buttons each step leaves enabled. A
 * final test checks what RunWizardWindow hands back after Finish and after Cancel.
 */
#include "creation/TfrmWizards.h"
#include "FakeServices.h"
#include "TempDataFolder.h"
#include "WhileModal.h"
#include "creation/WizardCommands.h"
#include "datastore/platform/AppPaths.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace tfrm_wizards_test {

// Three wizards with CRLF line ends and a leading ";" comment: Example has two pages holding three
// groups and an extra cost of 1, Broken has a cost that is no whole number, and Empty has no pages
// at all.
const QByteArray kScript = "; two wizards\r\n"
                           "[WIZARD: Advantage: Example]\r\n"
                           "NAME = Example\r\n"
                           "EXTRA COST: 1\r\n"
                           "NEWPAGE: Build\r\n"
                           "SELECT ONE: Size\r\n"
                           "+5 | Sturdy | {same}\r\n"
                           "+10 | Huge | huge\r\n"
                           "+20 | Giant | giant\r\n"
                           "SELECT ONE: Speed\r\n"
                           "0 | Slow | {nothing}\r\n"
                           "+3 | Fast | fast\r\n"
                           "NEWPAGE: How often\r\n"
                           "SELECT ONE: Seen\r\n"
                           "100% | Sometimes | {none}\r\n"
                           "200% | Always | always\r\n"
                           "50% | Rarely | rarely\r\n"
                           "[WIZARD: Disadvantage: Broken]\r\n"
                           "NAME = Broken\r\n"
                           "NEWPAGE: Only\r\n"
                           "SELECT ONE: Cost\r\n"
                           "lots | Bad | bad\r\n"
                           "[WIZARD: Empty]\r\n"
                           "NAME = Empty\r\n";

class TfrmWizardsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // AppPaths is set up before the script is written into the temporary data folder.
        AppPaths::initialise();
        home.write("AdvDisad.Wizards", kScript);
    }

    // Shows the window on the script (the preset given) and lets it read the script.
    void open(const QString& preset = QString()) {
        window = std::make_unique<TfrmWizards>();
        window->WizardFileName = home.file("AdvDisad.Wizards");
        window->PresetName = preset;
        window->show();
        processEvents();
    }
    void processEvents() const {
        // Events are processed twice so that events posted while the first pass runs are also
        // delivered before the test checks the window.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // The step is the notebook's page index, compared against the window's WizardListStep,
    // OptionsStep and FinalStep constants.
    int step() const { return window->Notebook1->currentIndex(); }
    // Previous, Next and Finish enabled, as "PNF" with "-" for a disabled one.
    QString buttons() const {
        return QString(window->bbPrevious->isEnabled() ? u'P' : u'-') + (window->bbNext->isEnabled() ? u'N' : u'-') +
               (window->bbCreate->isEnabled() ? u'F' : u'-');
    }
    void choose(int group, int option) const {
        // Groups are indexed across all pages in script order, and options by their button id in
        // the group's QButtonGroup, so option 1 of group 0 is the second line under Size, Huge.
        window->OptionGroups().at(group)->findChild<QButtonGroup*>()->button(option)->click();
    }

    TempDataFolder home;
    FakeServices services;
    std::unique_ptr<TfrmWizards> window;
};

TEST_F(TfrmWizardsTest, AScriptThatIsNotThereIsToldAndClosesTheWindowWithCancel) {
    struct Case {
        QString fileName;
        QString message;
    };
    // An empty file name and a file that does not exist each give one error message, each with its
    // own wording.
    const Case cases[] = {
        {QString(), "No Wizard file name was given.  Please contact vendor."},
        {home.file("gone.Wizards"), "Wizard file \"" + home.file("gone.Wizards") + "\" does not exists."},
    };
    for (const Case& c : cases) {
        // The calls are cleared for each case, so each message list holds only that case's
        // message.
        services.calls.clear();
        TfrmWizards wizards;
        wizards.WizardFileName = c.fileName;
        // exec returns Rejected without any click, so the window closes itself when the script is
        // missing, and no rows are listed.
        EXPECT_EQ(wizards.exec(), QDialog::Rejected);
        EXPECT_EQ(services.messages(), QStringList{c.message});
        EXPECT_EQ(services.calls.value(0).kind, Services::MessageKind::Error);
        EXPECT_EQ(wizards.sgWizards->rowCount(), 0);
    }
}

TEST_F(TfrmWizardsTest, ListsTheWizardsAndCaptionsTheWindowWithTheCurrentOne) {
    open();
    EXPECT_EQ(window->objectName(), "frmWizards");
    EXPECT_EQ(window->StartCaption, "Wizards");
    EXPECT_EQ(window->size(), QSize(600, 450));
    // One row per wizard in script order, Empty included; the first row is current, so the title
    // names Example.
    ASSERT_EQ(window->sgWizards->rowCount(), 3);
    EXPECT_EQ(window->sgWizards->columnCount(), 1);
    EXPECT_EQ(window->sgWizards->item(1, 0)->text(), "Disadvantage: Broken");
    EXPECT_EQ(step(), TfrmWizards::WizardListStep);
    EXPECT_EQ(window->Notebook1->currentWidget()->objectName(), "WizardList");
    EXPECT_EQ(window->windowTitle(), "Wizards - Advantage: Example");
    EXPECT_EQ(window->PreselectedIndex, -1);
    // On the list step only Next is enabled, and it is the default button.
    EXPECT_EQ(buttons(), "-N-");
    EXPECT_TRUE(window->bbNext->isDefault());
    EXPECT_EQ(window->bbCreate->text(), "&Finish");
    // The last step's text names the button as it reads.
    QStringList finalTexts;
    // The Finish button reads "&Finish", where the ampersand marks the shortcut, and the final
    // step's instructions quote that name as "Finish".
    for (const QLabel* label : window->Notebook1->findChild<QWidget*>("Final")->findChildren<QLabel*>())
        finalTexts << label->text();
    EXPECT_TRUE(finalTexts.contains("Please adjust the information shown below.  Press the \"Finish\" button to add "
                                    "this item to your PC."))
        << finalTexts.join(" / ").toStdString();

    // The title follows the current row as it changes.
    window->sgWizards->setCurrentCell(1, 0);
    EXPECT_EQ(window->windowTitle(), "Wizards - Disadvantage: Broken");

    // Coming back to the window (as after a message box) reads nothing again.
    window->hide();
    window->show();
    // A WindowActivate event is sent by hand after hiding and showing again, as the return from a
    // message box would send; the rows, the wizard count and the title stay as they were, and no
    // message is shown.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window.get(), &activate);
    processEvents();
    EXPECT_EQ(window->sgWizards->rowCount(), 3);
    EXPECT_EQ(window->Wizards.Count(), 3);
    EXPECT_EQ(window->windowTitle(), "Wizards - Disadvantage: Broken");
    EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(TfrmWizardsTest, APresetNameOpensItsWizardOnTheOptionsWithoutTheWayBack) {
    // "example" in lower case still matches the wizard named Example at index 0, and the window
    // opens straight on its options.
    open("example");
    EXPECT_EQ(window->PreselectedIndex, 0);
    EXPECT_EQ(window->windowTitle(), "Wizards - Advantage: Example");
    EXPECT_EQ(step(), TfrmWizards::OptionsStep);
    // Previous is disabled on the options, and again after coming back from the final step, so the
    // list cannot be reached.
    EXPECT_EQ(buttons(), "-N-");
    window->bbNext->click();
    EXPECT_EQ(step(), TfrmWizards::FinalStep);
    EXPECT_EQ(buttons(), "P-F");
    window->bbPrevious->click();
    EXPECT_EQ(buttons(), "-N-");
}

TEST_F(TfrmWizardsTest, OptionPagesAreTabsOfGroupsStackedInTwoColumns) {
    open();
    window->bbNext->click();
    ASSERT_EQ(step(), TfrmWizards::OptionsStep);
    // Reached from the list, the options step enables Previous and Next but not Finish.
    EXPECT_EQ(buttons(), "PN-");
    QTabWidget& tabs = *window->PageControl1;
    // There is one tab per NEWPAGE, titled with its caption.
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.tabText(0), "Build");
    EXPECT_EQ(tabs.tabText(1), "How often");
    EXPECT_EQ(tabs.currentIndex(), 0);

    const QList<QGroupBox*> groups = window->OptionGroups();
    ASSERT_EQ(groups.size(), 3);
    // Three options take two rows, two options one: ((n + 1) div 2) x 18 + 22.
    const QRect expected[] = {{0, 2, 560, 58}, {0, 60, 560, 40}, {0, 2, 560, 58}};
    const QString captions[] = {"Size", "Speed", "Seen"};
    for (int g = 0; g < 3; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(groups[g]->geometry(), expected[g]);
        EXPECT_EQ(groups[g]->title(), captions[g]);
        // The first option of every group starts checked.
        EXPECT_TRUE(groups[g]->findChild<QButtonGroup*>()->button(0)->isChecked());
    }
    EXPECT_TRUE(tabs.widget(0)->isAncestorOf(groups[1]));
    EXPECT_TRUE(tabs.widget(1)->isAncestorOf(groups[2]));
    const auto* scrollBox = tabs.widget(0)->findChild<QScrollArea*>();
    ASSERT_NE(scrollBox, nullptr);
    // The tab's content sits in a frameless scroll area.
    EXPECT_EQ(scrollBox->frameShape(), QFrame::NoFrame);

    // Options read "label (cost)"; the first column fills first.
    const QList<QAbstractButton*> sizes = groups[0]->findChild<QButtonGroup*>()->buttons();
    ASSERT_EQ(sizes.size(), 3);
    EXPECT_EQ(sizes[0]->text(), "Sturdy (+5)");
    EXPECT_EQ(sizes[2]->text(), "Giant (+20)");
    // With three options, Sturdy and Huge fill the first column from the top and Giant starts the
    // second column on Sturdy's row; all of them stay inside the group box.
    EXPECT_EQ(sizes[0]->x(), sizes[1]->x());
    EXPECT_LT(sizes[0]->y(), sizes[1]->y());
    EXPECT_GT(sizes[2]->x(), sizes[0]->x());
    EXPECT_EQ(sizes[2]->y(), sizes[0]->y());
    EXPECT_LE(sizes[2]->geometry().right(), groups[0]->width());
    EXPECT_LE(sizes[1]->geometry().bottom(), groups[0]->height());

    // Widening the window to 700 widens every group to 660, keeping the same 40 margin.
    window->resize(700, 450);
    for (QGroupBox* group : window->OptionGroups())
        EXPECT_EQ(group->width(), 660);
}

TEST_F(TfrmWizardsTest, TheLastStepShowsTheResultOfTheChosenOptionsAndFinishHandsItOver) {
    open();
    window->bbNext->click();
    choose(0, 1); // Huge +10
    choose(1, 1); // Fast +3
    choose(2, 1); // Always 200%
    window->bbNext->click();
    EXPECT_EQ(step(), TfrmWizards::FinalStep);
    EXPECT_EQ(window->Notebook1->currentWidget()->objectName(), "Final");
    EXPECT_EQ(buttons(), "P-F");
    // The description joins the chosen options' texts with commas and capitalises the first
    // letter.
    EXPECT_EQ(window->edtDescription->text(), "Huge, fast, always");
    // Huge +10 and Fast +3 make 13, Always doubles that to 26, and the extra cost of 1, added
    // after the scaling, gives 27.
    EXPECT_EQ(window->edtCost->text(), "27");
    EXPECT_EQ(window->WizardName, "Example");

    // Back and forward again computes anew, over the user's adjustment.
    window->edtCost->setText("99");
    window->bbPrevious->click();
    // Going back from the final step returns to the options with Previous and Next enabled.
    EXPECT_EQ(buttons(), "PN-");
    choose(2, 2); // Rarely 50%
    window->bbNext->click();
    EXPECT_EQ(window->edtDescription->text(), "Huge, fast, rarely");
    // With Rarely, 13 × 50% is 6.5, kept as 6, and adding 1 gives 7; the hand-typed 99 is gone.
    EXPECT_EQ(window->edtCost->text(), "7");

    // Back to the list and another wizard: its pages replace the first one's.
    window->bbPrevious->click();
    window->bbPrevious->click();
    EXPECT_EQ(step(), TfrmWizards::WizardListStep);
    window->sgWizards->setCurrentCell(1, 0);
    window->bbNext->click();
    // Broken has one page with one group, so the tabs and groups now hold only its own.
    EXPECT_EQ(window->PageControl1->count(), 1);
    EXPECT_EQ(window->OptionGroups().size(), 1);
}

TEST_F(TfrmWizardsTest, ACostThatIsNoWholeNumberIsToldAndNothingCanBeFinished) {
    open();
    window->bbNext->click();
    // Running Example to its final step first leaves WizardName set, so the test can see a failed
    // computation clear it.
    window->bbNext->click();
    ASSERT_EQ(window->WizardName, "Example");
    window->bbPrevious->click();
    window->bbPrevious->click();
    window->sgWizards->setCurrentCell(1, 0);
    window->bbNext->click();
    window->bbNext->click();
    EXPECT_EQ(step(), TfrmWizards::FinalStep);
    // Broken's only option costs "lots", which is no whole number: one message appears, the
    // description, cost and name are empty, and Finish stays disabled.
    EXPECT_EQ(services.messages(), QStringList{"'lots' is not a valid integer value"});
    EXPECT_EQ(window->edtDescription->text(), "");
    EXPECT_EQ(window->edtCost->text(), "");
    EXPECT_EQ(window->WizardName, "");
    EXPECT_EQ(buttons(), "P--");
}

TEST_F(TfrmWizardsTest, AWizardWithoutPagesStaysOnTheListAndADoubleClickActsAsNext) {
    open();
    window->sgWizards->setCurrentCell(2, 0);
    // Empty has no pages, so Next leaves the window on the list with no tabs.
    window->bbNext->click();
    EXPECT_EQ(step(), TfrmWizards::WizardListStep);
    EXPECT_EQ(window->PageControl1->count(), 0);

    window->sgWizards->setCurrentCell(0, 0);
    const QRect cell = window->sgWizards->visualItemRect(window->sgWizards->item(0, 0));
    // A double click as the user makes it: a click, then the second press.
    QTest::mouseClick(window->sgWizards->viewport(), Qt::LeftButton, {}, cell.center());
    // The first click only selects the cell.
    EXPECT_EQ(step(), TfrmWizards::WizardListStep);
    QTest::mouseDClick(window->sgWizards->viewport(), Qt::LeftButton, {}, cell.center());
    // The double click that follows moves to the options, just as Next does.
    EXPECT_EQ(step(), TfrmWizards::OptionsStep);
}

TEST_F(TfrmWizardsTest, TheRunnerHandsOverWhatFinishOrCancelLeft) {
    const QString script = home.file("AdvDisad.Wizards");
    AdvDisadWizardResult result;
    // RunWizardWindow opens on the options of the preset Example, so one Next reaches the final
    // step, and the edited description is what comes back.
    EXPECT_TRUE(whileModal<TfrmWizards>([&] { result = RunWizardWindow(nullptr, script, "Example"); },
                                        [](TfrmWizards& shown) {
                                            QCoreApplication::processEvents();
                                            shown.bbNext->click();
                                            shown.edtDescription->setText("Sturdy and bold");
                                            shown.bbCreate->click();
                                        }));
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(result.wizardName, "Example");
    EXPECT_EQ(result.description, "Sturdy and bold");
    // The cost of 6 comes from the default options, Sturdy +5, Slow 0 and Sometimes 100%, plus the
    // extra cost of 1.
    EXPECT_EQ(result.costText, "6");

    EXPECT_TRUE(whileModal<TfrmWizards>([&] { result = RunWizardWindow(nullptr, script, QString()); },
                                        [](TfrmWizards& shown) { shown.bbCancel->click(); }));
    EXPECT_FALSE(result.accepted);
    EXPECT_EQ(result.wizardName, "");
}

} // namespace tfrm_wizards_test
