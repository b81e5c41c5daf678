/*
 * Turns the main window's loaded character into a fresh one, following the option the user checks:
 * a plain character of the chosen race, a character loaded from a stored template with its pick
 * lines applied, a new template, or a new race. The constructor builds the widgets, and FormCreate
 * fills the template list and the race combo from the database. OptionChanged and UpdateOk keep
 * the list, the combo and OK in step with the checked option. bbOkClick resets the character
 * first, then runs exactly one create method, then refreshes the main window's pages. On the way
 * it shows the notes of the chosen race, and of the template when one is used, unless they are
 * blank.
 */
#include "creation/TfrmNew.h"

#include "creation/TabbedListDelegate.h"
#include "creation/TemplatePicks.h"
#include "creation/TfrmTemplatePickChoice.h"
#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "model/CharacterRows.h"
#include "model/TPC.h"
#include "pages/DialogParts.h"
#include "pages/ResourceFreeTextDocument.h"
#include "shell/ColorScheme.h"
#include "shell/TfrmMain.h"
#include "shell/TfrmViewText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

// The notes viewer restores and keeps its window placement under this name, so every notes viewer
// opened here shares one placement.
const QString TfrmNew::notesSection = QStringLiteral("ViewTemplateNotes");

namespace {

// The tab stop of the template list, in dialog units.
constexpr int templateTabStop = 30;

// Whether a text shows nothing: only blanks, line breaks and control characters.
bool blankText(const QString& text) {
    // A character counts as blank when it is at or below the space or is any Unicode space. An
    // empty text is blank too, because all_of holds over no characters.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= u' ' || c.isSpace(); });
}

// A character never stored, of no name, player or description.
void newHeader(TPC& pc) {
    // Code -1 is the value used here for a character never stored. The name, player's name and
    // description are emptied so that nothing of the loaded template or race row carries over.
    pc.Code = -1;
    pc.Name.clear();
    pc.PlayerName.clear();
    pc.Description.clear();
}

} // namespace

QString TfrmNew::templateEntryText(const QString& playerName, const QString& name) {
    // For example, player's name "Template" and name "Knight" give "Template:\tKnight", while an
    // empty player's name gives " \tKnight".
    return (playerName.isEmpty() ? QStringLiteral(" ") : playerName + u':') + u'\t' + name;
}

TfrmNew::TfrmNew(TfrmMain& mainWindow, TemplatePickChooser* pickChooser)
    : QDialog(&mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                               Qt::MSWindowsFixedSizeDialogHint),
      main(mainWindow), chooser(pickChooser) {
    setObjectName(QStringLiteral("frmNew"));
    setWindowTitle(QStringLiteral("Create New..."));

    // Each option checks itself when it takes the focus (see eventFilter). It calls OptionChanged
    // only on becoming checked, so the toggled(false) of the option being left causes no second
    // update.
    const auto radio = [this](const char* name, const QString& caption) {
        auto* button = new QRadioButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->installEventFilter(this);
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                OptionChanged();
        });
        return button;
    };
    rbStandard = radio("rbStandard", QStringLiteral("Create New Character"));
    rbPCfromTemplate = radio("rbPCfromTemplate", QStringLiteral("Create New Character using the following template:"));
    rbTemplate = radio("rbTemplate", QStringLiteral("Create New Template"));
    rbRace = radio("rbRace", QStringLiteral("Create New Race"));

    lbTemplates = new QListWidget(this);
    lbTemplates->setObjectName(QStringLiteral("lbTemplates"));
    templateColumns = new TabbedListDelegate(templateTabStop, lbTemplates);
    lbTemplates->setItemDelegate(templateColumns);
    lbTemplates->setMinimumHeight(140);
    connect(lbTemplates, &QListWidget::itemSelectionChanged, this, &TfrmNew::UpdateOk);
    // A double click follows the same rule as the OK button and creates from the clicked template
    // only while OK is enabled.
    connect(lbTemplates, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (item && bbOk->isEnabled())
            bbOkClick();
    });

    icRace = new QComboBox(this);
    icRace->setObjectName(QStringLiteral("icRace"));
    icRace->setEditable(false);
    icRace->setMinimumWidth(200);
    lblRace = new QLabel(QStringLiteral("&Race:"), this);
    lblRace->setObjectName(QStringLiteral("lblRace"));
    lblRace->setBuddy(icRace);

    auto* buttons = new QDialogButtonBox(this);
    bbOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbOk->setDefault(true);
    bbCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    connect(bbOk, &QPushButton::clicked, this, &TfrmNew::bbOkClick);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rbStandard);
    layout->addWidget(rbPCfromTemplate);
    auto* list = new QHBoxLayout;
    list->addSpacing(20);
    list->addWidget(lbTemplates, 1);
    layout->addLayout(list);
    layout->addWidget(rbTemplate);
    layout->addWidget(rbRace);
    auto* race = new QHBoxLayout;
    race->addWidget(lblRace);
    race->addWidget(icRace, 1);
    layout->addSpacing(6);
    layout->addLayout(race);
    layout->addSpacing(6);
    layout->addWidget(buttons);

    // FormCreate runs before the first OptionChanged so that UpdateOk already sees the template
    // row FormCreate selects.
    FormCreate();
    rbStandard->setChecked(true);
    OptionChanged();
    rbStandard->setFocus();

    ColorScheme::current().ApplyColorScheme(*this);
    // The width is at least 380 pixels. The size is then fixed, matching the fixed-size window
    // hint given to QDialog.
    resize(std::max(380, sizeHint().width()), sizeHint().height());
    setFixedSize(size());
    CentreOnScreen(*this);
}

