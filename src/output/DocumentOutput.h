#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTextDocument;
class QWidget;

// The three outputs of a document of the character (the supplement, the grimoire, the martial-arts list): printed
// (on the dialog's printer, or into a PDF file the user names when the machine has none), previewed in the text viewer
// or saved as rich text, plain text (UTF-8, CR LF) or full or simple HTML. Files are replaced only once written whole;
// a failure names the file.
class DocumentOutput {
public:
    enum DiskFileFormat { RichText = 0, Text = 1, FullHtml = 2, SimpleHtml = 3 };

    QString characterName;
    QString previewCaption;
    // Builds the rich document; called once for a print, a preview or a rich or plain file.
    std::function<std::unique_ptr<QTextDocument>()> richDocument;
    // Builds the HTML lines, full or simple; called once for an HTML file.
    std::function<QStringList(bool simple)> htmlLines;
    // Or builds the HTML page as saved (UTF-8, CR LF line ends); used in place of htmlLines when set.
    std::function<QByteArray(bool simple)> htmlPage;

    // Mode 0 print, 1 preview (plain text for the Text format), 2 save (the file asked for first).
    void Run(int mode, int format, const QString& printerName, QWidget* parent) const;
    // Writes the file of the format; false with the reason in `error` when it fails.
    bool Save(int format, const QString& fileName, QString& error) const;
};
