/*
 * Builds the Print Options dialog: a printer list, five tabs of settings, and Print, Preview and
 * Save buttons that act on the current tab. showOptions copies a PrintOptions read from the INI
 * file onto the widgets and keeps it in shown. options() starts from shown, overlays the widget
 * states, and is written back by the destructor. dispatch sends the Standard tab to the front or
 * back page writer, through SheetPrinting for paper or through SheetPrintJob into a
 * MemoryPageTarget for preview and files. Every other tab goes to the document writer that
 * OutputWriters supplies for it.
 */
#include "output/TfrmPrintOptions.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Choosers.h"
#include "datastore/platform/IniKey.h"
#include "datastore/platform/PlainSaveChoice.h"
#include "datastore/platform/Services.h"
#include "datastore/text/WinColor.h"
#include "output/MemoryPageTarget.h"
#include "output/RadioGroup.h"
#include "output/SheetPageFiles.h"
#include "output/SheetPrintJob.h"
#include "output/SheetPrinting.h"
#include "output/TfrmGraphicsPreview.h"
#include "output/TfrmPrintAdditionalOptions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// Shared by the Supplement, Grimoire and Martial Arts radio groups; the position in this list is
// the index stored in diskFileFormat, grimoireOutputFileFormat and martialArtsOutputFileFormat.
const QStringList fileFormats = {QStringLiteral("Rich-Text (RTF)"), QStringLiteral("Text (TXT)"),
                                 QStringLiteral("Full HTML"), QStringLiteral("Simple HTML")};

// The printer chosen in the list stays the current one while the program runs, as the system's printer would.
QString& sessionPrinter() {
    // A function-local static lives for the whole process and is shared by every instance of the
    // dialog; it is set by fillPrinters and by each change of the combo box, and is never read
    // from the INI file.
    static QString name;
    return name;
}

// Each call opens its own IniFile on the same base path; the constructor, the destructor and
// browseBaseDocument each take a fresh one.
IniFile configuration() {
    return IniFile::forBasePath(IniBasePath);
}

// The folder of the base document chosen last; the current document's folder when none was. (Made on first use: the
// section's name belongs to another file's statics.)
const IniKey<QString>& lastBaseDocumentDir() {
    static const IniKey<QString> key{PrintOptions::section, QStringLiteral("LastBaseDocumentDir")};
    return key;
}

// Used both as the tooltip of a disabled button and as the message box text when a button is
// pressed with no writer behind it.
QString unavailable(int tab, int mode) {
    return OutputWriters::outputName(tab, mode) + QStringLiteral(" is not available in this version of QIRO yet.");
}

// Called with the ODT radio's state, so the label names the format of the document that is
// currently selected.
QString warningFor(bool odt) {
    return odt ? QStringLiteral("This option requires an ODT base document.")
               : QStringLiteral("This option requires a DOCX base document.");
}

} // namespace

