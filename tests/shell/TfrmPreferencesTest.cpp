/*
 * Tests the Preferences dialog on a main window with one stored character. It checks that the
 * dialog shows the stored ini values, what OK hands to the main window and the character, which
 * colours OK writes and how open windows are recoloured. It also checks that Cancel and an
 * unwritable ini file change nothing, and that a full recalculation follows only a change to a
 * cost rule. The checkBoxes table pairs each check box's object name with the preference it edits,
 * so reading, flipping and comparing the boxes share one loop. ColorScheme::current() is one
 * shared scheme, so the fixture resets it before and after each test.
 */
#include "shell/TfrmPreferences.h"
#include "FakeChoosers.h"
#include "MainWindowFixture.h"
#include "model/TPC.h"
#include "shell/ColorScheme.h"
#include "shell/MainToolbar.h"
#include "shell/SchemeShape.h"
#include "shell/StatusClock.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

class Preferences : public MainWindowFixture {
protected:
    void SetUp() override {
        // Reset before the setting and window are built, so a scheme left by an earlier test
        // cannot colour this one.
        ColorScheme::current() = ColorScheme();
        buildSetting({{1, "Alpha"}});
    }
    void TearDown() override {
        // The dialog goes before the main window it was built on.
        dialog.reset();
        MainWindowFixture::TearDown();
        ColorScheme::current() = ColorScheme();
    }

    TfrmPreferences& openDialog() {
        // Some tests write the ini file or open the window themselves first; the window is opened
        // here only when none exists yet.
        if (!window)
            open();
        dialog = std::make_unique<TfrmPreferences>(*window);
        return *dialog;
    }
    // Presses OK as the user does; true when the dialog accepted.
    bool pressOk() {
        dialog->show();
        // A real click on OK, so whatever OK checks before accepting runs as it does for the user.
        QTest::mouseClick(dialog->bbOk, Qt::LeftButton);
        // The result stays Rejected when OK refuses, as with the unwritable ini file below.
        return dialog->result() == QDialog::Accepted;
    }

    FakeChoosers choosers;
    std::unique_ptr<TfrmPreferences> dialog;
};

// One check box and the preference it edits.
struct CheckBoxCase {
    const char* name;
    // Reads the value the box stands for, so the box can be compared with it before OK and after.
    std::function<bool(const MainPreferences&)> preference;
};

// Each name must match the object name of a child of the dialog, since the tests find the boxes
// with findChild.
const CheckBoxCase checkBoxes[] = {
    {"cbAutoAdjustLevels", [](const MainPreferences& p) { return p.AutoAdjustLevels; }},
    {"cbWarnPreReqs", [](const MainPreferences& p) { return p.WarnPreReqs; }},
    {"cbAutoSave", [](const MainPreferences& p) { return p.model.AutoSave; }},
    {"cbShowClock", [](const MainPreferences& p) { return p.AutoShowClock; }},
    {"cbShowBtnLabels", [](const MainPreferences& p) { return p.showBtnLabels; }},
    {"cbShowFlatButtons", [](const MainPreferences& p) { return p.showFlatButtons; }},
    {"cbUseDeleteKey", [](const MainPreferences& p) { return p.UseDeleteKey; }},
    {"cbAutoUseADWizards", [](const MainPreferences& p) { return p.AutoUseADWizards; }},
    {"cbShowDefaultBlock", [](const MainPreferences& p) { return p.model.ShowDefaultBlock; }},
    {"cbAlwaysUseEnhLimits", [](const MainPreferences& p) { return p.model.AlwaysUseEnhLimits; }},
    {"cbAutoQPSelect", [](const MainPreferences& p) { return p.AutoQPSelect; }},
    {"cbImportConfirmAction", [](const MainPreferences& p) { return p.ImportConfirmAction; }},
    {"cbShowImportErrors", [](const MainPreferences& p) { return p.ShowImportErrors; }},
    {"cbAutoHidePossessionItems", [](const MainPreferences& p) { return p.AutoHidePossessionItems; }},
    {"cbSpellCostLessThan1", [](const MainPreferences& p) { return p.model.SpellCostLessThan1; }},
    {"cbDoubleInPlayAttributeCost", [](const MainPreferences& p) { return p.DoubleInPlayAttributeCost; }},
    {"cbLimitMax75", [](const MainPreferences& p) { return p.LimitMax75; }},
    {"cbRacialAttributeBonuses", [](const MainPreferences& p) { return p.model.RacialAttributeBonuses; }},
    {"cbCheckDefaults", [](const MainPreferences& p) { return p.model.CheckDefaults; }},
    {"cbCheckManeuverDefaults", [](const MainPreferences& p) { return p.model.CheckManeuverDefaults; }},
    {"cbCheckModifiers", [](const MainPreferences& p) { return p.model.CheckModifiers; }},
};

