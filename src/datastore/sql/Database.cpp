#include "datastore/sql/Database.h"

#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/TableCursor.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <atomic>
#include <optional>
#include <sqlite3.h>

namespace {

constexpr int kBusyTimeoutMs = 5000;

// The SQLite connection under a Qt connection, or nullptr.
sqlite3* sqliteHandle(const QSqlDatabase& db) {
    // A closed connection or a missing driver gives nullptr, so watchWrites then installs or
    // removes nothing.
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The QVariant holds the sqlite3 pointer itself and data() points at that pointer, hence the
    // double dereference.
    return *static_cast<sqlite3* const*>(handle.data());
}

// The cause of a failure of the file itself in words, by SQLite's primary result code; empty for the failures of a
// statement (a refused row, an SQL error), whose own text says it.
QString fileFailureCause(int primaryCode) {
    // Callers pass the primary code only, already masked to the low byte as errorText does.
    switch (primaryCode) {
    case SQLITE_FULL:
        return QStringLiteral("the disk is full");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("the file is damaged");
    case SQLITE_IOERR:
        return QStringLiteral("the disk could not read or write the file");
    case SQLITE_READONLY:
        return QStringLiteral("the file or its folder is read-only");
    case SQLITE_CANTOPEN:
        return QStringLiteral("the file cannot be opened");
    default:
        return QString();
    }
}

// The message of an error: SQLite's own text; for a failure of the file, which file and why, with that text after.
QString errorText(const QSqlError& error, const QSqlDriver* driver = nullptr) {
    // Falls back to Qt's general text when SQLite supplied none.
    const QString text = error.databaseText().trimmed().isEmpty() ? error.text().trimmed()
                                                                    : error.databaseText().trimmed();
    bool numeric = false;
    const int code = error.nativeErrorCode().toInt(&numeric);
    // The low byte is the primary code, e.g. extended code 266 (SQLITE_IOERR_READ) masks to 10
    // (SQLITE_IOERR); a native code that is not a number gives no cause.
    const QString cause = numeric ? fileFailureCause(code & 0xff) : QString();
    // Without a driver the file name cannot be found, so only the error text is returned; the
    // constructor's open failure takes this path.
    if (cause.isEmpty() || !driver)
        return text;
    const QVariant handle = driver->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return text;
    // "main" names the connection's own database file, not an attached one.
    const char* file = sqlite3_db_filename(*static_cast<sqlite3* const*>(handle.data()), "main");
    if (!file || !*file)
        return text;
    return QStringLiteral("The database file \"%1\" could not be used: %2 (%3).")
        .arg(QDir::toNativeSeparators(QString::fromLocal8Bit(file)), cause, text);
}

// A table name as SQLite's NOCASE compares it: ASCII letters folded, nothing else.
QString nocaseKey(const QString& name) {
    // Only A to Z are folded, e.g. "ÄBC" keys as "Äbc", matching SQLite's NOCASE rather than
    // QString::toLower.
    QString key = name;
    for (QChar& c : key)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + ('a' - 'A'));
    return key;
}

// One column as the table information pragma describes it (name, declared type, not null, key position).
FieldDef fieldFromInfo(const QSqlQuery& info, int first, bool autoIncTable) {
    FieldDef f;
    f.name = info.value(first).toString();
    // The four values are read from position first onward, so the same function serves the joined
    // query (first 1) and the single-table query (first 0).
    SqlSyntax::parseDeclaredType(info.value(first + 1).toString(), f.kind, f.size);
    f.required = info.value(first + 2).toInt() != 0;
    // Only a key column of kind Int32, in a table whose CREATE statement contains AUTOINCREMENT,
    // becomes AutoInc.
    if (autoIncTable && info.value(first + 3).toInt() > 0 && f.kind == FieldKind::Int32)
        f.kind = FieldKind::AutoInc;
    return f;
}

bool isAutoIncTable(const QString& createSql) {
    // A plain text search over the whole CREATE statement, without case.
    return createSql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive);
}

} // namespace

// versionQuery stays prepared across calls; version -1 means the version has not been read yet.
struct Database::SchemaCache {
    std::optional<QSqlQuery> versionQuery;
    qint64 version = -1;
    bool tablesRead = false;
    // By nocaseKey: the stored name and its CREATE statement.
    QHash<QString, std::pair<QString, QString>> tables;
    // By stored name.
    QHash<QString, QList<FieldDef>> fields;
    // By stored name.
    QHash<QString, WriteEffects> writeEffects;
    // By stored name, then field name without case: whether findsRowsBy holds.
    QHash<QString, QHash<QString, bool>> rowsFoundBy;
};