// Order matters here: every widget is created by the create*Tab calls before showOptions touches
// them, and the printer list is filled before the signals are connected, so loading values fires
// none of the handlers.
TfrmPrintOptions::TfrmPrintOptions(const OutputWriters& writers, const QString& characterName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      writers(writers), characterName(characterName) {
    setObjectName(QStringLiteral("frmPrintOptions"));
    setWindowTitle(QStringLiteral("Print Options"));
    auto* layout = new QVBoxLayout(this);
    // The window is never smaller than what its tabs need: Qt gives a new window at most 2/3 of the screen's height,
    // which at a large font or on a small screen would squeeze the radios and boxes over each other.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    auto* top = new QHBoxLayout;
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // Expanding lets the printer list take the row's spare width, while the two buttons keep their
    // natural size.
    ComboBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The placeholder is visible only while the current index is -1, which happens only when
    // fillPrinters found no printers; currentPrinterName then returns an empty name.
    ComboBox1->setPlaceholderText(QStringLiteral("No printer installed: Print writes a PDF file"));
    btnGetInfo = addButton(this, "btnGetInfo", QStringLiteral("?"));
    btnGetInfo->setToolTip(QStringLiteral("The page size the printer prints, in its pixels"));
    BitBtn2 = addButton(this, "BitBtn2", QStringLiteral("&Properties"));
    BitBtn2->hide();
    top->addWidget(ComboBox1, 1);
    top->addWidget(btnGetInfo);
    top->addWidget(BitBtn2);
    layout->addLayout(top);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(createStandardTab(), QStringLiteral("Standard"));
    PageControl1->addTab(createSupplementTab(), QStringLiteral("Supplement"));
    PageControl1->addTab(createGrimoireTab(), QStringLiteral("Grimoire"));
    PageControl1->addTab(createMartialArtsTab(), QStringLiteral("Martial Arts"));
    PageControl1->addTab(createWordProcessorTab(), QStringLiteral("Word Processor"));
    // A stretch factor of 1 gives any extra height to the tabs rather than to the button rows.
    layout->addWidget(PageControl1, 1);

    cbOptionalInfo = addCheckBox(this, "cbOptionalInfo", QStringLiteral("Include Optional Information"));
    layout->addWidget(cbOptionalInfo);
    auto* buttons = new QHBoxLayout;
    bbSetOptional = addButton(this, "bbSetOptional", QStringLiteral("Set &Optional"));
    bbPreview = addButton(this, "bbPreview", QStringLiteral("Pre&view"));
    bbSaveAs = addButton(this, "bbSaveAs", QStringLiteral("&Save"));
    bbPrint = addButton(this, "bbPrint", QStringLiteral("&Print"));
    bbCancel = addButton(this, "bbCancel", QStringLiteral("&Close"));
    buttons->addWidget(bbSetOptional);
    buttons->addStretch(1);
    for (QPushButton* button : {bbPreview, bbSaveAs, bbPrint, bbCancel})
        buttons->addWidget(button);
    layout->addLayout(buttons);

    fillPrinters();
    // Reads the stored options once at construction; showOptions also keeps them in shown, so
    // fields without a widget survive to the destructor's write.
    showOptions(PrintOptions::read(configuration()));
    // The handler is called directly because currentChanged is not connected yet, and the first
    // tab added is already current, so setting index 0 might emit nothing anyway.
    PageControl1->setCurrentIndex(PrintOptions::StandardTab);
    PageControl1Change();

    // Each user change of the printer list updates the session printer; the programmatic selection
    // made in fillPrinters happens before this connection and sets the static itself.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { sessionPrinter() = currentPrinterName(); });
    connect(btnGetInfo, &QPushButton::clicked, this, &TfrmPrintOptions::btnGetInfoClick);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmPrintOptions::PageControl1Change);
    connect(bbSetOptional, &QPushButton::clicked, this, &TfrmPrintOptions::bbSetOptionalClick);
    connect(bbPrint, &QPushButton::clicked, this, [this] { dispatch(PrintOptions::PrintMode); });
    connect(bbPreview, &QPushButton::clicked, this, [this] { dispatch(PrintOptions::PreviewMode); });
    connect(bbSaveAs, &QPushButton::clicked, this, [this] { dispatch(PrintOptions::SaveMode); });
    // done(1) makes exec return 1, the value of QDialog::Accepted; the settings are saved by the
    // destructor whichever way the dialog ends.
    connect(bbCancel, &QPushButton::clicked, this, [this] { done(1); });
    // The three colour buttons share one handler, which picks the swatch by comparing the button
    // pointer.
    for (QPushButton* button : {b_TextColor, b_PosColor, b_NegColor})
        connect(button, &QPushButton::clicked, this, [this, button] { colorButtonClick(button); });
    // Tags 1 to 3 are one-based: supplementFontClick reads fonts at tag minus 1, and SetFontItem
    // accepts only 1 to 3.
    const std::pair<QPushButton*, int> supplementFonts[] = {{bbPCname, 1}, {bbSectionTitle, 2}, {bbNormalText, 3}};
    for (const auto& [button, tag] : supplementFonts)
        connect(button, &QPushButton::clicked, this, [this, tag] { supplementFontClick(tag); });
    // These buttons pass the PrintOptions font index itself, with no offset, to singleFontClick.
    const std::pair<QPushButton*, int> otherFonts[] = {
        {bbGrimoireTitleFont, PrintOptions::GrimoireTitleFont},
        {bbGrimoireContentFont, PrintOptions::GrimoireContentFont},
        {bbMartialArtsTitleFont, PrintOptions::MartialArtsTitleFont},
        {bbMartialArtsContentFont, PrintOptions::MartialArtsContentFont}};
    for (const auto& [button, item] : otherFonts)
        connect(button, &QPushButton::clicked, this, [this, item, button] { singleFontClick(item, button); });
    // Only the DOCX radio is connected: the two radios share a parent and are auto-exclusive, so
    // checking either one toggles rrbWord97 and the warning is refreshed.
    connect(rrbWord97, &QRadioButton::toggled, this, &TfrmPrintOptions::ChangeWordProcessor);
}

// Runs on every way out (Close, Escape, the title bar, or the stack dialog going out of scope), so
// the INI file always receives the widget states, including the printer name.
TfrmPrintOptions::~TfrmPrintOptions() {
    IniFile ini = configuration();
    options().write(ini);
}

