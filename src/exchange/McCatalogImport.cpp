/*
 * Turns the entry lines of a MAKECHAR data file into catalog rows. read() tracks the current TYPE
 * and CATEGORY header lines to tag each entry. The constructor writes the report head and loads
 * the existing names and codes into `codes`. importAll then runs the entries in groups inside one
 * transaction; importGroup sends each entry through importEntry to its kind's importer, which
 * finds or adds a category and calls writeEntry, and writeEntry inserts or updates through the
 * prepared statements that run caches. The report `lines`, `codes` and `insertedNames` are shared
 * so that a refused group can be undone in memory as well, and importAll must set `stamp` before
 * any row is written.
 */
#include "exchange/McCatalogImport.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/Transaction.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/NumberReading.h"
#include "exchange/ForeignText.h"
#include "exchange/ProgressSink.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>


namespace {

// Keys of `codes` and of SchemaRegistry; the constructor tells category tables from the others by
// the "categories" ending.
const QString kAdvantages = QStringLiteral("advdisad");
const QString kSkills = QStringLiteral("skills");
const QString kAdvantageCategories = QStringLiteral("advdisadcategories");
const QString kSkillCategories = QStringLiteral("skillcategories");

// The pieces of an entry line at ";", trimmed, at least `count` of them.
QStringList pieces(const QString& line, int count) {
    // Pieces past `count` are kept; missing ones are padded empty, so "Acute Vision;2/1" with 4
    // gives "Acute Vision", "2/1", "", "" and callers may index up to count-1 without checks.
    QStringList parts = line.split(u';');
    for (QString& part : parts)
        part = Trim(part);
    while (parts.size() < count)
        parts << QString();
    return parts;
}

// A whole number as the line writes it, or nothing.
std::optional<int> integer(const QString& text) {
    // The value is used only when ReadInteger succeeds; a failed read gives nullopt, never a
    // partial number.
    int value = 0;
    if (!ReadInteger(text, value))
        return std::nullopt;
    return value;
}

// Used for case-insensitive suffix tests such as "BONUS", "QUIRKS" and "SKILLS".
QString upperRight(const QString& text, int count) {
    return RightChars(text, count).toUpper();
}

// The name a catalog row is found by: every letter folded.
QString folded(const QString& name) {
    return FieldValue::foldCase(name);
}

} // namespace

// Lines are trimmed; blank lines and "*" lines are skipped, but lineNumber is i + 1 so it still
// counts them and matches the file. An entry needs both a known kind and a category: a TYPE line
// clears the category, so lines before the next CATEGORY line are dropped, and an unknown TYPE
// drops every line until a known one.
QList<McCatalogImport::Entry> McCatalogImport::read(const QStringList& physicalLines) {
    QList<Entry> entries;
    QString kind;
    QString category;
    for (qsizetype i = 0; i < physicalLines.size(); ++i) {
        const QString line = Trim(physicalLines[i]);
        if (line.isEmpty() || line.startsWith(u'*'))
            continue;
        // Only the "TYPE" prefix is tested loosely; the whole line must then match exactly when
        // upper-cased, so "TYPE  SKILL" with two blanks gives an empty kind.
        if (line.left(4).compare(QLatin1String("TYPE"), Qt::CaseInsensitive) == 0) {
            const QString upper = line.toUpper();
            kind = upper == QLatin1String("TYPE ADVANTAGE")      ? QStringLiteral("Adv")
                   : upper == QLatin1String("TYPE DISADVANTAGE") ? QStringLiteral("Disad")
                   : upper == QLatin1String("TYPE QUIRK")        ? QStringLiteral("Quirk")
                   : upper == QLatin1String("TYPE SKILL")        ? QStringLiteral("Skill")
                                                                 : QString();
            category.clear();
        } else if (line.left(8).compare(QLatin1String("CATEGORY"), Qt::CaseInsensitive) == 0) {
            // "CATEGORY" with nothing after it leaves the category empty, which drops the entries
            // that follow.
            category = Trim(line.mid(8));
        } else if (!kind.isEmpty() && !category.isEmpty()) {
            entries.append({kind, category, line, int(i + 1)});
        }
    }
    return entries;
}

QList<McCatalogImport::Entry> McCatalogImport::LoadDataFile(const QString& path) {
    return read(ForeignText::readLines(path));
}

