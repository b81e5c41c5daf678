#pragma once

#include "datastore/sql/Database.h"
#include "datastore/sql/RecordSet.h"

#include <QSqlQuery>
#include <memory>
#include <optional>
#include <vector>


// A cursor over one table of a database, as the algorithms walk and edit tables: an order (an index or a list of
// fields, always ending with the row id as tie-breaker), an optional filter, key range and master link, lookup
// fields, and everything of RecordSet (navigation, locate, find by key, edit/insert/post/cancel/delete, hooks,
// calculated fields).
//
// On open and refresh the rows of the (filtered) table are read in order with one query and kept in memory; a post
// or delete writes through at once (INSERT/UPDATE/DELETE by row id) and keeps the rows in memory in order. Other
// cursors on the same table see the change after their own refresh. A cursor must be closed or destroyed before its
// Database.
class TableCursor : public RecordSet {
public:
    // The table is named by its base name as the registry knows it, without case; the cursor is not open yet.
    TableCursor(Database& database, const QString& tableName);
    ~TableCursor() override;

    Database& database() const { return *db; }
    // The registry's name of the table ("skills").
    QString tableName() const;
    const TableDef& definition() const { return def; }

    void open();
    // Opens the cursor with its rows read when first reached (at once when something already listens to it): until
    // then it reads nothing from the database, and it then reads the table as it stands. The data module opens its
    // cursors so at start.
    void openDeferred();
    void close();
    // Called by the Database when it goes before the cursor: the cursor closes for good.
    void databaseClosing();
    // Re-reads the rows (posting a pending edit first), staying on the same row when it is still there. Rows not read
    // yet stay so: they will be read as the table then stands, on the first row, as by a cursor opened then.
    void refresh();

    // The order: a named index of the table ("" is the primary index), or fields separated by ";" ("Type;Name").
    // Text fields compare without case unless the index (or the index with exactly these fields) is case-sensitive.
    // Changing the order of an open cursor re-reads it and keeps the current row.
    void setIndexName(const QString& indexName);
    void setIndexFieldNames(const QString& fieldNames);
    QString indexName() const { return orderIndexName; }
    // The fields of the current order, joined with ";".
    QString indexFieldNames() const;

    // Shows only the rows whose fields equal the values (text without case).
    void setFilter(const QStringList& fieldNames, const QVariantList& values);
    void clearFilter();

    // Shows only the rows whose leading order fields lie between the two keys, both included.
    void setRange(const QVariantList& low, const QVariantList& high);
    void cancelRange();

    // Makes this a detail cursor: it shows the rows whose detailField equals the master's masterField in the
    // master's current row, re-reads whenever the master moves, and fills detailField in new rows. A master without
    // a current row (empty, or inserting a row not yet stored) shows no detail rows. nullptr removes the link.
    void setMasterLink(TableCursor* master, const QString& detailField, const QString& masterField);

    // While paused (calls nest), the detail cursors stay where they are when this cursor moves, for a walk over every
    // row that needs no detail rows; resuming lets them follow the current row once.
    void pauseDetails() { ++detailsPaused; }
    void resumeDetails();

    // A read-only field: resultField of the row of lookupTable whose lookupKeyField equals this row's keyField
    // (empty when there is none). Declare before open().
    void addLookupField(const QString& name, const QString& keyField, const QString& lookupTable,
                        const QString& lookupKeyField, const QString& resultField);

protected:
    void writeInsert(Row& row) override;
    void writeUpdate(const Row& before, Row& after) override;
    void writeDelete(const Row& row) override;
    bool rowBelongs(const Row& row) const override;
    QVariant extraValue(int extraIndex) const override;
    void currentRowChanged() override;
    void beforeLeavingRow() override;
    void initNewRow(Row& row) override;
    void runAtomically(const std::function<void()>& work) override;
    void postFinished() override;

private:
    struct Lookup {
        QString name;
        QString keyField;
        QString table;
        QString lookupKeyField;
        QString resultField;
        FieldDef result;
        QString sql; // set once the lookup is known to be sound, at opening
        mutable std::shared_ptr<QSqlQuery> query;
    };
    struct Condition {
        int field = -1;
        QVariant stored;
        bool caseInsensitive = true;
    };

    void openRows(bool defer);
    void load(const qint64* keepKey);
    void deferLoad();
    std::vector<Row> deferredRows() override;
    bool canSearchUnreadRows() const override { return true; }
    std::optional<Row> searchUnreadRows(const std::vector<int>& fields, const QVariantList& storedValues) override;
    // The rows of the table under the current order, filter, range and master row.
    std::vector<Row> readRows();
    // Those of them whose fields hold exactly the stored values; the first one alone when firstOnly.
    std::vector<Row> selectRows(const std::vector<int>& equalFields, const QVariantList& equalValues, bool firstOnly);
    void resolveOrder();
    // The index of one of the table's own fields (not a lookup); raises a DatabaseError naming it when there is none.
    int dataField(const QString& name) const;
    void reloadIfOpen();
    // Changes what the cursor reads (order, filter, range, master) and, when open, reads again on the same row.
    void changeReading(const std::function<void()>& change);
    QString columnExpression(int field, bool caseInsensitive) const;
    QString selectList() const;
    // The fields' names quoted for SQL, made once per field layout.
    const QStringList& quotedFieldNames() const;
    Row readRowByKey(qint64 key);
    // The row of that key as stored; nullopt when there is none.
    std::optional<Row> storedRow(qint64 key);
    // What the database does to written rows beyond storing their values, asked once per opening.
    const Database::WriteEffects& writeEffects();
    // Completes a row just written (the fields `written`, all of them for an insert) with its key and with what the
    // database filled or changed itself: defaults of fields inserted NULL, values its column types converted, or,
    // where triggers or generated columns may change anything, the whole row read back. Fields it cannot have
    // touched keep the values written, which it stored as they are.
    void completeWrittenRow(Row& row, qint64 key, const std::vector<int>& written, bool inserted);
    // The row as the query's current result gives it: the row id, then the values of the fields in order.
    Row rowOfQuery(const QSqlQuery& query, qint64 key) const;
    QSqlQuery& cachedStatement(const QString& sql);
    QVariant masterValue() const;
    void masterMoved();
    void prepareLookups();

    Database* db; // nullptr once the database has gone
    const TableDef& def;
    QString storedName;
    int rowIdField = -1; // the INTEGER PRIMARY KEY field (the row id itself), or -1

    QString orderIndexName;
    QStringList orderFieldNames;
    bool orderCaseSensitive = false;

    QStringList filterFields;
    QVariantList filterValues;
    std::vector<Condition> filterConditions;

    bool rangeSet = false;
    QVariantList rangeLowValues;
    QVariantList rangeHighValues;
    QVariantList rangeLow;
    QVariantList rangeHigh;

    TableCursor* master = nullptr;
    QString masterDetailField;
    QString masterField;
    QVariant loadedMasterValue;
    bool reloadAfterPost = false; // the master moved while this cursor was posting
    QList<TableCursor*> details;
    int detailsPaused = 0;

    QList<Lookup> lookups;
    QHash<QString, QSqlQuery> statements;
    std::optional<Database::WriteEffects> effects;
    mutable QStringList quotedNames; // quotedFieldNames
    mutable QString selectListText;  // selectList, made with them
    mutable qsizetype quotedFieldCount = -1;
};
