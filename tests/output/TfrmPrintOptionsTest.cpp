/*
 * Tests for the print options dialog, driven through the fixture. open() builds the dialog from
 * the configuration, and closing it (resetting or dropping the handle open() returns) writes its
 * settings back; ini() and stored() read the file. choosers queues the answers that the next
 * color, font or file chooser gives, records each file request and supplies the machine's
 * printers, and services collects the messages the dialog shows. The tests cover defaults on a
 * fresh file, values kept through close and reopen, the reading of meaningless stored values,
 * controls that depend on the tab, font captions, browsing for base documents, printers and
 * writers, the additional options, layout under a large font, and access keys.
 */
#include "PrintDialogFixture.h"

#include "CaseTable.h"
#include "datastore/platform/AppPaths.h"
#include "output/PrintAdditionalOptions.h"
#include "output/PrintOptions.h"
#include "output/RadioGroup.h"
#include "output/TfrmPrintAdditionalOptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

using PrintDialogTest = PrintDialogFixture;

namespace {

// Finds a color swatch frame by object name, or returns null if there is none. The tests read its
// "winColor" property, which holds the color in the same 0x00BBGGRR form the file stores.
QFrame* swatch(TfrmPrintOptions& dialog, const char* name) {
    return dialog.findChild<QFrame*>(QString::fromLatin1(name));
}

} // namespace

// Opening and at once closing the dialog on an empty configuration is what writes the section. The
// key list is compared whole and in order, so adding, dropping or moving a stored key breaks this
// test.
TEST_F(PrintDialogTest, AFreshConfigurationGetsExactlyTheStoredKeysWithTheirDefaults) {
    open().reset();
    const QStringList keys = ini().readSection(PrintOptions::section);
    const QStringList expected = {"PrintInColor",
                                  "Underline",
                                  "Uppercase",
                                  "PrintEnhLimits",
                                  "DontPrintSpells",
                                  "StdShowSkillAttribute",
                                  "SingleColumnSkills",
                                  "CombineCategories",
                                  "PrintPossessions",
                                  "ShowQty",
                                  "ShowWgt",
                                  "OnlyCarried",
                                  "HtmlTable",
                                  "IncludeSummary",
                                  "SupShowSkillAttribute",
                                  "WordPerfect8",
                                  "OptionalInfo",
                                  "AutoSort",
                                  "TextColor",
                                  "PosColor",
                                  "NegColor",
                                  "BitmapFormat",
                                  "DiskFileFormat",
                                  "GrimoireOutputFileFormat",
                                  "MartialArtsOutputFileFormat",
                                  "GrimoireOrderBy",
                                  "XMargin",
                                  "XPageWidth",
                                  "XPageHeight",
                                  "BaseDocumentFN",
                                  "BaseWPDocumentFN"};
    EXPECT_EQ(keys, expected);
    // Only these keys have their values checked; ShowQty, ShowWgt and the other keys missing here
    // are checked only for presence in the list above. program.path() is joined to the file name
    // without a separator, so it must end with one.
    const std::pair<const char*, QString> values[] = {{"PrintInColor", "1"},
                                                      {"Underline", "1"},
                                                      {"Uppercase", "1"},
                                                      {"PrintEnhLimits", "0"},
                                                      {"DontPrintSpells", "0"},
                                                      {"TextColor", "16711680"},
                                                      {"PosColor", "255"},
                                                      {"NegColor", "32768"},
                                                      {"BitmapFormat", "0"},
                                                      {"XMargin", "0"},
                                                      {"XPageWidth", "203"},
                                                      {"XPageHeight", "260"},
                                                      {"DiskFileFormat", "0"},
                                                      {"AutoSort", "1"},
                                                      {"PrintPossessions", "1"},
                                                      {"IncludeSummary", "1"},
                                                      {"GrimoireOrderBy", "0"},
                                                      {"MartialArtsOutputFileFormat", "1"},
                                                      {"WordPerfect8", "0"},
                                                      {"OptionalInfo", "0"},
                                                      {"BaseDocumentFN", program.path() + "Sample.docx"},
                                                      {"BaseWPDocumentFN", program.path() + "Sample.odt"}};
    for (const auto& [key, value] : values)
        EXPECT_EQ(stored(QString::fromLatin1(key)), value) << key;

    // Each font lives in a section of its own with Name, Size, Color and Style. Style holds
    // letters, empty for a plain font, "B" for bold, and "IS" for italic with strike-out in a
    // later test. Size and color are decimal text.
    struct FontSection {
        const char* section;
        const char* size;
        const char* style;
        const char* color;
    };
    const FontSection fonts[] = {{"Print Options - PC Name Font", "16", "B", "8388608"},
                                 {"Print Options - Section Title Font", "12", "B", "8388608"},
                                 {"Print Options - Normal Text Font", "10", "", "0"},
                                 {"Print Options - Grimoire Title Font", "16", "B", "8388608"},
                                 {"Print Options - Grimoire Content Font", "10", "", "0"},
                                 {"Print Options - MartialArts Title Font", "16", "B", "8388608"},
                                 {"Print Options - MartialArts Content Font", "10", "", "0"}};
    for (const FontSection& font : fonts) {
        SCOPED_TRACE(font.section);
        const QString section = QString::fromLatin1(font.section);
        EXPECT_EQ(ini().readSection(section), QStringList({"Name", "Size", "Color", "Style"}));
        EXPECT_EQ(ini().readString(section, "Name"), "Arial");
        EXPECT_EQ(ini().readString(section, "Size"), font.size);
        EXPECT_EQ(ini().readString(section, "Style"), font.style);
        EXPECT_EQ(ini().readString(section, "Color"), font.color);
    }
    // LastBaseDocumentDir is written only after a base document has been browsed for, so a fresh
    // file must not have it.
    EXPECT_FALSE(ini().valueExists(PrintOptions::section, "LastBaseDocumentDir"));
}