// Looked up on the trimmed text and case-sensitively; an unknown type gives an empty code, which
// ImportMcSkill reports and replaces by "MA".
QString McCatalogImport::skillTypeCode(const QString& makecharType) {
    static const QHash<QString, QString> codes = {
        {"MA/A", "A"},     {"MA/H", "H"},     {"M/S", "M"},      {"P/S", "P"},       {"M/E", "ME"},
        {"M/A", "MA"},     {"M/H", "MH"},     {"M/VH", "MV"},    {"P/E", "PE"},      {"P/A", "PA"},
        {"P/H", "PH"},     {"M/E(HT)", "IE"}, {"M/A(HT)", "IA"}, {"M/H(HT)", "IH"},  {"M/VH(HT)", "IV"},
        {"M/E(ST)", "JE"}, {"M/A(ST)", "JA"}, {"M/H(ST)", "JH"}, {"M/VH(ST)", "JV"}, {"P/E(HT)", "HE"},
        {"P/A(HT)", "HA"}, {"P/H(HT)", "HH"}, {"P/E(ST)", "SE"}, {"P/A(ST)", "SA"},  {"P/H(ST)", "SH"},
    };
    return codes.value(Trim(makecharType));
}

// Example "+1 Fast Draw bonus, Brawling": the first item loses "bonus", splits at its first blank
// into sign "+1" and name "Fast Draw", and becomes "Fast-Draw+1"; "Brawling" has no blank and
// stays as it is. An item whose first word has no leading + or - is kept as trimmed.
QString McCatalogImport::ConvertMcModifiers(const QString& text) {
    if (Trim(text).isEmpty())
        return QString();
    QStringList items = text.split(u',');
    for (QString& item : items) {
        item = Trim(item);
        if (upperRight(item, 5) == QLatin1String("BONUS"))
            item.chop(5);
        const qsizetype blank = item.indexOf(u' ');
        if (blank < 0)
            continue;
        const QString sign = item.left(blank);
        if (!sign.startsWith(u'+') && !sign.startsWith(u'-'))
            continue;
        QString name = Trim(item.mid(blank + 1));
        name.replace(QLatin1String("Fast Draw"), QLatin1String("Fast-Draw"));
        item = name + sign;
    }
    return items.join(QStringLiteral(" | "));
}

// Rows are read in ascending Code order, so with duplicate names the lowest code is the one kept.
// Entry names are folded while category names stay exact, so category look-ups are case-sensitive.
McCatalogImport::McCatalogImport(Database& database, QString file, bool replace)
    : db(database), fileName(std::move(file)), autoReplace(replace) {
    lines << QStringLiteral("-------------") << QStringLiteral("Import Report") << QStringLiteral("-------------")
          << QString() << QStringLiteral("Date: ") + QLocale().toString(QDate::currentDate(), QLocale::LongFormat)
          << QStringLiteral("Import Filename: ") + QDir::toNativeSeparators(fileName) << QString();
    // What the catalogs hold: rows by folded name, categories by exact name; the first code of a name stays.
    for (const QString& table : {kAdvantages, kSkills, kAdvantageCategories, kSkillCategories}) {
        const bool isCategory = table.endsWith(QLatin1String("categories"));
        QHash<QString, qint64>& byName = codes[table];
        QSqlQuery rows = db.select(QStringLiteral("SELECT \"Code\", \"Name\" FROM ") +
                                   SqlSyntax::quote(db.storedTableName(table)) + QStringLiteral(" ORDER BY \"Code\""));
        while (rows.next()) {
            const QString name = isCategory ? rows.value(1).toString() : folded(rows.value(1).toString());
            if (!byName.contains(name))
                byName.insert(name, rows.value(0).toLongLong());
        }
    }
}