void TfrmNew::FormCreate() {
    const CharacterRows rows(main.DataModule().dbQIRO());
    // Templates by their entry text without regard to case, so they group by the player's name.
    struct Entry {
        QString text;
        int code;
    };
    QList<Entry> templates;
    for (const CharacterRows::TemplateRow& row : rows.TemplateList())
        templates.append({templateEntryText(row.playerName, row.name), row.code});
    // stable_sort keeps the database order among entries whose texts are equal without regard to
    // case.
    std::stable_sort(templates.begin(), templates.end(), [](const Entry& a, const Entry& b) {
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    });
    QStringList texts;
    for (const Entry& entry : templates) {
        auto* item = new QListWidgetItem(entry.text, lbTemplates);
        item->setData(Qt::UserRole, entry.code);
        texts << entry.text;
    }
    templateColumns->fitColumn(texts, lbTemplates->font());

    const QList<NamedCode> races = rows.RaceList();
    // The first race named HUMAN, in any case, becomes the default. Its index is taken before
    // addItem, which is exactly the index that addItem then gives it. Without such a race the
    // first race is chosen; with no races the combo stays empty and chosenRace returns -1.
    int human = -1;
    for (const NamedCode& race : races) {
        if (human < 0 && race.name.compare(QLatin1String("HUMAN"), Qt::CaseInsensitive) == 0)
            human = icRace->count();
        icRace->addItem(race.name, race.code);
    }
    if (icRace->count() > 0)
        icRace->setCurrentIndex(std::max(human, 0));
    // Preselecting the first template keeps OK enabled as soon as the template option is checked.
    if (lbTemplates->count() > 0)
        lbTemplates->setCurrentRow(0);
}

bool TfrmNew::eventFilter(QObject* watched, QEvent* event) {
    // Entering an option, by key or by mouse, chooses it.
    if (event->type() == QEvent::FocusIn)
        if (auto* button = qobject_cast<QRadioButton*>(watched))
            button->setChecked(true);
    return QDialog::eventFilter(watched, event);
}

void TfrmNew::OptionChanged() {
    lbTemplates->setEnabled(rbPCfromTemplate->isChecked());
    // race is true for every option except the new-race one, so the combo and its label are
    // disabled only for that option.
    const bool race = !rbRace->isChecked();
    icRace->setEnabled(race);
    lblRace->setEnabled(race);
    UpdateOk();
}

void TfrmNew::UpdateOk() {
    // OK is disabled only while the template option is checked and no template is selected.
    bbOk->setEnabled(!rbPCfromTemplate->isChecked() || !lbTemplates->selectedItems().isEmpty());
}

int TfrmNew::chosenRace() const {
    // The result is the item data that FormCreate stored next to each race name; with no current
    // entry it is -1.
    return icRace->currentIndex() < 0 ? -1 : icRace->currentData().toInt();
}

void TfrmNew::bbOkClick() {
    TPC& pc = main.PC();
    // The default tech level is passed on to createStandard and createRace, the two paths that set
    // a tech level.
    const int defaultTechLevel = main.DataModule().DefaultTechLevel();
    // A modified character is saved (or dropped) first; when its save fails nothing is made and the dialog stays.
    if (!Services::runShowingErrors<std::exception>([&pc] { pc.Reset(); }))
        return;
    // From here on the character is new: an error shows and leaves it as far as it got.
    Services::runShowingErrors<std::exception>([this, defaultTechLevel] {
        // Exactly one create method runs, chosen by the checked option, with the standard
        // character as the fallback. This call's result is not checked, so the lines after it run
        // even when creation threw part way.
        if (rbPCfromTemplate->isChecked())
            createFromTemplate();
        else if (rbTemplate->isChecked())
            createTemplate();
        else if (rbRace->isChecked())
            createRace(defaultTechLevel);
        else
            createStandard(defaultTechLevel);
    });
    // The character is marked modified in whatever state creation left it.
    pc.SetModified(true);
    main.RecalculateSummary();
    main.Page(TfrmMain::BasicInfoPage)->ShowPC();
    // Every list page shows the new character's entries before it can be saved.
    for (int tab : {TfrmMain::AdvDisadsPage, TfrmMain::SkillsPage, TfrmMain::QuirksPage, TfrmMain::PossessionsPage})
        main.Page(tab)->RefreshPage(false);
    accept();
}

