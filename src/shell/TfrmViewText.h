#pragma once

#include <QDialog>
#include <QStringList>

class QAction;
class QMenuBar;
class QPushButton;
class QPlainTextEdit;
class QTextDocument;
class QTextEdit;
class QToolButton;

// The one read-only text viewer: annotated cost breakdowns, specifications, reports and the readme files are shown in
// it. A caller creates it, names the section that keeps its placement (RestoreStateAs), fills its lines, puts the caret
// at the start and shows it modally. The text can be printed on the default printer (to a PDF file when no printer is
// installed) and saved as rich text or plain text.
class TfrmViewText : public QDialog {
    Q_OBJECT

public:
    // The save dialog's filters, in order.
    static const QStringList saveFilters;
    enum SaveFilter { RichTextFilter, TextFilter };

    // Centred on the screen.
    explicit TfrmViewText(QWidget* parent = nullptr);
    // Saves the placement under the remembered section.
    ~TfrmViewText() override;

    // Remembers the section and restores the window's placement from it.
    void RestoreStateAs(const QString& section);
    const QString& stateSection() const { return section; }

    // The text shown, one entry per line.
    void setLines(const QStringList& lines);
    QStringList lines() const;
    // Shows a text file (UTF-8, or the Windows code page when it is not valid UTF-8). False, after telling the user,
    // when it cannot be read.
    bool loadFromFile(const QString& fileName);
    // Shows a rich document read-only, its lines wrapped at the window's width; the viewer takes the document over.
    // As plain text, the document keeps only its text, in its default font.
    void showDocument(QTextDocument* document, bool asPlainText = false);
    // Switches to the editable mode: the lines as plain text in PlainEdit1 (no wrap, both scroll bars), which takes
    // the place of RichEdit1. lines(), the print and the save then take the edited text.
    void setEditableLines(const QStringList& lines);
    bool editable() const { return PlainEdit1 != nullptr; }
    // Whether the user changed the editable text since setEditableLines.
    bool textChanged() const;
    // The edited (or shown) text.
    QString text() const;
    // Caret at the start, nothing selected, the view scrolled to the top.
    void moveCaretToStart();

    // Prints the text on the default printer, or to a PDF file the user chooses when no printer is installed; the job
    // (and the PDF) is titled with the current character's name.
    void Print();
    // Asks for a file and saves the text in the format of the filter chosen: rich text, or plain text (UTF-8, CR LF).
    // A failure is shown with the file's name and leaves no partial file.
    void Save();

    // Writes the text to a file in one of the two formats; false with the reason in `error` when it fails.
    bool saveTo(const QString& fileName, SaveFilter format, QString& error) const;

    QMenuBar* MainMenu1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* Save1 = nullptr;
    QToolButton* sbPrint = nullptr;
    QToolButton* sbSaveAs = nullptr;
    QPushButton* btnClose = nullptr;
    QTextEdit* RichEdit1 = nullptr;
    // The editable text; only in the editable mode.
    QPlainTextEdit* PlainEdit1 = nullptr;

private:
    QString documentName() const;
    QTextDocument* shownDocument() const;

    QString section;
};