// One stamp, converted by the skills table's LastModified field, serves every table this import
// writes.
void McCatalogImport::importAll(const QList<Entry>& entries, ProgressSink& progress) {
    // Every row written by this import carries its time.
    stamp = FieldValue::toStorage(*SchemaRegistry::get(kSkills).field(QStringLiteral("LastModified")),
                                  QDateTime::currentDateTime());
    progress.setMaximum(int(entries.size()));
    steppedEntries = 0;
    Transaction transaction(db);
    // The lines go in by groups, each group a savepoint of the file's transaction: a savepoint per line would have
    // SQLite copy the pages every line touches into its journal again. When the database refuses a line, its group
    // goes back whole; the lines before it go in again as a group of their own, and the refused line, then first of
    // a group, goes back alone with its error reported.
    const qsizetype count = entries.size();
    qsizetype next = 0;
    while (next < count) {
        qsizetype end = std::min(count, next + kLinesPerGroup);
        for (;;) {
            // When the shorter retry is refused at an even earlier line, end shrinks again, so the
            // inner loop always ends with a committed group or a single reported line.
            const std::optional<Refusal> refusal = importGroup(entries, next, end, progress);
            if (!refusal) {
                next = end;
                break;
            }
            if (refusal->index == next) {
                // Added after importGroup has cut the report back, so the error line survives the
                // rollback.
                lines << QStringLiteral("** Error: %1, line %2: %3")
                             .arg(QDir::toNativeSeparators(fileName))
                             .arg(entries[next].lineNumber)
                             .arg(refusal->message);
                ++next;
                break;
            }
            end = refusal->index;
        }
    }
    // Nothing is committed until every group has been settled.
    transaction.commit();
}

std::optional<McCatalogImport::Refusal> McCatalogImport::importGroup(const QList<Entry>& entries, qsizetype begin,
                                                                     qsizetype end, ProgressSink& progress) {
    // Only the names added by this group must be forgotten if it goes back; earlier groups are
    // committed.
    insertedNames.clear();
    const qsizetype linesBefore = lines.size();
    Transaction group(db);
    for (qsizetype i = begin; i < end; ++i) {
        // Each line steps the progress once, when it is first tried.
        for (; steppedEntries <= i; ++steppedEntries)
            progress.step();
        try {
            importEntry(entries[i]);
        } catch (const DatabaseError& error) {
            // Only DatabaseError is caught; storedName throws one for a blank name, so such a line
            // is refused like any line the database rejects.
            group.rollback();
            // The names the group added are not in the catalogs any more, nor its report lines in the report.
            for (const auto& [table, name] : std::as_const(insertedNames))
                codes[table].remove(name);
            insertedNames.clear();
            lines.resize(linesBefore);
            // The index is the entry's position in the whole list, which importAll compares with
            // `next`.
            return Refusal{i, error.message()};
        }
    }
    group.commit();
    return std::nullopt;
}

void McCatalogImport::importEntry(const Entry& entry) {
    // Dispatches on the first letter of the kind: "Adv", "Disad" and "Quirk", with every other
    // kind treated as a skill. The kind must not be empty; read() never produces an entry with an
    // empty kind.
    switch (entry.kind.at(0).unicode()) {
    case u'A':
        ImportMcAdvDisad(QStringLiteral("Advantages"), entry.category, entry.line);
        break;
    case u'D':
        ImportMcAdvDisad(QStringLiteral("Disadvantages"), entry.category, entry.line);
        break;
    case u'Q':
        ImportMcQuirk(entry.category, entry.line);
        break;
    default:
        ImportMcSkill(entry.category, entry.line);
        break;
    }
}

// Statements are cached by their text, so each distinct column list in writeEntry is prepared
// once. The returned id is used only after an INSERT.
qint64 McCatalogImport::run(const QString& sql, const QVariantList& values) {
    auto found = statements.find(sql);
    if (found == statements.end())
        found = statements.insert(sql, db.prepare(sql));
    Database::execPrepared(*found, values);
    return found->lastInsertId().toLongLong();
}

QString McCatalogImport::storedName(const QString& table, const QString& name) {
    const FieldDef& field = *SchemaRegistry::get(table).field(QStringLiteral("Name"));
    if (FieldValue::isBlank(name))
        throw DatabaseError(QStringLiteral("Field '%1' must have a value").arg(field.name));
    // The stored form may be shorter than the field allows; the line still goes in under the cut
    // name, and the report notes it.
    const QString stored = FieldValue::toStorage(field, name).toString();
    if (stored != name)
        lines << QStringLiteral("+++ The name [%1] is longer than %2 characters; it is stored as [%3].")
                     .arg(name)
                     .arg(field.size)
                     .arg(stored);
    return stored;
}

