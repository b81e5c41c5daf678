#include "creation/QuickPickFiles.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/platform/WriteFileAtomically.h"

#include <QDir>
#include <QFile>

namespace {

const QString checkedSection = QStringLiteral("Checked");
const QString categoriesKey = QStringLiteral("Categories");
const QString sourcesKey = QStringLiteral("Sources");
const QString techLevelSection = QStringLiteral("TL");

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
    if (!ini.beginUpdate())
        return false;
    ini.writeString(checkedSection, categoriesKey, joinNames(set.categories));
    ini.writeString(checkedSection, sourcesKey, joinNames(set.sources));
    return ini.endUpdate();
}

QuickPickFiles::PickSet QuickPickFiles::loadPickSet(const QString& fileName) {
    const IniFile ini(fileName);
    return {splitNames(ini.readString(checkedSection, categoriesKey)),
            splitNames(ini.readString(checkedSection, sourcesKey))};
}

QString QuickPickFiles::pickSetFolder() {
    const QString folder = AppPaths::dataFolder() + QStringLiteral("QuickPick/");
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
    if (catalog != Catalog::Possessions)
        return QString();
    return AppPaths::dataFolder() + QStringLiteral("BuyManyPossessionsTL.txt");
}

void QuickPickFiles::forget(Catalog catalog) {
    for (const QString& file : {categoriesFile(catalog), sourcesFile(catalog), techLevelFile(catalog)})
        if (!file.isEmpty())
            QFile::remove(file);
}

std::optional<QList<int>> QuickPickFiles::readCodes(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<int> codes;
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
    if (!QFile::exists(fileName))
        return std::nullopt;
    const IniFile ini(fileName);
    return TechLevelRange{ini.readBool(techLevelSection, QStringLiteral("Enabled"), present.enabled),
                          ini.readString(techLevelSection, QStringLiteral("From"), present.from),
                          ini.readString(techLevelSection, QStringLiteral("To"), present.to)};
}

bool QuickPickFiles::writeTechLevels(const QString& fileName, const TechLevelRange& range) {
    IniFile ini(fileName);
    if (!ini.beginUpdate())
        return false;
    ini.writeBool(techLevelSection, QStringLiteral("Enabled"), range.enabled);
    ini.writeString(techLevelSection, QStringLiteral("From"), range.from);
    ini.writeString(techLevelSection, QStringLiteral("To"), range.to);
    return ini.endUpdate();
}
