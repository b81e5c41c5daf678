#include "exchange/TableMerge.h"

#include "datastore/DataModuleCursors.h"
#include "datastore/RecordEvents.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/Transaction.h"
#include "exchange/ConflictAsker.h"
#include "exchange/PackageError.h"
#include "exchange/PackageFormat.h"
#include "exchange/PackageReader.h"
#include "exchange/ProgressSink.h"
#include "exchange/TemplateOptionLines.h"

#include <QDateTime>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int indexOfField(const QList<FieldDef>& fields, const QString& name) {
    for (int i = 0; i < fields.size(); ++i)
        if (sameName(fields[i].name, name))
            return i;
    return -1;
}

// The text a stored value compares by: NULL and empty alike, blobs by their bytes.
QString comparedText(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return QString();
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray().toHex());
    return value.toString();
}

// The part of a row's key one match field gives: names with every letter folded.
QString keyPart(const FieldDef& field, const QVariant& stored) {
    const QString text = comparedText(stored);
    return isTextKind(field.kind) ? FieldValue::foldCase(text) : text;
}

// Failures of the disk end the whole merge instead of one row (SQLite's own messages for them).
bool isDiskFailure(const DatabaseError& error) {
    const QString message = error.message();
    return message.contains(QLatin1String("disk is full")) || message.contains(QLatin1String("disk I/O error")) ||
           message.contains(QLatin1String("out of memory")) || message.contains(QLatin1String("malformed"));
}

// A package holds money as the setting stores it, in ten-thousandths: a number in a money field is read back as the
// amount it stands for before it is stored again. Anything else goes on as it is (and is refused there if it fits
// no money field).
QVariant packageAmount(const FieldDef& field, const QVariant& value) {
    if (field.kind != FieldKind::Currency)
        return value;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return FieldValue::fromStorage(field, value);
    default:
        return value;
    }
}

bool isGroupItemsTable(const QString& table) {
    return sameName(table, QLatin1String("skillgroupsitems")) || sameName(table, QLatin1String("advdisadgroupsitems"));
}

} // namespace

// One package row as read, with the package's field names.
struct TableMerge::Source {
    QList<FieldDef> fields;
    QList<QVariantList> rows;
    int codeIndex = -1;

    int field(const QString& name) const { return indexOfField(fields, name); }
    qint64 code(const QVariantList& row) const { return row[codeIndex].toLongLong(); }

    QString describe(const QVariantList& row) const {
        QString text;
        for (int i = 0; i < fields.size(); ++i) {
            const FieldKind kind = fields[i].kind;
            if (kind == FieldKind::Memo || kind == FieldKind::Blob || kind == FieldKind::Graphic)
                continue;
            text += QStringLiteral("[") + fields[i].name + QStringLiteral(": \"") + row[i].toString() +
                    QStringLiteral("\"]");
        }
        return text;
    }
};

// The live table: its rows read once, keyed by the match fields, kept up to date as rows are written.
struct TableMerge::Target {
    QString table;
    QList<FieldDef> fields;
    int codeIndex = -1;
    QList<int> matchIndexes;
    QHash<qint64, QVariantList> rows;
    QHash<QString, QList<qint64>> byKey; // codes in code order, as the index holds them

    QString keyOf(const QVariantList& row) const {
        QString key;
        for (int i : matchIndexes)
            key += keyPart(fields[i], row[i]) + QChar(0x1f);
        return key;
    }

    void add(qint64 code, const QVariantList& row) {
        rows.insert(code, row);
        QList<qint64>& codes = byKey[keyOf(row)];
        codes.insert(std::lower_bound(codes.begin(), codes.end(), code), code);
    }

    void replace(qint64 code, const QVariantList& row) {
        QList<qint64>& old = byKey[keyOf(rows.value(code))];
        old.removeOne(code);
        add(code, row);
    }
};

TableMerge::TableMerge(Database& live, const ExtractedPackage& package, ConflictAsker& asker, ProgressSink& progress,
                       bool confirmAction)
    : live(live), package(package), asker(asker), progress(progress), confirmAction(confirmAction) {}

void TableMerge::setTemplateMaps(const CodeMap* skills, const CodeMap* advantages) {
    templateSkills = skills;
    templateAdvantages = advantages;
}

