/*
 * Loads PrintOptions from the INI file's "Print Options" section and its seven font sections, and
 * saves them back. Simple on/off, colour and format options go through tables that pair a key name
 * with a member pointer, so read and write loop over the same lists. The other options have their
 * own IniKey objects. read starts from defaults(), so an absent or rejected value mostly falls
 * back to what defaults() gives. write brackets every write between beginUpdate and endUpdate, and
 * each font is stored as name, size, colour and style letters in the section fontSection names.
 */
#include "output/PrintOptions.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniKey.h"
#include "datastore/text/UDFs.h"

#include <algorithm>

// Every key here lives in this section, and each font section's name starts with it.
const QString PrintOptions::section = QStringLiteral("Print Options");

namespace {

// The colour integers handed to makeFont. formatCount bounds the file-format options to
// 0..formatCount-1.
constexpr int navy = 8388608;
constexpr int black = 0;
constexpr int formatCount = 4;

// Only size and boldness are set; italic, underline and strike-out keep QFont's defaults, which
// are off.
PrintFont makeFont(int points, bool bold, int color) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setBold(bold);
    return {font, color};
}

// Gathers the font's four style flags so FontStyleToLetters can turn them into the stored Style
// string.
FontStyles stylesOf(const QFont& font) {
    FontStyles styles;
    styles.setFlag(FontStyle::Bold, font.bold());
    styles.setFlag(FontStyle::Italic, font.italic());
    styles.setFlag(FontStyle::Underline, font.underline());
    styles.setFlag(FontStyle::StrikeOut, font.strikeOut());
    return styles;
}

// An integer option that only means something within first..last: anything else reads as its default.
int readChoice(const IniFile& ini, const IniKey<int>& key, int defaultValue, int first, int last) {
    // The default also goes to read, so a missing or unconvertible value and one outside the range
    // both end as defaultValue. For example, with 0..3 a stored 5 gives the default.
    const int value = key.read(ini, defaultValue);
    return value >= first && value <= last ? value : defaultValue;
}

// For keys named by text, always in PrintOptions::section.
int readChoice(const IniFile& ini, const QString& key, int defaultValue, int first, int last) {
    return readChoice(ini, IniKey<int>(PrintOptions::section, key), defaultValue, first, last);
}

// The options stored on their own; their defaults are PrintOptions' own.
const IniKey<bool> AutoSort{PrintOptions::section, QStringLiteral("AutoSort")};
const IniKey<int> GrimoireOrderBy{PrintOptions::section, QStringLiteral("GrimoireOrderBy")};
// read calls XMargin.read(ini) without a fallback, so this key default of 0 is what a missing
// margin becomes.
const IniKey<int> XMargin{PrintOptions::section, QStringLiteral("XMargin"), 0};
const IniKey<int> XPageWidth{PrintOptions::section, QStringLiteral("XPageWidth"), PrintOptions::defaultPageWidth};
const IniKey<int> XPageHeight{PrintOptions::section, QStringLiteral("XPageHeight"), PrintOptions::defaultPageHeight};
const IniKey<QString> BaseDocumentFN{PrintOptions::section, QStringLiteral("BaseDocumentFN")};
const IniKey<QString> BaseWPDocumentFN{PrintOptions::section, QStringLiteral("BaseWPDocumentFN")};

// The keys of each font's section (PrintOptions::fontSection); their defaults are the font's.
const IniKey<QString> FontName{QString(), QStringLiteral("Name")};
const IniKey<int> FontSize{QString(), QStringLiteral("Size")};
const IniKey<int> FontColor{QString(), QStringLiteral("Color")};
const IniKey<QString> FontStyleLetters{QString(), QStringLiteral("Style")};

// A key of the section and the option it stores, for the options that are read and written alike.
struct BoolKey {
    const char* key;
    // A pointer to a member lets one loop reach any bool option through options.*field or
    // this->*field.
    bool PrintOptions::*field;
};
struct IntKey {
    const char* key;
    int PrintOptions::*field;
};

