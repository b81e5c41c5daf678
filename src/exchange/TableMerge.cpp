#include "exchange/TableMerge.h"

#include "datastore/DataModuleCursors.h"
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

int TableMerge::importTable(const Table& spec, CodeMap& map, QHash<qint64, Fate>* fates) {
    const QString path = package.tableFilePath(spec.tableFile);
    const TableDef* def = PackageFormat::settingTable(spec.tableFile);
    if (path.isEmpty() || !def)
        return 0;
    const QString quotedTable = SqlSyntax::quote(def->name);

    // The package rows, read by code (races first where asked).
    Source source;
    {
        Database file(path, Database::OpenMode::ReadOnly);
        source.fields = file.fields(def->name);
        source.codeIndex = source.field(QStringLiteral("Code"));
        if (source.codeIndex < 0) {
            errorLines << spec.tableFile + QStringLiteral(": the table has no Code field.");
            return 0;
        }
        const int raceIndex = source.field(QStringLiteral("UseAsRace"));
        QSqlQuery query = file.select(QStringLiteral("SELECT * FROM ") + quotedTable);
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < source.fields.size(); ++i)
                row << query.value(i);
            source.rows << row;
        }
        std::stable_sort(source.rows.begin(), source.rows.end(), [&](const QVariantList& a, const QVariantList& b) {
            if (spec.racesFirst && raceIndex >= 0) {
                const bool raceA = a[raceIndex].toLongLong() != 0, raceB = b[raceIndex].toLongLong() != 0;
                if (raceA != raceB)
                    return raceA;
            }
            return source.code(a) < source.code(b);
        });
    }

    Target target;
    target.table = def->name;
    target.fields = live.fields(def->name);
    target.codeIndex = indexOfField(target.fields, QStringLiteral("Code"));
    for (const QString& field : spec.matchFields)
        target.matchIndexes << indexOfField(target.fields, field);
    const bool firstIsName = spec.matchFields.value(0).trimmed().toUpper() == QLatin1String("NAME");
    const bool follows = spec.characterFates != nullptr;
    const bool linkTable = spec.matchFields.size() > 1;
    const int pcIndex = source.field(QStringLiteral("PCcode"));

    // Package fields copied onto live fields (all but Code), and the fields compared for equality.
    QList<QPair<int, int>> copied;
    QList<int> compared; // indexes into copied
    for (int i = 0; i < source.fields.size(); ++i) {
        const QString& name = source.fields[i].name;
        const int liveIndex = indexOfField(target.fields, name);
        if (liveIndex < 0 || sameName(name, QLatin1String("Code")))
            continue;
        if (!sameName(name, QLatin1String("LastModified")) && !sameName(name, QLatin1String("CategorySort")))
            compared << int(copied.size());
        copied.append({i, liveIndex});
    }
    const int nameIndex = source.field(QStringLiteral("Name"));
    // The conflict question names the item by its first match field as it is stored (whole, within its field).
    int askedIndex = -1;
    for (int i = 0; i < copied.size(); ++i)
        if (!target.matchIndexes.isEmpty() && copied[i].second == target.matchIndexes[0])
            askedIndex = i;
    const bool isTemplateTable = sameName(def->name, QLatin1String("pctemplateinfo"));
    // The fields a catalog row cannot be stored without (as its editor requires them), by their place in copied;
    // -1 where the package's table lacks the field altogether.
    QList<QPair<QString, int>> required;
    for (const QString& field : DataModuleCursors::catalogRequiredFields(def->name)) {
        int place = -1;
        for (int i = 0; i < copied.size(); ++i)
            if (sameName(target.fields[copied[i].second].name, field))
                place = i;
        required.append({field, place});
    }
    const auto missingField = [&](const QVariantList& values) {
        for (const auto& [field, place] : required)
            if (place < 0 || values[place].isNull())
                return field;
        return QString();
    };

    if (!follows) {
        QStringList columns;
        for (const FieldDef& f : target.fields)
            columns << SqlSyntax::quote(f.name);
        QSqlQuery query = live.select(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                      QStringLiteral(" FROM ") + quotedTable + QStringLiteral(" ORDER BY rowid"));
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < target.fields.size(); ++i)
                row << query.value(i);
            target.add(row[target.codeIndex].toLongLong(), row);
        }
    }

    QStringList copiedColumns;
    for (const auto& [from, to] : copied)
        copiedColumns << SqlSyntax::quote(target.fields[to].name);
    QSqlQuery insert = live.prepare(QStringLiteral("INSERT INTO ") + quotedTable + QStringLiteral(" (") +
                                    copiedColumns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                    QStringList(copied.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                                    QStringLiteral(")"));
    QSqlQuery update = live.prepare(QStringLiteral("UPDATE ") + quotedTable + QStringLiteral(" SET ") +
                                    copiedColumns.join(QStringLiteral(" = ?, ")) +
                                    (copied.isEmpty() ? QString() : QStringLiteral(" = ?")) +
                                    QStringLiteral(" WHERE ") + SqlSyntax::quote(target.fields[target.codeIndex].name) +
                                    QStringLiteral(" = ?"));

    // Character detail rows of replaced characters give way to the package's rows.
    if (follows && pcIndex >= 0) {
        const CodeMap* characters = nullptr;
        for (const Remap& remap : spec.remaps)
            if (sameName(remap.field, QLatin1String("PCcode")))
                characters = remap.map;
        if (characters)
            for (auto it = spec.characterFates->cbegin(); it != spec.characterFates->cend(); ++it)
                if (it.value() == Fate::Replaced && characters->count(it.key()))
                    live.exec(QStringLiteral("DELETE FROM ") + quotedTable + QStringLiteral(" WHERE ") +
                                  SqlSyntax::quote(target.fields[indexOfField(target.fields, "PCcode")].name) +
                                  QStringLiteral(" = ?"),
                              {characters->at(it.key())});
    }

    // The live values of a package row, or the database's refusal.
    const auto liveValues = [&](const QVariantList& row) {
        QVariantList values;
        for (const auto& [from, to] : copied) {
            QVariant value = FieldValue::toStorage(target.fields[to], packageAmount(source.fields[from], row[from]));
            if (isTemplateTable && templateSkills && templateAdvantages &&
                (sameName(target.fields[to].name, QLatin1String("Picks")) ||
                 sameName(target.fields[to].name, QLatin1String("Groups"))) && !value.isNull())
                value = templateOptions(spec.tableFile, value.toString(), source.describe(row));
            values << value;
        }
        return values;
    };
    const auto fullRow = [&](qint64 code, const QVariantList& values) {
        QVariantList row(target.fields.size());
        row[target.codeIndex] = code;
        for (int i = 0; i < copied.size(); ++i)
            row[copied[i].second] = values[i];
        return row;
    };
    const auto rowError = [&](const DatabaseError& error, const QString& what, const QVariantList& row) {
        if (isDiskFailure(error))
            throw error;
        errorLines << spec.tableFile + QStringLiteral(" (") + what + QStringLiteral("): ") + error.message() +
                          QStringLiteral(" ") + source.describe(row);
    };

    int lastChoice = ConflictAsker::Add;
    bool answeredAll = false;
    int added = 0;
    progress.setMaximum(int(source.rows.size()));

    // Rows whose own-table reference names a package row not merged yet wait for it (a race built on a race).
    QSet<qint64> pending;
    for (const QVariantList& row : source.rows)
        pending.insert(source.code(row));
    QList<QVariantList> queue = source.rows;
    bool waitForOwnCodes = true;
    while (!queue.isEmpty()) {
        QList<QVariantList> waiting;
        for (QVariantList row : queue) {
            const qint64 oldCode = source.code(row);
            bool wait = false;
            for (const Remap& remap : spec.remaps) {
                const int i = source.field(remap.field);
                if (waitForOwnCodes && remap.map == &map && i >= 0) {
                    const qint64 code = row[i].toLongLong();
                    wait = wait || (code > 0 && code != oldCode && pending.contains(code) && !map.count(code));
                }
            }
            if (wait) {
                waiting << row;
                continue;
            }
            pending.remove(oldCode);
            progress.step();

            if (follows) {
                const qint64 character = pcIndex >= 0 ? row[pcIndex].toLongLong() : 0;
                const auto fate = spec.characterFates->constFind(character);
                if (fate == spec.characterFates->cend()) {
                    errorLines << spec.tableFile + QStringLiteral(": the character %1 is not in the package; the "
                                                                  "row was left out. ")
                                                       .arg(character) +
                                      source.describe(row);
                    continue;
                }
                if (*fate != Fate::Added && *fate != Fate::Replaced)
                    continue;
            }

            // Renumbering; a code the maps do not hold never points at an unrelated row.
            bool skip = false;
            for (const Remap& remap : spec.remaps) {
                const int i = source.field(remap.field);
                if (i < 0 || !remap.map)
                    continue;
                const qint64 code = row[i].toLongLong();
                const auto found = remap.map->find(code);
                if (found != remap.map->end()) {
                    row[i] = found->second;
                } else if (code > 0) {
                    if (isGroupItemsTable(def->name)) {
                        skip = true; // a group whose member the package does not carry
                    } else if (linkTable) {
                        errorLines << spec.tableFile + QStringLiteral(": %1 %2 is not in the package; the row was "
                                                                      "left out. ")
                                                           .arg(remap.field)
                                                           .arg(code) +
                                          source.describe(row);
                        skip = true;
                    } else {
                        errorLines << spec.tableFile + QStringLiteral(": %1 %2 is not in the package; it was set "
                                                                      "to -1. ")
                                                           .arg(remap.field)
                                                           .arg(code) +
                                          source.describe(row);
                        row[i] = -1;
                    }
                }
            }
            if (skip) {
                if (fates)
                    fates->insert(oldCode, Fate::Refused);
                continue;
            }

            QVariantList values;
            try {
                values = liveValues(row);
            } catch (const DatabaseError& error) {
                rowError(error, QStringLiteral("insert"), row);
                if (fates)
                    fates->insert(oldCode, Fate::Refused);
                continue;
            }
            if (const QString field = missingField(values); !field.isEmpty()) {
                rowError(DatabaseError(QStringLiteral("Field '%1' must have a value").arg(field)),
                         QStringLiteral("insert"), row);
                if (fates)
                    fates->insert(oldCode, Fate::Refused);
                continue;
            }

            // Matching: names found with every letter folded, then every shared field compared exactly.
            qint64 matchCode = -1;
            bool conflict = false;
            if (!follows) {
                const QString key = target.keyOf(fullRow(0, values));
                bool nameMatched = false;
                qint64 candidate = -1;
                for (qint64 code : target.byKey.value(key)) {
                    const QVariantList& stored = target.rows[code];
                    nameMatched = nameMatched || firstIsName;
                    if (confirmAction)
                        candidate = code;
                    bool equal = true;
                    for (int v : compared) {
                        if (comparedText(values[v]) != comparedText(stored[copied[v].second])) {
                            equal = false;
                            break;
                        }
                    }
                    if (equal) {
                        matchCode = code;
                        break;
                    }
                }
                conflict = nameMatched && matchCode < 0 && nameIndex >= 0;
                if (conflict)
                    matchCode = candidate;
            }

            bool handled = false;
            if (conflict && confirmAction && firstIsName) {
                if (!answeredAll) {
                    const QString name = askedIndex >= 0 ? comparedText(values[askedIndex])
                                                         : row[source.field(spec.matchFields[0])].toString();
                    const ConflictAsker::Answer answer =
                        asker.ask(spec.tableFile + QStringLiteral(": ") + name, lastChoice);
                    lastChoice = answer.choice;
                    answeredAll = answer.all;
                }
                if (lastChoice == ConflictAsker::Replace) {
                    handled = true;
                    try {
                        QVariantList bound = values;
                        bound << matchCode;
                        Database::execPrepared(update, bound);
                        target.replace(matchCode, fullRow(matchCode, values));
                        map.try_emplace(oldCode, matchCode);
                        if (fates)
                            fates->insert(oldCode, Fate::Replaced);
                    } catch (const DatabaseError& error) {
                        rowError(error, QStringLiteral("modify"), row);
                        if (fates)
                            fates->insert(oldCode, Fate::Refused);
                    }
                } else if (lastChoice == ConflictAsker::Keep) {
                    handled = true;
                    map.try_emplace(oldCode, matchCode);
                    if (fates)
                        fates->insert(oldCode, Fate::Kept);
                } else {
                    matchCode = -1;
                }
            } else if (conflict && firstIsName) {
                matchCode = -1;
            }

            if (handled)
                continue;
            if (matchCode >= 0) {
                map.try_emplace(oldCode, matchCode);
                if (fates)
                    fates->insert(oldCode, Fate::Equal);
                continue;
            }
            if (conflict && firstIsName)
                duplicateLines << spec.tableFile + QStringLiteral(" | ") + row[nameIndex].toString();
            try {
                Database::execPrepared(insert, values);
                const qint64 newCode = insert.lastInsertId().toLongLong();
                if (!follows)
                    target.add(newCode, fullRow(newCode, values));
                map.try_emplace(oldCode, newCode);
                if (fates)
                    fates->insert(oldCode, Fate::Added);
                ++added;
            } catch (const DatabaseError& error) {
                rowError(error, QStringLiteral("insert"), row);
                if (fates)
                    fates->insert(oldCode, Fate::Refused);
            }
        }
        // Without progress the rest cannot wait any longer (a reference in a circle): they go as they are.
        waitForOwnCodes = waiting.size() < queue.size();
        queue = waiting;
    }
    return added;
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

QString TableMerge::templateOptions(const QString& tableFile, const QString& text, const QString& rowText) {
    using Kind = TemplateOptionLines::Kind;
    const auto renumbered =
        TemplateOptionLines::convertTemplateOptions(text, [&](Kind kind, qint64 code) -> std::optional<qint64> {
            const CodeMap& map = kind == Kind::Advantage ? *templateAdvantages : *templateSkills;
            if (const auto found = map.find(code); found != map.end())
                return found->second;
            errorLines << tableFile +
                              QStringLiteral(": %1 code %2 is not in the package; it was left out of the template's "
                                             "lines. ")
                                  .arg(kind == Kind::Advantage ? QStringLiteral("adv/disad") : QStringLiteral("skill"))
                                  .arg(code) +
                              rowText;
            return std::nullopt;
        });
    if (!renumbered)
        throw PackageError(tableFile +
                           QStringLiteral(": a template line nests lists deeper than %1 levels. ")
                               .arg(TemplateOptionLines::kMaxNesting) +
                           rowText);
    return *renumbered;
}
