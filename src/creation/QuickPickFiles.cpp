/*
 * Reads and writes the files behind the quick-pick dialogs: saved pick sets as INI holding two
 * "|"-joined name lists, remembered selections in the data folder as one decimal code per line,
 * and the possessions' tech-level range as INI. The remembered-selection file names are built from
 * the data folder, a word for the catalog and a suffix, so each catalog has its own categories and
 * sources files and only possessions has a third. INI writes go through beginUpdate and endUpdate,
 * whose results become the returned flag; code lists are written with
 * WriteFileAtomicallyOrShowError.
 */
#include "creation/QuickPickFiles.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniKey.h"
#include "datastore/platform/WriteFileAtomically.h"

#include <QDir>
#include <QFile>

namespace {

// A pick set's file: the checked categories and sources, each list joined with "|".
const IniKey<QString> categoriesKey{QStringLiteral("Checked"), QStringLiteral("Categories")};
const IniKey<QString> sourcesKey{QStringLiteral("Checked"), QStringLiteral("Sources")};
// A tech-level file's range; a missing key keeps the range shown.
const IniKey<bool> techLevelEnabled{QStringLiteral("TL"), QStringLiteral("Enabled")};
const IniKey<QString> techLevelFrom{QStringLiteral("TL"), QStringLiteral("From")};
const IniKey<QString> techLevelTo{QStringLiteral("TL"), QStringLiteral("To")};

// Possessions leaves the switch and falls to the final return, so any value outside the listed
// cases also gets "Possessions" names. For example, Skills gives "BuyManySkillsCat.txt" and
// "BuyManySkillsSrc.txt".
QString rememberedName(QuickPickFiles::Catalog catalog) {
    switch (catalog) {
    case QuickPickFiles::Catalog::AdvDisads:
        return QStringLiteral("AD");
    case QuickPickFiles::Catalog::Skills:
        return QStringLiteral("Skills");
    case QuickPickFiles::Catalog::Possessions:
        break;
    }
    return QStringLiteral("Possessions");
}

} // namespace

// Every name is followed by a bar, the last one too, so {"Animal", "Combat"} gives
// "Animal|Combat|"; splitNames drops the empty piece after the last bar, so the two functions
// round-trip.
QString QuickPickFiles::joinNames(const QStringList& names) {
    QString text;
    for (const QString& name : names)
        text += name + QLatin1Char('|');
    return text;
}

QStringList QuickPickFiles::splitNames(const QString& text) {
    return text.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

bool QuickPickFiles::savePickSet(const QString& fileName, const PickSet& set) {
    IniFile ini(fileName);
    // When the update cannot begin, neither key is written and the caller gets false.
    if (!ini.beginUpdate())
        return false;
    categoriesKey.write(ini, joinNames(set.categories));
    sourcesKey.write(ini, joinNames(set.sources));
    return ini.endUpdate();
}

QuickPickFiles::PickSet QuickPickFiles::loadPickSet(const QString& fileName) {
    const IniFile ini(fileName);
    return {splitNames(categoriesKey.read(ini)), splitNames(sourcesKey.read(ini))};
}

QString QuickPickFiles::pickSetFolder() {
    const QString folder = AppPaths::dataFolder() + QStringLiteral("QuickPick/");
    // mkpath creates any missing parent folders too and does nothing when the folder already
    // exists.
    QDir().mkpath(folder);
    return folder;
}

QString QuickPickFiles::categoriesFile(Catalog catalog) {
    return AppPaths::dataFolder() + QStringLiteral("BuyMany") + rememberedName(catalog) + QStringLiteral("Cat.txt");
}

QString QuickPickFiles::sourcesFile(Catalog catalog) {
    return AppPaths::dataFolder() + QStringLiteral("BuyMany") + rememberedName(catalog) + QStringLiteral("Src.txt");
}

QString QuickPickFiles::techLevelFile(Catalog catalog) {
    // The empty name for the other catalogs is what forget skips.
    if (catalog != Catalog::Possessions)
        return QString();
    return AppPaths::dataFolder() + QStringLiteral("BuyManyPossessionsTL.txt");
}

void QuickPickFiles::forget(Catalog catalog) {
    // Removing a file that does not exist only makes QFile::remove return false, which is ignored,
    // so forgetting twice does no harm.
    for (const QString& file : {categoriesFile(catalog), sourcesFile(catalog), techLevelFile(catalog)})
        if (!file.isEmpty())
            QFile::remove(file);
}

std::optional<QList<int>> QuickPickFiles::readCodes(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<int> codes;
    // Splitting on '\n' and trimming each line lets the "\r\n" endings written by writeCodes read
    // back. Blank or non-numeric lines fail toInt and are dropped: "12\r\n\r\nx\r\n7" gives {12,
    // 7}.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        bool ok = false;
        const int code = line.trimmed().toInt(&ok);
        if (ok)
            codes.append(code);
    }
    return codes;
}

bool QuickPickFiles::writeCodes(const QString& fileName, const QList<int>& codes) {
    QByteArray text;
    for (const int code : codes)
        text += QByteArray::number(code) + "\r\n";
    return WriteFileAtomicallyOrShowError(fileName, text);
}

std::optional<QuickPickFiles::TechLevelRange> QuickPickFiles::readTechLevels(const QString& fileName,
                                                                             const TechLevelRange& present) {
    // The existence check comes first so that a missing file gives nothing instead of a range made
    // wholly of the fallback values.
    if (!QFile::exists(fileName))
        return std::nullopt;
    const IniFile ini(fileName);
    return TechLevelRange{techLevelEnabled.read(ini, present.enabled), techLevelFrom.read(ini, present.from),
                          techLevelTo.read(ini, present.to)};
}

bool QuickPickFiles::writeTechLevels(const QString& fileName, const TechLevelRange& range) {
    IniFile ini(fileName);
    if (!ini.beginUpdate())
        return false;
    techLevelEnabled.write(ini, range.enabled);
    techLevelFrom.write(ini, range.from);
    techLevelTo.write(ini, range.to);
    return ini.endUpdate();
}
