/*
 * Runs a three-step wizard dialog over a stack of pages: the list of wizards read from the script,
 * one tab per page of the chosen wizard with a radio group for each option group, and a last page
 * with the computed description and cost. Previous and Next move through the stack, and entering
 * the last page computes the result through WizardResult from the checked option of every shown
 * group. shownGroups keeps one entry per group of the wizard in page and group order, empty groups
 * included, so its positions line up with the option indexes that compute expects. The script is
 * read once, after the first show.
 */
#include "creation/TfrmWizards.h"

#include "creation/WizardResult.h"
#include "creation/WizardScriptReader.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Services.h"
#include "datastore/ui/FormPlacement.h"
#include "pages/DialogParts.h"
#include "shell/ColorScheme.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Option groups are this much narrower than the window.
constexpr int GroupMargin = 40;
// The first group's top, and each option row's height within its group.
constexpr int FirstGroupTop = 2;
constexpr int OptionRowHeight = 18;
// A group's height beyond its option rows: its caption above them and its frame below.
constexpr int GroupFrameHeight = 22;
// Where a group's first option row sits below the box's top, leaving room for the caption, and how
// far the option columns stand in from the box's left and right edges.
constexpr int OptionsTop = 16;
constexpr int OptionsLeft = 8;

// Rows needed to lay the options in two columns, rounded up: 5 options give 3 rows, 1 gives 1, 0
// gives 0.
int optionRows(int optionCount) {
    return (optionCount + 1) / 2;
}

} // namespace

