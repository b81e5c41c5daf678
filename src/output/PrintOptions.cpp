#include "output/PrintOptions.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/text/UDFs.h"

#include <algorithm>

const QString PrintOptions::section = QStringLiteral("Print Options");

namespace {

constexpr int navy = 8388608;
constexpr int black = 0;
constexpr int formatCount = 4;

PrintFont makeFont(int points, bool bold, int color) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setBold(bold);
    return {font, color};
}

FontStyles stylesOf(const QFont& font) {
    FontStyles styles;
    styles.setFlag(FontStyle::Bold, font.bold());
    styles.setFlag(FontStyle::Italic, font.italic());
    styles.setFlag(FontStyle::Underline, font.underline());
    styles.setFlag(FontStyle::StrikeOut, font.strikeOut());
    return styles;
}

// An integer option that only means something within first..last: anything else reads as its default.
int readChoice(const IniFile& ini, const QString& key, int defaultValue, int first, int last) {
    const int value = ini.readInteger(PrintOptions::section, key, defaultValue);
    return value >= first && value <= last ? value : defaultValue;
}

// A key of the section and the option it stores, for the options that are read and written alike.
struct BoolKey {
    const char* key;
    bool PrintOptions::*field;
};
struct IntKey {
    const char* key;
    int PrintOptions::*field;
};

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

const IntKey colorKeys[] = {
    {"TextColor", &PrintOptions::textColor},
    {"PosColor", &PrintOptions::posColor},
    {"NegColor", &PrintOptions::negColor},
};

const IntKey formatKeys[] = {
    {"BitmapFormat", &PrintOptions::bitmapFormat},
    {"DiskFileFormat", &PrintOptions::diskFileFormat},
    {"GrimoireOutputFileFormat", &PrintOptions::grimoireOutputFileFormat},
    {"MartialArtsOutputFileFormat", &PrintOptions::martialArtsOutputFileFormat},
};

QString key(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

std::array<PrintFont, PrintOptions::fontCount> PrintOptions::defaultFonts() {
    return {makeFont(16, true, navy),   makeFont(12, true, navy), makeFont(10, false, black), makeFont(16, true, navy),
            makeFont(10, false, black), makeFont(16, true, navy), makeFont(10, false, black)};
}

QString PrintOptions::fontSection(int item) {
    static const char* const names[fontCount] = {
        "PC Name Font",          "Section Title Font",     "Normal Text Font",        "Grimoire Title Font",
        "Grimoire Content Font", "MartialArts Title Font", "MartialArts Content Font"};
    return section + QStringLiteral(" - ") + QString::fromLatin1(names[item]);
}

PrintOptions PrintOptions::defaults() {
    PrintOptions options;
    options.baseDocumentFN = AppPaths::programFolder() + QStringLiteral("Sample.docx");
    options.baseWPDocumentFN = AppPaths::programFolder() + QStringLiteral("Sample.odt");
    return options;
}

PrintOptions PrintOptions::read(const IniFile& ini) {
    PrintOptions options = defaults();
    for (const BoolKey& entry : boolKeys)
        options.*entry.field = ini.readBool(section, key(entry.key), options.*entry.field);
    for (const IntKey& entry : colorKeys)
        options.*entry.field = ini.readInteger(section, key(entry.key), options.*entry.field);
    for (const IntKey& entry : formatKeys)
        options.*entry.field = readChoice(ini, key(entry.key), options.*entry.field, 0, formatCount - 1);
    options.grimoireOrderBy = readChoice(ini, QStringLiteral("GrimoireOrderBy"), options.grimoireOrderBy, 0, 1);
    options.xMargin = std::clamp(ini.readInteger(section, QStringLiteral("XMargin"), 0), -maximumMargin, maximumMargin);
    options.xPageWidth = readChoice(ini, QStringLiteral("XPageWidth"), defaultPageWidth, 1, maximumPageSize);
    options.xPageHeight = readChoice(ini, QStringLiteral("XPageHeight"), defaultPageHeight, 1, maximumPageSize);
    options.baseDocumentFN = ini.readString(section, QStringLiteral("BaseDocumentFN"), options.baseDocumentFN);
    options.baseWPDocumentFN = ini.readString(section, QStringLiteral("BaseWPDocumentFN"), options.baseWPDocumentFN);

    for (int item = 0; item < fontCount; ++item) {
        PrintFont& printFont = options.fonts[size_t(item)];
        QFont& font = printFont.font;
        const QString fontKeys = fontSection(item);
        font.setFamily(ini.readString(fontKeys, QStringLiteral("Name"), font.family()));
        const int size = ini.readInteger(fontKeys, QStringLiteral("Size"), font.pointSize());
        if (size >= 1)
            font.setPointSize(size);
        printFont.color = ini.readInteger(fontKeys, QStringLiteral("Color"), printFont.color);
        const FontStyles styles =
            FontStyleFromLetters(ini.readString(fontKeys, QStringLiteral("Style"), FontStyleToLetters(stylesOf(font))));
        font.setBold(styles.testFlag(FontStyle::Bold));
        font.setItalic(styles.testFlag(FontStyle::Italic));
        font.setUnderline(styles.testFlag(FontStyle::Underline));
        font.setStrikeOut(styles.testFlag(FontStyle::StrikeOut));
    }
    return options;
}

bool PrintOptions::write(IniFile& ini) const {
    bool written = ini.beginUpdate();
    for (const BoolKey& entry : boolKeys)
        ini.writeBool(section, key(entry.key), this->*entry.field);
    ini.writeBool(section, QStringLiteral("AutoSort"), autoSort);
    for (const IntKey& entry : colorKeys)
        ini.writeInteger(section, key(entry.key), this->*entry.field);
    for (const IntKey& entry : formatKeys)
        ini.writeInteger(section, key(entry.key), this->*entry.field);
    ini.writeInteger(section, QStringLiteral("GrimoireOrderBy"), grimoireOrderBy);
    ini.writeInteger(section, QStringLiteral("XMargin"), xMargin);
    ini.writeInteger(section, QStringLiteral("XPageWidth"), xPageWidth);
    ini.writeInteger(section, QStringLiteral("XPageHeight"), xPageHeight);
    ini.writeString(section, QStringLiteral("BaseDocumentFN"), baseDocumentFN);
    ini.writeString(section, QStringLiteral("BaseWPDocumentFN"), baseWPDocumentFN);
    for (int item = 0; item < fontCount; ++item) {
        const PrintFont& printFont = fonts[size_t(item)];
        const QString fontKeys = fontSection(item);
        ini.writeString(fontKeys, QStringLiteral("Name"), printFont.font.family());
        ini.writeInteger(fontKeys, QStringLiteral("Size"), printFont.font.pointSize());
        ini.writeInteger(fontKeys, QStringLiteral("Color"), printFont.color);
        ini.writeString(fontKeys, QStringLiteral("Style"), FontStyleToLetters(stylesOf(printFont.font)));
    }
    return ini.endUpdate() && written;
}