TEST_F(PrintDialogTest, EveryControlKeepsItsValueThroughCloseAndReopen) {
    // Every check box is turned away from what it showed; every other control gets a value of its own.
    const char* checkBoxes[] = {"cb_Color",
                                "cb_Underline",
                                "rcbUppercase",
                                "cbPrintEnhLimits",
                                "cbDontPrintSpells",
                                "cbStdShowSkillAttribute",
                                "cbSingleColumnSkills",
                                "cbCombineCategories",
                                "rcbPrintPossessions",
                                "rcbShowQty",
                                "rcbShowWgt",
                                "rcbOnlyCarried",
                                "rcbHtmlTable",
                                "rcbIncludeSummary",
                                "cbSupShowSkillAttribute",
                                "cbOptionalInfo"};
    // Each box's state before the change is recorded, so the check after reopening expects its
    // negation whatever the defaults are.
    QHash<QString, bool> before;
    {
        // The inner scope ends the first dialog's life, and that is what saves every change made
        // in it before the second open reads them.
        auto dialog = open();
        for (const char* name : checkBoxes) {
            auto* check = dialog->findChild<QCheckBox*>(name);
            ASSERT_NE(check, nullptr) << name;
            before[name] = check->isChecked();
            check->setChecked(!check->isChecked());
        }
        dialog->findChild<RadioGroup*>("rgBitmapFormat")->setItemIndex(3);
        dialog->findChild<RadioGroup*>("rgDiskFileFormat")->setItemIndex(2);
        dialog->findChild<RadioGroup*>("rgGrimoireOrderBy")->setItemIndex(1);
        dialog->findChild<RadioGroup*>("rgGrimoireOutputFileFormat")->setItemIndex(3);
        dialog->findChild<RadioGroup*>("rgMartialArtsOutputFileFormat")->setItemIndex(0);
        // A negative margin is kept; the range test further down shows the margin is clamped to
        // -1000..1000.
        dialog->findChild<QSpinBox*>("spinMargin")->setValue(-7);
        dialog->findChild<QSpinBox*>("spinPageWidth")->setValue(210);
        dialog->findChild<QSpinBox*>("spinPageHeight")->setValue(297);
        dialog->findChild<QRadioButton*>("rrbWordPerfect8")->setChecked(true);
        dialog->findChild<QLineEdit*>("rbeBaseWordDocument")->setText("/docs/base.docx");
        dialog->findChild<QLineEdit*>("rbeBaseWPDocument")->setText("/docs/base.odt");
        // Each queued color is consumed by the next click that opens the color chooser. The
        // chooser answers in 0xAARRGGBB.
        choosers.answerColorNext(0xFF123456u);
        QTest::mouseClick(dialog->findChild<QPushButton*>("b_TextColor"), Qt::LeftButton);
        choosers.answerColorNext(0xFF00FF00u);
        QTest::mouseClick(dialog->findChild<QPushButton*>("b_NegColor"), Qt::LeftButton);
        // The flags here give an italic, struck-out font that is not bold, as checked after
        // reopening. Its color 0xFF0000FF is blue in ARGB and is stored as 0xFF0000. It is queued
        // twice because each font button click consumes one answer.
        Choosers::Font times{"Times", 9, false, true, false, true, 0xFF0000FFu};
        choosers.answerFontNext(times);
        QTest::mouseClick(dialog->findChild<QPushButton*>("bbSectionTitle"), Qt::LeftButton);
        choosers.answerFontNext(times);
        QTest::mouseClick(dialog->findChild<QPushButton*>("bbMartialArtsContentFont"), Qt::LeftButton);
    }
    // The reopened dialog knows only what the first one wrote to the file.
    auto dialog = open();
    for (const char* name : checkBoxes)
        EXPECT_EQ(dialog->findChild<QCheckBox*>(name)->isChecked(), !before[name]) << name;
    EXPECT_EQ(dialog->findChild<RadioGroup*>("rgBitmapFormat")->itemIndex(), 3);
    EXPECT_EQ(dialog->findChild<RadioGroup*>("rgDiskFileFormat")->itemIndex(), 2);
    EXPECT_EQ(dialog->findChild<RadioGroup*>("rgGrimoireOrderBy")->itemIndex(), 1);
    EXPECT_EQ(dialog->findChild<RadioGroup*>("rgGrimoireOutputFileFormat")->itemIndex(), 3);
    EXPECT_EQ(dialog->findChild<RadioGroup*>("rgMartialArtsOutputFileFormat")->itemIndex(), 0);
    EXPECT_EQ(dialog->findChild<QSpinBox*>("spinMargin")->value(), -7);
    EXPECT_EQ(dialog->findChild<QSpinBox*>("spinPageWidth")->value(), 210);
    EXPECT_EQ(dialog->findChild<QSpinBox*>("spinPageHeight")->value(), 297);
    EXPECT_TRUE(dialog->findChild<QRadioButton*>("rrbWordPerfect8")->isChecked());
    EXPECT_EQ(dialog->findChild<QLineEdit*>("rbeBaseWordDocument")->text(), "/docs/base.docx");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("rbeBaseWPDocument")->text(), "/docs/base.odt");
    // 0xAARRGGBB from the chooser, 0x00BBGGRR in the file.
    EXPECT_EQ(swatch(*dialog, "s_TextColor")->property("winColor").toInt(), 0x563412);
    // Worked example: 0xFF123456 loses its alpha, and the bytes 12 34 56 are reversed to 0x563412,
    // which is written as the decimal string 5649426.
    EXPECT_EQ(stored("TextColor"), QString::number(0x563412));
    // PosColor was never touched, so it keeps its default of 255.
    EXPECT_EQ(swatch(*dialog, "s_PosColor")->property("winColor").toInt(), 255);
    // 0xFF00FF00 has the same red and blue bytes, so reversing them leaves 0x00FF00.
    EXPECT_EQ(swatch(*dialog, "s_NegColor")->property("winColor").toInt(), 0x00FF00);
    // font() is indexed by the PrintOptions font enum, so both fonts that were chosen are checked
    // through the same loop.
    for (int item : {int(PrintOptions::SectionTitleFont), int(PrintOptions::MartialArtsContentFont)}) {
        const PrintFont& font = dialog->font(item);
        EXPECT_EQ(font.font.family(), "Times");
        EXPECT_EQ(font.font.pointSize(), 9);
        EXPECT_TRUE(font.font.italic() && font.font.strikeOut() && !font.font.bold());
        EXPECT_EQ(font.color, 0xFF0000); // blue
    }
    // The caption is family, size in points, then the set styles joined by slashes, in the order
    // bold, italic, underline, strike-out.
    EXPECT_EQ(dialog->findChild<QPushButton*>("bbSectionTitle")->text(), "Times, 9 pts, Italic/StrikeOut");
    EXPECT_EQ(dialog->findChild<QPushButton*>("bbMartialArtsContentFont")->text(), "Times, 9 pts, Italic/StrikeOut");
    // The PC name font was not chosen, so its caption still shows the default Arial 16 bold.
    EXPECT_EQ(dialog->findChild<QPushButton*>("bbPCname")->text(), "Arial, 16 pts, Bold");
    EXPECT_EQ(ini().readString("Print Options - Section Title Font", "Style"), "IS");
}