// Looks up the stored, possibly cut, name exactly, so categories that differ only in case become
// separate rows. A new row gets only Name and LastModified and is recorded in insertedNames, so a
// later refusal in the same group removes it again. Any table other than kAdvantageCategories is
// labelled as skill categories in the report.
qint64 McCatalogImport::FindOrAddCategory(const QString& table, const QString& categoryName) {
    const QString name = storedName(table, categoryName);
    QHash<QString, qint64>& byName = codes[table];
    const auto found = byName.constFind(name);
    if (found != byName.constEnd())
        return *found;
    const TableDef& def = SchemaRegistry::get(table);
    const qint64 code = run(QStringLiteral("INSERT INTO ") + SqlSyntax::quote(db.storedTableName(table)) +
                                QStringLiteral(" (\"Name\", \"LastModified\") VALUES (?, ?)"),
                            {FieldValue::toStorage(*def.field(QStringLiteral("Name")), name), stamp});
    byName.insert(name, code);
    insertedNames.append({table, name});
    const QString component =
        table == kAdvantageCategories ? QStringLiteral("tblAdvDisadCategories") : QStringLiteral("tblSkillCategories");
    lines << QString()
          << QStringLiteral("++") + component + QStringLiteral(": Added new category [") + name + QStringLiteral("].")
          << QString();
    return code;
}

// `fields` and `values` are paired by position and must be the same length. The columns follow the
// order of `fields`, and LastModified is always last.
void McCatalogImport::writeEntry(const QString& table, const QString& reportLabel, const QString& entryName,
                                 const QStringList& fields, const QVariantList& values) {
    const TableDef& def = SchemaRegistry::get(table);
    // The name as it is stored: the report and the look-up of an existing row use it.
    const QString name = storedName(table, entryName);
    QVariantList stored;
    QStringList columns;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // The Name column takes the already stored name rather than converting the raw value a
        // second time.
        stored << (fields[i] == QLatin1String("Name") ? QVariant(name)
                                                      : FieldValue::toStorage(*def.field(fields[i]), values[i]));
        columns << SqlSyntax::quote(def.field(fields[i])->name);
    }
    columns << SqlSyntax::quote(def.field(QStringLiteral("LastModified"))->name);
    stored << stamp;
    const QString quotedTable = SqlSyntax::quote(db.storedTableName(table));
    QHash<QString, qint64>& byName = codes[table];
    const auto found = byName.constFind(folded(name));
    // Replacing updates the row of the first known code; the Code value goes last to fill the
    // WHERE placeholder, e.g. "Name" = ?, "Type" = ?, "LastModified" = ? WHERE "Code" = ?. `codes`
    // is left unchanged.
    if (found != byName.constEnd() && autoReplace) {
        stored << *found;
        run(QStringLiteral("UPDATE ") + quotedTable + QStringLiteral(" SET ") + columns.join(QStringLiteral(" = ?, ")) +
                QStringLiteral(" = ? WHERE \"Code\" = ?"),
            stored);
        lines << QStringLiteral("++") + reportLabel + QStringLiteral(": Replaced [") + name + QStringLiteral("].");
        return;
    }
    // Without autoReplace, a known name still gets a second row; `codes` keeps the first code, so
    // nothing is added to insertedNames.
    const qint64 code =
        run(QStringLiteral("INSERT INTO ") + quotedTable + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
                QStringLiteral(") VALUES (") +
                QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral(")"),
            stored);
    if (found != byName.constEnd()) {
        lines << QStringLiteral("++") + reportLabel + QStringLiteral(": Added duplicate [") + name +
                     QStringLiteral("].");
    } else {
        // Recording the new name makes later lines of the same name in this file count as
        // existing, so they are replaced or added as duplicates.
        byName.insert(folded(name), code);
        insertedNames.append({table, folded(name)});
        lines << reportLabel + QStringLiteral(": Added [") + name + QStringLiteral("].");
    }
}

