/*
 * Shows the HTML pages of the program's Help folder in a single non-modal window and keeps every
 * load inside that folder. The static Show functions map a context or window name to a page file,
 * get the one window through windowFor (creating it or moving it under the current owner) and show
 * the page. Pages reach the browser only through HelpBrowser::loadResource, which refuses anything
 * outside the folder and falls back to plain text for pages nested too deeply. The same fallback
 * serves the search, which reads every page's text again on each change of the search field.
 */
#include "shell/TfrmHelp.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Services.h"
#include "datastore/ui/FormPlacement.h"
#include "shell/HtmlNesting.h"

#include <algorithm>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

// The page shown for context 0, for any context without a page of its own, and for windows without
// a page of their own.
const QString TfrmHelp::contentsPage = QStringLiteral("index.html");

namespace {

// A guarded pointer that reads as null once the window is destroyed, so that windowFor then
// creates a new one.
QPointer<TfrmHelp> helpWindow;

constexpr int initialWidth = 820;
constexpr int initialHeight = 600;

// A help page as the browser lays it out. A page is a file the user may replace: one nested beyond what the rich-text
// layout handles quickly is shown as its plain text, so that it can neither freeze nor crash the window.
QString pageHtml(const QString& html) {
    if (HtmlNesting::withinLimits(html))
        return html;
    return Qt::convertFromPlainText(HtmlNesting::plainText(html));
}

// A browser that reads nothing but the help folder's own files (pages, pictures, style sheets).
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    QVariant loadResource(int type, const QUrl& name) override {
        // A relative name is resolved under the help folder. An absolute URL, or a path whose
        // canonical form lies outside the folder's canonical path, yields an empty value and
        // nothing is loaded. A file that does not exist has an empty canonical path and is refused
        // the same way.
        const QString path = TfrmHelp::helpFolder() + name.path();
        if (!name.isRelative() ||
            !QFileInfo(path).canonicalFilePath().startsWith(QDir(TfrmHelp::helpFolder()).canonicalPath()))
            return {};
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray data = file.readAll();
        // Pages go through pageHtml and style sheets are returned as text; any other resource,
        // such as a picture, is handed back as raw bytes.
        if (type == QTextDocument::HtmlResource)
            return pageHtml(QString::fromUtf8(data));
        if (type == QTextDocument::StyleSheetResource)
            return QString::fromUtf8(data);
        return data;
    }
};

// The text of a page without its markup.
QString plainTextOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(file.readAll());
    // The nesting is checked before parsing, so the search never hands an over-nested page to
    // QTextDocument.
    if (!HtmlNesting::withinLimits(html))
        return HtmlNesting::plainText(html);
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

QString titleOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The pattern is greedy across lines: the title is the text from the first <title> to the last
    // </title>, in any letter case, with runs of white space collapsed; a page without a title is
    // listed by its file name.
    static const QRegularExpression title(QStringLiteral("<title>(.*)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = title.match(QString::fromUtf8(file.readAll()));
    return match.hasMatch() ? match.captured(1).simplified() : QFileInfo(path).fileName();
}

QStringList helpPages() {
    // Only files matching *.html directly in the folder, sorted by name; this list is also what
    // showPage accepts.
    return QDir(TfrmHelp::helpFolder()).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

} // namespace

QString TfrmHelp::helpFolder() {
    return AppPaths::programFolder() + QStringLiteral("Help/");
}

QString TfrmHelp::pageOf(int context) {
    switch (context) {
    case KeyboardShortcutsContext:
        return QStringLiteral("shortcuts.html");
    case TutorialContext:
        return QStringLiteral("tutorial.html");
    case ExchangeContext:
        return QStringLiteral("exchange.html");
    default:
        return contentsPage;
    }
}

const QList<TfrmHelp::WindowPage>& TfrmHelp::windowPages() {
    static const QList<WindowPage> pages = {
        {"frmPreferences", "preferences.html"},
        {"frmBodyParts", "bodyparts.html"},
        {"frmCtlgUserValues", "uservalues.html"},
        {"frmWizardSkillPrerequisites", "skillprerequisites.html"},
        {"frmImportAction", "importaction.html"},
        {"frmTemplatePickChoice", "templatechoice.html"},
        {"frmCreatePickList", "picklist.html"},
        {"frmTemplateOptions", "templateoptions.html"},
        {"frmAdvDisadWizardEdit", "wizardeditor.html"},
        {"frmBuyItems", "buyitems.html"},
        {"frmEnhLimitEditor", "enhlimits.html"},
        {"frmManageUserValues", "manageuservalues.html"},
    };
    return pages;
}

QString TfrmHelp::pageOfWindow(const QString& windowName) {
    // Exact, case-sensitive match on the object name; the first matching row wins.
    for (const WindowPage& entry : windowPages())
        if (windowName == QLatin1String(entry.window))
            return QString::fromLatin1(entry.page);
    return contentsPage;
}

TfrmHelp* TfrmHelp::ShowWindowHelp(QWidget& widget) {
    QWidget* window = widget.window();
    // The top-level window's object name picks the page, so a Help button anywhere inside a window
    // shows that window's page.
    return ShowPage(pageOfWindow(window->objectName()), window);
}

TfrmHelp::TfrmHelp(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("QIRO Help"));

    auto* splitter = new QSplitter(this);
    auto* side = new QWidget(splitter);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(4, 4, 4, 4);
    auto* searchLabel = new QLabel(QStringLiteral("&Search for:"), side);
    edSearch = new QLineEdit(side);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->setClearButtonEnabled(true);
    searchLabel->setBuddy(edSearch);
    lbPages = new QListWidget(side);
    lbPages->setObjectName(QStringLiteral("lbPages"));
    sideLayout->addWidget(searchLabel);
    sideLayout->addWidget(edSearch);
    sideLayout->addWidget(lbPages, 1);

    Browser1 = new HelpBrowser(splitter);
    Browser1->setObjectName(QStringLiteral("Browser1"));
    // With link opening off, every clicked link arrives at followLink, which decides what may be
    // shown.
    Browser1->setOpenLinks(false);
    Browser1->setOpenExternalLinks(false);
    splitter->addWidget(side);
    splitter->addWidget(Browser1);
    splitter->setStretchFactor(1, 1);
    // The list side starts 200 pixels wide; the stretch factor gives any later growth to the
    // browser.
    splitter->setSizes({200, initialWidth - 200});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(initialWidth, initialHeight);
    // Centred on the screen of its owner the first time.
    if (const QScreen* shownOn = owner ? owner->screen() : QGuiApplication::primaryScreen())
        CentreFrame(this, shownOn->availableGeometry());

    connect(edSearch, &QLineEdit::textChanged, this, &TfrmHelp::listPages);
    connect(lbPages, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            showPage(item->data(Qt::UserRole).toString());
    });
    connect(Browser1, &QTextBrowser::anchorClicked, this, &TfrmHelp::followLink);
    // An empty search field lists every page at once.
    listPages();
}

