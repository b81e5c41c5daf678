#pragma once

#include "datastore/platform/Choosers.h"

#include <QList>
#include <QString>

// Answers the windows' choices from a script and records every request. Installs itself for its lifetime. A choice
// with no scripted answer is cancelled.
class FakeChoosers : public Choosers {
public:
    struct Call {
        // "openFile", "openFiles", "saveFile", "folder", "chooseColor", "chooseFont", "inputText"
        QString what;
        FileRequest request; // of the file choices
        QString title;       // the folder title, or the input caption
        QString text;        // the folder start, or the input prompt
        QString value;       // the text an input box showed first
    };

    FakeChoosers();
    ~FakeChoosers() override;

    void answerFileNext(const QString& path, int filterIndex = 0) { fileAnswers.append({path, filterIndex}); }
    void answerFilesNext(const QStringList& paths) { filesAnswers.append(paths); }
    void answerFolderNext(const QString& path) { folderAnswers.append(path); }
    void answerColorNext(unsigned int color) { colorAnswers.append(color); }
    void answerFontNext(const Font& font) { fontAnswers.append(font); }
    void answerTextNext(const QString& text) { textAnswers.append(text); }

    FileChoice openFile(const FileRequest& request) override;
    QStringList openFiles(const FileRequest& request) override;
    FileChoice saveFile(const FileRequest& request) override;
    QString folder(const QString& title, const QString& startFolder) override;
    bool chooseColor(unsigned int& color) override;
    bool chooseFont(Font& font) override;
    bool inputText(const QString& caption, const QString& prompt, QString& value) override;
    QStringList printerNames() override { return printers; }
    QString defaultPrinterName() override { return defaultPrinter; }

    int count(const QString& what) const;

    QList<Call> calls;
    QList<FileChoice> fileAnswers;
    QList<QStringList> filesAnswers;
    QList<QString> folderAnswers;
    QList<unsigned int> colorAnswers;
    QList<Font> fontAnswers;
    QList<QString> textAnswers;
    // The printers the fake machine has; none unless a test sets them.
    QStringList printers;
    QString defaultPrinter;
};