TfrmWizards::TfrmWizards(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmWizards"));
    setWindowTitle(QStringLiteral("Wizards"));

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));

    QWidget* list = stepPage(QStringLiteral("WizardList"), QStringLiteral("Step 1 - Choose your Wizard"),
                             QStringLiteral("Please choose which type of Wizard you want to use, and then click the "
                                            "button labeled \"Next\"."));
    // One column of wizard titles, where row i is wizard i of Wizards; the current row is the one
    // Next acts on.
    sgWizards = new QTableWidget(0, 1, list);
    sgWizards->setObjectName(QStringLiteral("sgWizards"));
    sgWizards->horizontalHeader()->hide();
    sgWizards->verticalHeader()->hide();
    sgWizards->horizontalHeader()->setStretchLastSection(true);
    sgWizards->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgWizards->setSelectionMode(QAbstractItemView::SingleSelection);
    sgWizards->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgWizards->setShowGrid(false);
    sgWizards->verticalHeader()->setDefaultSectionSize(sgWizards->fontMetrics().height() + 6);
    list->layout()->addWidget(sgWizards);
    // Selecting a row puts that wizard's title in the caption, and a double click acts as Next.
    connect(sgWizards, &QTableWidget::currentCellChanged, this, [this] { showCurrentTitle(); });
    connect(sgWizards, &QTableWidget::cellDoubleClicked, this, [this] { bbNextClick(); });

    QWidget* options = stepPage(QStringLiteral("Options"), QStringLiteral("Step 2 - Select your Options"),
                                QStringLiteral("Please select the options which best describe the item that you "
                                               "wish the Wizard to create."));
    PageControl1 = new QTabWidget(options);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    options->layout()->addWidget(PageControl1);

    QWidget* final = stepPage(QStringLiteral("Final"), QStringLiteral("Step 3 - Create the item"),
                              QStringLiteral("Please adjust the information shown below.  Press the \"Finish\" "
                                             "button to add this item to your PC."));
    edtDescription = new QLineEdit(final);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    edtCost = new QLineEdit(QStringLiteral("0"), final);
    edtCost->setObjectName(QStringLiteral("edtCost"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Description"), edtDescription);
    fields->addRow(QStringLiteral("&Cost"), edtCost);
    // stepPage gives every page a QVBoxLayout, so this cast finds one.
    auto* finalLayout = qobject_cast<QVBoxLayout*>(final->layout());
    finalLayout->addLayout(fields);
    finalLayout->addStretch(1);

    // Pages are added in the order of the Step enum, so a Step value is that page's index in
    // Notebook1.
    Notebook1->addWidget(list);
    Notebook1->addWidget(options);
    Notebook1->addWidget(final);
    // Every page change reaches Notebook1PageChanged, which computes the result whenever the last
    // page is entered.
    connect(Notebook1, &QStackedWidget::currentChanged, this, &TfrmWizards::Notebook1PageChanged);

    const auto button = [this](const char* name, const QString& caption) {
        auto* pushButton = new QPushButton(caption, this);
        pushButton->setObjectName(QString::fromLatin1(name));
        // No button takes Enter from focus, so Enter goes to Next, the only default button.
        pushButton->setAutoDefault(false);
        return pushButton;
    };
    bbPrevious = button("bbPrevious", QStringLiteral("&Previous"));
    bbNext = button("bbNext", QStringLiteral("&Next"));
    bbNext->setDefault(true);
    bbCreate = button("bbCreate", QStringLiteral("&Finish"));
    bbCancel = button("bbCancel", QStringLiteral("Cancel"));
    // Previous and Finish start disabled; setButtons sets all three after each move.
    bbPrevious->setEnabled(false);
    bbCreate->setEnabled(false);
    connect(bbPrevious, &QPushButton::clicked, this, &TfrmWizards::bbPreviousClick);
    connect(bbNext, &QPushButton::clicked, this, &TfrmWizards::bbNextClick);
    // Finish only closes with OK; the caller reads WizardName, edtDescription and edtCost
    // afterwards.
    connect(bbCreate, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bbPrevious);
    buttons->addWidget(bbNext);
    buttons->addWidget(bbCreate);
    buttons->addWidget(bbCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Notebook1, 1);
    layout->addLayout(buttons);

    // The caption before any wizard title is added, so showCurrentTitle replaces the suffix
    // instead of adding to it.
    StartCaption = windowTitle();
    Notebook1->setCurrentIndex(WizardListStep);
    resize(600, 450);
    ColorScheme::current().ApplyColorScheme(*this);
    CentreOnScreen(*this);
    // A saved placement is restored last, so it overrides the default size and the centring.
    RestoreFormPlacement(IniBasePath, this);
}

TfrmWizards::~TfrmWizards() {
    // Saved on destruction, so the placement is kept after OK and after Cancel alike.
    SaveFormPlacement(IniBasePath, this);
}

// Builds a page with a bold heading at 1.25 times the font size and a wrapping explanation, in a
// vertical layout without margins; callers add their own widgets to page->layout() below these.
QWidget* TfrmWizards::stepPage(const QString& name, const QString& heading, const QString& text) {
    auto* page = new QWidget(Notebook1);
    page->setObjectName(name);
    auto* title = new QLabel(heading, page);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    title->setFont(font);
    auto* explanation = new QLabel(text, page);
    explanation->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(explanation);
    return page;
}

void TfrmWizards::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once: a return from a message box or another window must not read the script again.
    if (started)
        return;
    started = true;
    // start runs from the event loop after this show event is handled, so its message boxes and
    // reject() come once the window is up.
    QTimer::singleShot(0, this, &TfrmWizards::start);
}

void TfrmWizards::start() {
    // An empty name and a missing file are each told before any read is tried.
    if (WizardFileName.isEmpty()) {
        Services::error(QStringLiteral("No Wizard file name was given.  Please contact vendor."));
        reject();
        return;
    }
    if (!QFileInfo::exists(WizardFileName)) {
        Services::error(QStringLiteral("Wizard file \"") + WizardFileName + QStringLiteral("\" does not exists."));
        reject();
        return;
    }
    // ReadWizardFile has already shown its own error, so only the Cancel close is left.
    if (!ReadWizardFile())
        reject();
}

bool TfrmWizards::ReadWizardFile() {
    // Everything from an earlier read is reset first, because readFile adds to Wizards and does
    // not replace them.
    PreselectedIndex = -1;
    Wizards.Clear();
    sgWizards->setRowCount(0);
    QString error;
    if (!WizardScriptReader::readFile(WizardFileName, Wizards, error)) {
        Services::error(QStringLiteral("The wizard file \"%1\" could not be read: %2").arg(WizardFileName, error));
        return false;
    }
    sgWizards->setRowCount(Wizards.Count());
    for (int i = 0; i < Wizards.Count(); ++i) {
        const TWizard& wizard = *Wizards.Items(i);
        sgWizards->setItem(i, 0, new QTableWidgetItem(wizard.Title));
        // The preset is matched by catalog name, ignoring case; if several wizards share that
        // name, the last one wins, since the loop keeps overwriting PreselectedIndex.
        if (!PresetName.isEmpty() && wizard.Name.compare(PresetName, Qt::CaseInsensitive) == 0)
            PreselectedIndex = i;
    }
    // The preset wizard becomes the current row, or else the first one.
    if (Wizards.Count() > 0)
        sgWizards->setCurrentCell(PreselectedIndex >= 0 ? PreselectedIndex : 0, 0);
    showCurrentTitle();
    // A preset skips the list: Next is pressed at once to open that wizard's options, and
    // setButtons then keeps Previous disabled so the list cannot be reached.
    if (PreselectedIndex >= 0)
        bbNextClick();
    return true;
}

