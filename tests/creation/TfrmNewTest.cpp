/*
 * Tests the new-character dialog against a small setting built afresh for each test. The fixture
 * writes the rows and opens the main window. Each test then makes a dialog bound to that window
 * and a scripted pick chooser, sets its options, presses OK and reads back the main window's
 * character. ViewerRecorder closes the modal notes viewers that OK brings up, so a test never
 * blocks on them, and ThrowingChooser makes the pick choice fail. Subclasses change the setting to
 * one without races, start from a loaded and changed character, or connect the main window's
 * commands so the dialog is reached through menu, toolbar and key and driven with whileModal.
 */
#include "creation/TfrmNew.h"

#include "MainWindowFixture.h"
#include "QueryRows.h"
#include "ScriptedPickChooser.h"
#include "SettingBuilder.h"
#include "WhileModal.h"
#include "creation/CreationCommands.h"
#include "datastore/sql/Database.h"
#include "model/TPC.h"
#include "shell/MainToolbar.h"
#include "shell/TfrmViewText.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <stdexcept>

namespace {

// Every modal notes viewer that comes up while it lives: its caption, section and text, then it is closed.
class ViewerRecorder {
public:
    // One recorded viewer; section is the viewer's stateSection, kept so a test can check which
    // section both viewers use.
    struct Shown {
        QString caption;
        QString section;
        QString text;
        QString boldText; // the text of every bold fragment, in order
    };
    // Polls every 5 ms from construction until destruction, so a recorder must exist before the
    // action that shows viewers.
    ViewerRecorder() {
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            // qobject_cast yields null for any other modal widget, such as a message box, so only
            // notes viewers are recorded and closed.
            if (auto* viewer = qobject_cast<TfrmViewText*>(QApplication::activeModalWidget())) {
                shown.append({viewer->windowTitle(), viewer->stateSection(), viewer->RichEdit1->toPlainText(),
                              boldTextOf(*viewer->RichEdit1->document())});
                // Rejecting ends the viewer's modal loop, so the code that opened it goes on, and
                // the next tick does not find the same viewer again.
                viewer->reject();
            }
        });
        poll.start();
    }
    QStringList captions() const {
        QStringList result;
        for (const Shown& s : shown)
            result << s.caption;
        return result;
    }
    QList<Shown> shown;

private:
    // Walks every fragment of every block and joins, with no separator, the text of each fragment
    // whose weight is at least Bold; for "<p>Humans <b>adapt</b>.</p>" this gives "adapt".
    static QString boldTextOf(const QTextDocument& document) {
        QString bold;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().fontWeight() >= QFont::Bold)
                    bold += it.fragment().text();
        return bold;
    }

    // A member, so the polling stops when the recorder goes out of scope at the end of a round.
    QTimer poll;
};

// A choice that fails while it is offered.
class ThrowingChooser : public TemplatePickChooser {
public:
    // Throws instead of choosing, so it never returns and the dialog's handling of a failed choice
    // is what gets tested.
    bool Choose(TemplatePickChoice&) override { throw std::runtime_error("The choice broke down."); }
};

// The values of the character a test checks after OK.
struct Made {
    // Every character just made is expected with code -1; only a save gives it a stored code.
    int code;
    QString name, playerName, description;
    bool useAsTemplate, useAsRace;
    int raceCode;
    int techLevel;
    bool modified;
    // The defaulted comparison compares every field, and QString compares by content.
    bool operator==(const Made&) const = default;
};

// GoogleTest finds this PrintTo by argument lookup and uses it to print a Made in failure
// messages; the booleans print as 1 or 0.
void PrintTo(const Made& m, std::ostream* os) {
    *os << "{code " << m.code << ", name \"" << m.name.toStdString() << "\", player \"" << m.playerName.toStdString()
        << "\", description \"" << m.description.toStdString() << "\", template " << m.useAsTemplate << ", race "
        << m.useAsRace << ", race code " << m.raceCode << ", TL " << m.techLevel << ", modified " << m.modified << "}";
}