// read and write both walk this table, so an entry added here is loaded and saved alike. AutoSort
// is not in it; write stores it on its own.
const BoolKey boolKeys[] = {
    {"PrintInColor", &PrintOptions::printInColor},
    {"Underline", &PrintOptions::underline},
    {"Uppercase", &PrintOptions::uppercase},
    {"PrintEnhLimits", &PrintOptions::printEnhLimits},
    {"DontPrintSpells", &PrintOptions::dontPrintSpells},
    {"StdShowSkillAttribute", &PrintOptions::stdShowSkillAttribute},
    {"SingleColumnSkills", &PrintOptions::singleColumnSkills},
    {"CombineCategories", &PrintOptions::combineCategories},
    {"PrintPossessions", &PrintOptions::printPossessions},
    {"ShowQty", &PrintOptions::showQty},
    {"ShowWgt", &PrintOptions::showWgt},
    {"OnlyCarried", &PrintOptions::onlyCarried},
    {"HtmlTable", &PrintOptions::htmlTable},
    {"IncludeSummary", &PrintOptions::includeSummary},
    {"SupShowSkillAttribute", &PrintOptions::supShowSkillAttribute},
    {"WordPerfect8", &PrintOptions::wordPerfect8},
    {"OptionalInfo", &PrintOptions::optionalInfo},
};

// Colours are read as plain integers with no range check.
const IntKey colorKeys[] = {
    {"TextColor", &PrintOptions::textColor},
    {"PosColor", &PrintOptions::posColor},
    {"NegColor", &PrintOptions::negColor},
};

// Each of these is read through readChoice, held to 0..formatCount-1.
const IntKey formatKeys[] = {
    {"BitmapFormat", &PrintOptions::bitmapFormat},
    {"DiskFileFormat", &PrintOptions::diskFileFormat},
    {"GrimoireOutputFileFormat", &PrintOptions::grimoireOutputFileFormat},
    {"MartialArtsOutputFileFormat", &PrintOptions::martialArtsOutputFileFormat},
};