// The merge of one package table: its rows, the live table, and what the merge has decided so far.
struct TableMerge::Run {
    // A field a row cannot be stored without (as its editor requires it; the merge gives every Code), by its place
    // in copied, with the value a new row starts with where it has one: that value stands in for a missing one.
    struct Required {
        QString field;
        int place = -1; // -1: neither the package nor a new row gives it
        QVariant newRowValue;
    };
    // The live row a package row matches (-1 for none), and whether a row of its name holds other data.
    struct Match {
        qint64 code = -1;
        bool conflict = false;
    };

    Run(TableMerge& merge, const Table& spec, CodeMap& map, QHash<qint64, Fate>* fates, const TableDef& def)
        : merge(merge), spec(spec), map(map), fates(fates), def(def), quotedTable(SqlSyntax::quote(def.name)) {}

    bool readPackageRows(const QString& path);
    void describeLiveTable();
    void chooseCopiedFields();
    void chooseRequiredFields();
    void readLiveRows();
    void prepareStatements();
    void deleteRowsOfReplacedCharacters();
    int mergeRows();
    bool waitsForOwnTable(const QVariantList& row, const QSet<qint64>& pending, bool waitForOwnCodes) const;
    void mergeRow(QVariantList row);
    bool followsItsCharacter(const QVariantList& row);
    bool renumber(QVariantList& row);
    QVariantList liveValues(const QVariantList& row);
    QString completeRequired(QVariantList& values) const;
    Match findMatch(const QVariantList& values) const;
    bool resolveConflict(const Match& match, const QVariantList& row, const QVariantList& values, qint64 oldCode);
    void insertRow(const QVariantList& row, const QVariantList& values, qint64 oldCode);

    QVariantList fullRow(qint64 code, const QVariantList& values) const;
    bool isRequired(const QString& field) const;
    void record(qint64 oldCode, qint64 liveCode, Fate fate);
    void refuse(qint64 oldCode);
    void rowError(const DatabaseError& error, const QString& what, const QVariantList& row);

    TableMerge& merge;
    const Table& spec;
    CodeMap& map;
    QHash<qint64, Fate>* fates;
    const TableDef& def;
    const QString quotedTable;
    Source source;
    Target target;
    bool firstIsName = false;
    bool follows = false;
    bool linkTable = false;
    bool isTemplateTable = false;
    int pcIndex = -1;
    int nameIndex = -1;
    int askedIndex = -1;
    QList<QPair<int, int>> copied; // package field -> live field, all but Code; -1: a required field the package lacks
    QList<int> compared;           // indexes into copied
    QList<Required> required;
    QSqlQuery insert;
    QSqlQuery update;
    int lastChoice = ConflictAsker::Add;
    bool answeredAll = false;
    int added = 0;
};

int TableMerge::importTable(const Table& spec, CodeMap& map, QHash<qint64, Fate>* fates) {
    const QString path = package.tableFilePath(spec.tableFile);
    const TableDef* def = PackageFormat::settingTable(spec.tableFile);
    if (path.isEmpty() || !def)
        return 0;
    Run run(*this, spec, map, fates, *def);
    if (!run.readPackageRows(path))
        return 0;
    run.describeLiveTable();
    run.chooseCopiedFields();
    run.chooseRequiredFields();
    if (!run.follows)
        run.readLiveRows();
    run.prepareStatements();
    run.deleteRowsOfReplacedCharacters();
    return run.mergeRows();
}

// The package rows, read by code (races first where asked); false when the table has no Code field. The progress
// pulses at every row: a big table takes longer to read than a window may go unpainted.
bool TableMerge::Run::readPackageRows(const QString& path) {
    Database file(path, Database::OpenMode::ReadOnly);
    source.fields = file.fields(def.name);
    source.codeIndex = source.field(QStringLiteral("Code"));
    if (source.codeIndex < 0) {
        merge.addError(spec.tableFile + QStringLiteral(": the table has no Code field."));
        return false;
    }
    const int raceIndex = source.field(QStringLiteral("UseAsRace"));
    QSqlQuery query = file.select(QStringLiteral("SELECT * FROM ") + quotedTable);
    while (query.next()) {
        QVariantList row;
        row.reserve(source.fields.size());
        for (int i = 0; i < source.fields.size(); ++i)
            row << query.value(i);
        source.rows << row;
        merge.progress.pulse();
    }
    std::stable_sort(source.rows.begin(), source.rows.end(), [&](const QVariantList& a, const QVariantList& b) {
        if (spec.racesFirst && raceIndex >= 0) {
            const bool raceA = a[raceIndex].toLongLong() != 0, raceB = b[raceIndex].toLongLong() != 0;
            if (raceA != raceB)
                return raceA;
        }
        return source.code(a) < source.code(b);
    });
    return true;
}

