/*
 * Sets up the skill catalog by giving the shared CatalogEntryEditor the data module's skills and
 * skill-source cursors, the SkillsCtlg section, the SkillCode key, the edited fields and four sort
 * choices, each paired with an index name. It adds the detail controls, the menu commands and an
 * editable Type combo kept in step with the Type field. A RecordSetWatcher calls showType on each
 * move and row edit, and typeChosen and typeTyped write a line's code into the entry. typePending
 * marks typed text that names no line, and typeAccepted refuses that text when editing ends, on
 * save and on close. showingType stops typeTyped from acting while the combo text is set in code,
 * and an event filter enables the separator command only while the prerequisites or the level
 * limits have focus.
 */
#include "catalogs/TfrmCtlgSkills.h"

#include "catalogs/RecordSetWatcher.h"
#include "catalogs/SkillTypeLines.h"
#include "catalogs/TfrmWizardSkillPrerequisites.h"
#include "datastore/TDM1.h"
#include "datastore/platform/ScopedValue.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/ComboListWidth.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace {

// The field name is used both in the catalog's field list and by every read and write of the type
// code below.
const QString kType = QStringLiteral("Type");

} // namespace

TfrmCtlgSkills::TfrmCtlgSkills(TDM1& dataModule, CurrentCharacter& character, QWidget* parent)
    : CatalogEntryEditor(
          dataModule, character, *dataModule.tblSkills, *dataModule.tblSkillSources, QStringLiteral("skillcategories"),
          Catalog{
              QStringLiteral("SkillsCtlg"),
              QStringLiteral("SkillCode"),
              {QStringLiteral("CategoryCode"), kType, QStringLiteral("Defaults"), QStringLiteral("PreRequisites"),
               QStringLiteral("Modifiers"), QStringLiteral("LevelLimit")},
              QStringLiteral("cbSortBy"),
              {QStringLiteral("<none>"), QStringLiteral("Name"), QStringLiteral("Category"), QStringLiteral("Type")},
              {QString(), QStringLiteral("idxName"), QStringLiteral("idxCategorySortName"), QStringLiteral("idxType")}},
          parent) {
    setObjectName(QStringLiteral("frmCtlgSkills"));
    setWindowTitle(QStringLiteral("Catalog of available Skills"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Builds the details before the menu. The details use the base editor's controls, and the menu
    // inserts its actions before the base's N3_Base entry.
    buildDetails();
    buildMenu();

    // A groups button without an action, kept hidden.
    sbGroups = new QToolButton(Panel1);
    sbGroups->setObjectName(QStringLiteral("sbGroups"));
    sbGroups->setText(QStringLiteral("Groups"));
    sbGroups->setEnabled(false);
    // addWidget returns the toolbar action that holds the button; hiding that action hides the
    // button.
    Panel1->addWidget(sbGroups)->setVisible(false);
    addSortAndExit();

    // The entries cursor is watched so that moving to another skill or editing a row refreshes the
    // combo text and the line label.
    auto* watcher = new RecordSetWatcher(entries, this);
    connect(watcher, &RecordSetWatcher::moved, this, [this] { showType(); });
    connect(watcher, &RecordSetWatcher::rowEdited, this, [this] { showType(); });

    startEditing({});
    // Shows the current skill's type once at start, before any move or edit has been seen.
    showType();
    resize(1000, 720);
}

void TfrmCtlgSkills::buildDetails() {
    dbePreRequisite = new QPlainTextEdit(Panel3);
    bindField(dbePreRequisite, QStringLiteral("dbePreRequisite"), QStringLiteral("PreRequisites"));
    dbeDefaults = new QLineEdit(Panel3);
    bindField(dbeDefaults, QStringLiteral("dbeDefaults"), QStringLiteral("Defaults"));
    dbeLevelLimits = new QLineEdit(Panel3);
    bindField(dbeLevelLimits, QStringLiteral("dbeLevelLimits"), QStringLiteral("LevelLimit"));

    // The type: the code typed or chosen from the lines; the whole line shows beside it.
    dbcbType = new QComboBox(Panel3);
    dbcbType->setObjectName(QStringLiteral("dbcbType"));
    dbcbType->setEditable(true);
    // With NoInsert and no completer, typed text never becomes a list item or gets auto-completed;
    // only the handlers below decide what is stored.
    dbcbType->setInsertPolicy(QComboBox::NoInsert);
    dbcbType->setCompleter(nullptr);
    dbcbType->addItems(SkillTypeLines());
    // A type code is at most two characters; the four-character minimum width leaves room for it
    // while the list shows whole lines.
    dbcbType->lineEdit()->setMaxLength(2);
    dbcbType->setMinimumContentsLength(4);
    dbcbType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The box holds a code; its list shows the whole lines.
    ComboListWidth::fitToLines(*dbcbType);
    // activated comes only from a user choice in the list; the chosen index goes to typeChosen.
    connect(dbcbType, &QComboBox::activated, this, &TfrmCtlgSkills::typeChosen);
    connect(dbcbType->lineEdit(), &QLineEdit::textEdited, this, &TfrmCtlgSkills::typeTyped);
    // When the user leaves the box, typed text that names no line is refused there and the stored
    // code is forced back into the box.
    connect(dbcbType->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (typeAccepted())
            showType(true);
    });
    lblType = new QLabel(Panel3);
    lblType->setObjectName(QStringLiteral("lblType"));

    bbPrereqWizard = new QPushButton(QStringLiteral("Wizard"), Panel3);
    bbPrereqWizard->setObjectName(QStringLiteral("bbPrereqWizard"));
    bbPrereqWizard->setAutoDefault(false);
    connect(bbPrereqWizard, &QPushButton::clicked, this, &TfrmCtlgSkills::bbPrereqWizardClick);

    auto* details = new QGridLayout;
    details->addWidget(labelFor(QStringLiteral("Name"), dbeName), 0, 0);
    details->addWidget(dbeName, 0, 1, 1, 2);
    details->addWidget(labelFor(QStringLiteral("Category"), dblcCategory), 1, 0);
    details->addWidget(dblcCategory, 1, 1, 1, 2);
    details->addWidget(labelFor(QStringLiteral("Type"), dbcbType), 2, 0);
    details->addWidget(dbcbType, 2, 1);
    details->addWidget(lblType, 2, 2);
    details->addWidget(labelFor(QStringLiteral("Defaults"), dbeDefaults), 3, 0);
    details->addWidget(dbeDefaults, 3, 1, 1, 2);
    details->addWidget(labelFor(QStringLiteral("Modifiers"), dbeModifiers), 4, 0);
    details->addWidget(dbeModifiers, 4, 1, 1, 2);
    details->addWidget(labelFor(QStringLiteral("Reaction Modifier"), dbeReactionModifier), 5, 0);
    details->addWidget(dbeReactionModifier, 5, 1, 1, 2);
    details->addWidget(labelFor(QStringLiteral("Level limits"), dbeLevelLimits), 6, 0);
    details->addWidget(dbeLevelLimits, 6, 1, 1, 2);
    details->addWidget(labelFor(QStringLiteral("Pre-requisites"), dbePreRequisite), 7, 0, Qt::AlignTop);
    details->addWidget(dbePreRequisite, 7, 1, 1, 2);
    details->addWidget(bbPrereqWizard, 8, 1);
    // Four text lines plus 12 pixels for the frame and margins.
    dbePreRequisite->setFixedHeight(dbePreRequisite->fontMetrics().lineSpacing() * 4 + 12);
    // Column 2 holds the type's line label and takes the spare width; the other rows span it.
    details->setColumnStretch(2, 1);

    layDetails(details);
    // Gives a fixed tab order through the details, ending at the two grids.
    chainTabs({dbeName, dblcCategory, dbcbType, dbeDefaults, dbeModifiers, dbeReactionModifier, dbeLevelLimits,
               dbePreRequisite, DBMemo1, DBGrid2, DBGrid1});

    // The separator command is for the prerequisites and the level limits only.
    dbePreRequisite->installEventFilter(this);
    dbeLevelLimits->installEventFilter(this);
}

void TfrmCtlgSkills::buildMenu() {
    auto separator = [this](const char* name) {
        auto* a = new QAction(this);
        a->setSeparator(true);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    N4 = separator("N4");
    Groups1 = new QAction(QStringLiteral("Groups..."), this);
    Groups1->setObjectName(QStringLiteral("Groups1"));
    // The groups separator and command are built but kept hidden and disabled, like the groups
    // button.
    N4->setVisible(false);
    Groups1->setVisible(false);
    Groups1->setEnabled(false);
    N5 = separator("N5");
    InsertPickListSeparator1 = new QAction(QStringLiteral("&Insert Pick List Separator"), this);
    InsertPickListSeparator1->setObjectName(QStringLiteral("InsertPickListSeparator1"));
    InsertPickListSeparator1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    // Starts disabled; the event filter turns it on only while one of the two fields has focus.
    InsertPickListSeparator1->setEnabled(false);
    Wizard1 = new QAction(QStringLiteral("&Wizard"), this);
    Wizard1->setObjectName(QStringLiteral("Wizard1"));
    Wizard1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    // Inserted into the Action1 menu just before N3_Base, in this order.
    Action1->insertActions(N3_Base, {N4, Groups1, N5, InsertPickListSeparator1, Wizard1});
    // Adding the actions to the form as well keeps their shortcuts working while the menu is
    // closed.
    addAction(InsertPickListSeparator1);
    addAction(Wizard1);
    connect(Wizard1, &QAction::triggered, this, &TfrmCtlgSkills::Wizard1Click);
    connect(InsertPickListSeparator1, &QAction::triggered, this, &TfrmCtlgSkills::InsertPickListSeparator1Click);
    // Ctrl+F5 copies as well.
    AddCopy1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Insert), QKeySequence(Qt::CTRL | Qt::Key_F5)});
}