TEST_F(Preferences, TheDialogShowsItsTabsCaptionsAndTheStoredValues) {
    // The values are written before the main window opens, so the window reads them at start and
    // the dialog shows them.
    ini().writeString("Preferences", "nameChange", "2");
    ini().writeString("Preferences", "addBehavior", "1");
    ini().writeString("Preferences", "prevSelectionOption", "2");
    ini().writeString("Preferences", "WillAttribute", "1");
    ini().writeString("Preferences", "WillModifier", "-5");
    ini().writeString("Preferences", "HitPointsModifier", "100");
    ini().writeString("Preferences", "ShowImportErrors", "1");
    ini().writeString("TipOfTheDay", "Show", "0");
    ini().writeString("Colors", "PredefinedScheme", "2");
    ini().writeString("Colors", "UseCustom", "1");
    ini().writeString("Colors", "CustomTitleText", "255");
    ini().writeString("Colors", "CustomCurrentItemsReadOnlyText", "65280");
    TfrmPreferences& d = openDialog();

    EXPECT_EQ(d.windowTitle(), "Preferences");
    QStringList tabs;
    for (int i = 0; i < d.PageControl1->count(); ++i)
        tabs << d.PageControl1->tabText(i);
    EXPECT_EQ(tabs, QStringList({"Interface", "Rules", "Performance", "Colors"}));
    EXPECT_EQ(d.PageControl1->currentIndex(), 0);
    EXPECT_EQ(d.bbOk->text(), "OK");
    EXPECT_EQ(d.bbCancel->text(), "Cancel");

    for (const CheckBoxCase& c : checkBoxes) {
        auto* box = d.findChild<QCheckBox*>(c.name);
        ASSERT_NE(box, nullptr) << c.name;
        // Each box mirrors the main window's preference, not the raw ini text.
        EXPECT_EQ(box->isChecked(), c.preference(window->Preferences())) << c.name;
    }
    EXPECT_TRUE(d.cbShowImportErrors->isChecked());
    EXPECT_FALSE(d.cbShowTips->isChecked());
    EXPECT_EQ(d.rgNameChange->checkedId(), 2);
    EXPECT_EQ(d.rgNameChange->checkedButton()->text(), "Always rename");
    EXPECT_EQ(d.rgAddBehavior->checkedButton()->text(), "Buy Many");
    // The stored prevSelectionOption 2 selects the Remember Always button.
    EXPECT_TRUE(d.rbRememberAlways->isChecked());
    EXPECT_EQ(d.cbWillAttribute->currentText(), "DX");
    EXPECT_EQ(d.seWillModifier->value(), -5);
    // No HitPointsAttribute key was written, so the combo box shows its default.
    EXPECT_EQ(d.cbHitPointsAttribute->currentText(), "HT");
    EXPECT_EQ(d.seHitPointsModifier->value(), 100);
    EXPECT_EQ(d.seFatigueModifier->minimum(), -100);
    EXPECT_EQ(d.seFatigueModifier->maximum(), 100);

    QStringList schemes;
    for (int i = 0; i < d.cbPredefinedScheme->count(); ++i)
        schemes << d.cbPredefinedScheme->itemText(i);
    EXPECT_EQ(schemes,
              QStringList({"Defaults", "Midnight Madness", "Pale Pastels", "Water World", "Windows Defaults"}));
    EXPECT_EQ(d.cbPredefinedScheme->currentIndex(), 2);
    EXPECT_TRUE(d.rbUseCustom->isChecked());
    EXPECT_FALSE(d.rbUsePredefined->isChecked());

    QStringList buttons;
    for (QPushButton* button : d.colorButtons)
        buttons << button->text();
    EXPECT_EQ(buttons, QStringList({"Edit Box: Background", "Edit Box: Text", "Read-Only: Background",
                                    "Read-Only: Text", "Title: Background 1", "Title: Background 2", "Title: Text"}));
    // shapeColor gives the stored integer with red in the low byte, so 255 shows as pure red.
    EXPECT_EQ(d.shapeColor(6), 255); // Title: Text
    EXPECT_EQ(d.colorShapes[6]->brushColor(), QColor(255, 0, 0));
    EXPECT_EQ(d.shapeColor(0), 0xFFFFFF); // the default of a key the file does not hold

    // The grid's twelve rows follow the order of the CustomAvailableItems and CustomCurrentItems
    // keys listed in the colour test below. So row 10 is Current Items: Read-Only Text, showing
    // 65280 from the file, and row 2 keeps its default.
    const QAbstractItemModel* grid = d.tblColors->model();
    ASSERT_EQ(grid->rowCount(), 12);
    ASSERT_EQ(grid->columnCount(), 2);
    EXPECT_EQ(grid->index(0, 0).data().toString(), "Available Items: Normal Text");
    EXPECT_EQ(grid->index(2, 0).data().toString(), "Available Items: Shaded Background");
    EXPECT_EQ(grid->index(2, 1).data().toInt(), 0xF5FBE6);
    EXPECT_EQ(grid->index(11, 0).data().toString(), "Current Items: Read-Only Background");
    EXPECT_EQ(grid->index(10, 1).data().toInt(), 65280);
}