// Each row stores one raw value, reads the options back and deletes the key again, so no row sees
// another's value. A width or height that is zero, negative, unparsable or too large falls back to
// 203 or 260, but the margin is clamped, so 5000 reads as 1000 and -5000 as -1000. An enumerated
// value outside its choices reads as that field's default.
TEST_F(PrintDialogTest, ValuesThatMeanNothingReadAsTheirDefaults) {
    struct Row {
        const char* key;
        const char* value;
        int expected;
        std::function<int(const PrintOptions&)> read;
    };
    // Each lambda pulls one field out as an int, so a single row type covers fields of different
    // kinds.
    auto width = [](const PrintOptions& o) { return o.xPageWidth; };
    auto height = [](const PrintOptions& o) { return o.xPageHeight; };
    auto margin = [](const PrintOptions& o) { return o.xMargin; };
    auto bitmap = [](const PrintOptions& o) { return o.bitmapFormat; };
    auto disk = [](const PrintOptions& o) { return o.diskFileFormat; };
    auto martial = [](const PrintOptions& o) { return o.martialArtsOutputFileFormat; };
    auto order = [](const PrintOptions& o) { return o.grimoireOrderBy; };
    auto color = [](const PrintOptions& o) { return o.textColor; };
    auto inColor = [](const PrintOptions& o) { return int(o.printInColor); };
    const Row rows[] = {
        {"XPageWidth", "0", 203, width},
        {"XPageWidth", "-5", 203, width},
        {"XPageWidth", "abc", 203, width},
        {"XPageWidth", "5000", 203, width},
        {"XPageWidth", "7", 7, width},
        {"XPageHeight", "0", 260, height},
        {"XPageHeight", "5000", 260, height},
        {"XPageHeight", "abc", 260, height},
        {"XMargin", "5000", 1000, margin},
        {"XMargin", "-5000", -1000, margin},
        {"XMargin", "abc", 0, margin},
        {"XMargin", "-5", -5, margin},
        {"BitmapFormat", "7", 0, bitmap},
        {"BitmapFormat", "-5", 0, bitmap},
        {"BitmapFormat", "3", 3, bitmap},
        {"DiskFileFormat", "abc", 0, disk},
        {"MartialArtsOutputFileFormat", "7", 1, martial},
        {"MartialArtsOutputFileFormat", "0", 0, martial},
        {"GrimoireOrderBy", "7", 0, order},
        {"GrimoireOrderBy", "1", 1, order},
        {"TextColor", "abc", 16711680, color},
        {"PrintInColor", "abc", 1, inColor},
        {"PrintInColor", "0", 0, inColor},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.key) + "=" + row.value);
        IniFile file = ini();
        file.writeString(PrintOptions::section, row.key, row.value);
        // PrintOptions::read is given the file the row just wrote to, so the result reflects that
        // one value.
        EXPECT_EQ(row.read(PrintOptions::read(file)), row.expected);
        file.deleteKey(PrintOptions::section, row.key);
    }
    // A bad design size shown by the dialog is written back sound, so a later save keeps a usable value.
    IniFile file = ini();
    file.writeString(PrintOptions::section, "XPageWidth", "0");
    file.writeString(PrintOptions::section, "BitmapFormat", "7");
    file.writeString("Print Options - PC Name Font", "Size", "-5");
    open().reset();
    EXPECT_EQ(stored("XPageWidth"), "203");
    EXPECT_EQ(stored("BitmapFormat"), "0");
    EXPECT_EQ(ini().readString("Print Options - PC Name Font", "Size"), "16");
}