void TfrmWizards::showCurrentTitle() {
    // The caption is StartCaption plus the title, so it only ever names the current wizard.
    if (const TWizard* wizard = Wizards.Items(sgWizards->currentRow()))
        setWindowTitle(StartCaption + QStringLiteral(" - ") + wizard->Title);
}

void TfrmWizards::bbNextClick() {
    const int step = Notebook1->currentIndex();
    // On the list, Next builds the chosen wizard's tabs, and it does nothing when there is no
    // current wizard.
    if (step == WizardListStep) {
        const int row = sgWizards->currentRow();
        const TWizard* wizard = Wizards.Items(row);
        if (!wizard)
            return;
        {
            // The busy cursor is scoped to the building, so it is restored before the page
            // changes.
            const BusyCursor busy;
            // shownWizard is set even for a wizard without pages; Notebook1PageChanged uses it to
            // find the wizard whose groups are shown.
            shownWizard = row;
            buildOptionPages(*wizard);
        }
        // A wizard with no pages builds no tabs, and the list stays shown.
        if (PageControl1->count() > 0) {
            PageControl1->setCurrentIndex(0);
            Notebook1->setCurrentIndex(OptionsStep);
        }
    } else if (step < FinalStep) {
        // Moving onto FinalStep emits currentChanged, which computes the result.
        Notebook1->setCurrentIndex(step + 1);
    }
    setButtons();
}

void TfrmWizards::bbPreviousClick() {
    const int step = Notebook1->currentIndex();
    if (step > WizardListStep)
        Notebook1->setCurrentIndex(step - 1);
    setButtons();
}

void TfrmWizards::setButtons() {
    const int step = Notebook1->currentIndex();
    bbNext->setEnabled(step < FinalStep);
    // With a preset the lowest page Previous may reach is the options page, so it is disabled
    // there.
    bbPrevious->setEnabled(step > (PreselectedIndex >= 0 ? OptionsStep : WizardListStep));
    // Finish needs both the last page and a result that was computed without error.
    bbCreate->setEnabled(step == FinalStep && resultMade);
}

void TfrmWizards::buildOptionPages(const TWizard& wizard) {
    // removeTab does not delete the page, so each sheet is deleted here; the old group boxes go
    // with their sheets, which is why shownGroups is cleared right after.
    while (PageControl1->count() > 0) {
        QWidget* sheet = PageControl1->widget(0);
        PageControl1->removeTab(0);
        delete sheet;
    }
    shownGroups.clear();
    // Groups are the window's width less 40; resizeEvent keeps them in step with later resizes.
    const int groupWidth = width() - GroupMargin;
    for (int p = 0; p < wizard.Count(); ++p) {
        const TWizPage& page = *wizard.Pages(p);
        auto* sheet = new QWidget;
        auto* scrollBox = new QScrollArea(sheet);
        scrollBox->setFrameShape(QFrame::NoFrame);
        auto* sheetLayout = new QVBoxLayout(sheet);
        sheetLayout->setContentsMargins(0, 0, 0, 0);
        sheetLayout->addWidget(scrollBox);
        // Groups are placed by absolute geometry inside content, which is sized by hand below; the
        // scroll area keeps that size and scrolls when content is taller than the tab.
        auto* content = new QWidget;
        int top = FirstGroupTop;
        for (int g = 0; g < page.Count(); ++g) {
            const TWizRadioGroup& group = *page.Groups(g);
            ShownGroup shown;
            // A group without options gets no box, but its empty ShownGroup is still appended, so
            // positions in shownGroups follow the group order that WizardResult::compute walks.
            if (group.Count() > 0) {
                shown.box = new QGroupBox(group.Caption, content);
                shown.buttons = new QButtonGroup(shown.box);
                for (int i = 0; i < group.Count(); ++i) {
                    const TWizRadioGroupItem& option = *group.Items(i);
                    auto* radio =
                        new QRadioButton(QStringLiteral("%1 (%2)").arg(option.Label, option.CostText), shown.box);
                    // The button id is the option's index within its group; checkedId hands it on
                    // to compute.
                    shown.buttons->addButton(radio, i);
                }
                // The first option starts checked, so every shown group has a choice.
                shown.buttons->button(0)->setChecked(true);
                // For example, 5 options take 3 rows x 18 + 22 = 76 pixels, and the next group
                // starts 76 pixels lower.
                const int height = optionRows(group.Count()) * OptionRowHeight + GroupFrameHeight;
                shown.box->setGeometry(0, top, groupWidth, height);
                placeGroupOptions(*shown.box);
                top += height;
            }
            shownGroups.append(shown);
        }
        // Content is as tall as the stacked groups, plus a gap below equal to the 2-pixel gap
        // above the first group.
        content->resize(groupWidth, top + FirstGroupTop);
        scrollBox->setWidget(content);
        PageControl1->addTab(sheet, page.Caption);
    }
}