void TableMerge::Run::describeLiveTable() {
    target.table = def.name;
    target.fields = merge.live.fields(def.name);
    target.codeIndex = indexOfField(target.fields, QStringLiteral("Code"));
    for (const QString& field : spec.matchFields)
        target.matchIndexes << indexOfField(target.fields, field);
    firstIsName = spec.matchFields.value(0).trimmed().toUpper() == QLatin1String("NAME");
    follows = spec.characterFates != nullptr;
    linkTable = spec.matchFields.size() > 1;
    isTemplateTable = sameName(def.name, QLatin1String("pctemplateinfo"));
    pcIndex = source.field(QStringLiteral("PCcode"));
    nameIndex = source.field(QStringLiteral("Name"));
}

// Package fields copied onto live fields (all but Code), and the fields compared for equality.
void TableMerge::Run::chooseCopiedFields() {
    for (int i = 0; i < source.fields.size(); ++i) {
        const QString& name = source.fields[i].name;
        const int liveIndex = indexOfField(target.fields, name);
        if (liveIndex < 0 || sameName(name, QLatin1String("Code")))
            continue;
        if (!sameName(name, QLatin1String("LastModified")) && !sameName(name, QLatin1String("CategorySort")))
            compared << int(copied.size());
        copied.append({i, liveIndex});
    }
    // The conflict question names the item by its first match field as it is stored (whole, within its field).
    for (int i = 0; i < copied.size(); ++i)
        if (!target.matchIndexes.isEmpty() && copied[i].second == target.matchIndexes[0])
            askedIndex = i;
}

// A required field the package's table lacks but a new row fills is copied as if the package held it empty.
void TableMerge::Run::chooseRequiredFields() {
    const QList<QPair<QString, QVariant>> newRowValues = RecordEvents::newRowValues(def.name);
    for (const QString& field : DataModuleCursors::requiredFields(def.name)) {
        if (sameName(field, QLatin1String("Code")))
            continue;
        Required entry{field, -1, {}};
        for (const auto& [name, value] : newRowValues)
            if (sameName(name, field))
                entry.newRowValue = value;
        for (int i = 0; i < copied.size(); ++i)
            if (sameName(target.fields[copied[i].second].name, field))
                entry.place = i;
        const int liveIndex = indexOfField(target.fields, field);
        if (entry.place < 0 && entry.newRowValue.isValid() && liveIndex >= 0) {
            entry.place = int(copied.size());
            copied.append({-1, liveIndex});
        }
        required.append(entry);
    }
}

// The live rows, the progress pulsing at every row as the package rows are read.
void TableMerge::Run::readLiveRows() {
    QStringList columns;
    for (const FieldDef& f : target.fields)
        columns << SqlSyntax::quote(f.name);
    QSqlQuery query = merge.live.select(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                        QStringLiteral(" FROM ") + quotedTable + QStringLiteral(" ORDER BY rowid"));
    while (query.next()) {
        QVariantList row;
        row.reserve(target.fields.size());
        for (int i = 0; i < target.fields.size(); ++i)
            row << query.value(i);
        target.add(row[target.codeIndex].toLongLong(), row);
        merge.progress.pulse();
    }
}