// The stored 0 is ignored: the box opens checked and hidden, and closing writes 1.
TEST_F(PrintDialogTest, AutoSortIsNeverReadButAlwaysWrittenChecked) {
    IniFile file = ini();
    file.writeString(PrintOptions::section, "AutoSort", "0");
    auto dialog = open();
    EXPECT_TRUE(dialog->cbAutoSort->isChecked());
    EXPECT_TRUE(dialog->cbAutoSort->isHidden());
    dialog.reset();
    EXPECT_EQ(stored("AutoSort"), "1");
}

// The tab, the page radio and the blank box are not kept between openings; a new dialog starts on
// the standard tab, the first page and an unchecked blank box.
TEST_F(PrintDialogTest, ReopeningShowsTheStandardTabAndTheFrontPageWithAFreshBlankBox) {
    {
        auto dialog = open();
        dialog->PageControl1->setCurrentIndex(PrintOptions::MartialArtsTab);
        dialog->rrbPage2->setChecked(true);
        dialog->cb_Empty->setChecked(true);
    }
    auto dialog = open();
    EXPECT_EQ(dialog->PageControl1->currentIndex(), PrintOptions::StandardTab);
    EXPECT_EQ(dialog->PageControl1->count(), 5);
    EXPECT_TRUE(dialog->rrbPage1->isChecked());
    EXPECT_FALSE(dialog->cb_Empty->isChecked());
    EXPECT_EQ(dialog->windowTitle(), "Print Options");
}