void TfrmWizards::placeGroupOptions(QGroupBox& box) const {
    // The radios come from the button group that buildOptionPages made as the box's child.
    const QList<QAbstractButton*> radios = box.findChild<QButtonGroup*>()->buttons();
    const int rows = optionRows(int(radios.size()));
    // Two columns share the box's width, less an 8-pixel indent on each side.
    const int columnWidth = (box.width() - 2 * OptionsLeft) / 2;
    // Options fill the first column from top to bottom, then the second: with 5 options (3 rows)
    // in a 560-pixel box, each column is (560 - 16) / 2 = 272 wide, and option 3 goes to x = 8 +
    // 272 = 280, y = 16; every radio is 4 pixels narrower than its column.
    for (int i = 0; i < radios.size(); ++i)
        radios[i]->setGeometry(OptionsLeft + (i / rows) * columnWidth, OptionsTop + (i % rows) * OptionRowHeight,
                               columnWidth - 4, OptionRowHeight);
}

void TfrmWizards::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Only widths follow the window, because a group's height is fixed by its option count; the
    // columns are then placed again.
    const int groupWidth = width() - GroupMargin;
    for (const ShownGroup& shown : shownGroups) {
        if (!shown.box)
            continue;
        shown.box->resize(groupWidth, shown.box->height());
        // The box's parent is the scroll area's content widget, which is widened with it so the
        // groups stay inside it.
        shown.box->parentWidget()->resize(groupWidth, shown.box->parentWidget()->height());
        placeGroupOptions(*shown.box);
    }
}

QList<QGroupBox*> TfrmWizards::OptionGroups() const {
    // Groups without options are left out here, so positions in this list can differ from those in
    // shownGroups.
    QList<QGroupBox*> boxes;
    for (const ShownGroup& shown : shownGroups)
        if (shown.box)
            boxes << shown.box;
    return boxes;
}

void TfrmWizards::Notebook1PageChanged(int index) {
    // Only entering the last page computes a result, and it does so each time, so edits made there
    // are replaced after going back and returning.
    if (index != FinalStep)
        return;
    const TWizard* wizard = Wizards.Items(shownWizard);
    if (!wizard)
        return;
    // One choice for each group in page and group order, with -1 for a group without options,
    // which compute skips.
    QList<int> chosen;
    for (const ShownGroup& shown : shownGroups)
        chosen << (shown.buttons ? shown.buttons->checkedId() : -1);
    // compute throws ConversionError for a cost text that is no whole number or a cost out of
    // range, and nothing is written until it has returned.
    Services::runShowingErrors(
        [&] {
            const WizardResult result = WizardResult::compute(*wizard, chosen);
            edtDescription->setText(result.Description);
            edtCost->setText(QString::number(result.Cost));
            // WizardName is only set together with a made result, so otherwise the caller finds it
            // blank.
            WizardName = wizard->Name;
            resultMade = true;
        },
        [&] {
            // Nothing half-made is handed over: the fields are emptied and Finish stays disabled.
            edtDescription->clear();
            edtCost->clear();
            WizardName.clear();
            resultMade = false;
        });
}
