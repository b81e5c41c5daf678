#pragma once

#include "output/OutputWriters.h"
#include "output/PrintFont.h"
#include "output/PrintOptions.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class PageTarget;
class RadioGroup;

// "Print Options": the one entry to every output of the current character. It shows the options stored in QIRO.INI
// (section "Print Options" and the seven font sections) on five tabs and writes them back whenever it closes; Print,
// Preview and Save run the writer of the tab shown. The printers are those the machine has, the default one chosen
// first; with none the list stays empty and Print writes a PDF file.
class TfrmPrintOptions : public QDialog {
    Q_OBJECT

public:
    // `characterName` names the PDF file offered when there is no printer.
    TfrmPrintOptions(const OutputWriters& writers, const QString& characterName, QWidget* parent = nullptr);
    // Writes every option back to QIRO.INI.
    ~TfrmPrintOptions() override;

    // The options as the controls show them.
    PrintOptions options() const;

    // "<name>, <size> pts, <styles>": the styles as "Bold/Italic/Underline/StrikeOut" for those present, "Normal" for
    // none.
    static QString FontCaptionText(const QFont& font);
    // The caption above on the button, which takes the font's family, style and colour but keeps its own size.
    static void FontCaption(const PrintFont& font, QPushButton* button);
    void ShowFontCaptions();
    // Copies the font into the character-name (1), section-title (2) or normal-text (3) font and renews the captions;
    // any other item throws "Internal Error.  Font item not recognized".
    void SetFontItem(int item, const PrintFont& font);
    const PrintFont& font(int item) const { return fonts[size_t(item)]; }

    // The printer Print uses: the entry chosen in the list; empty when the machine has none.
    QString currentPrinterName() const;

    // Runs the writer of the tab shown with the mode (0 Print, 1 Preview, 2 Save), as the three buttons do.
    void dispatch(int mode);

    // Draws every page of the chosen side afresh and writes them as SVG files under the name (page n of 2 or more
    // under the name with n before its extension); pageCount is the number written. Nothing unless the Standard tab
    // is shown. False when nothing was written (a run that failed, a replacement refused, a file not written).
    bool SaveAsMetafiles(const QString& fileName, int& pageCount);

    QComboBox* ComboBox1 = nullptr;
    QPushButton* btnGetInfo = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QCheckBox* cbOptionalInfo = nullptr;
    QPushButton* bbSetOptional = nullptr;
    QPushButton* bbPreview = nullptr;
    QPushButton* bbSaveAs = nullptr;
    QPushButton* bbPrint = nullptr;
    QPushButton* bbCancel = nullptr;

    // Standard tab.
    QRadioButton* rrbPage1 = nullptr;
    QRadioButton* rrbPage2 = nullptr;
    QCheckBox* cb_Color = nullptr;
    QCheckBox* cb_Underline = nullptr;
    QCheckBox* rcbUppercase = nullptr;
    QCheckBox* cb_Empty = nullptr;
    QCheckBox* cbPrintEnhLimits = nullptr;
    QCheckBox* cbDontPrintSpells = nullptr;
    QCheckBox* cbStdShowSkillAttribute = nullptr;
    QPushButton* b_TextColor = nullptr;
    QPushButton* b_PosColor = nullptr;
    QPushButton* b_NegColor = nullptr;
    // The swatches hold their colour (0x00BBGGRR) in the property "winColor".
    QFrame* s_TextColor = nullptr;
    QFrame* s_PosColor = nullptr;
    QFrame* s_NegColor = nullptr;
    RadioGroup* rgBitmapFormat = nullptr;
    QSpinBox* spinMargin = nullptr;
    QSpinBox* spinPageWidth = nullptr;
    QSpinBox* spinPageHeight = nullptr;

    // Supplement tab.
    QPushButton* bbPCname = nullptr;
    QPushButton* bbSectionTitle = nullptr;
    QPushButton* bbNormalText = nullptr;
    RadioGroup* rgDiskFileFormat = nullptr;
    QCheckBox* cbSingleColumnSkills = nullptr;
    QCheckBox* cbAutoSort = nullptr;
    QCheckBox* cbCombineCategories = nullptr;
    QCheckBox* rcbPrintPossessions = nullptr;
    QCheckBox* rcbShowQty = nullptr;
    QCheckBox* rcbShowWgt = nullptr;
    QCheckBox* rcbOnlyCarried = nullptr;
    QCheckBox* rcbHtmlTable = nullptr;
    QCheckBox* rcbIncludeSummary = nullptr;
    QCheckBox* cbSupShowSkillAttribute = nullptr;

    // Grimoire and Martial Arts tabs.
    QPushButton* bbGrimoireTitleFont = nullptr;
    QPushButton* bbGrimoireContentFont = nullptr;
    RadioGroup* rgGrimoireOrderBy = nullptr;
    RadioGroup* rgGrimoireOutputFileFormat = nullptr;
    QPushButton* bbMartialArtsTitleFont = nullptr;
    QPushButton* bbMartialArtsContentFont = nullptr;
    RadioGroup* rgMartialArtsOutputFileFormat = nullptr;

    // Word Processor tab.
    QRadioButton* rrbWord97 = nullptr;
    QRadioButton* rrbWordPerfect8 = nullptr;
    QLabel* rlWordProWarning = nullptr;
    QLineEdit* rbeBaseWordDocument = nullptr;
    QLineEdit* rbeBaseWPDocument = nullptr;

private:
    QWidget* createStandardTab();
    QWidget* createSupplementTab();
    QWidget* createGrimoireTab();
    QWidget* createMartialArtsTab();
    QWidget* createWordProcessorTab();
    QCheckBox* addCheckBox(QWidget* parent, const char* name, const QString& caption);
    QPushButton* addButton(QWidget* parent, const char* name, const QString& caption);
    QLineEdit* addBaseDocumentEdit(QWidget* parent, const char* name, bool odt);

    void fillPrinters();
    void showOptions(const PrintOptions& value);
    void setSwatch(QFrame* swatch, int winColor);
    void ChangeWordProcessor();
    void PageControl1Change();
    void updateDispatchButtons();
    void btnGetInfoClick();
    void colorButtonClick(QPushButton* button);
    void supplementFontClick(int item);
    void singleFontClick(int item, QPushButton* button);
    void browseBaseDocument(QLineEdit* edit, bool odt);
    void bbSetOptionalClick();
    void printStandard();
    void previewStandard();
    void saveStandard();
    const SheetPageWriter& chosenSide(const PrintOptions& value) const;
    // Runs the chosen side into the target as one run of the writers; an error is shown. True when it succeeded.
    bool runSide(PageTarget& target, const PrintOptions& value);

    OutputWriters writers;
    QString characterName;
    std::array<PrintFont, PrintOptions::fontCount> fonts = PrintOptions::defaultFonts();
    // What the controls cannot show: the base-document defaults are kept as read.
    PrintOptions shown;
};
