/*
 * Builds the viewer's menu, button row and read-only edit in the constructor; the caller then
 * fills it in one of three ways: lines or a file go into RichEdit1, showDocument swaps in another
 * document, or setEditableLines puts PlainEdit1 in RichEdit1's place. Once PlainEdit1 exists,
 * text, lines, print and save all read from it instead of RichEdit1. Print and the rich-text save
 * both go through shownDocument. The placement is restored from the section given to
 * RestoreStateAs and written back by the destructor, but only when such a section was named.
 */
#include "shell/TfrmViewText.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/PlainSaveChoice.h"
#include "datastore/platform/Services.h"
#include "datastore/platform/WriteFileAtomically.h"
#include "datastore/ui/FormPlacement.h"
#include "datastore/ui/RtfWriter.h"
#include "model/TPC.h"
#include "shell/DefaultPrinter.h"
#include "shell/TfrmMain.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStringDecoder>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Order matches SaveFilter: index 0 is RichTextFilter and index 1 is TextFilter, so Save can use
// the chosen filter index as the format.
const QStringList TfrmViewText::saveFilters = {QStringLiteral("Rich-Text Format File (*.RTF *.rtf)"),
                                               QStringLiteral("Text File (*.TXT *.txt)")};

namespace {

constexpr int initialWidth = 640;
constexpr int initialHeight = 480;
// Pixels of empty frame left around the edit on each side.
constexpr int editBorder = 3;

// Courier New where it is installed, else the system's fixed-pitch font.
QFont viewerFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    // QFontInfo reports the family the font actually resolved to, so a substituted font shows up
    // as a different name; the comparison ignores case.
    if (QFontInfo(font).family().compare(QLatin1String("Courier New"), Qt::CaseInsensitive) != 0)
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return font;
}

// Message shown by Save when saveTo fails, with the reason saveTo filled in.
QString notWritten(const QString& fileName, const QString& reason) {
    return QStringLiteral("The file \"%1\" could not be written: %2").arg(fileName, reason);
}

} // namespace