// show() is needed because isVisible is false for every child of a window that has never been
// shown. expected is indexed by tab, so the optional info box and its button belong to the first
// two tabs only.
TEST_F(PrintDialogTest, OptionalInformationBelongsToTheStandardAndSupplementTabsOnly) {
    auto dialog = open();
    dialog->show();
    const bool expected[] = {true, true, false, false, false};
    for (int tab = PrintOptions::tabCount - 1; tab >= 0; --tab) {
        SCOPED_TRACE(tab);
        dialog->PageControl1->setCurrentIndex(tab);
        EXPECT_EQ(dialog->cbOptionalInfo->isVisible(), expected[tab]);
        EXPECT_EQ(dialog->bbSetOptional->isEnabled(), expected[tab]);
    }
}

// FontCaption sets the button's text, makes the button's own font bold or struck out to match, and
// paints the text in the font's color. The color 255 in 0x00BBGGRR is red, hence the red expected
// in ButtonText.
TEST_F(PrintDialogTest, FontCaptionNamesFamilySizeAndStyles) {
    struct Row {
        bool bold, italic, underline, strikeOut;
        QString expected;
    };
    const Row rows[] = {{true, true, false, false, "Arial, 12 pts, Bold/Italic"},
                        {false, false, false, false, "Arial, 12 pts, Normal"},
                        {false, false, true, false, "Arial, 12 pts, Underline"},
                        {true, true, true, true, "Arial, 12 pts, Bold/Italic/Underline/StrikeOut"}};
    // The button's size is set to 7 first so the loop can check that FontCaption changes its
    // styles but leaves its size alone.
    QPushButton button;
    QFont buttonFont = button.font();
    buttonFont.setPointSize(7);
    button.setFont(buttonFont);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected.toStdString());
        PrintFont font{QFont("Arial", 12), 255};
        font.font.setBold(row.bold);
        font.font.setItalic(row.italic);
        font.font.setUnderline(row.underline);
        font.font.setStrikeOut(row.strikeOut);
        TfrmPrintOptions::FontCaption(font, &button);
        EXPECT_EQ(button.text(), row.expected);
        EXPECT_EQ(button.font().bold(), row.bold);
        EXPECT_EQ(button.font().strikeOut(), row.strikeOut);
        EXPECT_EQ(button.font().pointSize(), 7); // the button keeps its size
        EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(Qt::red));
    }
}