QCheckBox* TfrmPrintOptions::addCheckBox(QWidget* parent, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// In a QDialog push buttons are auto-default unless told otherwise, so Enter would press one of
// them; turning that off means Enter in an edit or spin box starts no print or save.
QPushButton* TfrmPrintOptions::addButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QWidget* TfrmPrintOptions::createStandardTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tsStandard"));
    auto* grid = new QGridLayout(tab);

    auto* pageGroup = new QGroupBox(QStringLiteral("Page"), tab);
    pageGroup->setObjectName(QStringLiteral("rgPage"));
    auto* pageLayout = new QHBoxLayout(pageGroup);
    rrbPage1 = new QRadioButton(QStringLiteral("Front"), pageGroup);
    rrbPage1->setObjectName(QStringLiteral("rrbPage1"));
    rrbPage2 = new QRadioButton(QStringLiteral("Back"), pageGroup);
    rrbPage2->setObjectName(QStringLiteral("rrbPage2"));
    pageLayout->addWidget(rrbPage1);
    pageLayout->addWidget(rrbPage2);

    auto* left = new QVBoxLayout;
    left->addWidget(pageGroup);
    cb_Color = addCheckBox(tab, "cb_Color", QStringLiteral("Print in Color"));
    cb_Underline = addCheckBox(tab, "cb_Underline", QStringLiteral("Print Underlines"));
    rcbUppercase = addCheckBox(tab, "rcbUppercase", QStringLiteral("Print uppercase"));
    cb_Empty = addCheckBox(tab, "cb_Empty", QStringLiteral("Print &Blank Character Sheet"));
    cbPrintEnhLimits = addCheckBox(tab, "cbPrintEnhLimits", QStringLiteral("Print enhancements/limitations"));
    cbDontPrintSpells = addCheckBox(tab, "cbDontPrintSpells", QStringLiteral("Don't include spells/maneuvers"));
    cbStdShowSkillAttribute = addCheckBox(tab, "cbStdShowSkillAttribute", QStringLiteral("Show Skill Level Attribute"));
    for (QCheckBox* box :
         {cb_Color, cb_Underline, rcbUppercase, cb_Empty, cbPrintEnhLimits, cbDontPrintSpells, cbStdShowSkillAttribute})
        left->addWidget(box);
    left->addStretch(1);
    grid->addLayout(left, 0, 0);

    auto* right = new QVBoxLayout;
    auto* colors = new QGridLayout;
    // Each call adds one button and its colour swatch to the colour grid's row and returns the
    // pair, which std::tie unpacks into the matching members.
    auto colorRow = [this, tab, colors](int row, const char* buttonName, const QString& caption,
                                        const char* swatchName) {
        QPushButton* button = addButton(tab, buttonName, caption);
        auto* swatch = new QFrame(tab);
        swatch->setObjectName(QString::fromLatin1(swatchName));
        swatch->setFrameShape(QFrame::Box);
        // A fixed 32 by 18 box filled from its own palette; setSwatch changes the palette's Window
        // colour, and autoFillBackground is what makes that colour paint.
        swatch->setFixedSize(32, 18);
        swatch->setAutoFillBackground(true);
        colors->addWidget(button, row, 0);
        colors->addWidget(swatch, row, 1);
        return std::pair{button, swatch};
    };
    std::tie(b_TextColor, s_TextColor) = colorRow(0, "b_TextColor", QStringLiteral("&Text/Misc."), "s_TextColor");
    std::tie(b_PosColor, s_PosColor) = colorRow(1, "b_PosColor", QStringLiteral("Pos Po&ints"), "s_PosColor");
    std::tie(b_NegColor, s_NegColor) = colorRow(2, "b_NegColor", QStringLiteral("&Neg Points"), "s_NegColor");
    right->addLayout(colors);
    // The order of the four items gives the bitmapFormat index that SheetPageFiles::IsSvg and
    // DrawsInBlackAndWhite later interpret; the doubled ampersand shows one literal ampersand
    // instead of a mnemonic.
    rgBitmapFormat = new RadioGroup(QStringLiteral("rgBitmapFormat"), QStringLiteral("Available File Formats"),
                                    {QStringLiteral("256 colors bitmap"), QStringLiteral("16 colors bitmap"),
                                     QStringLiteral("B&&W bitmap"), QStringLiteral("SVG vector graphic")},
                                    tab);
    right->addWidget(rgBitmapFormat);
    auto* marginRow = new QHBoxLayout;
    auto* marginLabel = new QLabel(QStringLiteral("Margin Adjust:"), tab);
    spinMargin = new QSpinBox(tab);
    spinMargin->setObjectName(QStringLiteral("spinMargin"));
    // A symmetric range, so the margin can shift the page either way by up to maximumMargin.
    spinMargin->setRange(-PrintOptions::maximumMargin, PrintOptions::maximumMargin);
    marginLabel->setBuddy(spinMargin);
    marginRow->addWidget(marginLabel);
    marginRow->addWidget(spinMargin);
    right->addLayout(marginRow);
    // The design page size is kept but not shown.
    spinPageWidth = new QSpinBox(tab);
    spinPageWidth->setObjectName(QStringLiteral("spinPageWidth"));
    spinPageHeight = new QSpinBox(tab);
    spinPageHeight->setObjectName(QStringLiteral("spinPageHeight"));
    for (QSpinBox* spin : {spinPageWidth, spinPageHeight}) {
        // QSpinBox clamps setValue to this range, so a stored width or height of 0 comes back from
        // options() as 1 and is saved that way.
        spin->setRange(1, PrintOptions::maximumPageSize);
        spin->hide();
    }
    right->addStretch(1);
    grid->addLayout(right, 0, 1);
    return tab;
}