TEST_F(Preferences, AStoredSelectionOptionOutOfRangeIsReportedAndLeavesTheDesignedChoice) {
    // The dialog's three remember buttons take 0 to 2 here, so 3 names none of them.
    ini().writeString("Preferences", "prevSelectionOption", "3");
    TfrmPreferences& d = openDialog();
    EXPECT_EQ(services.messages(), QStringList{"Invalid value for prevSelectionOption!"});
    EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Warning);
    // The button checked in the dialog's design stays checked, and OK then stores its value 0.
    EXPECT_TRUE(d.rbDontRemember->isChecked());
    ASSERT_TRUE(pressOk());
    EXPECT_EQ(window->Preferences().prevSelectionOption, 0);
}

TEST_F(Preferences, OkHandsEveryChoiceToTheMainWindow) {
    TfrmPreferences& d = openDialog();
    const MainPreferences before = window->Preferences();
    for (const CheckBoxCase& c : checkBoxes)
        d.findChild<QCheckBox*>(c.name)->setChecked(!c.preference(before));
    d.rgNameChange->button(1)->setChecked(true);
    d.rgAddBehavior->button(2)->setChecked(true);
    d.rbRememberSession->setChecked(true);
    d.cbFatigueAttribute->setCurrentIndex(3);
    d.seFatigueModifier->setValue(-7);
    d.cbWillAttribute->setCurrentIndex(0);
    d.seWillModifier->setValue(250); // beyond the range: its end
    d.cbHitPointsAttribute->setCurrentIndex(1);
    d.seHitPointsModifier->setValue(4);
    ASSERT_TRUE(pressOk());

    const MainPreferences& after = window->Preferences();
    for (const CheckBoxCase& c : checkBoxes)
        EXPECT_EQ(c.preference(after), !c.preference(before)) << c.name;
    EXPECT_EQ(after.nameChange, 1);
    EXPECT_EQ(after.addBehavior, 2);
    EXPECT_EQ(after.prevSelectionOption, 1);
    EXPECT_EQ(after.model.FatigueAttribute, 3);
    EXPECT_EQ(after.model.FatigueModifier, -7);
    EXPECT_EQ(after.model.WillAttribute, 0);
    // The spin box clamped 250 to its maximum 100.
    EXPECT_EQ(after.model.WillModifier, 100);
    EXPECT_EQ(after.model.HitPointsAttribute, 1);
    EXPECT_EQ(after.model.HitPointsModifier, 4);

    // The character computes with them, LimitMax75 and WarnPreReqs included.
    const ModelPreferences& rules = window->PC().Preferences();
    EXPECT_EQ(rules.LimitMax75, after.LimitMax75);
    EXPECT_EQ(rules.WarnPreReqs, after.WarnPreReqs);
    EXPECT_EQ(rules.CheckDefaults, after.model.CheckDefaults);
    EXPECT_EQ(rules.FatigueModifier, -7);

    // The main window follows at once: clock, Delete shortcut, toolbar captions.
    EXPECT_EQ(window->RzClockStatus1->isRunning(), after.AutoShowClock);
    // UseDeleteKey was off before and has been flipped, so Delete alone is the shortcut now; with
    // it off the shortcut is Ctrl+Delete, as the Cancel test shows.
    EXPECT_EQ(window->Delete1->shortcut(), QKeySequence(Qt::Key_Delete));
    // showBtnLabels was flipped, and the New button now shows no caption.
    EXPECT_EQ(window->RzToolbar1->sbNew->text(), "");
    // The rest reaches QIRO.INI when the main window closes.
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(ini().readString("Preferences", "nameChange"), "1");
    EXPECT_EQ(ini().readString("Preferences", "FatigueModifier"), "-7");
    EXPECT_EQ(ini().readString("Preferences", "LimitMax75"), after.LimitMax75 ? "1" : "0");
}