// Fills the fields in the order Made declares them, so reordering Made means reordering these too.
Made madeOf(const TPC& pc) {
    return {pc.Code,          pc.Name,      pc.PlayerName, pc.Description, pc.UseAsTemplate,
            pc.UseAsRace,     pc.RaceCode,  pc.TechLevel,  pc.Modified()};
}

// The values index the list in option(), so their order must match it.
enum Option { Standard, FromTemplate, NewTemplate, NewRace };

// A small setting: the races Elf (1), hUMan (2) and Orc (3); the templates "Knight" of the player Bob (4, tech level
// 9, an Orc, two skills and a pick line between them) and "Knight" of no player (5, tech level 9); the character
// Alice (6). The setting's default tech level is 5.
class NewCharacter : public MainWindowFixture {
protected:
    // Goes through the virtual withRaces so a subclass changes the setting without repeating
    // build.
    void SetUp() override { build(withRaces()); }
    virtual bool withRaces() const { return true; }

    // Each row first holds Code, Name, PlayerName, Description, UseAsTemplate, UseAsRace,
    // TechLevel and RaceCode. The loop below appends ST, DX, IQ, HT and PointTotal, so every row
    // matches the thirteen pcinfo columns. Without races, Bob's template gets race code 77, for
    // which no row exists.
    void build(bool withRaces) {
        QList<QVariantList> characters = {
            {4, "Knight", "Bob", "Armoured", 1, 0, 9, withRaces ? 3 : 77},
            {5, "Knight", "", "", 1, 0, 9, -1},
            {6, "Alice", "Ann", "", 0, 0, 7, -1},
        };
        // The three race rows are added together or not at all.
        if (withRaces)
            characters += QList<QVariantList>{{1, "Elf", "Race", "", 0, 1, 7, -1},
                                              {2, "hUMan", "Race", "", 0, 1, 7, -1},
                                              {3, "Orc", "Race", "", 0, 1, 7, -1}};
        for (QVariantList& row : characters)
            row += QVariantList{10, 10, 10, 10, 100};
        // Template 4 gets the skills 100 and 101 and a pick line naming both; that line is what
        // the chooser is offered.
        SettingBuilder()
            .addSetting("Default", "Default", "5")
            .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"},
                     {{100, "Broadsword", 1, "PA"}, {101, "Riding", 1, "PA"}})
            .addRows("Default", "pcinfo",
                     {"Code", "Name", "PlayerName", "Description", "UseAsTemplate", "UseAsRace", "TechLevel",
                      "RaceCode", "ST", "DX", "IQ", "HT", "PointTotal"},
                     characters)
            .addRows("Default", "pcskills", {"Code", "PCcode", "SkillCode", "Level"},
                     {{1, 4, 100, 12}, {2, 4, 101, 11}})
            .addRows("Default", "pctemplateinfo", {"Code", "PCcode", "Picks", "Groups"}, {{1, 4, "PS(1)=100|101", ""}});
        open();
    }

    // Writes straight to the database, so it must come before the dialog whose OK should see it.
    void setNotes(int code, const QString& notes) {
        dm->dbQIRO().exec("UPDATE pcinfo SET Notes = ? WHERE Code = ?", {notes, code});
    }
    // Replaces the pick line of every pctemplateinfo row of that character.
    void setPicks(int code, const QString& picks) {
        dm->dbQIRO().exec("UPDATE pctemplateinfo SET Picks = ? WHERE PCcode = ?", {picks, code});
    }

    // With no chooser given, the dialog uses the fixture's scripted chooser, whose answers a test
    // queues before OK. A new dialog is made on each call, which is what lets a test check that
    // the lists are read again.
    std::unique_ptr<TfrmNew> dialog(TemplatePickChooser* picks = nullptr) {
        return std::make_unique<TfrmNew>(*window, picks ? picks : &chooser);
    }
    static QRadioButton* option(TfrmNew& d, Option o) {
        // Indexed by Option, so this list must stay in the enum's order.
        return QList<QRadioButton*>{d.rbStandard, d.rbPCfromTemplate, d.rbTemplate, d.rbRace}[o];
    }
    static QStringList entries(const QListWidget& list) {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts << list.item(i)->text();
        return texts;
    }
    static QStringList races(const QComboBox& combo) {
        QStringList texts;
        // Each entry reads as "text=data", for example "Elf=1", so one comparison checks both the
        // shown name and the code behind it.
        for (int i = 0; i < combo.count(); ++i)
            texts << combo.itemText(i) + "=" + combo.itemData(i).toString();
        return texts;
    }
    // Every stored row that belongs to the character of the code.
    QList<QVariantList> storedRows(int code) const {
        QList<QVariantList> rows;
        for (const char* sql : {"SELECT * FROM pcinfo WHERE Code = ?", "SELECT * FROM pcskills WHERE PCcode = ?",
                                "SELECT * FROM pcadvdisad WHERE PCcode = ?",
                                "SELECT * FROM pctemplateinfo WHERE PCcode = ?"}) {
            QSqlQuery query = dm->dbQIRO().select(QString::fromLatin1(sql), {code});
            rows += queryRows(query);
        }
        return rows;
    }
    QStringList skillCodes() const {
        QStringList codes;
        // The codes of the main window's current character's skills, in list order.
        for (int i = 0; i < window->PC().Skills.Count(); ++i)
            codes << window->PC().Skills.Items(i)->Code;
        return codes;
    }

    // Shared by every dialog a test makes, so queued answers and recorded offers carry over from
    // one dialog to the next.
    ScriptedPickChooser chooser;
};