TfrmHelp* TfrmHelp::instance() {
    return helpWindow;
}

TfrmHelp* TfrmHelp::windowFor(QWidget* owner) {
    // A window shown beside a modal one is blocked unless it belongs to it.
    if (QWidget* modal = QApplication::activeModalWidget())
        owner = modal;
    if (!helpWindow) {
        helpWindow = new TfrmHelp(owner);
    } else if (helpWindow->parentWidget() != owner) {
        // Reparenting under a new owner hides the window, which the Show functions show again; its
        // geometry is carried over by hand.
        const QRect placement = helpWindow->geometry();
        helpWindow->setParent(owner, Qt::Window);
        helpWindow->setGeometry(placement);
    }
    return helpWindow;
}

TfrmHelp* TfrmHelp::ShowHelp(int context, QWidget* owner) {
    return ShowPage(pageOf(context), owner);
}

TfrmHelp* TfrmHelp::ShowPage(const QString& fileName, QWidget* owner) {
    // The file is checked before any window is created or reparented, so a missing page leaves an
    // existing help window as it was.
    if (!QFileInfo::exists(helpFolder() + fileName)) {
        Services::error(QStringLiteral("file ") + fileName + QStringLiteral(" was not found in directory: ") +
                        helpFolder());
        return nullptr;
    }
    TfrmHelp* window = windowFor(owner);
    window->showPage(fileName);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

TfrmHelp* TfrmHelp::ShowSearch(QWidget* owner) {
    TfrmHelp* window = windowFor(owner);
    window->edSearch->clear();
    window->listPages();
    window->show();
    window->raise();
    window->activateWindow();
    window->edSearch->setFocus();
    return window;
}

bool TfrmHelp::showPage(const QString& fileName) {
    // Only a name from the folder's listing is accepted, which rules out subfolders and files that
    // are not .html.
    if (!helpPages().contains(fileName))
        return false;
    page = fileName;
    Browser1->setSource(QUrl(fileName), QTextDocument::HtmlResource);
    return true;
}

QStringList TfrmHelp::pagesHolding(const QString& words) const {
    // An empty or blank search gives no words, and all_of over no words is true, so every page
    // matches.
    const QStringList wanted = words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList found;
    for (const QString& fileName : helpPages()) {
        // Every page is read and converted again on each search; nothing is cached.
        const QString text = plainTextOf(helpFolder() + fileName);
        const bool holdsAll = std::all_of(wanted.begin(), wanted.end(), [&text](const QString& word) {
            return text.contains(word, Qt::CaseInsensitive);
        });
        if (holdsAll)
            found << fileName;
    }
    return found;
}

void TfrmHelp::listPages() {
    // Blocked so that clearing and refilling the list does not fire currentItemChanged and switch
    // the page shown.
    const QSignalBlocker blocker(lbPages);
    lbPages->clear();
    for (const QString& fileName : pagesHolding(edSearch->text())) {
        auto* item = new QListWidgetItem(titleOf(helpFolder() + fileName), lbPages);
        item->setData(Qt::UserRole, fileName);
    }
}

// Only a page of the help folder itself is followed; a link that leaves it does nothing.
void TfrmHelp::followLink(const QUrl& link) {
    if (!link.isRelative() || link.path().contains(QLatin1Char('/')))
        return;
    // A fragment-only link, such as "#top", scrolls within the page already shown.
    if (link.path().isEmpty() && link.hasFragment()) {
        Browser1->scrollToAnchor(link.fragment());
        return;
    }
    // The fragment is followed only if the page could be shown; an unknown page leaves the browser
    // as it was.
    if (showPage(link.path()) && link.hasFragment())
        Browser1->scrollToAnchor(link.fragment());
}
