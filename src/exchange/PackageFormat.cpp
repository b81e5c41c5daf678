/*
 * Holds the fixed facts of the exchange package format and the operations that depend only on
 * them. These are the extensions and dialog filters of each kind, the tables each kind carries,
 * and the mapping from a package table or file name to a setting table. It also writes and parses
 * the version line and creates an empty table file shaped like the live table. The table lists are
 * function-local statics, built once and returned by reference.
 */
#include "exchange/PackageFormat.h"

#include "datastore/platform/VersionText.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/TableCreator.h"

#include <QDir>
#include <QRegularExpression>

QString PackageFormat::extension(PackageKind kind) {
    switch (kind) {
    case PackageKind::Character:
        return QStringLiteral("EPC");
    case PackageKind::Catalog:
        return QStringLiteral("ECT");
    case PackageKind::Book:
        // Book leaves the switch for the return after it, as does any value outside the three
        // enumerators.
        break;
    }
    return QStringLiteral("EBK");
}

QStringList PackageFormat::exportFilters(PackageKind kind) {
    switch (kind) {
    case PackageKind::Character:
        return {QStringLiteral("Export PC Files (*.EPC *.epc)"), QStringLiteral("All Files (*)")};
    case PackageKind::Catalog:
        return {QStringLiteral("Export Catalog Files (*.ECT *.ect)"), QStringLiteral("All Files (*)")};
    case PackageKind::Book:
        break;
    }
    return {QStringLiteral("Export Books (*.EBK *.ebk)"), QStringLiteral("All Files (*)")};
}

QStringList PackageFormat::importFilters(PackageKind kind) {
    switch (kind) {
    case PackageKind::Character:
        return {QStringLiteral("Export PC Files (*.EPC *.epc)"), QStringLiteral("All Files (*)")};
    case PackageKind::Catalog:
        return {QStringLiteral("Export Catalogs Files (*.ECT *.ect)"), QStringLiteral("All Files (*)")};
    case PackageKind::Book:
        break;
    }
    return {QStringLiteral("Export Books Files (*.EBK *.ebk)"), QStringLiteral("All Files (*)")};
}

// The six PC tables come first, then the catalog tables; unlike bookTables, this list has no
// AdvDisadGroups or AdvDisadGroupsItems.
const QStringList& PackageFormat::characterTables() {
    static const QStringList tables = {
        QStringLiteral("PCinfo"),           QStringLiteral("PCquirks"),
        QStringLiteral("PCtemplateInfo"),   QStringLiteral("PCadvDisad"),
        QStringLiteral("PCskills"),         QStringLiteral("PCpossessions"),
        QStringLiteral("AdvDisad"),         QStringLiteral("Quirks"),
        QStringLiteral("QuirkCategories"),  QStringLiteral("AdvDisadCategories"),
        QStringLiteral("AdvDisadSources"),  QStringLiteral("PossessionCategories"),
        QStringLiteral("Possessions"),      QStringLiteral("PossessionSources"),
        QStringLiteral("SkillCategories"),  QStringLiteral("Skills"),
        QStringLiteral("SkillSources"),     QStringLiteral("SkillGroups"),
        QStringLiteral("SkillGroupsItems"), QStringLiteral("Sources")};
    return tables;
}

// The catalog tables alone, including the adv/disad group tables that a character package leaves
// out.
const QStringList& PackageFormat::bookTables() {
    static const QStringList tables = {
        QStringLiteral("AdvDisad"),             QStringLiteral("Quirks"),
        QStringLiteral("QuirkCategories"),      QStringLiteral("AdvDisadCategories"),
        QStringLiteral("AdvDisadSources"),      QStringLiteral("AdvDisadGroups"),
        QStringLiteral("AdvDisadGroupsItems"),  QStringLiteral("PossessionCategories"),
        QStringLiteral("Possessions"),          QStringLiteral("PossessionSources"),
        QStringLiteral("SkillCategories"),      QStringLiteral("Skills"),
        QStringLiteral("SkillSources"),         QStringLiteral("SkillGroups"),
        QStringLiteral("SkillGroupsItems"),     QStringLiteral("Sources")};
    return tables;
}