void TfrmNew::createStandard(int defaultTechLevel) {
    TPC& pc = main.PC();
    ShowRaceNotes();
    const int race = chosenRace();
    // With no races the character stays as Reset left it: the header is not cleared and no tech
    // level is set.
    if (race == -1)
        return;
    pc.SetRace(race);
    newHeader(pc);
    pc.UseAsRace = false;
    pc.TechLevel = qint16(defaultTechLevel);
}

void TfrmNew::createFromTemplate() {
    TPC& pc = main.PC();
    // With no selection the first template is taken. An empty list makes nothing, leaving the
    // reset character.
    if (lbTemplates->selectedItems().isEmpty() && lbTemplates->count() > 0)
        lbTemplates->setCurrentRow(0);
    const QList<QListWidgetItem*> chosen = lbTemplates->selectedItems();
    if (chosen.isEmpty())
        return;
    const int code = chosen.first()->data(Qt::UserRole).toInt();
    // Whatever happens, the new character never keeps the template's code, so no save can overwrite the template.
    const auto newCharacter = qScopeGuard([&pc] {
        pc.Code = -1;
        pc.UseAsTemplate = false;
    });
    pc.Load(code);
    if (chooser) {
        // The template's picks go through the injected chooser or, when there is none, through a
        // TfrmTemplatePickChoice created here with this dialog as parent.
        ApplyTemplatePicks(pc, *chooser);
    } else {
        TfrmTemplatePickChoice choice(this);
        ApplyTemplatePicks(pc, choice);
    }
    // pc.Name still holds the template's name at this point. newHeader below clears it, so the
    // notes have to be shown before that.
    ShowTemplateNotes(code, pc.Name);
    ShowRaceNotes();
    const int race = chosenRace();
    // The chosen race replaces the template's race only when a race exists.
    if (race != -1)
        pc.SetRace(race);
    newHeader(pc);
    // This is set here and set again by the scope guard when the method is left.
    pc.UseAsTemplate = false;
}

void TfrmNew::createTemplate() {
    TPC& pc = main.PC();
    const int race = chosenRace();
    // With no race, the reset character keeps its race and header and only becomes a template.
    if (race != -1) {
        pc.SetRace(race);
        newHeader(pc);
        pc.UseAsRace = false;
    }
    // templateEntryText would list this player's name as the prefix, for example
    // "Template:\tKnight".
    pc.PlayerName = QStringLiteral("Template");
    pc.UseAsTemplate = true;
}

void TfrmNew::createRace(int defaultTechLevel) {
    TPC& pc = main.PC();
    pc.PlayerName = QStringLiteral("Race");
    pc.UseAsRace = true;
    pc.TechLevel = qint16(defaultTechLevel);
}

void TfrmNew::ShowRaceNotes() {
    const int race = chosenRace();
    if (race != -1)
        showNotes(race, QStringLiteral("Race Notes (") + icRace->currentText() + u')');
}

void TfrmNew::ShowTemplateNotes(int code, const QString& name) {
    showNotes(code, QStringLiteral("Customization Notes (") + name + u')');
}

void TfrmNew::showNotes(int code, const QString& caption) {
    const QString stored =
        CharacterRows(main.DataModule().dbQIRO()).ReadPageText(code, CharacterRows::PageText::Notes);
    auto notes = std::make_unique<ResourceFreeTextDocument>();
    notes->setStoredText(stored);
    // Blankness is judged on the document's plain text, not on the stored text. The unique_ptr
    // frees the document when this early return is taken.
    if (blankText(notes->toPlainText()))
        return;
    TfrmViewText viewer(this);
    viewer.RestoreStateAs(notesSection);
    // release gives up the unique_ptr's hold, passing the document to showDocument.
    viewer.showDocument(notes.release());
    viewer.moveCaretToStart();
    viewer.setWindowTitle(caption);
    // The viewer is modal, so the creation that called this waits until the notes are closed.
    viewer.exec();
}