// Every event is passed on to the base filter, so watching focus here never swallows an event.
bool TfrmCtlgSkills::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dbePreRequisite || watched == dbeLevelLimits) {
        // Opening the menu takes focus with PopupFocusReason, which is ignored so the command is
        // still enabled when chosen from the menu.
        if (event->type() == QEvent::FocusIn)
            InsertPickListSeparator1->setEnabled(true);
        // Opening the menu does not count as leaving the control.
        else if (event->type() == QEvent::FocusOut &&
                 static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            InsertPickListSeparator1->setEnabled(false);
    }
    return CatalogEntryEditor::eventFilter(watched, event);
}

// The box is rewritten only with always, when it lacks focus, or when the entry is not being
// edited, so text the user is typing during an edit is never overwritten. Rewriting clears
// typePending, because the box then shows the stored code.
void TfrmCtlgSkills::showType(bool always) {
    if (always || !dbcbType->lineEdit()->hasFocus() || !entries.isEditing()) {
        typePending = false;
        // Raises showingType for the scope so that typeTyped ignores anything triggered while the
        // text is set.
        const ScopedValue<bool> scope(showingType, true);
        // A closed cursor shows an empty box.
        const QString code = entries.isOpen() ? entries.asString(kType) : QString();
        if (dbcbType->currentText() != code)
            dbcbType->setEditText(code);
    }
    // The label is refreshed even when the box text was left alone.
    dbcbTypeChange();
}

