#pragma once

#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/TableDef.h"

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class TableCursor;

// One SQLite database file on its own connection: a setting's tables ("setting.db" in the setting folder), the
// settings list ("Settings.DAT") or a package table file. Opening never creates a missing file: that is a
// DatabaseError, as is every failing statement. The connection uses a rollback journal (no -wal/-shm files beside
// the data), a busy timeout and no foreign keys.
//
// SQL text is written only inside the data store; every value is bound with `?`, and table and column names come
// from the schema registry or the database's own catalog, always quoted.
class Database {
public:
    // ReadOnly is for files from elsewhere (package table files): SQLite opens them read-only and does not trust
    // their schema (no functions or virtual tables run from views, triggers or defaults stored in the file).
    // Staging is for files written whole and then thrown away (the table files of a package being written, which
    // are zipped and deleted): created when missing, their journal in memory and nothing synced to disk, since a
    // crash leaves nothing that anyone reads.
    enum class OpenMode { Existing, CreateIfMissing, ReadOnly, Staging };

    // The file holding a setting's tables inside its folder, and the settings list inside the settings folder.
    static inline const QString kSettingFileName = QStringLiteral("setting.db");
    static inline const QString kSettingsListFileName = QStringLiteral("Settings.DAT");
    static QString settingFilePath(const QString& settingFolder);
    static QString settingsListPath(const QString& settingsFolder);

    // Opens the file; with OpenMode::Existing a missing file raises a DatabaseError. CreateIfMissing is for the
    // creation of new settings and package files only.
    explicit Database(const QString& filePath, OpenMode mode = OpenMode::Existing);
    // Close every cursor on the database before it goes.
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString filePath() const { return path; }

    // Runs one statement with bound values; raises a DatabaseError on failure.
    void exec(const QString& sql, const QVariantList& values = {});
    // Runs a query with bound values and returns it before its first row (forward only).
    QSqlQuery select(const QString& sql, const QVariantList& values = {}) const;
    // The first column of the first row, or a null QVariant when there is no row. The statement is prepared once and
    // kept for the next call with the same text.
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;
    // Runs a query with bound values and hands each row to `row` in order; like scalar, its statement is kept.
    void eachRow(const QString& sql, const QVariantList& values,
                 const std::function<void(const QSqlQuery&)>& row) const;
    // A prepared statement for repeated use; raises a DatabaseError when it does not compile.
    QSqlQuery prepare(const QString& sql) const;
    // Executes a prepared statement with the given values bound in order.
    static void execPrepared(QSqlQuery& query, const QVariantList& values);
    // Inserts rows into a table past every cursor and record event: one list of values per row, in the order of
    // `fields`, each value in its stored form (see FieldValue). Fields not named stay NULL; an auto-increment field
    // that is named keeps the value given, and the table's counter rises to it when it is higher. A row of another
    // length than `fields`, or the first refused row, raises a DatabaseError; the rows before it stay unless the
    // caller's transaction is rolled back.
    void insertRows(const QString& table, const QStringList& fields, const QList<QVariantList>& rows);

    // The catalog, by table name without case.
    bool hasTable(const QString& table) const;
    QStringList tableNames() const;
    // Raises "Table ... does not exist" when the table is missing.
    void requireTable(const QString& table) const;
    // The table's columns read back from the database: kind and size from the declared types, required from NOT
    // NULL, auto-increment from the primary key of an AUTOINCREMENT table.
    QList<FieldDef> fields(const QString& table) const;
    // The stored name of the table (its spelling in the database) and fields(), from one look at the catalog; the
    // error of requireTable when the table is missing.
    struct TableLayout {
        QString storedName;
        QList<FieldDef> fields;
    };
    TableLayout layout(const QString& table) const;
    // The fields of the table's primary key, in key order (the auto-increment field, or e.g. "Code").
    QStringList primaryKeyFields(const QString& table) const;
    // The table's named indexes (those the layer created), with their unique flag and case rule.
    QList<IndexDef> indexes(const QString& table) const;
    // True when the table's rows of one value of the field are found without reading the whole table: the field is
    // the table's row id or the first field of one of its indexes. Known until the schema changes.
    bool findsRowsBy(const QString& table, const QString& field) const;
    // The last auto-increment value of a table (0 when none was recorded) and its setting.
    qint64 sequenceValue(const QString& table) const;
    void setSequenceValue(const QString& table, qint64 value);

    // What SQLite itself does to the rows of a table beyond storing the values a statement writes, for writers that
    // keep the rows they wrote in memory: per column, in the order of fields(), whether a default fills it when it is
    // inserted NULL, and its type affinity (which may convert a value written to it). `wholeRow` when triggers or
    // generated columns may change any column, so that a written row has to be read back whole.
    struct WriteEffects {
        bool wholeRow = false;
        QList<bool> hasDefault;
        QList<SqlSyntax::Affinity> affinity;
    };
    WriteEffects writeEffects(const QString& table) const;

    // The table's name as stored in the database (the registry's name when it is not there yet).
    QString storedTableName(const QString& table) const;

    // Bookkeeping of the cursors open on this database: a rollback makes the cursors of the tables it undid writes
    // of cancel their edits and re-read their rows (the cursors of other tables keep theirs, pending edits
    // included), and a table with an open cursor cannot be restructured.
    void attachCursor(TableCursor* cursor);
    void detachCursor(TableCursor* cursor);
    bool hasOpenCursor(const QString& table) const;
    // Re-reads every open cursor on these tables (names without case) but `except`, so that rows written through
    // one cursor or straight to the database show in the others. A cursor with a pending edit is left alone.
    void refreshCursors(const QStringList& tables, const TableCursor* except = nullptr);

private:
    friend class Transaction;
    QString storedTableNameOrEmpty(const QString& table) const;
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    // Called by SQLite for every row a statement inserts, updates or deletes.
    static void rowWritten(void* database, int operation, const char* databaseName, const char* table, long long rowId);
    void watchWrites(bool on);

    // The catalog as last read, kept while the database's schema version stays the same (any change of the schema,
    // by this connection or another, undone or not, gives a new version).
    struct SchemaCache;
    SchemaCache& currentSchema() const;
    void readAllFields(SchemaCache& cache) const;

    QString path;
    int connectionSerial = 0;
    QString connectionName;
    QSqlDatabase db;
    int transactionDepth = 0;
    // The tables (lower-case) each open transaction level wrote rows of, outermost first.
    QList<QSet<QString>> writtenTables;
    QList<TableCursor*> cursors;
    mutable std::unique_ptr<SchemaCache> schema;

    // Statements of scalar and eachRow kept by their text, reset between uses. One in use is out of the store (a
    // nested call with the same text prepares its own); the store is emptied when it grows past a bound.
    class KeptStatement;
    mutable QHash<QString, QSqlQuery> keptStatements;
};
