/*
 * Shows one of the character's texts, the story or the notes as chosen by `which`, in a rich-text
 * editor with a formatting toolbar above it. ShowPC loads the stored text while `filling` is set,
 * so textChanged ignores the load; otherwise each edit stores the document's HTML as pending and
 * marks the character modified. Toolbar buttons, combo boxes and the context menu each build a
 * QTextCharFormat and merge it through mergeFormat. In the other direction, cursor moves make
 * showFormat and showBullet mirror the text at the cursor. eventFilter lays the document out on
 * its first show and claims the formatting keys.
 */
#include "pages/TfrmRichEdit.h"

#include "datastore/platform/Choosers.h"
#include "datastore/platform/PlainSaveChoice.h"
#include "datastore/platform/Services.h"
#include "datastore/platform/WriteFileAtomically.h"
#include "datastore/ui/RtfWriter.h"
#include "model/TPC.h"
#include "pages/PageTexts.h"
#include "pages/ResourceFreeTextDocument.h"
#include "shell/ColorScheme.h"
#include "shell/HtmlNesting.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A Windows colour reference (blue in the high byte) as a Qt colour.
QColor fromColorRef(unsigned int ref) {
    // For example, the reference 0x0000FF gives red 255, green 0 and blue 0.
    return QColor(int(ref & 0xFF), int((ref >> 8) & 0xFF), int((ref >> 16) & 0xFF));
}