TEST_F(Preferences, OkWritesTheColoursAndTheTipsAndRecoloursTheOpenWindows) {
    // An open window with an edit box and a title label.
    QWidget other;
    // Both widgets are children of other, which frees them when it goes out of scope.
    auto* edit = new QLineEdit(&other);
    auto* shape = new SchemeShape(&other);
    // The tag property picks which scheme colour the shape takes; with tag 1 it turns purple under
    // Midnight Madness below.
    shape->setProperty(ColorScheme::TagProperty, 1);
    other.show();
    open();
    // The outside window takes the default scheme first, so a later recolouring can be seen.
    ColorScheme::current().ApplyColorScheme(other);
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base), QColor(255, 255, 255));

    TfrmPreferences& d = openDialog();
    d.cbShowTips->setChecked(false);
    d.cbPredefinedScheme->setCurrentIndex(1); // Midnight Madness
    // The fake chooser hands out qRgb(0, 0, 128) for the next colour request instead of showing a
    // dialog.
    choosers.answerColorNext(qRgb(0, 0, 128));
    QTest::mouseClick(d.colorButtons[4], Qt::LeftButton); // Title: Background 1
    EXPECT_EQ(d.colorShapes[4]->brushColor(), QColor(0, 0, 128));
    choosers.answerColorNext(qRgb(1, 2, 3));
    // Row 9 is Current Items: Shaded Background, and column 1 holds its colour.
    const QModelIndex shaded = d.tblColors->model()->index(9, 1); // Current Items: Shaded Background
    d.show();
    // The Colors tab must be current and the dialog exposed, so that visualRect gives a point that
    // is really on screen.
    d.PageControl1->setCurrentIndex(3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // A double click as the system delivers it: press, release, double click, release.
    const QPoint cell = d.tblColors->visualRect(shaded).center();
    QTest::mouseClick(d.tblColors->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(d.tblColors->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseRelease(d.tblColors->viewport(), Qt::LeftButton, {}, cell);
    // qRgb(1, 2, 3) is stored with red in the low byte, giving 0x030201.
    EXPECT_EQ(shaded.data().toInt(), 0x030201);
    // One request came from the button and one from the cell, so the double click opened the
    // chooser only once.
    EXPECT_EQ(choosers.count("chooseColor"), 2);
    // A cancelled choice keeps the colour.
    QTest::mouseClick(d.colorButtons[0], Qt::LeftButton);
    EXPECT_EQ(d.shapeColor(0), 0xFFFFFF);
    ASSERT_TRUE(pressOk());

    const IniFile file = ini();
    EXPECT_EQ(file.readString("TipOfTheDay", "Show"), "0");
    // The section holds every one of these keys in this order, changed or not.
    EXPECT_EQ(file.readSection("Colors"), QStringList({"UsePredefined",
                                                       "PredefinedScheme",
                                                       "UseCustom",
                                                       "CustomEditBoxBackground",
                                                       "CustomEditBoxText",
                                                       "CustomReadOnlyBackground",
                                                       "CustomReadOnlyText",
                                                       "CustomTitleBackground1",
                                                       "CustomTitleBackground2",
                                                       "CustomTitleText",
                                                       "CustomAvailableItemsNormalText",
                                                       "CustomAvailableItemsNormalBackground",
                                                       "CustomAvailableItemsShadedBackground",
                                                       "CustomAvailableItemsNormalExtraInfo1",
                                                       "CustomAvailableItemsBrightExtraInfo1",
                                                       "CustomAvailableItemsNormalExtraInfo2",
                                                       "CustomAvailableItemsBrightExtraInfo2",
                                                       "CustomCurrentItemsNormalText",
                                                       "CustomCurrentItemsNormalBackground",
                                                       "CustomCurrentItemsShadedBackground",
                                                       "CustomCurrentItemsReadOnlyText",
                                                       "CustomCurrentItemsReadOnlyBackground"}));
    // The predefined-scheme button stays chosen, so UsePredefined is 1 and UseCustom 0.
    EXPECT_EQ(file.readString("Colors", "UsePredefined"), "1");
    EXPECT_EQ(file.readString("Colors", "PredefinedScheme"), "1");
    EXPECT_EQ(file.readString("Colors", "UseCustom"), "0");
    // 8388608 is 0x800000, the colour chosen above stored with red in the low byte.
    EXPECT_EQ(file.readString("Colors", "CustomTitleBackground1"), "8388608");
    // 197121 is 0x030201, the colour chosen for the grid cell.
    EXPECT_EQ(file.readString("Colors", "CustomCurrentItemsShadedBackground"), "197121");
    EXPECT_EQ(file.readString("Colors", "CustomAvailableItemsShadedBackground"), QString::number(0xF5FBE6));

    // The scheme is Midnight Madness now, in the open window too.
    EXPECT_EQ(ColorScheme::current().PredefinedSchemeIndex, 1);
    // OK recoloured the window that was created outside the dialog, not only the main window.
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Base), QColor(0, 0, 128));
    EXPECT_EQ(edit->palette().color(QPalette::Active, QPalette::Text), QColor(0, 255, 255));
    EXPECT_EQ(shape->brushColor(), QColor(128, 0, 128));

    // And at the next start.
    dialog.reset();
    freeWindow();
    ColorScheme::current() = ColorScheme();
    open();
    // The navy edit-box background of Midnight Madness reads 0x800000 with red in the low byte.
    EXPECT_EQ(ColorScheme::current().color(ColorScheme::EditBoxBackground), 0x800000);
}