// With the cursor closed, the label keeps its text.
void TfrmCtlgSkills::dbcbTypeChange() {
    if (!entries.isOpen())
        return;
    if (!entries.isEditing()) {
        const QString code = entries.asString(kType);
        // Outside editing, the label follows the stored code; an empty code and a code matching no
        // line both clear it.
        const int line = code.isEmpty() ? -1 : FindSkillTypeIndex(code);
        lblType->setText(line < 0 ? QString() : SkillTypeLines()[line]);
        return;
    }
    // While editing, the line the combo stands on; none for an empty box (a new entry) or text naming no line, so the
    // label never keeps the type of the entry shown before.
    const QString typed = dbcbType->currentText();
    const int line = typed.trimmed().isEmpty() ? -1 : FindSkillTypeIndex(typed);
    lblType->setText(line < 0 ? QString() : SkillTypeLines()[line]);
}

// An index outside the list, such as -1, is ignored.
void TfrmCtlgSkills::typeChosen(int line) {
    if (line < 0 || line >= SkillTypeLines().size())
        return;
    const QString code = SkillTypeCode(SkillTypeLines()[line]);
    {
        // Sets the code as the box text under the guard, so only the typeTyped call after the
        // block stores it.
        const ScopedValue<bool> scope(showingType, true);
        dbcbType->setEditText(code);
    }
    // The guard has ended by now, so the code is stored as though the user had typed it.
    typeTyped(code);
}