// SetFontItem counts from 1 while font() counts from 0, so items 1 to 3 land on fonts 0 to 2. Item
// 3 is the normal text font, which is why bbNormalText shows Courier. Items 0 and 4 must throw a
// std::exception carrying the message checked below.
TEST_F(PrintDialogTest, SetFontItemTakesTheThreeSupplementFontsAndRefusesOthers) {
    auto dialog = open();
    PrintFont courier{QFont("Courier", 11), 0};
    for (int item = 1; item <= 3; ++item) {
        dialog->SetFontItem(item, courier);
        EXPECT_EQ(dialog->font(item - 1).font.family(), "Courier");
    }
    EXPECT_EQ(dialog->bbNormalText->text(), "Courier, 11 pts, Normal");
    for (int item : {0, 4}) {
        try {
            dialog->SetFontItem(item, courier);
            ADD_FAILURE() << "item " << item << " was taken";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Internal Error.  Font item not recognized");
        }
    }
}

// The radio captions and the warning follow the chosen format, and the warning changes as soon as
// the ODT radio is clicked.
TEST_F(PrintDialogTest, TheBaseDocumentFolderChosenLastStartsTheNextBrowseForEitherDocument) {
    auto dialog = open();
    EXPECT_EQ(dialog->rrbWord97->text(), "Word document (DOCX)");
    EXPECT_EQ(dialog->rrbWordPerfect8->text(), "OpenDocument text (ODT)");
    EXPECT_EQ(dialog->rlWordProWarning->text(), "This option requires a DOCX base document.");
    QTest::mouseClick(dialog->rrbWordPerfect8, Qt::LeftButton);
    EXPECT_EQ(dialog->rlWordProWarning->text(), "This option requires an ODT base document.");

    // answerFileNext queues the path the next file chooser returns, and choosers.calls records
    // each request.
    choosers.answerFileNext(home.file("letters/Base.docx"));
    dialog->findChild<QAction*>("rbeBaseWordDocumentBrowse")->trigger();
    ASSERT_EQ(choosers.calls.size(), 1);
    const Choosers::FileRequest first = choosers.calls.at(0).request;
    EXPECT_EQ(first.title, "Select Base Document");
    // cleanPath removes the trailing separator that program.path() carries, so the first browse
    // starts in the default document's folder.
    EXPECT_EQ(first.folder, QDir::cleanPath(program.path())); // the folder of the default document
    EXPECT_EQ(first.filters.value(0), "Word document (*.docx)");
    EXPECT_EQ(dialog->rbeBaseWordDocument->text(), home.file("letters/Base.docx"));
    // The chosen file's folder is stored without a trailing separator and starts the next browse,
    // whichever document it is for.
    EXPECT_EQ(stored("LastBaseDocumentDir"), home.path() + "letters");

    // No answer is queued, so this browse opens in the remembered folder with the ODT filter and
    // leaves the field at its default.
    dialog->findChild<QAction*>("rbeBaseWPDocumentBrowse")->trigger(); // cancelled
    ASSERT_EQ(choosers.calls.size(), 2);
    EXPECT_EQ(choosers.calls.at(1).request.folder, home.path() + "letters");
    EXPECT_EQ(choosers.calls.at(1).request.filters.value(0), "OpenDocument text (*.odt)");
    EXPECT_EQ(dialog->rbeBaseWPDocument->text(), program.path() + "Sample.odt");
}

// With no printers in choosers the list is empty and the printer name is empty. With printers set,
// the default printer, Inkjet, is chosen on opening.
TEST_F(PrintDialogTest, ThePrinterListShowsTheMachinesPrintersWithTheDefaultChosen) {
    {
        auto dialog = open();
        EXPECT_EQ(dialog->ComboBox1->count(), 0);
        EXPECT_EQ(dialog->currentPrinterName(), "");
    }
    choosers.printers = {"Laser", "Inkjet", "Plotter"};
    choosers.defaultPrinter = "Inkjet";
    auto dialog = open();
    EXPECT_EQ(dialog->ComboBox1->count(), 3);
    EXPECT_EQ(dialog->currentPrinterName(), "Inkjet");
    // Index 2 is Plotter, which the next dialog must still show as current.
    dialog->ComboBox1->setCurrentIndex(2);
    dialog.reset();
    // The printer chosen stays the current one while the program runs.
    EXPECT_EQ(open()->currentPrinterName(), "Plotter");
}

