/*
 * Turns CSV text into inserts on one table. CsvReader splits the records, the header is matched
 * against the table's columns from Database::fields, each cell is converted by storedValue through
 * FieldValue, and Database::insertRows writes the row. All records of one load run inside one
 * Transaction that is committed only after the last record. Any CsvReader or DatabaseError fault
 * is thrown again as a DatabaseError prefixed with the source name and, once one is known, the
 * record's line.
 */
#include "datastore/sql/CsvTableLoader.h"

#include "datastore/platform/CsvReader.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/Transaction.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

const QString kLastModified = QStringLiteral("LastModified");

// Looks the name up without case and returns a pointer into the list, so the pointer is only
// usable while that list lives, here the whole of load.
const FieldDef* findField(const QList<FieldDef>& fields, const QString& name) {
    for (const FieldDef& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// The stored value of one cell.
QVariant storedValue(const FieldDef& field, const QString& cell) {
    // The empty check comes first, so an empty cell becomes NULL in any column kind, string
    // columns included, without reaching FieldValue.
    if (cell.isEmpty())
        return {};
    // Only string columns with a positive declared size are checked; for example, a size of 10 and
    // a 12-character cell throws instead of cutting the text.
    if (field.kind == FieldKind::String && field.size > 0 && cell.size() > field.size)
        throw DatabaseError(QStringLiteral("the text of column \"%1\" is %2 characters long, longer than its %3")
                                .arg(field.name)
                                .arg(cell.size())
                                .arg(field.size));
    return FieldValue::toStorage(field, cell);
}

} // namespace

CsvTableLoader::CsvTableLoader(Database& db, const QDateTime& lastModified) : db(db), lastModified(lastModified) {}

int CsvTableLoader::load(const QString& table, const QString& csvText, const QString& sourceName) const {
    CsvReader reader(csvText);
    QStringList cells;
    int line = 0; // the line of the record at fault, for the message
    try {
        const QList<FieldDef> tableFields = db.fields(table);
        // The line is set to 1 only after the columns are read, so a missing table's error carries
        // no line number.
        line = 1;
        if (!reader.readRecord(cells))
            throw DatabaseError(QStringLiteral("no header record"));
        QList<FieldDef> columns;
        QStringList names;
        for (const QString& cell : std::as_const(cells)) {
            const FieldDef* field = findField(tableFields, cell);
            if (!field)
                throw DatabaseError(QStringLiteral("table \"%1\" has no column \"%2\"").arg(table, cell));
            // Stored names are compared, so "code" and "CODE" in one header count as the same
            // column named twice.
            if (names.contains(field->name))
                throw DatabaseError(QStringLiteral("column \"%1\" is named twice").arg(field->name));
            columns << *field;
            names << field->name;
        }
        const FieldDef* stamp = findField(tableFields, kLastModified);
        // The stamp is added only when the table has a LastModified column, a valid time was given
        // and the header does not name that column; a LastModified column in the text takes
        // precedence over the constructor's time.
        const bool addStamp = stamp && lastModified.isValid() && !names.contains(stamp->name);
        // Converted once and reused for every row.
        const QVariant stampValue = addStamp ? FieldValue::toStorage(*stamp, lastModified) : QVariant();
        if (addStamp)
            names << stamp->name;

        Transaction transaction(db);
        int count = 0;
        while (reader.readRecord(cells)) {
            // The line is updated before any check on the record, so a fault in its cells reports
            // this record's line.
            line = reader.recordLine();
            if (cells.size() != columns.size())
                throw DatabaseError(
                    QStringLiteral("%1 cells where the header names %2").arg(cells.size()).arg(columns.size()));
            QVariantList row;
            for (int i = 0; i < columns.size(); ++i)
                row << storedValue(columns[i], cells[i]);
            if (addStamp)
                row << stampValue;
            // One insertRows call for each record, which prepares its insert again each time;
            // every row stays uncommitted until the loop ends.
            db.insertRows(table, names, {row});
            ++count;
        }
        transaction.commit();
        return count;
    } catch (const CsvReader::Error& error) {
        // Only the source name is put in front of the reader's own text.
        throw DatabaseError(sourceName + QStringLiteral(", ") + QString::fromStdString(error.what()));
    } catch (const DatabaseError& error) {
        const QString where = line > 0 ? QStringLiteral(", line %1").arg(line) : QString();
        throw DatabaseError(sourceName + where + QStringLiteral(": ") + error.message());
    }
}

int CsvTableLoader::loadFile(const QString& table, const QString& filePath) const {
    const QString name = QDir::toNativeSeparators(filePath);
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("cannot read %1: %2").arg(name, file.errorString()));
    // The whole file is decoded in one call, so hasError afterwards covers any invalid byte
    // sequence anywhere in it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(file.readAll());
    if (decoder.hasError())
        throw DatabaseError(QStringLiteral("%1 is not UTF-8 text").arg(name));
    return load(table, text, name);
}