Database::SchemaCache& Database::currentSchema() const {
    // The cache is created on first use.
    if (!schema)
        schema = std::make_unique<SchemaCache>();
    SchemaCache& cache = *schema;
    if (!cache.versionQuery)
        cache.versionQuery = prepare(QStringLiteral("PRAGMA schema_version"));
    // Every call asks SQLite for the schema version; any change, whether made by this connection
    // or another, drops every cached answer.
    execPrepared(*cache.versionQuery, {});
    const qint64 version = cache.versionQuery->next() ? cache.versionQuery->value(0).toLongLong() : -1;
    // finish resets the statement so it does not stay active between calls.
    cache.versionQuery->finish();
    if (version != cache.version) {
        cache.version = version;
        cache.tablesRead = false;
        cache.tables.clear();
        cache.fields.clear();
        cache.writeEffects.clear();
        cache.rowsFoundBy.clear();
    }
    // After a change the table list and then all columns are read again, two queries in all.
    if (!cache.tablesRead) {
        QSqlQuery query = select(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table'"));
        while (query.next()) {
            const QString name = query.value(0).toString();
            // The first of two names that differ in case only, as a lookup without case finds it.
            if (!cache.tables.contains(nocaseKey(name)))
                cache.tables.insert(nocaseKey(name), {name, query.value(1).toString()});
        }
        cache.tablesRead = true;
        readAllFields(cache);
    }
    return cache;
}

// Every table's columns in one query: a setting opens all its tables at once, and one statement for all of them
// costs far less than one for each.
void Database::readAllFields(SchemaCache& cache) const {
    QSqlQuery query = select(QStringLiteral(
        "SELECT m.name, p.name, p.type, p.\"notnull\", p.pk FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
        "WHERE m.type = 'table' ORDER BY m.name, p.cid"));
    while (query.next()) {
        const QString table = query.value(0).toString();
        const auto entry = cache.tables.constFind(nocaseKey(table));
        // Rows for a name that lost to another differing only in case are skipped, so its columns
        // are not appended to the winner's list.
        if (entry == cache.tables.constEnd() || entry->first != table)
            continue;
        // ORDER BY m.name, p.cid keeps each table's columns in declaration order as they are
        // appended.
        cache.fields[table] << fieldFromInfo(query, 1, isAutoIncTable(entry->second));
    }
}

QString Database::settingFilePath(const QString& settingFolder) {
    return QDir(settingFolder).filePath(kSettingFileName);
}

QString Database::settingsListPath(const QString& settingsFolder) {
    return QDir(settingsFolder).filePath(kSettingsListFileName);
}

// The path is made absolute before anything else, so messages and the URI name the full file.
Database::Database(const QString& filePath, OpenMode mode) : path(QFileInfo(filePath).absoluteFilePath()) {
    const QFileInfo info(path);
    // Modes other than CreateIfMissing and Staging require the file beforehand; those two may
    // create it.
    if (mode != OpenMode::CreateIfMissing && mode != OpenMode::Staging && !info.isFile())
        throw DatabaseError(QStringLiteral("Database file \"%1\" does not exist").arg(QDir::toNativeSeparators(path)));
    // The folder is required in every mode.
    if (!info.absoluteDir().exists())
        throw DatabaseError(
            QStringLiteral("Folder \"%1\" does not exist").arg(QDir::toNativeSeparators(info.absolutePath())));

    // A process-wide atomic counter gives each connection a distinct serial and Qt connection
    // name.
    static std::atomic<int> counter{0};
    connectionSerial = ++counter;
    connectionName = QStringLiteral("qiro-database-%1").arg(connectionSerial);
    db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    // A URI with mode=rw makes SQLite itself refuse to create a missing file.
    const QString uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                        (mode == OpenMode::Existing          ? QStringLiteral("?mode=rw")
                         : mode == OpenMode::CreateIfMissing || mode == OpenMode::Staging ? QStringLiteral("?mode=rwc")
                                                             : QStringLiteral("?mode=ro"));
    db.setDatabaseName(uri);
    // QSQLITE_OPEN_URI makes Qt hand the name to SQLite as a URI so its mode parameter applies;
    // ReadOnly also opens the driver read-only.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs) +
                         (mode == OpenMode::ReadOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    // Once addDatabase has run, any failure must remove the connection name again, hence the
    // catch-all below.
    try {
        if (!db.open())
            throw DatabaseError(QStringLiteral("Cannot open database \"%1\": %2")
                                    .arg(QDir::toNativeSeparators(path), errorText(db.lastError())));
        if (mode == OpenMode::ReadOnly) {
            // query_only makes SQLite refuse any write on this connection.
            exec(QStringLiteral("PRAGMA trusted_schema=OFF"));
            exec(QStringLiteral("PRAGMA query_only=ON"));
        } else if (mode == OpenMode::Staging) {
            // journal_mode answers with a row, so it runs as a select that is stepped; Staging
            // keeps its journal in memory and skips syncs.
            select(QStringLiteral("PRAGMA journal_mode=MEMORY")).next();
            exec(QStringLiteral("PRAGMA synchronous=OFF"));
        } else {
            // The other writable modes use a rollback journal that is deleted at commit.
            select(QStringLiteral("PRAGMA journal_mode=DELETE")).next();
        }
        // Foreign-key enforcement is turned off in every mode.
        exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
        exec(QStringLiteral("PRAGMA busy_timeout=%1").arg(kBusyTimeoutMs));
        // Reading the catalog fails on a file that is not a database.
        scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        // The hook is installed last, after the catalog read has shown the connection is usable.
        watchWrites(true);
    } catch (...) {
        // db is reset before removeDatabase so this object no longer refers to the connection
        // being removed.
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
}

Database::~Database() {
    // Cursors are told first, while the connection still works.
    for (TableCursor* cursor : cursors)
        cursor->databaseClosing();
    // Removing the hook stops callbacks into an object being destroyed.
    watchWrites(false);
    // Its statement goes before the connection.
    schema.reset();
    // Kept statements are dropped before close so no prepared statement outlives the connection.
    keptStatements.clear();
    // An open transaction is rolled back through db directly rather than rollbackTransaction, so
    // no cursor is refreshed during destruction.
    if (db.isOpen() && transactionDepth > 0)
        db.exec(QStringLiteral("ROLLBACK"));
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
}

QSqlQuery Database::prepare(const QString& sql) const {
    QSqlQuery query(db);
    // Forward-only, so rows are stepped without Qt keeping earlier ones.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DatabaseError(errorText(query.lastError(), query.driver()));
    return query;
}

void Database::execPrepared(QSqlQuery& query, const QVariantList& values) {
    // Values bind by position: index 0 goes to the first "?", index 1 to the second.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values[i]);
    if (!query.exec())
        throw DatabaseError(errorText(query.lastError(), query.driver()));
}

void Database::exec(const QString& sql, const QVariantList& values) {
    QSqlQuery query = prepare(sql);
    execPrepared(query, values);
}

void Database::insertRows(const QString& table, const QStringList& fields, const QList<QVariantList>& rows) {
    // The table must exist; the SQL uses its stored spelling, while the field names are quoted as
    // given.
    requireTable(table);
    QStringList quoted;
    for (const QString& field : fields)
        quoted << SqlSyntax::quote(field);
    // For fields Code and Name this prepares INSERT INTO the table (Code, Name) VALUES (?, ?) with
    // all names quoted, once for every row of the call.
    QSqlQuery insert =
        prepare(QStringLiteral("INSERT INTO ") + SqlSyntax::quote(storedTableName(table)) + QStringLiteral(" (") +
                quoted.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                QStringList(fields.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral(")"));
    for (const QVariantList& row : rows) {
        // Each row is checked as it comes, so rows before a wrong-sized one are already inserted;
        // the surrounding transaction decides whether they stay.
        if (row.size() != fields.size())
            throw DatabaseError(QStringLiteral("A row of %1 values for the %2 fields of table \"%3\"")
                                    .arg(row.size())
                                    .arg(fields.size())
                                    .arg(table));
        execPrepared(insert, row);
    }
}

QSqlQuery Database::select(const QString& sql, const QVariantList& values) const {
    QSqlQuery query = prepare(sql);
    execPrepared(query, values);
    return query;
}

// A statement taken out of the store for one use, put back reset afterwards unless it failed.
class Database::KeptStatement {
public:
    // The stored statement is taken out while in use, so a nested call with the same SQL prepares
    // its own instead of sharing one that is mid-iteration.
    KeptStatement(const Database& database, const QString& sql) : database(database), sql(sql) {
        if (const auto kept = database.keptStatements.find(sql); kept != database.keptStatements.end()) {
            query.emplace(std::move(*kept));
            database.keptStatements.erase(kept);
        } else {
            query.emplace(database.prepare(sql));
        }
    }
    ~KeptStatement() {
        // A statement whose run or row callback threw is not put back and is destroyed with this
        // object.
        if (!done)
            return;
        query->finish();
        // Once 64 statements are kept, the whole store is emptied rather than one evicted, then
        // this one is added.
        constexpr qsizetype kMostKept = 64;
        if (database.keptStatements.size() >= kMostKept)
            database.keptStatements.clear();
        database.keptStatements.insert(sql, std::move(*query));
    }
    KeptStatement(const KeptStatement&) = delete;
    KeptStatement& operator=(const KeptStatement&) = delete;

    QSqlQuery& run(const QVariantList& values) {
        execPrepared(*query, values);
        return *query;
    }
    void finished() { done = true; }

private:
    const Database& database;
    const QString sql;
    std::optional<QSqlQuery> query;
    bool done = false;
};

// Returns the first column of the first row, or an invalid QVariant when there is no row.
QVariant Database::scalar(const QString& sql, const QVariantList& values) const {
    KeptStatement statement(*this, sql);
    QSqlQuery& query = statement.run(values);
    QVariant value = query.next() ? query.value(0) : QVariant();
    statement.finished();
    return value;
}

void Database::eachRow(const QString& sql, const QVariantList& values,
                       const std::function<void(const QSqlQuery&)>& row) const {
    KeptStatement statement(*this, sql);
    QSqlQuery& query = statement.run(values);
    // If the callback throws, finished is never reached and the statement is not reused.
    while (query.next())
        row(query);
    statement.finished();
}

bool Database::hasTable(const QString& table) const {
    return !storedTableNameOrEmpty(table).isEmpty();
}

QString Database::storedTableNameOrEmpty(const QString& table) const {
    // An unknown name yields a default pair with an empty first, which hasTable reads as missing.
    return currentSchema().tables.value(nocaseKey(table)).first;
}

QString Database::storedTableName(const QString& table) const {
    const QString stored = storedTableNameOrEmpty(table);
    // Falls back to the name as given, so SQL built with a missing table fails with SQLite's own
    // error.
    return stored.isEmpty() ? table : stored;
}

QStringList Database::tableNames() const {
    // Read straight from the catalog rather than the cache; the escaped LIKE leaves out SQLite's
    // internal tables such as sqlite_sequence.
    QSqlQuery query = select(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                            "'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

void Database::requireTable(const QString& table) const {
    if (!hasTable(table))
        throw DatabaseError(
            QStringLiteral("Table \"%1\" does not exist in \"%2\"").arg(table, QDir::toNativeSeparators(path)));
}

QList<FieldDef> Database::fields(const QString& table) const {
    return layout(table).fields;
}

Database::TableLayout Database::layout(const QString& table) const {
    SchemaCache& cache = currentSchema();
    const auto entry = cache.tables.constFind(nocaseKey(table));
    // requireTable throws for a missing table, so entry is dereferenced below only when it was
    // found.
    if (entry == cache.tables.constEnd())
        requireTable(table);
    const QString& stored = entry->first;
    if (const auto known = cache.fields.constFind(stored); known != cache.fields.constEnd())
        return {stored, *known};
    // A table the catalog lists but the one-query read gave no columns for.
    const bool autoIncTable = isAutoIncTable(entry->second);
    QSqlQuery query =
        select(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) ORDER BY cid"), {stored});
    QList<FieldDef> result;
    while (query.next())
        result << fieldFromInfo(query, 0, autoIncTable);
    // Cached under the stored name until the next schema change.
    cache.fields.insert(stored, result);
    return {stored, result};
}

Database::WriteEffects Database::writeEffects(const QString& table) const {
    SchemaCache& cache = currentSchema();
    const QString stored = storedTableName(table);
    if (const auto known = cache.writeEffects.constFind(stored); known != cache.writeEffects.constEnd())
        return *known;
    WriteEffects effects;
    // Any trigger on the table, permanent or temporary, matched without case, sets wholeRow.
    effects.wholeRow =
        scalar(QStringLiteral("SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? "
                              "COLLATE NOCASE) + (SELECT count(*) FROM sqlite_temp_master WHERE type = 'trigger' AND "
                              "tbl_name = ? COLLATE NOCASE)"),
               {stored, stored})
            .toLongLong() > 0;
    // Hidden columns are generated ones (or those of a virtual table): the database fills them.
    QSqlQuery columns =
        select(QStringLiteral("SELECT type, dflt_value IS NOT NULL, hidden FROM pragma_table_xinfo(?) ORDER BY cid"),
               {stored});
    while (columns.next()) {
        // A nonzero hidden flag sets wholeRow too.
        if (columns.value(2).toInt() != 0)
            effects.wholeRow = true;
        // affinity and hasDefault get one entry for each column in cid order, hidden columns
        // included.
        effects.affinity << SqlSyntax::affinityOf(columns.value(0).toString());
        effects.hasDefault << (columns.value(1).toInt() != 0);
    }
    if (effects.affinity.size() != fields(stored).size())
        effects.wholeRow = true;
    cache.writeEffects.insert(stored, effects);
    return effects;
}

QStringList Database::primaryKeyFields(const QString& table) const {
    requireTable(table);
    // Ordered by pk, the position within the key, not by column order.
    QSqlQuery query = select(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"),
                             {storedTableName(table)});
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

bool Database::findsRowsBy(const QString& table, const QString& field) const {
    SchemaCache& cache = currentSchema();
    const QString stored = storedTableName(table);
    // operator[] creates the table's inner map on its first lookup.
    QHash<QString, bool>& known = cache.rowsFoundBy[stored];
    if (const auto found = known.constFind(nocaseKey(field)); found != known.constEnd())
        return *found;
    // The row id: a primary key of one column declared INTEGER stands for it.
    QSqlQuery key = select(QStringLiteral("SELECT name, type FROM pragma_table_info(?) WHERE pk > 0"), {stored});
    int keyFields = 0;
    bool rowId = false;
    while (key.next()) {
        ++keyFields;
        // Only a key of exactly one column, named like field and declared INTEGER, counts as the
        // row id; a key of two columns never does.
        rowId = key.value(0).toString().compare(field, Qt::CaseInsensitive) == 0 &&
                key.value(1).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    }
    bool found = keyFields == 1 && rowId;
    if (!found) {
        // Otherwise the field must be the first column of some index on the table, automatic
        // indexes included.
        QSqlQuery first = select(QStringLiteral("SELECT 1 FROM pragma_index_list(?) AS l, pragma_index_info(l.name) AS "
                                                "i WHERE i.seqno = 0 AND i.name = ? COLLATE NOCASE LIMIT 1"),
                                 {stored, field});
        found = first.next();
    }
    // The answer is cached until the schema changes.
    known.insert(nocaseKey(field), found);
    return found;
}

QList<IndexDef> Database::indexes(const QString& table) const {
    requireTable(table);
    const QString stored = storedTableName(table);
    QList<FieldDef> columns = fields(stored);
    // A column name not found in the table counts as not text.
    auto isText = [&columns](const QString& name) {
        for (const FieldDef& f : columns)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                return isTextKind(f.kind);
        return false;
    };
    QSqlQuery list = select(
        QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?) WHERE origin = 'c' ORDER BY name"), {stored});
    QList<IndexDef> result;
    while (list.next()) {
        const QString sqlName = list.value(0).toString();
        IndexDef index;
        index.name = SqlSyntax::indexNameFromSql(stored, sqlName);
        // An index whose SQL name SqlSyntax does not map to a name for this table is skipped.
        if (index.name.isEmpty())
            continue;
        index.unique = list.value(1).toInt() != 0;
        QSqlQuery info = select(
            QStringLiteral("SELECT name, coll FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno"), {sqlName});
        while (info.next()) {
            const QString column = info.value(0).toString();
            index.fields << column;
            // A single text column with BINARY collation marks the whole index case-sensitive.
            if (isText(column) && info.value(1).toString().compare(QLatin1String("BINARY"), Qt::CaseInsensitive) == 0)
                index.caseSensitive = true;
        }
        result << index;
    }
    return result;
}

qint64 Database::sequenceValue(const QString& table) const {
    // With no sqlite_sequence table, or no row for this table, the result is 0; an invalid scalar
    // converts to 0.
    if (!hasTable(QStringLiteral("sqlite_sequence")))
        return 0;
    return scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {storedTableName(table)})
        .toLongLong();
}

void Database::setSequenceValue(const QString& table, qint64 value) {
    const QString stored = storedTableName(table);
    if (!hasTable(QStringLiteral("sqlite_sequence")))
        throw DatabaseError(QStringLiteral("Table \"%1\" has no auto-increment counter").arg(stored));
    // Run through select so numRowsAffected can be read; when no row named the table, one is
    // inserted.
    QSqlQuery update = select(QStringLiteral("UPDATE sqlite_sequence SET seq = ? WHERE name = ?"), {value, stored});
    if (update.numRowsAffected() == 0)
        exec(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {stored, value});
}

void Database::attachCursor(TableCursor* cursor) {
    // Attaching the same cursor twice keeps one entry.
    if (!cursors.contains(cursor))
        cursors << cursor;
}

void Database::detachCursor(TableCursor* cursor) {
    cursors.removeAll(cursor);
}

bool Database::hasOpenCursor(const QString& table) const {
    for (const TableCursor* cursor : cursors)
        if (cursor->isOpen() && cursor->tableName().compare(table, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void Database::watchWrites(bool on) {
    if (sqlite3* handle = sqliteHandle(db))
        sqlite3_update_hook(handle, on ? &Database::rowWritten : nullptr, on ? this : nullptr);
}

void Database::rowWritten(void* database, int, const char*, const char* table, long long) {
    Database* self = static_cast<Database*>(database);
    // Writes outside any transaction are not recorded; names are lowercased to match the lookups
    // in rollbackTransaction.
    if (!self->writtenTables.isEmpty())
        self->writtenTables.last().insert(QString::fromUtf8(table).toLower());
}

void Database::refreshCursors(const QStringList& tables, const TableCursor* except) {
    // Iterates a copy, so the loop is unaffected if the cursor list changes during a refresh.
    const QList<TableCursor*> open = cursors;
    for (TableCursor* cursor : open) {
        // The caller's own cursor, closed cursors and cursors with a pending edit are skipped.
        if (cursor == except || !cursor->isOpen() || cursor->isEditing() ||
            !tables.contains(cursor->tableName(), Qt::CaseInsensitive))
            continue;
        cursor->refresh();
    }
}

void Database::beginTransaction() {
    // Depth 0 starts the real transaction; deeper levels are savepoints named by depth, so the
    // second begin makes sp1 and the third sp2.
    if (transactionDepth == 0)
        exec(QStringLiteral("BEGIN"));
    else
        exec(QStringLiteral("SAVEPOINT sp%1").arg(transactionDepth));
    ++transactionDepth;
    // Each level gets its own set of written tables.
    writtenTables.append(QSet<QString>());
}

void Database::commitTransaction() {
    // For example, at depth 2 the level is 1: sp1 is released and the depth drops to 1.
    const int level = transactionDepth - 1;
    if (level > 0) {
        exec(QStringLiteral("RELEASE sp%1").arg(level));
        transactionDepth = level;
        // What the savepoint wrote is now part of the transaction around it.
        const QSet<QString> written = writtenTables.takeLast();
        writtenTables.last().unite(written);
        return;
    }
    // A failed COMMIT rolls the outer transaction back so the depth and sets agree with the
    // connection again, then rethrows.
    try {
        exec(QStringLiteral("COMMIT"));
        transactionDepth = 0;
        writtenTables.clear();
    } catch (...) {
        rollbackTransaction();
        throw;
    }
}

void Database::rollbackTransaction() {
    const int level = transactionDepth - 1;
    // The depth drops before the SQL runs, so a throwing ROLLBACK still leaves the counter
    // decremented.
    transactionDepth = level;
    const QSet<QString> undone = writtenTables.isEmpty() ? QSet<QString>() : writtenTables.takeLast();
    if (level == 0) {
        writtenTables.clear();
        exec(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO leaves the savepoint open, so it is released afterwards.
        exec(QStringLiteral("ROLLBACK TO sp%1").arg(level));
        exec(QStringLiteral("RELEASE sp%1").arg(level));
    }
    // The rows of the cursors on the tables written may hold what was undone; the other cursors, and the edits
    // pending on them, are left alone.
    if (undone.isEmpty())
        return;
    const QList<TableCursor*> open = cursors;
    for (TableCursor* cursor : open) {
        // The cursor's name is mapped to its stored spelling and lowercased to match the names the
        // hook recorded.
        if (!cursor->isOpen() || !undone.contains(storedTableName(cursor->tableName()).toLower()))
            continue;
        // Pending edits are cancelled before the refresh; a cursor that cannot refresh is closed
        // instead.
        cursor->cancel();
        try {
            cursor->refresh();
        } catch (const DatabaseError&) {
            cursor->close();
        }
    }
}