TEST_F(NewCharacter, ListsTheTemplatesByTheirTextAndTheRacesWithHumanChosen) {
    auto d = dialog();
    EXPECT_EQ(d->windowTitle(), "Create New...");
    // An entry is the player, a colon and a tab, then the name; the template of no player shows a
    // space and a tab.
    EXPECT_EQ(entries(*d->lbTemplates), QStringList({" \tKnight", "Bob:\tKnight"}));
    // The item data holds the character code, which differs from the row here: row 0 is code 5 and
    // row 1 is code 4.
    EXPECT_EQ(d->lbTemplates->item(0)->data(Qt::UserRole).toInt(), 5);
    EXPECT_EQ(d->lbTemplates->item(1)->data(Qt::UserRole).toInt(), 4);
    EXPECT_EQ(d->lbTemplates->currentRow(), 0);
    EXPECT_EQ(races(*d->icRace), QStringList({"Elf=1", "hUMan=2", "Orc=3"}));
    // hUMan is chosen at first; once it is no race, the second dialog chooses its first entry,
    // Elf.
    EXPECT_EQ(d->icRace->currentText(), "hUMan");
    EXPECT_FALSE(d->icRace->isEditable());
    EXPECT_TRUE(d->rbStandard->isChecked());
    EXPECT_EQ(d->focusWidget(), d->rbStandard);
    EXPECT_FALSE(d->lbTemplates->isEnabled());
    EXPECT_TRUE(d->bbOk->isDefault());
    // Both lists are read afresh at each opening.
    dm->dbQIRO().exec("UPDATE pcinfo SET UseAsRace = 0 WHERE Code = 2");
    dm->dbQIRO().exec("UPDATE pcinfo SET UseAsTemplate = 1, PlayerName = 'al' WHERE Code = 6");
    auto again = dialog();
    EXPECT_EQ(races(*again->icRace), QStringList({"Elf=1", "Orc=3"}));
    EXPECT_EQ(again->icRace->currentText(), "Elf");
    // Alice, now a template of the player al, falls between the two Knights.
    EXPECT_EQ(entries(*again->lbTemplates), QStringList({" \tKnight", "al:\tAlice", "Bob:\tKnight"}));
}

