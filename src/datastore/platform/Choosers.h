#pragma once

#include <QString>
#include <QStringList>

// The choices windows ask the user for: files, a folder, a colour, a font, a line of text and the printer. The
// program installs its Qt implementation at start (QtChoosers); tests install a scripted fake, so no test waits on a
// modal chooser. Before any is installed, a silent default cancels every choice.
class Choosers {
public:
    // What a file dialog shows: its title, the folder and file name it starts with, the filters ("Text File (*.TXT
    // *.txt)"), the filter chosen first and the suffix added to a name typed without one.
    struct FileRequest {
        QString title;
        QString folder;
        QString fileName;
        QStringList filters;
        int filterIndex = 0;
        QString defaultSuffix;
    };

    // The file chosen, with the index of the filter in force when it was chosen; an empty path when cancelled.
    struct FileChoice {
        QString path;
        int filterIndex = 0;
        bool cancelled() const { return path.isEmpty(); }
    };

    // A font with its colour (0xAARRGGBB, as QRgb).
    struct Font {
        QString family;
        int pointSize = 10;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        unsigned int color = 0xFF000000u;
        bool operator==(const Font&) const = default;
    };

    virtual ~Choosers();

    virtual FileChoice openFile(const FileRequest& request);
    virtual QStringList openFiles(const FileRequest& request);
    // A folder; empty when cancelled.
    virtual QString folder(const QString& title, const QString& startFolder);
    // Colours are 0xAARRGGBB (as QRgb); `color` is the one shown first and receives the choice. False when cancelled.
    virtual bool chooseColor(unsigned int& color);
    // `font` is shown first, with its colour, and receives the choice. False when cancelled.
    virtual bool chooseFont(Font& font);
    // One line of text; `value` is shown first and receives the text. False when cancelled.
    virtual bool inputText(const QString& caption, const QString& prompt, QString& value);
    // The names of the installed printers and the default one (empty when none is installed).
    virtual QStringList printerNames();
    virtual QString defaultPrinterName();

    // The one installed instance (the silent default until one is installed).
    static Choosers& instance();
    // Installs an implementation (not owned); nullptr restores the silent default.
    static void install(Choosers* choosers);

protected:
    // A save dialog asks before overwriting an existing file. Every save goes through PlainSaveChoice, which refuses
    // names holding wildcards.
    virtual FileChoice saveFile(const FileRequest& request);
    friend class PlainSaveChoice;
};