TEST_F(Preferences, TheCustomSchemeTakesTheDialogsColours) {
    TfrmPreferences& d = openDialog();
    // With the custom scheme chosen, OK writes UseCustom, and the shared scheme takes the colour
    // picked for the edit-box button.
    d.rbUseCustom->setChecked(true);
    choosers.answerColorNext(qRgb(10, 20, 30));
    QTest::mouseClick(d.colorButtons[0], Qt::LeftButton); // Edit Box: Background
    ASSERT_TRUE(pressOk());
    EXPECT_EQ(ini().readString("Colors", "UsePredefined"), "0");
    EXPECT_EQ(ini().readString("Colors", "UseCustom"), "1");
    EXPECT_EQ(ColorScheme::current().qColor(ColorScheme::EditBoxBackground), QColor(10, 20, 30));
}

TEST_F(Preferences, CancelChangesNothingQiroIniIncluded) {
    ini().writeString("Colors", "PredefinedScheme", "3");
    open();
    // The file's bytes once the main window has opened; Cancel must leave them as they are.
    const QByteArray stored = home.read("QIRO.INI");
    const MainPreferences before = window->Preferences();
    const qint32 editColour = ColorScheme::current().color(ColorScheme::EditBoxBackground);

    TfrmPreferences& d = openDialog();
    d.cbUseDeleteKey->setChecked(true);
    d.cbShowTips->setChecked(false);
    d.cbPredefinedScheme->setCurrentIndex(1);
    d.show();
    QTest::mouseClick(d.bbCancel, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Rejected);

    EXPECT_EQ(home.read("QIRO.INI"), stored);
    EXPECT_FALSE(window->Preferences().UseDeleteKey);
    EXPECT_EQ(window->Preferences().sameCostRules(before), true);
    EXPECT_EQ(window->Delete1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_EQ(ColorScheme::current().color(ColorScheme::EditBoxBackground), editColour);
}

TEST_F(Preferences, OkRecalculatesEverythingOnlyWhenACostRuleChanged) {
    struct Case {
        const char* change;
        std::function<void(TfrmPreferences&)> apply;
        bool pagesRefreshed;
    };
    // Each case opens a fresh dialog, makes one change and presses OK. The page log then shows
    // whether the skills page refreshed fully and the basic info page showed the character again.
    const Case cases[] = {
        {"nothing", [](TfrmPreferences&) {}, false},
        {"a preference the costs do not read", [](TfrmPreferences& d) { d.cbAutoSave->toggle(); }, false},
        {"a rule switch", [](TfrmPreferences& d) { d.cbCheckModifiers->toggle(); }, true},
        {"LimitMax75", [](TfrmPreferences& d) { d.cbLimitMax75->toggle(); }, true},
        {"the will base", [](TfrmPreferences& d) { d.cbWillAttribute->setCurrentIndex(0); }, true},
        {"the hit points modifier", [](TfrmPreferences& d) { d.seHitPointsModifier->setValue(2); }, true},
    };
    for (const Case& c : cases) {
        // Names the case in any failure inside the loop.
        SCOPED_TRACE(c.change);
        TfrmPreferences& d = openDialog();
        // Emptied after the dialog opens, so only the work done by OK is logged.
        takePageLog();
        c.apply(d);
        ASSERT_TRUE(pressOk());
        const QStringList log = takePageLog();
        EXPECT_EQ(log.contains("frmPageSkills.RefreshPage(full)"), c.pagesRefreshed) << log.join(", ").toStdString();
        EXPECT_EQ(log.contains("frmBasicInfo.ShowPC"), c.pagesRefreshed);
    }
}

TEST_F(Preferences, AConfigurationFileThatCannotBeWrittenLeavesEverythingAsItWas) {
    open();
    TfrmPreferences& d = openDialog();
    d.cbUseDeleteKey->setChecked(true);
    d.cbPredefinedScheme->setCurrentIndex(1);
    // A folder where QIRO.INI should be: the file can be neither read nor replaced.
    QFile::remove(home.file("QIRO.INI"));
    ASSERT_TRUE(QDir(home.path()).mkdir("QIRO.INI"));
    // OK refuses, and the dialog stays open for another try.
    EXPECT_FALSE(pressOk());
    EXPECT_TRUE(d.isVisible());
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages().constFirst().contains("QIRO.INI"))
        << services.messages().constFirst().toStdString();
    // Neither the preference nor the colour scheme was applied.
    EXPECT_FALSE(window->Preferences().UseDeleteKey);
    EXPECT_EQ(ColorScheme::current().PredefinedSchemeIndex, 0);
}