void TableMerge::Run::prepareStatements() {
    QStringList copiedColumns;
    for (const auto& [from, to] : copied)
        copiedColumns << SqlSyntax::quote(target.fields[to].name);
    insert = merge.live.prepare(QStringLiteral("INSERT INTO ") + quotedTable + QStringLiteral(" (") +
                                copiedColumns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                QStringList(copied.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                                QStringLiteral(")"));
    update = merge.live.prepare(QStringLiteral("UPDATE ") + quotedTable + QStringLiteral(" SET ") +
                                copiedColumns.join(QStringLiteral(" = ?, ")) +
                                (copied.isEmpty() ? QString() : QStringLiteral(" = ?")) + QStringLiteral(" WHERE ") +
                                SqlSyntax::quote(target.fields[target.codeIndex].name) + QStringLiteral(" = ?"));
}

// Character detail rows of replaced characters give way to the package's rows.
void TableMerge::Run::deleteRowsOfReplacedCharacters() {
    if (!follows || pcIndex < 0)
        return;
    const CodeMap* characters = nullptr;
    for (const Remap& remap : spec.remaps)
        if (sameName(remap.field, QLatin1String("PCcode")))
            characters = remap.map;
    if (!characters)
        return;
    for (auto it = spec.characterFates->cbegin(); it != spec.characterFates->cend(); ++it)
        if (it.value() == Fate::Replaced && characters->count(it.key()))
            merge.live.exec(QStringLiteral("DELETE FROM ") + quotedTable + QStringLiteral(" WHERE ") +
                                SqlSyntax::quote(target.fields[indexOfField(target.fields, "PCcode")].name) +
                                QStringLiteral(" = ?"),
                            {characters->at(it.key())});
}

// Every package row in turn; rows whose own-table reference names a package row not merged yet wait for it (a race
// built on a race).
int TableMerge::Run::mergeRows() {
    merge.progress.setMaximum(int(source.rows.size()));
    QSet<qint64> pending;
    for (const QVariantList& row : source.rows)
        pending.insert(source.code(row));
    QList<QVariantList> queue = source.rows;
    bool waitForOwnCodes = true;
    while (!queue.isEmpty()) {
        QList<QVariantList> waiting;
        for (const QVariantList& row : queue) {
            if (waitsForOwnTable(row, pending, waitForOwnCodes)) {
                waiting << row;
                continue;
            }
            pending.remove(source.code(row));
            merge.progress.step();
            mergeRow(row);
        }
        // Without progress the rest cannot wait any longer (a reference in a circle): they go as they are.
        waitForOwnCodes = waiting.size() < queue.size();
        queue = waiting;
    }
    return added;
}

bool TableMerge::Run::waitsForOwnTable(const QVariantList& row, const QSet<qint64>& pending,
                                       bool waitForOwnCodes) const {
    const qint64 oldCode = source.code(row);
    bool wait = false;
    for (const Remap& remap : spec.remaps) {
        const int i = source.field(remap.field);
        if (waitForOwnCodes && remap.map == &map && i >= 0) {
            const qint64 code = row[i].toLongLong();
            wait = wait || (code > 0 && code != oldCode && pending.contains(code) && !map.count(code));
        }
    }
    return wait;
}

void TableMerge::Run::mergeRow(QVariantList row) {
    const qint64 oldCode = source.code(row);
    merge.currentCharacter = spec.racesFirst ? oldCode : follows && pcIndex >= 0 ? row[pcIndex].toLongLong() : -1;
    if (spec.racesFirst) {
        merge.characterNames.insert(oldCode, nameIndex >= 0 ? row[nameIndex].toString() : QString());
        if (merge.leftOut.contains(oldCode)) {
            refuse(oldCode);
            return;
        }
    }
    if (follows && !followsItsCharacter(row))
        return;
    if (!renumber(row)) {
        refuse(oldCode);
        return;
    }
    QVariantList values;
    try {
        values = liveValues(row);
    } catch (const DatabaseError& error) {
        rowError(error, QStringLiteral("insert"), row);
        refuse(oldCode);
        return;
    }
    if (const QString field = completeRequired(values); !field.isEmpty()) {
        rowError(DatabaseError(QStringLiteral("Field '%1' must have a value").arg(field)), QStringLiteral("insert"),
                 row);
        refuse(oldCode);
        return;
    }
    Match match = findMatch(values);
    if (match.conflict && merge.confirmAction && firstIsName) {
        if (resolveConflict(match, row, values, oldCode))
            return;
        match.code = -1;
    } else if (match.conflict && firstIsName) {
        match.code = -1;
    }
    if (match.code >= 0) {
        record(oldCode, match.code, Fate::Equal);
        return;
    }
    if (match.conflict && firstIsName)
        merge.duplicateLines << spec.tableFile + QStringLiteral(" | ") + row[nameIndex].toString();
    insertRow(row, values, oldCode);
}

// A character's detail row is merged when its character was added or replaced; false leaves it out.
bool TableMerge::Run::followsItsCharacter(const QVariantList& row) {
    const qint64 character = pcIndex >= 0 ? row[pcIndex].toLongLong() : 0;
    const auto fate = spec.characterFates->constFind(character);
    if (fate == spec.characterFates->cend()) {
        merge.addError(spec.tableFile +
                       QStringLiteral(": the character %1 is not in the package; the row was left out. ").arg(character) +
                       source.describe(row));
        return false;
    }
    return *fate == Fate::Added || *fate == Fate::Replaced;
}

// Renumbering; a code the maps do not hold never points at an unrelated row. False leaves the row out.
bool TableMerge::Run::renumber(QVariantList& row) {
    bool keep = true;
    for (const Remap& remap : spec.remaps) {
        const int i = source.field(remap.field);
        if (i < 0 || !remap.map)
            continue;
        const qint64 code = row[i].toLongLong();
        const auto found = remap.map->find(code);
        if (found != remap.map->end()) {
            row[i] = found->second;
        } else if (code > 0) {
            // A row that needs the row its code names goes when that row was refused; a group whose member the
            // package does not carry goes without a word.
            const bool refusedRow = merge.refusedCodes.value(remap.map).contains(code);
            const QString why = refusedRow ? QStringLiteral("was refused") : QStringLiteral("is not in the package");
            if (isGroupItemsTable(def.name) && !refusedRow) {
                keep = false;
            } else if (linkTable || (refusedRow && (isRequired(remap.field) || spec.racesFirst))) {
                // A character never arrives without the race it is built on when that race was refused.
                merge.addError(spec.tableFile +
                               QStringLiteral(": %1 %2 %3; the row was left out. ").arg(remap.field).arg(code).arg(why) +
                               source.describe(row));
                keep = false;
            } else {
                merge.addError(spec.tableFile +
                               QStringLiteral(": %1 %2 %3; it was set to -1. ").arg(remap.field).arg(code).arg(why) +
                               source.describe(row));
                row[i] = -1;
            }
        }
    }
    return keep;
}

// The live values of a package row, or the database's refusal.
QVariantList TableMerge::Run::liveValues(const QVariantList& row) {
    QVariantList values;
    values.reserve(copied.size());
    int picks = -1, groups = -1;
    for (const auto& [from, to] : copied) {
        if (from < 0) {
            values << QVariant();
            continue;
        }
        const QVariant value = merge.storedValue(target.fields[to], packageAmount(source.fields[from], row[from]));
        if (isTemplateTable && sameName(target.fields[to].name, QLatin1String("Picks")))
            picks = int(values.size());
        if (isTemplateTable && sameName(target.fields[to].name, QLatin1String("Groups")))
            groups = int(values.size());
        values << value;
    }
    if (!merge.templateSkills || !merge.templateAdvantages)
        return values;
    // The groups first: a pick line never names a group that lost every member.
    QSet<QString> droppedGroups;
    if (groups >= 0 && !values[groups].isNull()) {
        const QString before = values[groups].toString();
        values[groups] = merge.templateOptions(spec.tableFile, before, source.describe(row));
        for (const QString& name : TemplateOptionLines::lineNames(before))
            droppedGroups.insert(name.toUpper());
        for (const QString& name : TemplateOptionLines::lineNames(values[groups].toString()))
            droppedGroups.remove(name.toUpper());
    }
    if (picks >= 0 && !values[picks].isNull())
        values[picks] =
            merge.templateOptions(spec.tableFile, values[picks].toString(), source.describe(row), droppedGroups);
    return values;
}

// Fills the required fields left empty that a new row would fill; returns the first one still missing.
QString TableMerge::Run::completeRequired(QVariantList& values) const {
    for (const Required& r : required) {
        if (r.place >= 0 && !FieldValue::isBlank(values[r.place]))
            continue;
        if (r.place < 0 || !r.newRowValue.isValid())
            return r.field;
        values[r.place] = FieldValue::toStorage(target.fields[copied[r.place].second], r.newRowValue);
    }
    return QString();
}

// Matching: names found with every letter folded, then every shared field compared exactly.
TableMerge::Run::Match TableMerge::Run::findMatch(const QVariantList& values) const {
    Match match;
    if (follows)
        return match;
    const QString key = target.keyOf(fullRow(0, values));
    bool nameMatched = false;
    qint64 candidate = -1;
    for (qint64 code : target.byKey.value(key)) {
        const QVariantList& stored = target.rows[code];
        nameMatched = nameMatched || firstIsName;
        if (merge.confirmAction)
            candidate = code;
        bool equal = true;
        for (int v : compared) {
            if (comparedText(values[v]) != comparedText(stored[copied[v].second])) {
                equal = false;
                break;
            }
        }
        if (equal) {
            match.code = code;
            break;
        }
    }
    match.conflict = nameMatched && match.code < 0 && nameIndex >= 0;
    if (match.conflict)
        match.code = candidate;
    return match;
}

// Asks what to do with a row whose name is stored with other data (unless All answered it already) and replaces or
// keeps the stored row; false when the row is to be added as a new one.
bool TableMerge::Run::resolveConflict(const Match& match, const QVariantList& row, const QVariantList& values,
                                      qint64 oldCode) {
    // A row merged again (the characters' tables after one was left out) keeps the answer it was given.
    QHash<qint64, int>& decided = merge.decisions[spec.tableFile];
    int choice = decided.value(oldCode, -1);
    if (choice < 0) {
        if (!answeredAll) {
            const QString name =
                askedIndex >= 0 ? comparedText(values[askedIndex]) : row[source.field(spec.matchFields[0])].toString();
            const ConflictAsker::Answer answer =
                merge.asker.ask(spec.tableFile + QStringLiteral(": ") + name, lastChoice);
            lastChoice = answer.choice;
            answeredAll = answer.all;
        }
        choice = lastChoice;
        decided.insert(oldCode, choice);
    }
    if (choice == ConflictAsker::Replace) {
        try {
            QVariantList bound = values;
            bound << match.code;
            Database::execPrepared(update, bound);
            target.replace(match.code, fullRow(match.code, values));
            record(oldCode, match.code, Fate::Replaced);
        } catch (const DatabaseError& error) {
            rowError(error, QStringLiteral("modify"), row);
            refuse(oldCode);
        }
        return true;
    }
    if (choice == ConflictAsker::Keep) {
        record(oldCode, match.code, Fate::Kept);
        return true;
    }
    return false;
}

void TableMerge::Run::insertRow(const QVariantList& row, const QVariantList& values, qint64 oldCode) {
    try {
        Database::execPrepared(insert, values);
        const qint64 newCode = insert.lastInsertId().toLongLong();
        if (!follows)
            target.add(newCode, fullRow(newCode, values));
        record(oldCode, newCode, Fate::Added);
        ++added;
    } catch (const DatabaseError& error) {
        rowError(error, QStringLiteral("insert"), row);
        refuse(oldCode);
    }
}

QVariantList TableMerge::Run::fullRow(qint64 code, const QVariantList& values) const {
    QVariantList row(target.fields.size());
    row[target.codeIndex] = code;
    for (int i = 0; i < copied.size(); ++i)
        row[copied[i].second] = values[i];
    return row;
}

bool TableMerge::Run::isRequired(const QString& field) const {
    return std::any_of(required.cbegin(), required.cend(), [&](const Required& r) { return sameName(r.field, field); });
}

// The package row's old code stands for the live row from now on.
void TableMerge::Run::record(qint64 oldCode, qint64 liveCode, Fate fate) {
    map.try_emplace(oldCode, liveCode);
    if (fates)
        fates->insert(oldCode, fate);
}

// A refused row is mapped to nothing; the rows that need it are left out with it.
void TableMerge::Run::refuse(qint64 oldCode) {
    merge.refusedCodes[&map].insert(oldCode);
    if (merge.currentCharacter >= 0)
        merge.incomplete.insert(merge.currentCharacter);
    if (fates)
        fates->insert(oldCode, Fate::Refused);
}

void TableMerge::Run::rowError(const DatabaseError& error, const QString& what, const QVariantList& row) {
    if (isDiskFailure(error))
        throw error;
    merge.addError(spec.tableFile + QStringLiteral(" (") + what + QStringLiteral("): ") + error.message() +
                   QStringLiteral(" ") + source.describe(row));
}

void TableMerge::deleteOrphanGroupItems() {
    const auto deleteOrphanRows = [&](const QString& members, const QString& links, const QString& memberField) {
        const TableDef& member = SchemaRegistry::get(members);
        const TableDef& link = SchemaRegistry::get(links);
        live.exec(QStringLiteral("DELETE FROM ") + SqlSyntax::quote(link.name) + QStringLiteral(" WHERE NOT EXISTS ") +
                  QStringLiteral("(SELECT 1 FROM ") + SqlSyntax::quote(member.name) + QStringLiteral(" m WHERE m.") +
                  SqlSyntax::quote(member.field(QStringLiteral("Code"))->name) + QStringLiteral(" = ") +
                  SqlSyntax::quote(link.name) + QStringLiteral(".") +
                  SqlSyntax::quote(link.field(memberField)->name) + QStringLiteral(")"));
    };
    deleteOrphanRows(QStringLiteral("skills"), QStringLiteral("skillgroupsitems"), QStringLiteral("SkillCode"));
    deleteOrphanRows(QStringLiteral("advdisad"), QStringLiteral("advdisadgroupsitems"), QStringLiteral("AdvDisadCode"));
}

void TableMerge::addDefaultPossessionTypes() {
    const TableDef& types = SchemaRegistry::get(QStringLiteral("possessiontypes"));
    if (live.scalar(QStringLiteral("SELECT count(*) FROM ") + SqlSyntax::quote(types.name)).toLongLong() > 0)
        return;
    const QVariant now = FieldValue::toStorage(*types.field(QStringLiteral("LastModified")),
                                               QDateTime::currentDateTime());
    live.insertRows(types.name, {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("LastModified")},
                    {{1, QStringLiteral("Armor"), now},
                     {2, QStringLiteral("Weapon"), now},
                     {3, QStringLiteral("Shield"), now},
                     {4, QStringLiteral("Other"), now}});
}

// A date-time text is checked against the local time zone (a moment the clock skipped is stored as the parser reads
// it), and each check looks at the zone's file again. A package holds few distinct stamps (a resort gives every row of
// a catalog the same one), so each text is converted once in a merge and its result kept under the text itself:
// another text is converted on its own, and only a change of the local time zone during the merge, which the merge
// does not follow, would leave a kept result behind. A text the field refuses is refused again each time.
QVariant TableMerge::storedValue(const FieldDef& field, const QVariant& value) {
    if (field.kind != FieldKind::DateTime || value.typeId() != QMetaType::QString)
        return FieldValue::toStorage(field, value);
    const QString text = value.toString();
    if (const auto kept = storedDateTimes.constFind(text); kept != storedDateTimes.cend())
        return *kept;
    const QVariant stored = FieldValue::toStorage(field, value);
    storedDateTimes.insert(text, stored);
    return stored;
}

void TableMerge::addError(const QString& line) {
    errorLines << line;
    if (currentCharacter >= 0)
        errorsOfCharacter[currentCharacter] << line;
}

void TableMerge::rewind(const Mark& to, const QList<const CodeMap*>& maps) {
    errorLines.resize(to.errors);
    duplicateLines.resize(to.duplicates);
    for (const CodeMap* map : maps)
        refusedCodes.remove(map);
    incomplete.clear();
    errorsOfCharacter.clear();
    currentCharacter = -1;
}

QString TableMerge::templateOptions(const QString& tableFile, const QString& text, const QString& rowText,
                                    const QSet<QString>& droppedGroups) {
    using Kind = TemplateOptionLines::Kind;
    const auto code = [&](Kind kind, qint64 old) -> std::optional<qint64> {
        const CodeMap& map = kind == Kind::Advantage ? *templateAdvantages : *templateSkills;
        if (const auto found = map.find(old); found != map.end())
            return found->second;
        // A template naming a row that was refused would arrive without it: it is left out whole.
        const bool refused = refusedCodes.value(&map).contains(old);
        if (refused && currentCharacter >= 0)
            incomplete.insert(currentCharacter);
        addError(tableFile +
                 QStringLiteral(": %1 code %2 %3; it was left out of the template's lines. ")
                     .arg(kind == Kind::Advantage ? QStringLiteral("adv/disad") : QStringLiteral("skill"))
                     .arg(old)
                     .arg(refused ? QStringLiteral("was refused") : QStringLiteral("is not in the package")) +
                 rowText);
        return std::nullopt;
    };
    const auto keepName = [&](QStringView name) { return !droppedGroups.contains(name.toString().toUpper()); };
    const auto renumbered = TemplateOptionLines::convertTemplateOptions(text, code, keepName);
    if (!renumbered)
        throw PackageError(tableFile +
                           QStringLiteral(": a template line nests lists deeper than %1 levels. ")
                               .arg(TemplateOptionLines::kMaxNesting) +
                           rowText);
    return *renumbered;
}
