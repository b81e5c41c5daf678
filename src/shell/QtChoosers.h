#pragma once

#include "datastore/platform/Choosers.h"

// The program's choosers: Qt's file, folder, colour, font and input dialogs, and the printers Qt knows. With the
// test hook QIRO_MESSAGE_LOG set (see QtServices) every choice is cancelled without showing anything.
class QtChoosers : public Choosers {
public:
    FileChoice openFile(const FileRequest& request) override;
    QStringList openFiles(const FileRequest& request) override;
    QString folder(const QString& title, const QString& startFolder) override;
    bool chooseColor(unsigned int& color) override;
    bool chooseFont(Font& font) override;
    bool inputText(const QString& caption, const QString& prompt, QString& value) override;
    QStringList printerNames() override;
    QString defaultPrinterName() override;

    // The suffix a file dialog adds to a name typed under a filter: the extension of the filter's patterns ("txt" of
    // "Text File (*.TXT *.txt)", the lower-case one where both cases are offered); the fallback when the filter names
    // none ("All Files (*)"). A save dialog follows the filter the user chooses with it.
    static QString filterSuffix(const QString& filter, const QString& fallback);

protected:
    FileChoice saveFile(const FileRequest& request) override;
};