QWidget* TfrmPrintOptions::createSupplementTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tsSupplement"));
    auto* layout = new QVBoxLayout(tab);
    auto* fontsForm = new QFormLayout;
    // Created with no caption; showOptions fills it through ShowFontCaptions with the font's
    // description.
    bbPCname = addButton(tab, "bbPCname", QString());
    bbSectionTitle = addButton(tab, "bbSectionTitle", QString());
    bbNormalText = addButton(tab, "bbNormalText", QString());
    fontsForm->addRow(QStringLiteral("Character Name Font:"), bbPCname);
    fontsForm->addRow(QStringLiteral("Section Title Font:"), bbSectionTitle);
    fontsForm->addRow(QStringLiteral("Content Font:"), bbNormalText);
    layout->addLayout(fontsForm);

    auto* row = new QHBoxLayout;
    rgDiskFileFormat =
        new RadioGroup(QStringLiteral("rgDiskFileFormat"), QStringLiteral("Available File Formats"), fileFormats, tab);
    row->addWidget(rgDiskFileFormat);
    auto* possessions = new QGroupBox(QStringLiteral("Possessions"), tab);
    possessions->setObjectName(QStringLiteral("gbPossessions"));
    auto* possessionsLayout = new QVBoxLayout(possessions);
    rcbPrintPossessions = addCheckBox(possessions, "rcbPrintPossessions", QStringLiteral("Print?"));
    rcbShowQty = addCheckBox(possessions, "rcbShowQty", QStringLiteral("Show Quantity?"));
    rcbShowWgt = addCheckBox(possessions, "rcbShowWgt", QStringLiteral("Show Weight?"));
    rcbOnlyCarried = addCheckBox(possessions, "rcbOnlyCarried", QStringLiteral("Only Carried?"));
    for (QCheckBox* box : {rcbPrintPossessions, rcbShowQty, rcbShowWgt, rcbOnlyCarried})
        possessionsLayout->addWidget(box);
    row->addWidget(possessions);
    auto* others = new QVBoxLayout;
    cbSingleColumnSkills = addCheckBox(tab, "cbSingleColumnSkills", QStringLiteral("Single-Column skills"));
    cbAutoSort = addCheckBox(tab, "cbAutoSort", QStringLiteral("Automatically sort items"));
    // Hidden but still loaded by showOptions and read by options(), so the stored value passes
    // through unchanged.
    cbAutoSort->hide();
    cbCombineCategories = addCheckBox(tab, "cbCombineCategories", QStringLiteral("Combine Categories"));
    rcbHtmlTable = addCheckBox(tab, "rcbHtmlTable", QStringLiteral("Table (HTML)"));
    rcbIncludeSummary = addCheckBox(tab, "rcbIncludeSummary", QStringLiteral("Include Summary?"));
    cbSupShowSkillAttribute = addCheckBox(tab, "cbSupShowSkillAttribute", QStringLiteral("Show Skill Level Attribute"));
    for (QCheckBox* box : {cbSingleColumnSkills, cbAutoSort, cbCombineCategories, rcbHtmlTable, rcbIncludeSummary,
                           cbSupShowSkillAttribute})
        others->addWidget(box);
    others->addStretch(1);
    row->addLayout(others);
    layout->addLayout(row);
    layout->addStretch(1);
    return tab;
}

QWidget* TfrmPrintOptions::createGrimoireTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tsGrimoire"));
    auto* layout = new QVBoxLayout(tab);
    auto* fontsForm = new QFormLayout;
    bbGrimoireTitleFont = addButton(tab, "bbGrimoireTitleFont", QString());
    bbGrimoireContentFont = addButton(tab, "bbGrimoireContentFont", QString());
    fontsForm->addRow(QStringLiteral("Title Font:"), bbGrimoireTitleFont);
    fontsForm->addRow(QStringLiteral("Content Font:"), bbGrimoireContentFont);
    layout->addLayout(fontsForm);
    auto* row = new QHBoxLayout;
    rgGrimoireOrderBy = new RadioGroup(QStringLiteral("rgGrimoireOrderBy"), QStringLiteral("Order by"),
                                       {QStringLiteral("Spell Name"), QStringLiteral("Spell Colleges")}, tab);
    rgGrimoireOutputFileFormat = new RadioGroup(QStringLiteral("rgGrimoireOutputFileFormat"),
                                                QStringLiteral("Available File Formats"), fileFormats, tab);
    // AlignTop keeps the two groups top-aligned and at their natural height when the row is taller
    // than one of them.
    row->addWidget(rgGrimoireOrderBy, 0, Qt::AlignTop);
    row->addWidget(rgGrimoireOutputFileFormat, 0, Qt::AlignTop);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    return tab;
}

QWidget* TfrmPrintOptions::createMartialArtsTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tsMartialArts"));
    auto* layout = new QVBoxLayout(tab);
    auto* fontsForm = new QFormLayout;
    bbMartialArtsTitleFont = addButton(tab, "bbMartialArtsTitleFont", QString());
    bbMartialArtsContentFont = addButton(tab, "bbMartialArtsContentFont", QString());
    fontsForm->addRow(QStringLiteral("Title Font:"), bbMartialArtsTitleFont);
    fontsForm->addRow(QStringLiteral("Content Font:"), bbMartialArtsContentFont);
    layout->addLayout(fontsForm);
    rgMartialArtsOutputFileFormat = new RadioGroup(QStringLiteral("rgMartialArtsOutputFileFormat"),
                                                   QStringLiteral("Available File Formats"), fileFormats, tab);
    auto* row = new QHBoxLayout;
    row->addWidget(rgMartialArtsOutputFileFormat);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    return tab;
}

// Adds a folder-icon action inside the edit's trailing edge; its click opens a chooser filtered
// for ODT or DOCX according to odt and puts the chosen path into this edit.
QLineEdit* TfrmPrintOptions::addBaseDocumentEdit(QWidget* parent, const char* name, bool odt) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    QAction* browse = edit->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setObjectName(QString::fromLatin1(name) + QStringLiteral("Browse"));
    browse->setToolTip(QStringLiteral("Select Base Document"));
    connect(browse, &QAction::triggered, this, [this, edit, odt] { browseBaseDocument(edit, odt); });
    return edit;
}

