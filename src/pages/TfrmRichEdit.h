#pragma once

#include "model/CharacterRows.h"
#include "shell/CharacterPage.h"

class ResourceFreeTextDocument;
class PageTexts;
class QComboBox;
class QMenu;
class QTextCharFormat;
class QTextEdit;
class QToolButton;
class TfrmMain;

// A page with one formatted text of the current character (the story or the notes) and a toolbar for its format:
// bold, italic, underline, font, size, colour, the font dialog and bullets, plus a context menu that also saves the
// text to an RTF file and loads one. The text shown is the one the user has typed and not saved, else the stored one;
// filling the editor never marks the character modified, while the user's first change does, and the changed text
// waits in PageTexts until the character is saved.
class TfrmRichEdit : public CharacterPage {
    Q_OBJECT

public:
    TfrmRichEdit(TfrmMain& mainWindow, CharacterRows::PageText text, QWidget* parent = nullptr);
    ~TfrmRichEdit() override;

    void ShowPC() override;
    void RefreshPage(bool) override { ShowPC(); }
    void Buy() override {}
    void AddCopy() override {}
    void Remove() override {}
    // Every change reaches the pending texts as it is made.
    void CommitPendingEdit() override {}
    void ApplyToolbarStyle(bool showLabels, bool flat) override;

    // The colour items: name and Windows colour reference (0x00BBGGRR).
    struct ColorItem {
        const char* name;
        unsigned int colorRef;
    };
    static const QList<ColorItem>& colorItems();
    static QStringList fontSizes();

    // Context menu commands.
    void SaveToFile();
    void LoadFromFile();
    void ChooseFont();

    QTextEdit* DBRichEdit1 = nullptr;
    QToolButton* ebBold = nullptr;
    QToolButton* ebItalic = nullptr;
    QToolButton* ebUnderline = nullptr;
    QComboBox* cbFont = nullptr;
    QComboBox* cbFontSize = nullptr;
    QComboBox* cbColor = nullptr;
    QToolButton* ebFont = nullptr;
    QToolButton* sbBullet = nullptr;
    QMenu* PopupMenu1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void textChanged();
    void showFormat(const QTextCharFormat& format);
    void showBullet();
    void mergeFormat(const QTextCharFormat& format);
    void setBullet(bool on);

    TfrmMain& mainWindow;
    CharacterRows::PageText which;
    PageTexts& texts;
    ResourceFreeTextDocument* document = nullptr;
    bool filling = false;
    int warnedCode = -1; // the character whose text was last shown without its formatting
};