// Uses piece 0 for the name, piece 1 for the cost and piece 3 for the modifiers; piece 2 is not
// read. The three renames map the file's disadvantage categories onto the catalog's category
// names.
void McCatalogImport::ImportMcAdvDisad(const QString& kindLabel, const QString& categoryText, const QString& line) {
    const QStringList parts = pieces(line, 4);
    QString category = Trim(categoryText);
    const QString upper = category.toUpper();
    if (upper == QLatin1String("PHYSICAL DISADVANTAGES"))
        category = QStringLiteral("Physical Disad.");
    else if (upper == QLatin1String("MENTAL DISADVANTAGES"))
        category = QStringLiteral("Mental Disad.");
    else if (upper == QLatin1String("SOCIAL DISADVANTAGES"))
        category = QStringLiteral("Social Disad.");

    int initCost = 0;
    int costPerLevel = 0;
    const QString& cost = parts[1];
    const qsizetype slash = cost.indexOf(u'/');
    // Cost examples: "10" gives 10 and 0, "5/2" gives 5 and 2, and "-10/-5" gives -10 and -5. If
    // either side does not read as an integer, as in "var" or "5/x", both values stay 0.
    const std::optional<int> first = integer(Trim(slash < 0 ? cost : cost.left(slash)));
    const std::optional<int> second = slash < 0 ? std::optional<int>(0) : integer(Trim(cost.mid(slash + 1)));
    if (first && second) {
        initCost = *first;
        costPerLevel = *second;
    }
    // Found before the row is written; if writeEntry throws, the group rollback also takes back a
    // category added here.
    const qint64 categoryCode = FindOrAddCategory(kAdvantageCategories, category);
    // A cost per level of either sign makes the entry one of levels.
    writeEntry(kAdvantages, kindLabel, parts[0],
               {"Name", "CategoryCode", "MultiLevel", "InitCost", "CostPerLevel", "Modifiers",
                "SupportEnhancementsLimits", "UseComplexCosts"},
               {parts[0], categoryCode, costPerLevel != 0, initCost, costPerLevel, ConvertMcModifiers(parts[3]), false,
                false});
}

// Reads only the name. Example: the category "Mental Quirks" becomes "Quirks: Mental". InitCost is
// always -1 and MultiLevel false.
void McCatalogImport::ImportMcQuirk(const QString& categoryText, const QString& line) {
    const QStringList parts = pieces(line, 1);
    QString category = Trim(categoryText);
    if (upperRight(category, 6) == QLatin1String("QUIRKS"))
        category = QStringLiteral("Quirks: ") + Trim(category.chopped(6));
    const qint64 categoryCode = FindOrAddCategory(kAdvantageCategories, category);
    writeEntry(kAdvantages, QStringLiteral("Quirk"), parts[0],
               {"Name", "CategoryCode", "MultiLevel", "InitCost", "SupportEnhancementsLimits", "UseComplexCosts"},
               {parts[0], categoryCode, false, -1, false, false});
}

// Uses pieces 0 to 4 for name, type, defaults, prerequisites and modifiers; pieces 5 and 6 are
// only padding. Example: "Combat/Weapon Skills" loses "Skills" and is then renamed
// "Combat/Weapons".
void McCatalogImport::ImportMcSkill(const QString& categoryText, const QString& line) {
    const QStringList parts = pieces(line, 7);
    QString category = Trim(categoryText);
    if (upperRight(category, 6) == QLatin1String("SKILLS"))
        category = Trim(category.chopped(6));
    const QString upper = category.toUpper();
    if (upper == QLatin1String("ANIMAL"))
        category = QStringLiteral("Animals");
    else if (upper == QLatin1String("COMBAT/WEAPON"))
        category = QStringLiteral("Combat/Weapons");
    else if (upper == QLatin1String("OUTDOORS"))
        category = QStringLiteral("Outdoor");
    const qint64 categoryCode = FindOrAddCategory(kSkillCategories, category);

    QString name = parts[0];
    QString type = parts[1];
    const qsizetype comma = type.indexOf(u',');
    // "M/A, TL" matches the trimmed three-character test, and "M/A,TL8" matches the two-character
    // test; either way the name gains "/TL" and the type becomes "M/A".
    if (comma >= 0) {
        if (Trim(type.mid(comma + 1, 3)).toUpper() == QLatin1String("TL") ||
            type.mid(comma + 1, 2).toUpper() == QLatin1String("TL"))
            name += QStringLiteral("/TL");
        type = type.left(comma);
    }
    QString code = skillTypeCode(type);
    if (code.isEmpty()) {
        lines << QString()
              << QStringLiteral("+++ Could not find skill type [") + Trim(type) + QStringLiteral("] for [") + name +
                     QStringLiteral("].  Defaulted to M/A.")
              << QString();
        code = QStringLiteral("MA");
    }
    writeEntry(kSkills, QStringLiteral("Skills"), name,
               {"Name", "Type", "CategoryCode", "Defaults", "PreRequisites", "Modifiers"},
               {name, code, categoryCode, parts[2], parts[3], ConvertMcModifiers(parts[4])});
}