QWidget* TfrmPrintOptions::createWordProcessorTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tsWordProcessor"));
    auto* layout = new QVBoxLayout(tab);
    auto* choices = new QGroupBox(QStringLiteral("Choices"), tab);
    choices->setObjectName(QStringLiteral("rgChoices"));
    auto* choicesLayout = new QGridLayout(choices);
    rrbWord97 = new QRadioButton(QStringLiteral("Word document (DOCX)"), choices);
    rrbWord97->setObjectName(QStringLiteral("rrbWord97"));
    rrbWordPerfect8 = new QRadioButton(QStringLiteral("OpenDocument text (ODT)"), choices);
    rrbWordPerfect8->setObjectName(QStringLiteral("rrbWordPerfect8"));
    rbeBaseWordDocument = addBaseDocumentEdit(choices, "rbeBaseWordDocument", false);
    rbeBaseWPDocument = addBaseDocumentEdit(choices, "rbeBaseWPDocument", true);
    // Puts the radio on a row spanning both columns and its Source label and edit on the next row,
    // so the DOCX pair takes rows 0 and 1 and the ODT pair rows 2 and 3.
    auto addSource = [choices, choicesLayout](int row, QRadioButton* choice, QLineEdit* edit) {
        choicesLayout->addWidget(choice, row, 0, 1, 2);
        auto* label = new QLabel(QStringLiteral("Source:"), choices);
        label->setBuddy(edit);
        choicesLayout->addWidget(label, row + 1, 0);
        choicesLayout->addWidget(edit, row + 1, 1);
    };
    addSource(0, rrbWord97, rbeBaseWordDocument);
    addSource(2, rrbWordPerfect8, rbeBaseWPDocument);
    layout->addWidget(choices);
    rlWordProWarning = new QLabel(tab);
    rlWordProWarning->setObjectName(QStringLiteral("rlWordProWarning"));
    rlWordProWarning->setAlignment(Qt::AlignCenter);
    rlWordProWarning->setWordWrap(true);
    QFont bold = rlWordProWarning->font();
    bold.setBold(true);
    rlWordProWarning->setFont(bold);
    // A bold, blue, centred, word-wrapped label that ChangeWordProcessor fills with the
    // requirement of the selected format.
    QPalette palette = rlWordProWarning->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    rlWordProWarning->setPalette(palette);
    layout->addWidget(rlWordProWarning);
    layout->addStretch(1);
    return tab;
}

// Chooses, in order, the printer chosen earlier in the session, then the system default, then the
// first entry. With names {A, B}, a session printer C and default B, index becomes 1; with no
// default match, max(0, -1) gives A. With no printers it returns early, leaving index -1.
void TfrmPrintOptions::fillPrinters() {
    Choosers& choosers = Choosers::instance();
    const QStringList names = choosers.printerNames();
    ComboBox1->addItems(names);
    if (names.isEmpty())
        return;
    int index = names.indexOf(sessionPrinter());
    if (index < 0)
        index = names.indexOf(choosers.defaultPrinterName());
    ComboBox1->setCurrentIndex(std::max(0, int(index)));
    // Stores the name that was actually selected, so a later dialog finds it first even if it came
    // from the default or the first-entry fallback.
    sessionPrinter() = ComboBox1->currentText();
}

QString TfrmPrintOptions::currentPrinterName() const {
    // Index -1 means no printer is listed, and the name is empty instead of a placeholder text.
    return ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
}

// The Windows-style colour value is kept as a dynamic property on the swatch, which is where
// options() and colorButtonClick read it back; the palette only shows its RGB conversion.
void TfrmPrintOptions::setSwatch(QFrame* swatch, int winColor) {
    swatch->setProperty("winColor", winColor);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(WinColorToRgb(winColor)));
    swatch->setPalette(palette);
}

void TfrmPrintOptions::showOptions(const PrintOptions& value) {
    // Kept so options() can start from it; any PrintOptions field that options() does not set from
    // a widget keeps the value that was read.
    shown = value;
    (value.page == PrintOptions::Back ? rrbPage2 : rrbPage1)->setChecked(true);
    cb_Color->setChecked(value.printInColor);
    cb_Underline->setChecked(value.underline);
    rcbUppercase->setChecked(value.uppercase);
    cb_Empty->setChecked(value.blankSheet);
    cbPrintEnhLimits->setChecked(value.printEnhLimits);
    cbDontPrintSpells->setChecked(value.dontPrintSpells);
    cbStdShowSkillAttribute->setChecked(value.stdShowSkillAttribute);
    setSwatch(s_TextColor, value.textColor);
    setSwatch(s_PosColor, value.posColor);
    setSwatch(s_NegColor, value.negColor);
    rgBitmapFormat->setItemIndex(value.bitmapFormat);
    spinMargin->setValue(value.xMargin);
    spinPageWidth->setValue(value.xPageWidth);
    spinPageHeight->setValue(value.xPageHeight);
    rgDiskFileFormat->setItemIndex(value.diskFileFormat);
    cbSingleColumnSkills->setChecked(value.singleColumnSkills);
    cbAutoSort->setChecked(value.autoSort);
    cbCombineCategories->setChecked(value.combineCategories);
    rcbPrintPossessions->setChecked(value.printPossessions);
    rcbShowQty->setChecked(value.showQty);
    rcbShowWgt->setChecked(value.showWgt);
    rcbOnlyCarried->setChecked(value.onlyCarried);
    rcbHtmlTable->setChecked(value.htmlTable);
    rcbIncludeSummary->setChecked(value.includeSummary);
    cbSupShowSkillAttribute->setChecked(value.supShowSkillAttribute);
    rgGrimoireOrderBy->setItemIndex(value.grimoireOrderBy);
    rgGrimoireOutputFileFormat->setItemIndex(value.grimoireOutputFileFormat);
    rgMartialArtsOutputFileFormat->setItemIndex(value.martialArtsOutputFileFormat);
    (value.wordPerfect8 ? rrbWordPerfect8 : rrbWord97)->setChecked(true);
    rbeBaseWordDocument->setText(value.baseDocumentFN);
    rbeBaseWPDocument->setText(value.baseWPDocumentFN);
    cbOptionalInfo->setChecked(value.optionalInfo);
    // The local fonts copy is what the font buttons edit and what options() returns; the buttons
    // are then captioned from it.
    fonts = value.fonts;
    FontCaption(fonts[PrintOptions::GrimoireTitleFont], bbGrimoireTitleFont);
    FontCaption(fonts[PrintOptions::GrimoireContentFont], bbGrimoireContentFont);
    FontCaption(fonts[PrintOptions::MartialArtsTitleFont], bbMartialArtsTitleFont);
    FontCaption(fonts[PrintOptions::MartialArtsContentFont], bbMartialArtsContentFont);
    ShowFontCaptions();
    // Called directly because checking an already-checked radio emits no toggled signal, and in
    // the constructor the connection does not exist yet.
    ChangeWordProcessor();
}