TEST_F(NewCharacter, EachOptionEnablesTheListTheRaceAndOkAsItNeeds) {
    auto d = dialog();
    struct Case {
        Option option;
        bool list, race, ok;
    };
    // Each case gives the option and whether the template list, the race combo and OK are enabled.
    // Ending on Standard leaves the dialog as it began.
    for (const Case& c : {Case{FromTemplate, true, true, true}, Case{NewTemplate, false, true, true},
                          Case{NewRace, false, false, true}, Case{Standard, false, true, true}}) {
        option(*d, c.option)->setChecked(true);
        EXPECT_EQ(d->lbTemplates->isEnabled(), c.list) << c.option;
        EXPECT_EQ(d->icRace->isEnabled(), c.race) << c.option;
        EXPECT_EQ(d->bbOk->isEnabled(), c.ok) << c.option;
    }
    // From a template, OK follows the selection of an entry.
    d->rbPCfromTemplate->setChecked(true);
    // The current row stays, but with no entry selected, OK is disabled.
    d->lbTemplates->clearSelection();
    EXPECT_FALSE(d->bbOk->isEnabled());
    d->lbTemplates->item(1)->setSelected(true);
    EXPECT_TRUE(d->bbOk->isEnabled());
}

TEST_F(NewCharacter, EnteringAnOptionByKeyOrMouseChoosesIt) {
    auto d = dialog();
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    // Down on the focused first option moves the focus to the next one; the test expects that move
    // alone to check it and enable the list.
    QTest::keyClick(d->rbStandard, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), d->rbPCfromTemplate);
    EXPECT_TRUE(d->rbPCfromTemplate->isChecked());
    EXPECT_TRUE(d->lbTemplates->isEnabled());
    // Coming back by Shift+Tab (or any other way) chooses it as well.
    d->rbTemplate->setFocus(Qt::BacktabFocusReason);
    EXPECT_TRUE(d->rbTemplate->isChecked());
    EXPECT_FALSE(d->lbTemplates->isEnabled());
    // A mouse click on the race option checks it and disables the race combo, since a new race
    // gets no race.
    QTest::mouseClick(d->rbRace, Qt::LeftButton);
    EXPECT_TRUE(d->rbRace->isChecked());
    EXPECT_FALSE(d->icRace->isEnabled());
}

TEST_F(NewCharacter, ADoubleClickOnATemplateActsAsOk) {
    auto d = dialog();
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    d->rbPCfromTemplate->setChecked(true);
    // With no race chosen, the character below keeps race code -1.
    d->icRace->setCurrentIndex(-1);
    QListWidget* list = d->lbTemplates;
    // The centre of the first entry, the template of no player (code 5).
    const QPoint centre = list->visualItemRect(list->item(0)).center();
    // The single click selects the entry first; the double click then acts as OK on it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    // Accepted and hidden, as after OK.
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->isVisible());
    // The template of no player: its tech level stays, its code never.
    EXPECT_EQ(madeOf(window->PC()), (Made{-1, "", "", "", false, false, -1, 9, true}));
}

TEST_F(NewCharacter, OkMakesTheCheckedOption) {
    struct Case {
        Option option;
        Made made;
    };
    // Race code 2 is hUMan, the default choice; a new race gets -1. Tech level 5 is the setting's
    // default, 9 comes from the template, and 7 is what a new template gets.
    const Case cases[] = {
        {Standard, {-1, "", "", "", false, false, 2, 5, true}},
        {FromTemplate, {-1, "", "", "", false, false, 2, 9, true}},
        {NewTemplate, {-1, "", "Template", "", true, false, 2, 7, true}},
        {NewRace, {-1, "", "Race", "", false, true, -1, 5, true}},
    };
    for (const Case& c : cases) {
        // One answer is queued every round and cleared afterwards, so an answer left unused by an
        // option without a choice does not reach the next round.
        chooser.answer({1});
        auto d = dialog();
        option(*d, c.option)->setChecked(true);
        // Row 1 is set for every option, so the options that ignore templates are shown to ignore
        // it.
        d->lbTemplates->setCurrentRow(1); // Bob's Knight, an Orc
        d->bbOkClick();
        EXPECT_EQ(d->result(), QDialog::Accepted) << c.option;
        EXPECT_EQ(madeOf(window->PC()), c.made) << c.option;
        chooser.answers.clear();
    }
    // The template's choice was offered and the unchosen skill left.
    ASSERT_EQ(chooser.offers.size(), 1);
    // The offered pick line lists the two skill codes of template 4's pick line.
    EXPECT_EQ(chooser.offers[0].line.elements, QStringList({"100", "101"}));
}

