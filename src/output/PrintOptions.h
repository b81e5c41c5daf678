#pragma once

#include "output/PrintFont.h"

#include <QString>
#include <array>

class IniFile;

// Every option of the "Print Options" dialog as a value: what the writers read. The page side and the blank-sheet
// box are not stored; the rest lives in the section "Print Options" of QIRO.INI and the seven font sections.
struct PrintOptions {
    static const QString section;

    // Design page of the graphical sheet, in millimetres.
    static constexpr int defaultPageWidth = 203;
    static constexpr int defaultPageHeight = 260;
    static constexpr int maximumPageSize = 1000;
    static constexpr int maximumMargin = 1000;

    enum Page { Front, Back };
    // The tabs of the dialog, in order.
    enum Tab { StandardTab, SupplementTab, GrimoireTab, MartialArtsTab, WordProcessorTab };
    static constexpr int tabCount = 5;
    // The output mode handed to the document writers.
    enum Mode { PrintMode = 0, PreviewMode = 1, SaveMode = 2 };
    // The seven fonts, in the order of their sections.
    enum FontItem {
        PCNameFont,
        SectionTitleFont,
        NormalTextFont,
        GrimoireTitleFont,
        GrimoireContentFont,
        MartialArtsTitleFont,
        MartialArtsContentFont
    };
    static constexpr int fontCount = 7;

    // Standard tab.
    Page page = Front;
    bool printInColor = true;
    bool underline = true;
    bool uppercase = true;
    bool blankSheet = false;
    bool printEnhLimits = false;
    bool dontPrintSpells = false;
    bool stdShowSkillAttribute = false;
    int textColor = 16711680; // blue
    int posColor = 255;       // red
    int negColor = 32768;     // green
    int bitmapFormat = 0;
    int xMargin = 0;
    int xPageWidth = defaultPageWidth;
    int xPageHeight = defaultPageHeight;
    // Supplement tab.
    int diskFileFormat = 0;
    bool singleColumnSkills = false;
    bool autoSort = true;
    bool combineCategories = false;
    bool printPossessions = true;
    bool showQty = true;
    bool showWgt = true;
    bool onlyCarried = true;
    bool htmlTable = true;
    bool includeSummary = true;
    bool supShowSkillAttribute = false;
    // Grimoire and Martial Arts tabs.
    int grimoireOrderBy = 0;
    int grimoireOutputFileFormat = 0;
    int martialArtsOutputFileFormat = 1;
    // Word Processor tab: false for a DOCX base document, true for an ODT one.
    bool wordPerfect8 = false;
    QString baseDocumentFN;
    QString baseWPDocumentFN;
    // All tabs.
    bool optionalInfo = false;
    // The printer the dialog has chosen; empty when the machine has none (printing then writes a PDF file). Not
    // stored.
    QString printerName;

    std::array<PrintFont, fontCount> fonts = defaultFonts();

    // The options as a fresh QIRO.INI gives them (base documents in the program folder).
    static PrintOptions defaults();
    static std::array<PrintFont, fontCount> defaultFonts();
    static QString fontSection(int item);

    // Reads every stored option, each with its default. A value that does not convert, a format outside 0..3, an
    // order outside 0..1 and a design size outside 1..1000 give the default; the margin is held to -1000..1000; a
    // font size below 1 gives the default size. The page side and the blank sheet take their defaults, AutoSort is
    // not read (it is on).
    static PrintOptions read(const IniFile& ini);
    // Writes the 31 keys of "Print Options" (not LastBaseDocumentDir) and the four keys of each font section. False
    // when the file could not be written.
    bool write(IniFile& ini) const;
};