PrintOptions TfrmPrintOptions::options() const {
    // Starts from shown, then overwrites every field that has a widget; printerName comes from the
    // live combo box, not from the stored value.
    PrintOptions value = shown;
    value.printerName = currentPrinterName();
    value.page = rrbPage2->isChecked() ? PrintOptions::Back : PrintOptions::Front;
    value.printInColor = cb_Color->isChecked();
    value.underline = cb_Underline->isChecked();
    value.uppercase = rcbUppercase->isChecked();
    value.blankSheet = cb_Empty->isChecked();
    value.printEnhLimits = cbPrintEnhLimits->isChecked();
    value.dontPrintSpells = cbDontPrintSpells->isChecked();
    value.stdShowSkillAttribute = cbStdShowSkillAttribute->isChecked();
    value.textColor = s_TextColor->property("winColor").toInt();
    value.posColor = s_PosColor->property("winColor").toInt();
    value.negColor = s_NegColor->property("winColor").toInt();
    value.bitmapFormat = rgBitmapFormat->itemIndex();
    value.xMargin = spinMargin->value();
    value.xPageWidth = spinPageWidth->value();
    value.xPageHeight = spinPageHeight->value();
    value.diskFileFormat = rgDiskFileFormat->itemIndex();
    value.singleColumnSkills = cbSingleColumnSkills->isChecked();
    value.autoSort = cbAutoSort->isChecked();
    value.combineCategories = cbCombineCategories->isChecked();
    value.printPossessions = rcbPrintPossessions->isChecked();
    value.showQty = rcbShowQty->isChecked();
    value.showWgt = rcbShowWgt->isChecked();
    value.onlyCarried = rcbOnlyCarried->isChecked();
    value.htmlTable = rcbHtmlTable->isChecked();
    value.includeSummary = rcbIncludeSummary->isChecked();
    value.supShowSkillAttribute = cbSupShowSkillAttribute->isChecked();
    value.grimoireOrderBy = rgGrimoireOrderBy->itemIndex();
    value.grimoireOutputFileFormat = rgGrimoireOutputFileFormat->itemIndex();
    value.martialArtsOutputFileFormat = rgMartialArtsOutputFileFormat->itemIndex();
    value.wordPerfect8 = rrbWordPerfect8->isChecked();
    value.baseDocumentFN = rbeBaseWordDocument->text();
    value.baseWPDocumentFN = rbeBaseWPDocument->text();
    value.optionalInfo = cbOptionalInfo->isChecked();
    value.fonts = fonts;
    return value;
}

// Lists the set styles joined by slashes; chop drops the trailing slash. For example, bold italic
// Arial at 12 points gives "Arial, 12 pts, Bold/Italic", and a plain font gives the "Normal"
// style. A font sized in pixels has a pointSize of -1.
QString TfrmPrintOptions::FontCaptionText(const QFont& font) {
    QString styles;
    if (font.bold())
        styles += QStringLiteral("Bold/");
    if (font.italic())
        styles += QStringLiteral("Italic/");
    if (font.underline())
        styles += QStringLiteral("Underline/");
    if (font.strikeOut())
        styles += QStringLiteral("StrikeOut/");
    styles.chop(1);
    if (styles.isEmpty())
        styles = QStringLiteral("Normal");
    return QStringLiteral("%1, %2 pts, %3").arg(font.family()).arg(font.pointSize()).arg(styles);
}

// The button shows the font's family and styles but keeps its own point size, so large fonts do
// not grow the button; the text colour is the stored Windows colour converted to RGB.
void TfrmPrintOptions::FontCaption(const PrintFont& font, QPushButton* button) {
    button->setText(FontCaptionText(font.font));
    QFont shownFont = button->font();
    shownFont.setFamily(font.font.family());
    shownFont.setBold(font.font.bold());
    shownFont.setItalic(font.font.italic());
    shownFont.setUnderline(font.font.underline());
    shownFont.setStrikeOut(font.font.strikeOut());
    button->setFont(shownFont);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor::fromRgb(WinColorToRgb(font.color)));
    button->setPalette(palette);
}

void TfrmPrintOptions::ShowFontCaptions() {
    FontCaption(fonts[PrintOptions::PCNameFont], bbPCname);
    FontCaption(fonts[PrintOptions::SectionTitleFont], bbSectionTitle);
    FontCaption(fonts[PrintOptions::NormalTextFont], bbNormalText);
}

// item is one-based: 1 to 3 land in fonts at 0 to 2, and anything else throws before fonts is
// touched.
void TfrmPrintOptions::SetFontItem(int item, const PrintFont& font) {
    if (item < 1 || item > 3)
        throw std::invalid_argument("Internal Error.  Font item not recognized");
    fonts[size_t(item - 1)] = font;
    ShowFontCaptions();
}

