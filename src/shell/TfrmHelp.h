#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

// The program's help: the HTML pages of the program folder's Help folder, shown one at a time in a window that stays
// open beside the others (not modal). Links between the pages are followed; nothing outside the Help folder is ever
// loaded, and links elsewhere are not followed. The search field lists the pages that hold every word typed in it (any
// letter case); choosing one shows it.
class TfrmHelp : public QWidget {
    Q_OBJECT

public:
    // The help contexts that have pages of their own; every other context shows the contents.
    static constexpr int KeyboardShortcutsContext = 5;
    static constexpr int TutorialContext = 27;
    static constexpr int ExchangeContext = 21; // exporting and importing packages
    static const QString contentsPage;

    // The program folder's Help folder, with a trailing "/".
    static QString helpFolder();
    // The page of a help context.
    static QString pageOf(int context);
    // The windows that have a Help button, each by its object name, with the page about it. The one table of them.
    struct WindowPage {
        const char* window;
        const char* page;
    };
    static const QList<WindowPage>& windowPages();
    // The page about the window of that object name; the contents for a window without one.
    static QString pageOfWindow(const QString& windowName);

    // The page of the context in the one help window, created when it is not open and brought to the front. The window
    // belongs to the modal window open at the time (so it can be used while that one is shown), else to `owner`. A
    // missing page is told as "file <page> was not found in directory: " + the help folder, and no window is shown;
    // the result is then nullptr.
    static TfrmHelp* ShowHelp(int context, QWidget* owner);
    static TfrmHelp* ShowPage(const QString& page, QWidget* owner);
    // The page about the window the widget belongs to (a Help button's window), shown as ShowHelp shows a context's.
    static TfrmHelp* ShowWindowHelp(QWidget& widget);
    // The help window with an empty, focused search field listing every page.
    static TfrmHelp* ShowSearch(QWidget* owner);
    // The help window while it exists.
    static TfrmHelp* instance();

    // The file name of the page shown.
    QString currentPage() const { return page; }
    // Shows a page of the help folder; false when it has no such page.
    bool showPage(const QString& fileName);
    // The pages (file names, in name order) whose text holds every word of `words`.
    QStringList pagesHolding(const QString& words) const;

    QLineEdit* edSearch = nullptr;
    QListWidget* lbPages = nullptr;
    QTextBrowser* Browser1 = nullptr;

private:
    explicit TfrmHelp(QWidget* owner);
    static TfrmHelp* windowFor(QWidget* owner);
    void listPages();
    void followLink(const QUrl& link);

    QString page;
};