TEST_F(NewCharacter, OkAfterTheNewCharacterShowsItOnEveryPageWithoutACostRun) {
    auto d = dialog();
    // Drops the entries made so far, so only what OK causes is checked.
    takePageLog();
    d->bbOkClick();
    // Last of all, after whatever the main window did on the model's events.
    const QStringList log = takePageLog();
    // Only the last five entries are compared; the ones before them come from the main window's
    // handling of model events.
    ASSERT_GE(log.size(), 5);
    EXPECT_EQ(log.mid(log.size() - 5),
              QStringList({"frmBasicInfo.ShowPC", "frmPageADs.RefreshPage", "frmPageSkills.RefreshPage",
                           "frmPageQuirks.RefreshPage", "frmPageEquip.RefreshPage"}));
}

TEST_F(NewCharacter, AChoiceThatFailsIsShownAndTheCharacterIsNoTemplate) {
    ThrowingChooser broken;
    auto d = dialog(&broken);
    d->rbPCfromTemplate->setChecked(true);
    d->lbTemplates->setCurrentRow(1);
    d->bbOkClick();
    // The message shown is the exception's own text.
    EXPECT_TRUE(services.messages().contains("The choice broke down.")) << services.messages().join("\n").toStdString();
    const TPC& pc = window->PC();
    // The failure does not stop the character: it stays unstored, is no template, and is marked
    // modified.
    EXPECT_EQ(pc.Code, -1);
    EXPECT_FALSE(pc.UseAsTemplate);
    EXPECT_TRUE(pc.Modified());
    // As far as it got: the template's entries are there.
    EXPECT_EQ(skillCodes(), QStringList({"100", "101"}));
}

TEST_F(NewCharacter, ABadPickLineIsReportedAndTheCharacterMade) {
    // A line that is reported as bad, then the usual pick line, separated by \r\n.
    setPicks(4, "A(x)=10\r\nPS(1)=100|101");
    // Answer 0 keeps only the first element, skill 100.
    chooser.answer({0});
    auto d = dialog();
    d->rbPCfromTemplate->setChecked(true);
    d->lbTemplates->setCurrentRow(1);
    d->bbOkClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // Exactly one message, and it names the bad line.
    ASSERT_EQ(services.count("message"), 1);
    EXPECT_TRUE(services.messages().first().contains("A(x)=10")) << services.messages().first().toStdString();
    // The good line still applies: only skill 100 was kept.
    EXPECT_EQ(skillCodes(), QStringList({"100"}));
    EXPECT_EQ(window->PC().Code, -1);
}

// The setting without races; Bob's template is of the race 77, which has no row.
class NewCharacterWithoutRaces : public NewCharacter {
protected:
    // build receives false, so the races are left out and Bob's template points at race 77.
    bool withRaces() const override { return false; }
};

TEST_F(NewCharacterWithoutRaces, TheComboIsEmptyAndATemplateKeepsItsRace) {
    auto d = dialog();
    // With no races, the combo has no entries at all.
    EXPECT_EQ(d->icRace->count(), 0);
    d->bbOkClick();
    // Standard with no race to choose leaves race code -1.
    EXPECT_EQ(madeOf(window->PC()), (Made{-1, "", "", "", false, false, -1, 7, true}));

    // Both elements are kept for the template made next.
    chooser.answer({0, 1});
    auto fromTemplate = dialog();
    fromTemplate->rbPCfromTemplate->setChecked(true);
    fromTemplate->lbTemplates->setCurrentRow(1);
    fromTemplate->bbOkClick();
    // The template's race code 77 is kept even though no such race row exists.
    EXPECT_EQ(madeOf(window->PC()), (Made{-1, "", "", "", false, false, 77, 9, true}));
}