void TfrmPrintOptions::ChangeWordProcessor() {
    rlWordProWarning->setText(warningFor(rrbWordPerfect8->isChecked()));
}

void TfrmPrintOptions::PageControl1Change() {
    // Tabs whose index is below GrimoireTab show the optional-information box and enable Set
    // Optional; the others hide it and disable it.
    const bool optional = PageControl1->currentIndex() < PrintOptions::GrimoireTab;
    cbOptionalInfo->setVisible(optional);
    bbSetOptional->setEnabled(optional);
    updateDispatchButtons();
}

// Availability depends only on the tab: Standard needs both the front and the back page writers,
// and any other tab needs its document writer. The mode changes only the tooltip's wording.
void TfrmPrintOptions::updateDispatchButtons() {
    const int tab = PageControl1->currentIndex();
    const std::pair<QPushButton*, int> buttons[] = {
        {bbPrint, PrintOptions::PrintMode}, {bbPreview, PrintOptions::PreviewMode}, {bbSaveAs, PrintOptions::SaveMode}};
    for (const auto& [button, mode] : buttons) {
        const bool available =
            tab == PrintOptions::StandardTab ? writers.frontPage && writers.backPage : bool(writers.document(tab));
        button->setEnabled(available);
        button->setToolTip(available ? QString() : unavailable(tab, mode));
    }
}

// Repeats the availability check at click time and reports with a message box instead of acting.
// The Standard tab picks preview, save or print; other tabs pass the full current options and the
// mode to their writer.
void TfrmPrintOptions::dispatch(int mode) {
    const int tab = PageControl1->currentIndex();
    if (tab == PrintOptions::StandardTab) {
        if (!writers.frontPage || !writers.backPage)
            Services::information(unavailable(tab, mode));
        else if (mode == PrintOptions::PreviewMode)
            previewStandard();
        else if (mode == PrintOptions::SaveMode)
            saveStandard();
        else
            printStandard();
        return;
    }
    const OutputWriters::DocumentWriter writer = writers.document(tab);
    if (!writer) {
        Services::information(unavailable(tab, mode));
        return;
    }
    writer(options(), mode);
}

// Returns a reference into writers, so it stays valid for as long as this dialog does.
const SheetPageWriter& TfrmPrintOptions::chosenSide(const PrintOptions& value) const {
    return value.page == PrintOptions::Back ? writers.backPage : writers.frontPage;
}

// The optional start and end callbacks bracket the print run; each is called only when it is set.
void TfrmPrintOptions::printStandard() {
    const PrintOptions value = options();
    if (writers.sheetRunStarts)
        writers.sheetRunStarts();
    SheetPrinting::print(currentPrinterName(), characterName, chosenSide(value), value);
    if (writers.sheetRunEnded)
        writers.sheetRunEnded();
}

// Draws the chosen side into the target at the stored design page size, bracketed by the same
// optional callbacks as printing. A failure's error text is shown here, so callers only stop on
// false.
bool TfrmPrintOptions::runSide(PageTarget& target, const PrintOptions& value) {
    if (writers.sheetRunStarts)
        writers.sheetRunStarts();
    const SheetPrintJob::Result result =
        SheetPrintJob::run(target, chosenSide(value), QSize(value.xPageWidth, value.xPageHeight), value);
    if (writers.sheetRunEnded)
        writers.sheetRunEnded();
    if (!result.ok())
        Services::error(result.error);
    return result.ok();
}

// Renders the pages into pictures first and opens no preview if that fails. The preview's Print
// and Save call back into this dialog, so they read options() again and draw afresh from the
// current settings.
void TfrmPrintOptions::previewStandard() {
    MemoryPageTarget pages(MemoryPageTarget::Kind::Pictures);
    if (!runSide(pages, options()))
        return;
    TfrmGraphicsPreview preview(this);
    preview.printSheet = [this] { printStandard(); };
    preview.saveSheet = [this] { saveStandard(); };
    preview.OpenPages(pages.pictures());
    preview.SetPageCount(pages.pageCount());
    preview.exec();
}

// Works only on the Standard tab, otherwise returning false with pageCount 0; pageCount is set
// only after both the rendering and the file write succeed.
bool TfrmPrintOptions::SaveAsMetafiles(const QString& fileName, int& pageCount) {
    pageCount = 0;
    if (PageControl1->currentIndex() != PrintOptions::StandardTab)
        return false;
    const PrintOptions value = options();
    MemoryPageTarget pages(MemoryPageTarget::Kind::Svg, characterName,
                           SheetPrinting::pageFilePixels(value.printerName));
    if (!runSide(pages, value) || !SheetPageFiles::Write(pages.svgPages(), fileName))
        return false;
    pageCount = pages.pageCount();
    return true;
}