// For example, text naming a line stores SkillTypeCode of that line rather than the typed text.
// Blank text such as " " is stored as typed. Text naming no line sets typePending and stores
// nothing until more typing or until typeAccepted refuses it.
void TfrmCtlgSkills::typeTyped(const QString& text) {
    if (showingType)
        return;
    // The code of the line the text names is stored, in the line's own case, and an emptied box empties the type
    // (which the post refuses); other text waits for more typing.
    const bool blank = text.trimmed().isEmpty();
    const int line = blank ? -1 : FindSkillTypeIndex(text);
    typePending = !blank && line < 0;
    if (typePending)
        return;
    // The edit is started only when needed. If starting it or setting the value fails, the error
    // is shown and showType runs again instead of the label update.
    if (!Services::runShowingErrors([&] {
            if (!entries.isEditing())
                entries.edit();
            entries.setValue(kType, blank ? text : SkillTypeCode(SkillTypeLines()[line]));
        })) {
        showType();
        return;
    }
    // Brings the label in line with the code just stored.
    dbcbTypeChange();
}

// Returns true at once when no unmatched text is waiting.
bool TfrmCtlgSkills::typeAccepted() {
    if (!typePending)
        return true;
    // Clears the flag before the message, so a second call after the refusal does not repeat it.
    typePending = false;
    Services::error(UnknownSkillTypeMessage(dbcbType->currentText()));
    // Forces the stored code back even though the box may still have focus.
    showType(true);
    return false;
}

// Refused type text stops the save and leaves the entry as it was.
void TfrmCtlgSkills::Save1Click() {
    if (typeAccepted())
        CatalogEntryEditor::Save1Click();
}

// Unmatched type text is refused before the shared close checks run; the form then stays open.
bool TfrmCtlgSkills::FormCloseQuery() {
    return typeAccepted() && CatalogEntryEditor::FormCloseQuery();
}

// Ctrl+W outside the prerequisites memo, or with the cursor closed, does nothing.
void TfrmCtlgSkills::Wizard1Click() {
    if (QApplication::focusWidget() != dbePreRequisite || !entries.isOpen())
        return;
    const QString field = QStringLiteral("PreRequisites");
    // The wizard works on the QIRO database and starts from the current prerequisites text.
    TfrmWizardSkillPrerequisites wizard(dm.dbQIRO(), entries.asString(field), this);
    if (wizard.exec() != QDialog::Accepted)
        return;
    const QString text = wizard.finalText();
    // An unchanged text starts no edit, so pressing OK without changes leaves the entry out of
    // edit mode.
    if (text == entries.asString(field))
        return;
    // Failures of edit or setValue are shown as errors, and the entry keeps its old text.
    Services::runShowingErrors([&] {
        if (!entries.isEditing())
            entries.edit();
        entries.setValue(field, text);
    });
}

void TfrmCtlgSkills::bbPrereqWizardClick() {
    // Wizard1Click runs only while the memo has focus, so focus moves there first.
    dbePreRequisite->setFocus(Qt::OtherFocusReason);
    // Lets the focus change be processed before the focus check in Wizard1Click runs.
    QApplication::processEvents();
    Wizard1Click();
}

void TfrmCtlgSkills::reloadList() {
    // The shared skill list is reloaded from the data module.
    dm.LoadSkillList();
}