TfrmViewText::TfrmViewText(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmViewText"));
    setWindowTitle(QStringLiteral("View Annotated Cost Breakdown"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* action = MainMenu1->addMenu(QStringLiteral("&Action"));
    action->setObjectName(QStringLiteral("Action1"));
    Print1 = action->addAction(QStringLiteral("&Print"));
    Print1->setObjectName(QStringLiteral("Print1"));
    Save1 = action->addAction(QStringLiteral("&Save..."));
    Save1->setObjectName(QStringLiteral("Save1"));
    // The menu bar sits above all of the layout's widgets, outside the zero margins set above.
    layout->setMenuBar(MainMenu1);

    auto* buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("pnlButtons"));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(4, 4, 4, 4);
    // Each tool button shows only a standard style icon, with its hint as the tooltip.
    auto toolButton = [&](const char* name, const QString& hint, QStyle::StandardPixmap icon) {
        auto* button = new QToolButton(buttons);
        button->setObjectName(QString::fromLatin1(name));
        button->setToolTip(hint);
        button->setIcon(style()->standardIcon(icon));
        button->setAutoRaise(true);
        row->addWidget(button);
        return button;
    };
    sbPrint = toolButton("sbPrint", QStringLiteral("Print"), QStyle::SP_FileDialogDetailedView);
    sbSaveAs = toolButton("sbSaveAs", QStringLiteral("Save"), QStyle::SP_DialogSaveButton);
    row->addStretch(1);
    btnClose = new QPushButton(QStringLiteral("&Close"), buttons);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // Enter also triggers Close.
    btnClose->setDefault(true);
    row->addWidget(btnClose);
    layout->addWidget(buttons);

    auto* frame = new QWidget(this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(editBorder, editBorder, editBorder, editBorder);
    RichEdit1 = new QTextEdit(frame);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setAcceptRichText(false);
    // Without wrapping, long lines of the breakdown keep their columns and scroll sideways
    // instead.
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setFont(viewerFont());
    // The document itself carries the monospace font, so printing and the RTF writer, which both
    // read the document, see the same font.
    RichEdit1->document()->setDefaultFont(RichEdit1->font());
    frameLayout->addWidget(RichEdit1);
    // Stretch 1 gives the edit all the height the menu and the button row leave over.
    layout->addWidget(frame, 1);

    connect(sbPrint, &QToolButton::clicked, this, &TfrmViewText::Print);
    connect(Print1, &QAction::triggered, this, &TfrmViewText::Print);
    connect(sbSaveAs, &QToolButton::clicked, this, &TfrmViewText::Save);
    connect(Save1, &QAction::triggered, this, &TfrmViewText::Save);
    // Close, like Escape, ends the viewer with Cancel.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    // Centred on the screen, the halves rounded toward zero.
    resize(initialWidth, initialHeight);
    // Without a primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        CentreFrame(this, screen->geometry());
}

TfrmViewText::~TfrmViewText() {
    // A viewer that was never given a section by RestoreStateAs writes nothing to the
    // configuration.
    if (!section.isEmpty())
        SaveFormPlacementSection(IniBasePath, this, section);
}

void TfrmViewText::RestoreStateAs(const QString& sectionName) {
    // Kept so the destructor saves the placement back to the same section it was restored from.
    section = sectionName;
    RestoreFormPlacementSection(IniBasePath, this, section);
}

void TfrmViewText::setLines(const QStringList& lines) {
    // Lines round-trip through lines() except for the empty list: setLines({}) leaves empty text,
    // and lines() then returns one empty string.
    RichEdit1->setPlainText(lines.join(u'\n'));
}

QStringList TfrmViewText::lines() const {
    // Splits on LF only; loadFromFile has already turned CR LF into LF, so no line ends with a
    // stray CR.
    return text().split(u'\n');
}

QString TfrmViewText::text() const {
    return PlainEdit1 ? PlainEdit1->toPlainText() : RichEdit1->toPlainText();
}

void TfrmViewText::setEditableLines(const QStringList& lines) {
    // PlainEdit1 is created only once; later calls just replace its text.
    if (!PlainEdit1) {
        // Parented to the frame, so replaceWidget puts it in RichEdit1's slot with the same
        // border.
        PlainEdit1 = new QPlainTextEdit(RichEdit1->parentWidget());
        PlainEdit1->setObjectName(QStringLiteral("PlainEdit1"));
        PlainEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
        PlainEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        PlainEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        PlainEdit1->setFont(RichEdit1->font());
        RichEdit1->parentWidget()->layout()->replaceWidget(RichEdit1, PlainEdit1);
        // RichEdit1 is hidden, not deleted, and keeps its document.
        RichEdit1->hide();
    }
    PlainEdit1->setPlainText(lines.join(u'\n'));
    // Cleared after filling, so textChanged reports only the user's edits and not the fill itself.
    PlainEdit1->document()->setModified(false);
}

bool TfrmViewText::textChanged() const {
    // Always false in the read-only mode.
    return PlainEdit1 && PlainEdit1->document()->isModified();
}

QTextDocument* TfrmViewText::shownDocument() const {
    return PlainEdit1 ? PlainEdit1->document() : RichEdit1->document();
}

bool TfrmViewText::loadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        Services::error(QStringLiteral("The file \"%1\" could not be read: %2").arg(fileName, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // The whole file is decoded in one call, so hasError covers every byte of it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    // Only CR LF pairs are changed; a lone CR stays in the text.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    RichEdit1->setPlainText(text);
    return true;
}

void TfrmViewText::showDocument(QTextDocument* document, bool asPlainText) {
    if (asPlainText)
        document->setPlainText(document->toPlainText());
    // The edit frees a document it is the parent of, the one it had as well.
    document->setParent(RichEdit1);
    RichEdit1->setDocument(document);
    // Unlike the constructor's no-wrap setting, a shown document wraps at the window's width and
    // gets a horizontal scroll bar only when needed.
    RichEdit1->setLineWrapMode(QTextEdit::WidgetWidth);
    RichEdit1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void TfrmViewText::moveCaretToStart() {
    if (PlainEdit1) {
        // Moving to the start also clears any selection.
        PlainEdit1->moveCursor(QTextCursor::Start);
        PlainEdit1->ensureCursorVisible();
        return;
    }
    QTextCursor cursor = RichEdit1->textCursor();
    // setPosition with the default MoveAnchor drops any selection.
    cursor.setPosition(0);
    RichEdit1->setTextCursor(cursor);
    RichEdit1->ensureCursorVisible();
}

// The current character's name, from the program's main window.
QString TfrmViewText::documentName() const {
    // The first TfrmMain among the top-level windows supplies the name; without one the name is
    // empty.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (const auto* main = qobject_cast<const TfrmMain*>(window))
            return main->PC().Name;
    return QString();
}

void TfrmViewText::Print() {
    QPrinter printer(QPrinter::HighResolution);
    // When prepare returns false, nothing is printed and finish is not called.
    if (!DefaultPrinter::prepare(printer, documentName()))
        return;
    shownDocument()->print(&printer);
    DefaultPrinter::finish(printer);
}

void TfrmViewText::Save() {
    Choosers::FileRequest request;
    request.title = QStringLiteral("Save To File");
    request.filters = saveFilters;
    // Rich text is preselected, with rtf as the suffix added to a name given without one.
    request.filterIndex = RichTextFilter;
    request.defaultSuffix = QStringLiteral("rtf");
    const Choosers::FileChoice choice = PlainSaveChoice::choose(request);
    if (choice.cancelled())
        return;
    QString error;
    // Any index other than TextFilter gives rich text, so an unexpected index such as -1 still
    // saves as RTF.
    const auto format = choice.filterIndex == TextFilter ? TextFilter : RichTextFilter;
    if (!saveTo(choice.path, format, error))
        Services::error(notWritten(choice.path, error));
}

bool TfrmViewText::saveTo(const QString& fileName, SaveFilter format, QString& error) const {
    QByteArray bytes;
    if (format == TextFilter) {
        QString plain = text();
        // Example: "a\nb" becomes a, CR, LF, b; toUtf8 writes no byte-order mark.
        plain.replace(u'\n', QLatin1String("\r\n"));
        bytes = plain.toUtf8();
    } else {
        // Reads from shownDocument, so in the editable mode the edited text is what gets saved.
        bytes = RtfWriter::write(*shownDocument());
    }
    return WriteFileAtomically(fileName, bytes, error);
}