// The bitmap format decides SVG versus bitmap for the title, suffix and filter. A cancelled
// chooser does nothing. The SVG path is delegated to SaveAsMetafiles, whose result and page count
// are not used here. Bitmaps are rendered as images at the printer's page file pixel size, in
// black and white when the format calls for it, then converted one page at a time into file bytes.
void TfrmPrintOptions::saveStandard() {
    const PrintOptions value = options();
    const bool svg = SheetPageFiles::IsSvg(value.bitmapFormat);
    Choosers::FileRequest request;
    request.title = svg ? QStringLiteral("Save as SVG Vector Graphic") : QStringLiteral("Save as Bitmap");
    request.folder = AppPaths::dataFolder();
    request.defaultSuffix = svg ? QStringLiteral("svg") : QStringLiteral("bmp");
    request.fileName = SheetPrinting::offeredFileName(characterName, request.defaultSuffix);
    request.filters = {svg ? QStringLiteral("SVG Vector Graphics (*.svg *.SVG)")
                           : QStringLiteral("Bitmaps (*.bmp *.BMP)"),
                       QStringLiteral("All Files (*)")};
    const Choosers::FileChoice choice = PlainSaveChoice::choose(request);
    if (choice.cancelled())
        return;
    if (svg) {
        int pageCount = 0;
        SaveAsMetafiles(choice.path, pageCount);
        return;
    }
    MemoryPageTarget pages(MemoryPageTarget::Kind::Images, QString(), SheetPrinting::pageFilePixels(value.printerName));
    pages.setBlackAndWhite(SheetPageFiles::DrawsInBlackAndWhite(value.bitmapFormat));
    if (!runSide(pages, value))
        return;
    QList<QByteArray> files;
    for (const QImage& page : pages.images())
        files << SheetPageFiles::BitmapBytes(page, value.bitmapFormat);
    SheetPageFiles::Write(files, choice.path);
}

void TfrmPrintOptions::btnGetInfoClick() {
    // HighResolution sets the printer to its device resolution, so width() and height() report the
    // printable page in the printer's own pixels.
    QPrinter printer(QPrinter::HighResolution);
    SheetPrinting::setUp(printer, currentPrinterName(), QString());
    Services::information(QStringLiteral("Printer.PageWidth=") + QString::number(printer.width()) +
                          QStringLiteral("\r\n") + QStringLiteral("Printer.PageHeight=") +
                          QString::number(printer.height()));
}

void TfrmPrintOptions::colorButtonClick(QPushButton* button) {
    // Any button other than the text and positive buttons maps to the negative swatch. The stored
    // colour is converted to RGB for the chooser and back to the stored form only when the chooser
    // is confirmed.
    QFrame* swatch = button == b_TextColor ? s_TextColor : button == b_PosColor ? s_PosColor : s_NegColor;
    unsigned int color = WinColorToRgb(swatch->property("winColor").toInt());
    if (Choosers::instance().chooseColor(color))
        setSwatch(swatch, RgbToWinColor(color));
}

namespace {

// Copies family, size, styles and colour into the chooser's plain struct, with the colour in RGB.
Choosers::Font toChooserFont(const PrintFont& font) {
    Choosers::Font chooser;
    chooser.family = font.font.family();
    chooser.pointSize = font.font.pointSize();
    chooser.bold = font.font.bold();
    chooser.italic = font.font.italic();
    chooser.underline = font.font.underline();
    chooser.strikeOut = font.font.strikeOut();
    chooser.color = WinColorToRgb(font.color);
    return chooser;
}

PrintFont fromChooserFont(const Choosers::Font& chooser) {
    PrintFont font;
    font.font.setFamily(chooser.family);
    // QFont needs a positive point size, so a chooser size of 0 or -1, as a pixel-sized font would
    // give, becomes 1.
    font.font.setPointSize(std::max(1, chooser.pointSize));
    font.font.setBold(chooser.bold);
    font.font.setItalic(chooser.italic);
    font.font.setUnderline(chooser.underline);
    font.font.setStrikeOut(chooser.strikeOut);
    font.color = RgbToWinColor(chooser.color);
    return font;
}

} // namespace

void TfrmPrintOptions::supplementFontClick(int item) {
    // item is the one-based tag 1 to 3, so the current font is read at item minus 1, matching
    // SetFontItem.
    Choosers::Font chosen = toChooserFont(fonts[size_t(item - 1)]);
    if (Choosers::instance().chooseFont(chosen))
        SetFontItem(item, fromChooserFont(chosen));
}

void TfrmPrintOptions::singleFontClick(int item, QPushButton* button) {
    // item is already a zero-based fonts index here. Only this one button is recaptioned, unlike
    // SetFontItem, which refreshes the three supplement buttons.
    Choosers::Font chosen = toChooserFont(fonts[size_t(item)]);
    if (!Choosers::instance().chooseFont(chosen))
        return;
    fonts[size_t(item)] = fromChooserFont(chosen);
    FontCaption(fonts[size_t(item)], button);
}

void TfrmPrintOptions::browseBaseDocument(QLineEdit* edit, bool odt) {
    IniFile ini = configuration();
    Choosers::FileRequest request;
    request.title = QStringLiteral("Select Base Document");
    // Opens in the folder saved last; when the key is absent, it opens in the folder of the path
    // currently in the edit.
    request.folder = lastBaseDocumentDir().read(ini, QFileInfo(edit->text()).absolutePath());
    request.filters = {odt ? QStringLiteral("OpenDocument text (*.odt)") : QStringLiteral("Word document (*.docx)"),
                       QStringLiteral("All Files (*)")};
    request.defaultSuffix = odt ? QStringLiteral("odt") : QStringLiteral("docx");
    const Choosers::FileChoice choice = Choosers::instance().openFile(request);
    if (choice.cancelled())
        return;
    edit->setText(choice.path);
    // The folder is saved only after a confirmed choice; cancelling leaves both the edit and the
    // stored folder as they were.
    lastBaseDocumentDir().write(ini, QFileInfo(choice.path).absolutePath());
}

void TfrmPrintOptions::bbSetOptionalClick() {
    // Built on the stack, so its destructor writes the flags to the INI file as soon as exec
    // returns, whether or not OK was pressed.
    TfrmPrintAdditionalOptions dialog(this);
    dialog.exec();
}