// The swatch of a colour item: the colour in a framed box, as the list draws it before the name.
QIcon swatch(const QColor& color) {
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(color);
    // A one-pixel pen draws a rectangle one pixel wider and taller than its size, so 15 by 11
    // fills the 16 by 12 pixmap exactly.
    painter.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

QToolButton* toggleButton(QWidget* parent, const QString& name, const QString& text, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setCheckable(true);
    // With no focus policy, clicking a button leaves the focus, and so the selection, in the
    // editor.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// The warning for a text shown without its formatting; `what` names it.
QString tooDeepText(const QString& what) {
    return QStringLiteral("The formatting of %1 is nested too deeply to be shown (more than %2 levels, or more than "
                          "%3 tables inside each other); it is shown as plain text.")
        .arg(what)
        .arg(HtmlNesting::kMaxDepth)
        .arg(HtmlNesting::kMaxTableDepth);
}

} // namespace

// Built once and shared. The order is the combo's order, and each colorRef is read by
// fromColorRef.
const QList<TfrmRichEdit::ColorItem>& TfrmRichEdit::colorItems() {
    static const QList<ColorItem> items = {
        {"Black", 0x000000},  {"Maroon", 0x000080}, {"Green", 0x008000}, {"Olive", 0x008080},
        {"Navy", 0x800000},   {"Purple", 0x800080}, {"Teal", 0x808000},  {"Gray", 0x808080},
        {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},    {"Lime", 0x00FF00},  {"Yellow", 0x00FFFF},
        {"Blue", 0xFF0000},   {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00}, {"White", 0xFFFFFF},
    };
    return items;
}

// Item 2 is "10", which the constructor selects to match the document's default size of 10.
QStringList TfrmRichEdit::fontSizes() {
    return {"6",  "8",  "10", "12", "14", "16", "18", "20", "22", "24", "26",
            "32", "36", "40", "46", "50", "56", "60", "66", "72", "82", "92"};
}

TfrmRichEdit::TfrmRichEdit(TfrmMain& mainWindow, CharacterRows::PageText text, QWidget* parent)
    : CharacterPage(parent), mainWindow(mainWindow), which(text), texts(PageTexts::of(mainWindow, mainWindow.PC())) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(2, 2, 2, 0);
    layout->addLayout(bar);

    ebBold = toggleButton(this, "ebBold", "B", "Bold");
    QFont boldFont = ebBold->font();
    boldFont.setBold(true);
    ebBold->setFont(boldFont);
    // The italic caption takes its font when the page is first shown (showEvent): no other control needs an italic
    // font before, and loading one is a large part of building the page.
    ebItalic = toggleButton(this, "ebItalic", "I", "Italic");
    ebUnderline = toggleButton(this, "ebUnderline", "U", "Underline");
    QFont underlineFont = ebUnderline->font();
    underlineFont.setUnderline(true);
    ebUnderline->setFont(underlineFont);

    cbFont = new QComboBox(this);
    cbFont->setObjectName("cbFont");
    cbFont->setToolTip("Font Name");
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    cbFont->addItems(families);
    // With no font families installed the index stays -1, and the default font below then keeps
    // its family.
    cbFont->setCurrentIndex(families.isEmpty() ? -1 : 0);
    cbFont->setMinimumContentsLength(18);
    cbFont->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    cbFontSize = new QComboBox(this);
    cbFontSize->setObjectName("cbFontSize");
    cbFontSize->setToolTip("Font Size");
    cbFontSize->addItems(fontSizes());
    cbFontSize->setCurrentIndex(2);
    cbFontSize->setMinimumContentsLength(3);

    cbColor = new QComboBox(this);
    cbColor->setObjectName("cbColor");
    cbColor->setToolTip("Font Color");
    for (const ColorItem& item : colorItems())
        cbColor->addItem(swatch(fromColorRef(item.colorRef)), QString::fromLatin1(item.name), item.colorRef);
    cbColor->setCurrentIndex(0);

    ebFont = new QToolButton(this);
    ebFont->setObjectName("ebFont");
    ebFont->setText("Font...");
    ebFont->setToolTip("Font");
    ebFont->setFocusPolicy(Qt::NoFocus);
    sbBullet = toggleButton(this, "sbBullet", QString(QChar(0x2022)), "Bullets");

    for (QWidget* control : std::initializer_list<QWidget*>{ebBold, ebItalic, ebUnderline, cbFont, cbFontSize, cbColor,
                                                             ebFont, sbBullet})
        bar->addWidget(control);
    bar->addStretch();

    DBRichEdit1 = new QTextEdit(this);
    DBRichEdit1->setObjectName("DBRichEdit1");
    document = new ResourceFreeTextDocument(DBRichEdit1);
    DBRichEdit1->setDocument(document);
    DBRichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBRichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBRichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    // The text is laid out once the editor is shown, at its width then (see eventFilter): a document without a page
    // size is not laid out, so neither the font below nor the character's text is measured while the page is hidden.
    document->setPageSize(QSizeF(0, 0));
    // Text without a size of its own shows in the first font at the size 10, as the toolbar starts.
    QFont defaultFont = document->defaultFont();
    if (cbFont->currentIndex() >= 0)
        defaultFont.setFamily(cbFont->currentText());
    defaultFont.setPointSize(10);
    document->setDefaultFont(defaultFont);
    // The editor's own context menu is replaced by PopupMenu1, which is shown at the requested
    // point.
    DBRichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    DBRichEdit1->installEventFilter(this);
    layout->addWidget(DBRichEdit1, 1);
    // Giving focus to the page gives it to the editor.
    setFocusProxy(DBRichEdit1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    // The menu's keys are taken by the editor itself (see eventFilter); here they are only shown.
    const auto addItem = [this](const QString& caption, const QKeySequence& key, auto handler) {
        QAction* action = PopupMenu1->addAction(caption);
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    addItem("&Bold", QKeySequence(Qt::CTRL | Qt::Key_B), [this] { ebBold->click(); });
    addItem("&Italic", QKeySequence(Qt::CTRL | Qt::Key_I), [this] { ebItalic->click(); });
    addItem("&Underline", QKeySequence(Qt::CTRL | Qt::Key_U), [this] { ebUnderline->click(); });
    PopupMenu1->addSeparator();
    addItem("&Font", QKeySequence(Qt::Key_F8), [this] { ChooseFont(); });
    PopupMenu1->addSeparator();
    addItem("&Save to File...", QKeySequence(), [this] { SaveToFile(); });
    addItem("&Load from File...", QKeySequence(), [this] { LoadFromFile(); });
    connect(DBRichEdit1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBRichEdit1->viewport()->mapToGlobal(at)); });

    // Each click merges a format that carries only that button's property, so other formatting of
    // the text is left alone. The button's checked state after the click decides on or off.
    const auto styleToggle = [this](QToolButton* button, auto apply) {
        connect(button, &QToolButton::clicked, this, [this, button, apply] {
            QTextCharFormat format;
            apply(format, button->isChecked());
            mergeFormat(format);
        });
    };
    styleToggle(ebBold, [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
    styleToggle(ebItalic, [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
    styleToggle(ebUnderline, [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });
    // activated fires only for the user's choices, not for showFormat's setCurrentIndex, so
    // mirroring the cursor never reformats the text.
    connect(cbFont, &QComboBox::activated, this, [this](int index) {
        QTextCharFormat format;
        format.setFontFamilies({cbFont->itemText(index)});
        mergeFormat(format);
    });
    connect(cbFontSize, &QComboBox::activated, this, [this](int index) {
        QTextCharFormat format;
        format.setFontPointSize(cbFontSize->itemText(index).toInt());
        mergeFormat(format);
    });
    connect(cbColor, &QComboBox::activated, this, [this](int index) {
        QTextCharFormat format;
        format.setForeground(fromColorRef(cbColor->itemData(index).toUInt()));
        mergeFormat(format);
    });
    connect(ebFont, &QToolButton::clicked, this, &TfrmRichEdit::ChooseFont);
    // clicked passes the button's new checked state, which decides whether a list is created or
    // removed.
    connect(sbBullet, &QToolButton::clicked, this, [this](bool on) { setBullet(on); });

    connect(DBRichEdit1, &QTextEdit::currentCharFormatChanged, this, &TfrmRichEdit::showFormat);
    connect(DBRichEdit1, &QTextEdit::cursorPositionChanged, this, &TfrmRichEdit::showBullet);
    connect(DBRichEdit1, &QTextEdit::textChanged, this, &TfrmRichEdit::textChanged);
    // The scheme's colours from the start, as the preferences' OK gives them later.
    ColorScheme::current().ApplyColorScheme(*this);
}

TfrmRichEdit::~TfrmRichEdit() = default;

// setStoredText reports false when the text could only be shown as plain text. The `filling` flag
// keeps the load out of textChanged.
void TfrmRichEdit::ShowPC() {
    filling = true;
    const int code = mainWindow.PC().Code;
    const bool formatted = document->setStoredText(texts.text(code, which));
    document->setModified(false);
    filling = false;
    // Told once per character, not at every refresh of the page.
    if (!formatted && warnedCode != code)
        Services::warning(tooDeepText(which == CharacterRows::PageText::Story ? QStringLiteral("the story")
                                                                              : QStringLiteral("the notes")));
    // For example: character 7 fails, so the user is warned and warnedCode becomes 7; refreshing
    // character 7 stays silent; a formatted load resets it to -1, so a later failure warns again.
    warnedCode = formatted ? -1 : code;
    DBRichEdit1->moveCursor(QTextCursor::Start);
    // The toolbar is refreshed by hand for the cursor at the start of the new text.
    showFormat(DBRichEdit1->currentCharFormat());
    showBullet();
}

// Only the tool buttons follow the flat style; the combo boxes and the first argument are not
// used.
void TfrmRichEdit::ApplyToolbarStyle(bool, bool flat) {
    for (QToolButton* button : {ebBold, ebItalic, ebUnderline, ebFont, sbBullet})
        button->setAutoRaise(flat);
}

// Ignored while ShowPC fills the document. SetModified is called only on the first change, not on
// every keystroke.
void TfrmRichEdit::textChanged() {
    if (filling)
        return;
    TPC& pc = mainWindow.PC();
    texts.setPending(pc.Code, which, document->toHtml());
    if (!pc.Modified())
        pc.SetModified(true);
}

// Any weight from bold up counts as bold. A format without a family falls back to the document's
// default, and a family that is not listed leaves the font box empty.
void TfrmRichEdit::showFormat(const QTextCharFormat& format) {
    ebBold->setChecked(format.fontWeight() >= QFont::Bold);
    ebItalic->setChecked(format.fontItalic());
    ebUnderline->setChecked(format.fontUnderline());
    const QStringList families = format.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? document->defaultFont().family() : families.first();
    cbFont->setCurrentIndex(cbFont->findText(family, Qt::MatchFixedString));
    // Worked cases: 9.6 rounds to 10 and finds "10", but because 9.6 is not 10 the box is cleared
    // below; 12 finds "12".
    const double size = format.hasProperty(QTextFormat::FontPointSize) ? format.fontPointSize()
                                                                       : document->defaultFont().pointSizeF();
    cbFontSize->setCurrentIndex(cbFontSize->findText(QString::number(qRound(size))));
    // A size between the items (11) shows none, as any value without an item does.
    if (size != qRound(size))
        cbFontSize->setCurrentIndex(-1);
    // Text without its own colour shows as black. The loop keeps the last matching item, and a
    // colour missing from the list leaves the box empty.
    const QColor color = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : format.foreground().color();
    int colorIndex = -1;
    for (int i = 0; i < colorItems().size(); ++i)
        if (fromColorRef(colorItems()[i].colorRef).rgb() == color.rgb())
            colorIndex = i;
    cbColor->setCurrentIndex(colorIndex);
}

void TfrmRichEdit::showBullet() {
    const QTextList* list = DBRichEdit1->textCursor().currentList();
    // Only a disc list checks the button; lists of any other style leave it unchecked.
    sbBullet->setChecked(list && list->format().style() == QTextListFormat::ListDisc);
}

void TfrmRichEdit::mergeFormat(const QTextCharFormat& format) {
    // With nothing selected the format is the one of the text typed next.
    DBRichEdit1->mergeCurrentCharFormat(format);
    DBRichEdit1->setFocus();
}

void TfrmRichEdit::setBullet(bool on) {
    QTextCursor cursor = DBRichEdit1->textCursor();
    // One edit block, so a single undo reverts the whole bullet change.
    cursor.beginEditBlock();
    if (on) {
        QTextListFormat list;
        list.setStyle(QTextListFormat::ListDisc);
        cursor.createList(list);
    } else if (QTextList* list = cursor.currentList()) {
        // The block leaves the list, and its object index and indent are cleared so it does not
        // stay indented like a list item.
        QTextBlockFormat block = cursor.blockFormat();
        list->remove(cursor.block());
        block.setObjectIndex(-1);
        block.setIndent(0);
        cursor.setBlockFormat(block);
    }
    cursor.endEditBlock();
    showBullet();
}

void TfrmRichEdit::ChooseFont() {
    const QTextCharFormat current = DBRichEdit1->currentCharFormat();
    const QFont font = current.font();
    Choosers::Font chosen;
    chosen.family = font.family();
    // A font set by pixel size has no point size, so the chooser starts at 10.
    chosen.pointSize = qRound(font.pointSizeF() > 0 ? font.pointSizeF() : 10);
    chosen.bold = font.bold();
    chosen.italic = font.italic();
    chosen.underline = font.underline();
    chosen.strikeOut = font.strikeOut();
    if (current.foreground().style() != Qt::NoBrush)
        chosen.color = current.foreground().color().rgba();
    // Cancelling changes nothing. Otherwise every chosen property is merged, so the chooser's
    // result replaces bold, italic, underline, strike-out and colour together.
    if (!Choosers::instance().chooseFont(chosen))
        return;
    QTextCharFormat format;
    format.setFontFamilies({chosen.family});
    format.setFontPointSize(chosen.pointSize);
    format.setFontWeight(chosen.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chosen.italic);
    format.setFontUnderline(chosen.underline);
    format.setFontStrikeOut(chosen.strikeOut);
    format.setForeground(QColor::fromRgba(chosen.color));
    mergeFormat(format);
}

void TfrmRichEdit::SaveToFile() {
    Choosers::FileRequest request;
    request.filters = {"Rich Text Files (*.RTF *.rtf)", "All Files (*)"};
    request.defaultSuffix = "rtf";
    const Choosers::FileChoice choice = PlainSaveChoice::choose(request);
    if (choice.cancelled())
        return;
    // The whole document is written as RTF.
    WriteFileAtomicallyOrShowError(choice.path, RtfWriter::write(*document));
}

void TfrmRichEdit::LoadFromFile() {
    Choosers::FileRequest request;
    request.filters = {"Rich Text Files (*.RTF *.rtf)", "Text Files (*.TXT *.txt)", "All Files (*)"};
    request.defaultSuffix = "rtf";
    const Choosers::FileChoice choice = Choosers::instance().openFile(request);
    if (choice.cancelled())
        return;
    QFile file(choice.path);
    // A file that cannot be opened is reported before the user is asked anything.
    if (!file.open(QIODevice::ReadOnly)) {
        Services::error(QStringLiteral("The file \"%1\" could not be read: %2").arg(choice.path, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    // Confirmation is asked only when the document holds non-blank text; any answer but Yes leaves
    // the document as it was.
    if (!document->toPlainText().trimmed().isEmpty() &&
        Services::instance().messageBox("This will overwrite the existing information.  Are you sure?",
                                        Services::MessageKind::Warning,
                                        Services::Buttons(Services::Button::Yes) | Services::Button::No) !=
            Services::Button::Yes)
        return;
    // A file whose formatting is nested too deeply is still loaded as plain text, and the warning
    // names the file by its native path.
    if (!document->setFileContent(bytes))
        Services::warning(tooDeepText(QStringLiteral("the file \"%1\"").arg(QDir::toNativeSeparators(choice.path))));
}

void TfrmRichEdit::showEvent(QShowEvent* event) {
    // The caption's italic flag marks that this ran already, so the font is set only on the first
    // show.
    if (!ebItalic->font().italic()) {
        QFont italicFont = ebItalic->font();
        italicFont.setItalic(true);
        ebItalic->setFont(italicFont);
        // The toolbar takes the caption's size before anything is painted.
        layout()->activate();
    }
    CharacterPage::showEvent(event);
}

bool TfrmRichEdit::eventFilter(QObject* watched, QEvent* event) {
    // The editor lays its text out as its width changes; a first show at the width it had before asks for it here.
    if (watched == DBRichEdit1 && event->type() == QEvent::Show && document->pageSize().isNull())
        document->setPageSize(QSizeF(DBRichEdit1->viewport()->width(), -1));
    // Ctrl+B, Ctrl+I, Ctrl+U and F8 format the text while the editor has the focus, although the main window binds
    // Ctrl+U and F8 to commands of its own: the editor claims them before any shortcut sees them.
    if (watched == DBRichEdit1 && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad modifier is masked off, so a key counts the same whether or not it comes from
        // the keypad.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        QToolButton* toggle = nullptr;
        bool font = false;
        if (modifiers == Qt::ControlModifier && key->key() == Qt::Key_B)
            toggle = ebBold;
        else if (modifiers == Qt::ControlModifier && key->key() == Qt::Key_I)
            toggle = ebItalic;
        else if (modifiers == Qt::ControlModifier && key->key() == Qt::Key_U)
            toggle = ebUnderline;
        else if (modifiers == Qt::NoModifier && key->key() == Qt::Key_F8)
            font = true;
        if (toggle || font) {
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                if (toggle)
                    toggle->click();
                else
                    ChooseFont();
            }
            // A ShortcutOverride is accepted but passed on, so the key arrives as a KeyPress. Only
            // the KeyPress acts and is consumed, so each press formats once.
            return event->type() == QEvent::KeyPress;
        }
    }
    return CharacterPage::eventFilter(watched, event);
}