// Turns the tables' Latin-1 key names into QString.
QString key(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

// The order follows FontItem: the character name at 16 pt bold navy, section titles at 12 pt bold
// navy, normal text at 10 pt plain black, then a title and content pair each for the grimoire and
// martial arts.
std::array<PrintFont, PrintOptions::fontCount> PrintOptions::defaultFonts() {
    return {makeFont(16, true, navy),   makeFont(12, true, navy), makeFont(10, false, black), makeFont(16, true, navy),
            makeFont(10, false, black), makeFont(16, true, navy), makeFont(10, false, black)};
}

// item indexes names directly, so it must be in 0..fontCount-1. Item 2, for example, gives "Print
// Options - Normal Text Font".
QString PrintOptions::fontSection(int item) {
    static const char* const names[fontCount] = {
        "PC Name Font",          "Section Title Font",     "Normal Text Font",        "Grimoire Title Font",
        "Grimoire Content Font", "MartialArts Title Font", "MartialArts Content Font"};
    return section + QStringLiteral(" - ") + QString::fromLatin1(names[item]);
}

// The member initialisers give everything else. The base documents depend on the program folder,
// which is only known at run time.
PrintOptions PrintOptions::defaults() {
    PrintOptions options;
    options.baseDocumentFN = AppPaths::programFolder() + QStringLiteral("Sample.docx");
    options.baseWPDocumentFN = AppPaths::programFolder() + QStringLiteral("Sample.odt");
    return options;
}

PrintOptions PrintOptions::read(const IniFile& ini) {
    // Because reading starts from defaults(), each key's fallback below is the value defaults()
    // set.
    PrintOptions options = defaults();
    for (const BoolKey& entry : boolKeys)
        options.*entry.field = ini.readBool(section, key(entry.key), options.*entry.field);
    for (const IntKey& entry : colorKeys)
        options.*entry.field = ini.readInteger(section, key(entry.key), options.*entry.field);
    for (const IntKey& entry : formatKeys)
        options.*entry.field = readChoice(ini, key(entry.key), options.*entry.field, 0, formatCount - 1);
    options.grimoireOrderBy = readChoice(ini, GrimoireOrderBy, options.grimoireOrderBy, 0, 1);
    // The clamp keeps a stored margin inside ±maximumMargin: 1500 becomes 1000 and -2000 becomes
    // -1000.
    options.xMargin = std::clamp(XMargin.read(ini), -maximumMargin, maximumMargin);
    // A stored 0 or 1200 is outside 1..maximumPageSize and gives the key's default,
    // defaultPageWidth (203).
    options.xPageWidth = readChoice(ini, XPageWidth, XPageWidth.defaultValue, 1, maximumPageSize);
    options.xPageHeight = readChoice(ini, XPageHeight, XPageHeight.defaultValue, 1, maximumPageSize);
    options.baseDocumentFN = BaseDocumentFN.read(ini, options.baseDocumentFN);
    options.baseWPDocumentFN = BaseWPDocumentFN.read(ini, options.baseWPDocumentFN);

    for (int item = 0; item < fontCount; ++item) {
        // A reference, so the changes land in options.fonts itself.
        PrintFont& printFont = options.fonts[size_t(item)];
        QFont& font = printFont.font;
        const QString fontKeys = fontSection(item);
        font.setFamily(FontName.in(fontKeys).read(ini, font.family()));
        // The current point size is the fallback, and the check below keeps it when the stored
        // size is 0 or negative.
        const int size = FontSize.in(fontKeys).read(ini, font.pointSize());
        if (size >= 1)
            font.setPointSize(size);
        printFont.color = FontColor.in(fontKeys).read(ini, printFont.color);
        // The fallback letters come from the font's current flags, so a missing Style key keeps
        // them. A stored string sets all four flags at once, so one without bold turns off a
        // default bold.
        const FontStyles styles =
            FontStyleFromLetters(FontStyleLetters.in(fontKeys).read(ini, FontStyleToLetters(stylesOf(font))));
        font.setBold(styles.testFlag(FontStyle::Bold));
        font.setItalic(styles.testFlag(FontStyle::Italic));
        font.setUnderline(styles.testFlag(FontStyle::Underline));
        font.setStrikeOut(styles.testFlag(FontStyle::StrikeOut));
    }
    return options;
}

bool PrintOptions::write(IniFile& ini) const {
    // Each write is attempted even when beginUpdate fails; its result only joins the return value.
    bool written = ini.beginUpdate();
    for (const BoolKey& entry : boolKeys)
        ini.writeBool(section, key(entry.key), this->*entry.field);
    AutoSort.write(ini, autoSort);
    for (const IntKey& entry : colorKeys)
        ini.writeInteger(section, key(entry.key), this->*entry.field);
    for (const IntKey& entry : formatKeys)
        ini.writeInteger(section, key(entry.key), this->*entry.field);
    GrimoireOrderBy.write(ini, grimoireOrderBy);
    XMargin.write(ini, xMargin);
    XPageWidth.write(ini, xPageWidth);
    XPageHeight.write(ini, xPageHeight);
    BaseDocumentFN.write(ini, baseDocumentFN);
    BaseWPDocumentFN.write(ini, baseWPDocumentFN);
    for (int item = 0; item < fontCount; ++item) {
        const PrintFont& printFont = fonts[size_t(item)];
        const QString fontKeys = fontSection(item);
        FontName.in(fontKeys).write(ini, printFont.font.family());
        FontSize.in(fontKeys).write(ini, printFont.font.pointSize());
        FontColor.in(fontKeys).write(ini, printFont.color);
        FontStyleLetters.in(fontKeys).write(ini, FontStyleToLetters(stylesOf(printFont.font)));
    }
    // endUpdate stands on the left of && so it is called whatever beginUpdate returned.
    return ini.endUpdate() && written;
}