// Quirks and QuirkCategories appear under two captions, so ticking both boxes names those tables
// twice.
const QList<PackageFormat::Catalog>& PackageFormat::catalogs() {
    // Memos and blobs are stored inside the table files, so no catalog needs a ".BLB" companion.
    static const QList<Catalog> list = {
        {QStringLiteral("Skills"),
         {QStringLiteral("Skills"), QStringLiteral("SkillCategories"), QStringLiteral("SkillGroups"),
          QStringLiteral("SkillGroupsItems"), QStringLiteral("SkillSources")}},
        {QStringLiteral("Advantages/Disadvantages"),
         {QStringLiteral("AdvDisad"), QStringLiteral("AdvDisadCategories"), QStringLiteral("AdvDisadGroups"),
          QStringLiteral("AdvDisadGroupsItems"), QStringLiteral("AdvDisadSources"), QStringLiteral("Quirks"),
          QStringLiteral("QuirkCategories")}},
        {QStringLiteral("Enhancements/Limitations"), {QStringLiteral("EnhancementsLimitations")}},
        {QStringLiteral("Armors/Weapons/Possessions"),
         {QStringLiteral("Possessions"), QStringLiteral("PossessionCategories"),
          QStringLiteral("PossessionSources")}},
        {QStringLiteral("Sources"), {QStringLiteral("Sources")}},
        {QStringLiteral("Quirks"), {QStringLiteral("Quirks"), QStringLiteral("QuirkCategories")}},
    };
    return list;
}

const TableDef* PackageFormat::settingTable(const QString& tableOrFileName) {
    QString name = tableOrFileName;
    // The suffix is matched without case, and so is the name, so "skills.dat", "Skills.DAT" and
    // "SKILLS" all find the same table.
    if (name.endsWith(kTableFileSuffix, Qt::CaseInsensitive))
        name.chop(kTableFileSuffix.size());
    for (const TableDef& def : SchemaRegistry::settingTables())
        if (def.name.compare(name, Qt::CaseInsensitive) == 0)
            return &def;
    return nullptr;
}

QByteArray PackageFormat::versionFileBytes() {
    return QByteArrayLiteral("Version ") + GetFileVersionText().toLatin1() + QByteArrayLiteral("\r\n");
}

std::optional<PackageVersion> PackageFormat::versionOf(const QString& versionLine) {
    const qsizetype lastDot = versionLine.lastIndexOf(u'.');
    const QString kept = lastDot < 0 ? versionLine : versionLine.left(lastDot);
    QList<int> numbers;
    bool anyDigit = false;
    for (const QString& part : kept.split(u'.')) {
        QString digits;
        for (const QChar c : part)
            if (c >= u'0' && c <= u'9')
                digits += c;
        // Leading zeros go before the length test, so "0000000000012" counts as two digits; more
        // than nine digits may not fit an int, so such a line reads as no version.
        while (digits.size() > 1 && digits.startsWith(u'0'))
            digits.remove(0, 1);
        if (digits.size() > 9)
            return std::nullopt;
        anyDigit = anyDigit || !digits.isEmpty();
        // A part with no digits adds 0 but does not by itself make the version readable.
        numbers << digits.toInt();
    }
    if (!anyDigit)
        return std::nullopt;
    // A line with fewer parts is padded: "Version 2.3" keeps "Version 2" and gives 2.0.0.
    while (numbers.size() < 3)
        numbers << 0;
    return PackageVersion{numbers[0], numbers[1], numbers[2]};
}

bool PackageFormat::isVersionLine(const QString& versionLine) {
    // Unlike versionOf, this demands exactly four dot-separated numbers of at most nine digits
    // each after "Version ", and allows only whitespace after them.
    static const QRegularExpression pattern(
        QStringLiteral("^Version [0-9]{1,9}\\.[0-9]{1,9}\\.[0-9]{1,9}\\.[0-9]{1,9}\\s*$"));
    return pattern.match(versionLine).hasMatch();
}

PackageVersion PackageFormat::programVersion() {
    // A program version text that reads as no version gives 0.0.0.
    return versionOf(QStringLiteral("Version ") + GetFileVersionText()).value_or(PackageVersion{});
}

QString PackageFormat::createTableFile(const QString& folder, const QString& table, const Database& live) {
    const QString path = tableFilePath(folder, table);
    // Opens the file, creating it when missing, and creates the table in it.
    Database file(path, Database::OpenMode::CreateIfMissing);
    createTable(file, table, live);
    return path;
}

QString PackageFormat::tableFilePath(const QString& folder, const QString& table) {
    return QDir(folder).filePath(table + kTableFileSuffix);
}

void PackageFormat::createTable(Database& file, const QString& table, const Database& live) {
    const TableDef* setting = settingTable(table);
    if (!setting)
        throw DatabaseError(QStringLiteral("\"%1\" is no table of a setting").arg(table));
    TableDef def;
    // The table keeps the name as passed, while its columns come from the live table under the
    // registry's spelling.
    def.name = table;
    def.fields = live.fields(setting->name);
    TableCreator::createTable(file, def, TableCreator::Options{true, false});
}