// The info message is two lines split by CR LF. mid(18) skips the 18 characters of
// "Printer.PageWidth=" and mid(19) skips the 19 of "Printer.PageHeight=". A height greater than
// the width means a portrait page.
TEST_F(PrintDialogTest, TheInfoButtonShowsThePaintRectanglePrintWouldUse) {
    auto dialog = open();
    QTest::mouseClick(dialog->btnGetInfo, Qt::LeftButton);
    ASSERT_EQ(services.messages().size(), 1);
    const QStringList lines = services.messages().at(0).split("\r\n");
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).startsWith("Printer.PageWidth="));
    EXPECT_TRUE(lines.at(1).startsWith("Printer.PageHeight="));
    // A4 or Letter at high resolution: several thousand pixels each way.
    EXPECT_GT(lines.at(0).mid(18).toInt(), 1000);
    EXPECT_GT(lines.at(1).mid(19).toInt(), lines.at(0).mid(18).toInt());
}

// Only the grimoire writer is supplied, so on the tab the dialog opens on the three output buttons
// are disabled and the preview tooltip says so.
TEST_F(PrintDialogTest, WritersThatDoNotExistYetLeaveTheirButtonsDisabledAndSaySo) {
    QList<std::pair<int, int>> ran;
    OutputWriters writers;
    writers.grimoire = [&ran](const PrintOptions& options, int mode) {
        ran << std::pair{options.grimoireOrderBy, mode};
    };
    auto dialog = open(writers);
    dialog->show();
    EXPECT_FALSE(dialog->bbPrint->isEnabled());
    EXPECT_FALSE(dialog->bbPreview->isEnabled());
    EXPECT_FALSE(dialog->bbSaveAs->isEnabled());
    EXPECT_TRUE(dialog->bbPreview->toolTip().contains("not available"));

    dialog->PageControl1->setCurrentIndex(PrintOptions::GrimoireTab);
    dialog->findChild<RadioGroup*>("rgGrimoireOrderBy")->setItemIndex(1);
    // Print, preview and save call the writer with modes 0, 1 and 2. Each call gets
    // grimoireOrderBy 1, the value set on the control just before, not the stored one.
    for (QPushButton* button : {dialog->bbPrint, dialog->bbPreview, dialog->bbSaveAs}) {
        EXPECT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(ran, (QList<std::pair<int, int>>{{1, 0}, {1, 1}, {1, 2}}));

    dialog->PageControl1->setCurrentIndex(PrintOptions::SupplementTab);
    EXPECT_FALSE(dialog->bbPrint->isEnabled());
    // dispatch works even while the buttons are disabled, and on the supplement tab it only shows
    // the not-available message.
    dialog->dispatch(PrintOptions::SaveMode);
    EXPECT_EQ(services.messages(), QStringList{"The supplement is not available in this version of QIRO yet."});
}

// The additional options dialog is modal, so the clicked button does not return until it closes.
// The zero timer fires inside the modal loop, finds the active modal widget, clears the story box
// and presses OK.
TEST_F(PrintDialogTest, SetOptionalShowsTheAdditionalOptionsWhichKeepTheirFlagsInTheConfiguration) {
    auto dialog = open();
    QString shownTitle;
    QTimer::singleShot(0, [&shownTitle] {
        auto* additional = qobject_cast<TfrmPrintAdditionalOptions*>(QApplication::activeModalWidget());
        if (!additional)
            return;
        shownTitle = additional->windowTitle();
        additional->cbShowStory->setChecked(false);
        QTest::mouseClick(additional->findChild<QPushButton*>("btnOK"), Qt::LeftButton);
    });
    QTest::mouseClick(dialog->bbSetOptional, Qt::LeftButton);
    EXPECT_EQ(shownTitle, "Additional Output Information");
    // The flags are kept in the configuration as 0 or 1 under keys such as PrintStory and
    // PrintRace. Only story was cleared, so the other flags stay set.
    const PrintAdditionalOptions flags = PrintAdditionalOptions::read();
    EXPECT_FALSE(flags.story);
    EXPECT_TRUE(flags.miscellaneous && flags.note && flags.race && flags.costBreakdown);
    EXPECT_EQ(stored("PrintStory"), "0");
    EXPECT_EQ(stored("PrintRace"), "1");

    // A new instance reads the flags back, so its story box opens unchecked.
    TfrmPrintAdditionalOptions again;
    EXPECT_FALSE(again.cbShowStory->isChecked());
    EXPECT_TRUE(again.cbShowNote->isChecked());
    // Its check boxes are narrower than its caption, which the title bar shows whole beside its icon and buttons.
    again.show();
    const QFontMetrics metrics = again.fontMetrics();
    // The window must be at least as wide as its title plus four line heights, which leaves room
    // for the title bar's icon and buttons.
    EXPECT_GE(again.width(), metrics.horizontalAdvance(again.windowTitle()) + 4 * metrics.height());
}

// Qt gives a new window at most 2/3 of the screen's height, so a dialog taller than that (a small screen, a large font)
// is cut to that height unless its minimum is its layout's: then every radio and box of every tab keeps its height,
// with nothing drawn over its neighbour.
TEST_F(PrintDialogTest, EveryTabKeepsItsControlsWholeOnAScreenShorterThanTheDialog) {
    // A font 1.5 times larger makes the dialog taller than its usual size, so it reaches the
    // height limit on common screens.
    auto dialog = open();
    QWidget& window = *dialog;
    QFont large = window.font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    window.setFont(large);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // The window must be no shorter than its layout's minimum, or the buttons below would be
    // squeezed.
    EXPECT_GE(dialog->height(), dialog->layout()->minimumSize().height());
    for (int tab = 0; tab < dialog->PageControl1->count(); ++tab) {
        SCOPED_TRACE(tab);
        dialog->PageControl1->setCurrentIndex(tab);
        // processEvents lets the newly shown tab lay out before its buttons' heights are measured.
        QApplication::processEvents();
        for (const QAbstractButton* button : dialog->PageControl1->widget(tab)->findChildren<QAbstractButton*>()) {
            // The line edits' own action buttons are sized by their edit.
            if (!button->isVisibleTo(dialog.get()) || qobject_cast<const QLineEdit*>(button->parentWidget()))
                continue;
            SCOPED_TRACE((button->objectName().isEmpty() ? button->text() : button->objectName()).toStdString());
            EXPECT_GE(button->height(), button->minimumSizeHint().height());
        }
    }
}

// Alt with a letter reaches one control: no two captions seen together (a tab's and the buttons under the tabs) share
// their underlined letter.
TEST_F(PrintDialogTest, EachTabsAccessKeysAreTheirOwn) {
    // mnemonic() returns the Alt key that the ampersand in a caption gives, or an empty sequence
    // if there is none. The keys of buttons outside the tab widget are collected once, since they
    // are seen with every tab.
    auto dialog = open();
    QStringList outside;
    const auto keyOf = [](const QString& caption) { return QKeySequence::mnemonic(caption).toString(); };
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        if (!dialog->PageControl1->isAncestorOf(button) && !keyOf(button->text()).isEmpty())
            outside << keyOf(button->text());
    for (int tab = 0; tab < dialog->PageControl1->count(); ++tab) {
        SCOPED_TRACE(dialog->PageControl1->tabText(tab).toStdString());
        QStringList keys;
        QWidget* page = dialog->PageControl1->widget(tab);
        for (const QAbstractButton* button : page->findChildren<QAbstractButton*>())
            keys << keyOf(button->text());
        // A label's key counts only if it has a buddy, because only then does the key move focus
        // to a control.
        for (const QLabel* label : page->findChildren<QLabel*>())
            if (label->buddy())
                keys << keyOf(label->text());
        // Captions without an access key give empty strings, which would otherwise be counted as a
        // shared key.
        keys.removeAll(QString());
        for (const QString& key : keys) {
            // Each key must appear once across this tab and the outside buttons together, so a
            // clash within a tab or with the buttons under the tabs both fail.
            EXPECT_EQ(keys.count(key) + outside.count(key), 1)
                << key.toStdString() << " in " << keys.join(" ").toStdString() << " / " << outside.join(" ").toStdString();
        }
    }
}