TEST_F(NewCharacter, WithNoTemplatesTheTemplateOptionLeavesOkDisabled) {
    // Every character stops being a template, so the list comes up empty.
    dm->dbQIRO().exec("UPDATE pcinfo SET UseAsTemplate = 0");
    auto d = dialog();
    EXPECT_EQ(d->lbTemplates->count(), 0);
    d->rbPCfromTemplate->setChecked(true);
    EXPECT_FALSE(d->bbOk->isEnabled());
    // Each round ends back on the template option, so each other option is entered from it and
    // must enable OK again.
    for (Option other : {NewTemplate, NewRace, Standard}) {
        option(*d, other)->setChecked(true);
        EXPECT_TRUE(d->bbOk->isEnabled()) << other;
        d->rbPCfromTemplate->setChecked(true);
    }
}

TEST_F(NewCharacter, BlankNotesShowNoViewer) {
    // An empty string, whitespace only, and HTML and RTF whose only text is blanks; none of them
    // may open a viewer.
    for (const QString& notes :
         {QString(), QString(" \r\n \n\t "), QString("<p></p>"),
          QString("<html><body><p>  </p><p><br /></p></body></html>"), QString("{\\rtf1\\ansi\\par}"),
          QString("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\generator Writer;}\\f0\\fs20 \\tab\\par \\par }")}) {
        setNotes(2, notes);
        // A new recorder each round; any viewer that does come up is recorded and closed rather
        // than left blocking the test.
        ViewerRecorder viewers;
        auto d = dialog();
        d->bbOkClick();
        EXPECT_TRUE(viewers.shown.isEmpty()) << notes.toStdString();
        // Blank notes do not stop the default race from applying.
        EXPECT_EQ(window->PC().RaceCode, 2);
    }
}