TEST_F(Preferences, TheMenuItemAndTheToolbarButtonOpenTheDialog) {
    open();
    EXPECT_EQ(window->Preferences1->text(), "Pre&ferences...");
    EXPECT_TRUE(window->File1->actions().contains(window->Preferences1));
    // Both ways in run the same check: the menu action and the toolbar button.
    for (const auto& trigger : std::initializer_list<std::function<void()>>{
             [this] { window->Preferences1->trigger(); },
             [this] { QTest::mouseClick(window->RzToolbar1->sbPreferences, Qt::LeftButton); }}) {
        QString shown;
        // The zero-delay timer fires inside the modal loop that the trigger starts, so it finds
        // the dialog as the active modal widget and cancels it. Any other modal widget is closed,
        // so the test never waits on it.
        QTimer::singleShot(0, [&shown] {
            if (auto* d = qobject_cast<TfrmPreferences*>(QApplication::activeModalWidget())) {
                shown = d->windowTitle();
                QTest::mouseClick(d->bbCancel, Qt::LeftButton);
            } else if (QWidget* other = QApplication::activeModalWidget()) {
                other->close();
            }
        });
        // Returns once the dialog has closed, so shown is already set.
        trigger();
        EXPECT_EQ(shown, "Preferences");
    }
}

} // namespace