// Notes show as the text they hold, with its formats, whether stored as plain text, HTML or RTF (as older rows hold
// them).
TEST_F(NewCharacter, NotesShowInTheViewerTemplateFirstThenRace) {
    // Template 4's notes are plain text, shown as they are.
    setNotes(4, "Ride well.");
    // Each case gives the race notes in one format, the plain text the viewer must show, and the
    // text of its bold parts. The RTF case mixes escaped characters with characters written
    // directly, and both must come out alike.
    const struct {
        const char* name;
        QString raceNotes;
        QString text;
        QString boldText;
    } cases[] = {
        {"HTML", "<p>Humans <b>adapt</b>.</p>", "Humans adapt.", "adapt"},
        {"RTF",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Keep the \\b wagons\\b0  moving.\\par "
         "Caf\\'e9 \\u8364?5 na\u00efve \u2013 done\\par}",
         "Keep the wagons moving.\nCaf\u00e9 \u20ac5 na\u00efve \u2013 done", "wagons"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setNotes(2, c.raceNotes);
        // Template 4 offers its choice every round, so each round queues an answer.
        chooser.answer({0});
        ViewerRecorder viewers;
        auto d = dialog();
        d->rbPCfromTemplate->setChecked(true);
        d->lbTemplates->setCurrentRow(1);
        d->bbOkClick();
        // Two viewers, in order: the template's notes, then the race's; both are recorded under
        // the section "ViewTemplateNotes".
        ASSERT_EQ(viewers.shown.size(), 2);
        EXPECT_EQ(viewers.captions(), QStringList({"Customization Notes (Knight)", "Race Notes (hUMan)"}));
        EXPECT_EQ(viewers.shown[0].section, "ViewTemplateNotes");
        EXPECT_EQ(viewers.shown[1].section, "ViewTemplateNotes");
        EXPECT_EQ(viewers.shown[0].text, "Ride well.");
        EXPECT_EQ(viewers.shown[1].text, c.text);
        EXPECT_EQ(viewers.shown[1].boldText, c.boldText);
    }

    // A new race shows none: no race is chosen for it.
    ViewerRecorder none;
    auto race = dialog();
    race->rbRace->setChecked(true);
    race->bbOkClick();
    EXPECT_TRUE(none.shown.isEmpty());
}

class NewCharacterAfterChanges : public NewCharacter {
protected:
    // Loads Alice (6), renames her and marks the character modified, so OK first meets unsaved
    // changes.
    void SetUp() override {
        NewCharacter::SetUp();
        TPC& pc = window->PC();
        pc.Load(6);
        pc.Name = "Alice Changed";
        pc.SetModified(true);
    }
};

TEST_F(NewCharacterAfterChanges, ASaveThatFailsKeepsTheChangesAndTheDialogOpen) {
    dm->dbQIRO().exec("PRAGMA query_only = ON");
    // Yes to the save question, so the save is tried.
    services.answerNext(Services::Button::Yes);
    auto d = dialog();
    d->show();
    d->bbOkClick();
    EXPECT_TRUE(d->isVisible());
    EXPECT_NE(d->result(), QDialog::Accepted);
    // Two messages are expected, the save question being one of them.
    EXPECT_EQ(services.messages().size(), 2) << services.messages().join("\n").toStdString();
    const TPC& pc = window->PC();
    EXPECT_EQ(pc.Code, 6);
    EXPECT_EQ(pc.Name, "Alice Changed");
    EXPECT_TRUE(pc.Modified());
    // Writes are allowed again before the stored name is read back.
    dm->dbQIRO().exec("PRAGMA query_only = OFF");
    // The failed save wrote nothing: the stored name is still the old one.
    EXPECT_EQ(storedName(6), "Alice");
}

TEST_F(NewCharacterAfterChanges, NoToTheSaveQuestionDropsTheChanges) {
    services.answerNext(Services::Button::No);
    auto d = dialog();
    d->bbOkClick();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    // No drops the changes without saving, and the dialog then makes the new blank character.
    EXPECT_EQ(window->PC().Name, "");
    EXPECT_EQ(window->PC().Code, -1);
    EXPECT_EQ(storedName(6), "Alice");
}

// The commands of the main window.
class NewCharacterCommand : public NewCharacter {
protected:
    void SetUp() override {
        NewCharacter::SetUp();
        // Connects the window's commands before it is shown and made active, which the Insert-key
        // trigger needs.
        connectCreationCommands(*window);
        showActive();
    }
    // Runs the trigger; the dialog that comes up makes a character from Bob's template. True when it came.
    bool makeFromTemplate(const std::function<void()>& trigger) {
        // whileModal runs the trigger and handles the modal TfrmNew that comes up; its result is
        // whether one came.
        return whileModal<TfrmNew>(trigger, [](TfrmNew& d) {
            d.rbPCfromTemplate->setChecked(true);
            d.lbTemplates->setCurrentRow(1);
            // Its choice: keep both skills.
            whileModal<QDialog>([&d] { d.bbOk->click(); }, [](QDialog& choice) {
                auto* list = choice.findChild<QListWidget*>("clbCountItems");
                for (int i = 0; i < list->count(); ++i)
                    list->item(i)->setCheckState(Qt::Checked);
                choice.accept();
            });
        });
    }
};

TEST_F(NewCharacterCommand, FileNewTheToolbarAndInsOnTheBasicPageOpenTheDialog) {
    QAction* item = window->Item("New1");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    // The menu item's shortcut is Ctrl+N.
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_TRUE(window->Item("Add1")->isEnabled());
    // The menu item, the toolbar button and the Insert key on the main window, tried in that
    // order.
    const std::function<void()> triggers[] = {
        [&] { item->trigger(); },
        [&] { window->RzToolbar1->sbNew->click(); },
        [&] { QTest::keyClick(window.get(), Qt::Key_Insert); },
    };
    // Each round first goes to the Skills page and back to the Basic page, then makes the window
    // active again, since the key trigger needs it.
    for (int i = 0; i < 3; ++i) {
        window->ShowTab(TfrmMain::SkillsPage);
        window->ShowTab(TfrmMain::BasicInfoPage);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Drops the log so far, so only what this round's dialog causes is checked.
        takePageLog();
        EXPECT_TRUE(whileModal<TfrmNew>(triggers[i], [](TfrmNew& d) { d.bbOk->click(); })) << i;
        EXPECT_EQ(window->TabControl1->currentIndex(), TfrmMain::BasicInfoPage);
        const QStringList log = takePageLog();
        EXPECT_TRUE(log.contains("frmBasicInfo.FocusName")) << log.join(", ").toStdString();
        EXPECT_TRUE(log.contains("frmPageSkills.RefreshPage")) << log.join(", ").toStdString();
    }
}

TEST_F(NewCharacterCommand, PendingEditsAreHandedOverBeforeTheSaveQuestion) {
    bool handed = false;
    // The Skills page's pending edit marks the character modified, so the save question only comes
    // if pending edits are handed over before it is asked.
    page(TfrmMain::SkillsPage)->pendingEdit = [&] {
        handed = true;
        window->PC().SetModified(true);
    };
    // No to the question, so nothing is saved.
    services.answerNext(Services::Button::No);
    whileModal<TfrmNew>([&] { window->Item("New1")->trigger(); }, [](TfrmNew& d) { d.bbOk->click(); });
    EXPECT_TRUE(handed);
    EXPECT_TRUE(services.messages().contains("Changes have been made.  Do you want to save them?"));
}

TEST_F(NewCharacterCommand, AfterOkTheTabOfTheBasicPageShowsFromAnyTab) {
    // Starts away from the Basic page, so showing it after OK is a real change of tab.
    window->ShowTab(TfrmMain::SkillsPage);
    takePageLog();
    EXPECT_TRUE(makeFromTemplate([&] { window->Item("New1")->trigger(); }));
    EXPECT_EQ(window->TabControl1->currentIndex(), TfrmMain::BasicInfoPage);
    EXPECT_TRUE(takePageLog().contains("frmBasicInfo.FocusName"));
}

TEST_F(NewCharacterCommand, ASaveRightAfterStoresANewRowAndLeavesTheTemplateAlone) {
    // A snapshot of every row of template 4, compared after the save.
    const QList<QVariantList> templateBefore = storedRows(4);
    ASSERT_FALSE(templateBefore.isEmpty());
    ASSERT_TRUE(makeFromTemplate([&] { window->Item("New1")->trigger(); }));
    TPC& pc = window->PC();
    // Renamed so the new row can be found by name; its code must be above 6, the highest code
    // already stored.
    pc.Name = "Sir Tom";
    ASSERT_TRUE(window->SaveCharacter());
    EXPECT_GT(pc.Code, 6);
    EXPECT_EQ(storedName(pc.Code), "Sir Tom");
    // The template's rows are unchanged, so the save added a new character rather than writing
    // over the template.
    EXPECT_EQ(storedRows(4), templateBefore);
    QSqlQuery skills = dm->dbQIRO().select("SELECT SkillCode FROM pcskills WHERE PCcode = ? ORDER BY SkillCode",
                                           {pc.Code});
    // Both skills kept in the choice are stored under the new code.
    EXPECT_EQ(queryRows(skills), (QList<QVariantList>{{100}, {101}}));
    // The character made from the template is not itself stored as a template.
    EXPECT_EQ(dm->dbQIRO().scalar("SELECT UseAsTemplate FROM pcinfo WHERE Code = ?", {pc.Code}).toInt(), 0);
}

} // namespace
