/*
 * Binds a table of SchemaRegistry to a cursor over its stored rows. openRows reads the stored
 * layout, and selectRows turns the order, master link, filter and range into one SELECT with bound
 * values whose rows go to the row buffer through replaceRows, or later through a deferred read.
 * Settings change only through changeReading, which keeps the current row by its rowid across the
 * re-read. Writes build INSERT, UPDATE and DELETE by rowid, and completeWrittenRow reads back only
 * the columns whose stored form a default or the column affinity could have changed. A master
 * lists its details and calls masterMoved on each one when its current row changes. Prepared
 * statements are cached per SQL text and dropped on close.
 */
#include "datastore/sql/TableCursor.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/Transaction.h"

#include <numeric>

namespace {

bool storedNull(const QVariant& v) {
    // An invalid QVariant and a null of any type both count as SQL NULL.
    return !v.isValid() || v.isNull();
}

QStringList splitFieldNames(const QString& names) {
    // Example: " Name ; ;Code" gives [Name, Code]; parts made only of spaces are dropped along
    // with empty ones.
    QStringList result;
    for (const QString& part : names.split(';', Qt::SkipEmptyParts))
        if (!part.trimmed().isEmpty())
            result << part.trimmed();
    return result;
}

// Same names in the same order, case ignored: Name;Code equals name;code but not Code;Name.
bool sameFields(const QStringList& a, const QStringList& b) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

} // namespace

TableCursor::TableCursor(Database& database, const QString& tableName)
    : db(&database), def(SchemaRegistry::get(tableName)) {
    db->attachCursor(this);
}

TableCursor::~TableCursor() {
    // Links are undone in both directions first, so no master or detail keeps a pointer to this
    // object; close() then runs with details empty.
    if (master)
        master->details.removeAll(this);
    for (TableCursor* detail : details)
        detail->master = nullptr;
    details.clear();
    // db is null after databaseClosing, which has already closed the cursor, so nothing is
    // detached twice.
    if (db) {
        close();
        db->detachCursor(this);
    }
}

// The cursor object stays usable after this, but any later open throws because db is null.
void TableCursor::databaseClosing() {
    close();
    db = nullptr;
}

QString TableCursor::tableName() const {
    return def.name;
}

// Opening and reading ---------------------------------------------------------------------------------------------

void TableCursor::open() {
    openRows(false);
}

void TableCursor::openDeferred() {
    openRows(true);
}

void TableCursor::openRows(bool defer) {
    // A second open does nothing, even when it asks for a deferred read and the first did not, or
    // the reverse.
    if (isOpen())
        return;
    if (!db)
        throw DatabaseError(QStringLiteral("The database of table '%1' is closed").arg(def.name));
    Database::TableLayout layout = db->layout(def.name);
    storedName = std::move(layout.storedName);
    const QList<FieldDef>& columns = layout.fields;
    setFieldLayout(columns);
    // The last AutoInc column becomes rowIdField, or -1 when there is none; the order then falls
    // back to the primary fields.
    rowIdField = -1;
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].kind == FieldKind::AutoInc)
            rowIdField = i;
    // Lookups declared before opening become extra fields now; a name that is already a field is
    // not added twice.
    for (const Lookup& lookup : lookups)
        if (!hasField(lookup.name))
            addExtraField(lookup.name);
    try {
        prepareLookups();
        // The rows are read at once when the cursor has listeners, even on openDeferred.
        if (defer && !hasListeners())
            deferLoad();
        else
            load(nullptr);
    } catch (...) {
        // Closing on failure leaves the cursor inactive, so a later open starts over instead of
        // returning early.
        close();
        throw;
    }
}

void TableCursor::close() {
    // cancel drops a pending edit. The cached statements go too, so a reopen prepares them against
    // the layout stored at that time.
    cancel();
    statements.clear();
    effects.reset();
    for (Lookup& lookup : lookups) {
        lookup.query.reset();
        lookup.sql.clear();
    }
    if (isOpen())
        setInactive();
    // With this cursor closed, masterValue gives null, so each open detail re-reads to no rows.
    for (TableCursor* detail : details)
        if (detail->isOpen())
            detail->masterMoved();
}

void TableCursor::refresh() {
    requireOpen();
    // Rows not read yet will be read as the table then stands: reading them now, to keep the first row, would read
    // the table twice. A placed row is read again by its key.
    if (rowsDeferred()) {
        // With rows deferred, only the placed row, if there is one, is read again by rowid; a row
        // deleted since then gives an empty optional.
        if (const Row* placed = placedRow())
            replacePlacedRow(storedRow(placed->key));
        return;
    }
    reloadIfOpen();
}

void TableCursor::reloadIfOpen() {
    changeReading([] {});
}

void TableCursor::changeReading(const std::function<void()>& change) {
    if (!isOpen()) {
        change();
        return;
    }
    // The current row is kept across the change: it is known under the settings of before (rows not read yet are
    // read under them to know it).
    checkBrowseMode();
    // Example: on the row with rowid 42, load(&key) is handed 42 to find that row again among the
    // rows read under the new settings.
    const qint64 key = currentKey();
    change();
    load(&key);
}

QString TableCursor::columnExpression(int field, bool caseInsensitive) const {
    const FieldDef& f = fields()[field];
    QString expr = SqlSyntax::quote(f.name);
    // Text columns get an explicit collation, so comparisons and order follow the cursor's case
    // rule; other kinds compare as stored.
    if (isTextKind(f.kind))
        expr += QStringLiteral(" COLLATE ") +
                (caseInsensitive ? SqlSyntax::kCaseInsensitiveCollation : QStringLiteral("BINARY"));
    return expr;
}

const QStringList& TableCursor::quotedFieldNames() const {
    // Rebuilt only when the field count differs from the cached one. selectListText is built in
    // the same pass with rowid first, so column 0 of each result is the key and field i sits at
    // column i + 1.
    if (quotedFieldCount != fields().size()) {
        quotedNames.clear();
        selectListText = QStringLiteral("rowid");
        for (const FieldDef& f : fields()) {
            quotedNames << SqlSyntax::quote(f.name);
            selectListText += QStringLiteral(", ") + quotedNames.constLast();
        }
        quotedFieldCount = fields().size();
    }
    return quotedNames;
}

QString TableCursor::selectList() const {
    quotedFieldNames();
    return selectListText;
}

void TableCursor::resolveOrder() {
    // Priority: explicit field names, then the named index, then the AutoInc column, then the
    // primary fields. For field names, the case rule comes from an index that lists exactly those
    // fields (the last one found); with none, the order ignores case.
    QStringList names;
    bool caseSensitive = false;
    if (!orderFieldNames.isEmpty()) {
        names = orderFieldNames;
        for (const IndexDef& index : def.indexes)
            if (sameFields(index.fields, names))
                caseSensitive = index.caseSensitive;
    } else if (!orderIndexName.isEmpty()) {
        const IndexDef* index = def.index(orderIndexName);
        if (!index)
            throw DatabaseError(QStringLiteral("Index '%1' not found in table '%2'").arg(orderIndexName, def.name));
        names = index->fields;
        caseSensitive = index->caseSensitive;
    } else if (rowIdField >= 0) {
        names << fields()[rowIdField].name;
    } else {
        names = def.primaryFields;
    }
    std::vector<OrderColumn> order;
    for (const QString& name : names) {
        // Every column of one order shares the same case rule, the inverse of the index's
        // caseSensitive flag.
        order.push_back({dataField(name), !caseSensitive});
    }
    orderCaseSensitive = caseSensitive;
    setOrderColumns(order);
}

int TableCursor::dataField(const QString& name) const {
    const int index = fieldIndex(name);
    // A name whose index is at or past fields().size(), such as a lookup's extra field, is refused
    // just like an unknown name.
    if (index < 0 || index >= fields().size())
        throw DatabaseError(QStringLiteral("Field '%1' not found in table '%2'").arg(name, def.name));
    return index;
}

void TableCursor::load(const qint64* keepKey) {
    replaceRows(readRows(), keepKey);
}

void TableCursor::deferLoad() {
    // What reading would refuse is refused now, as when the rows are read at once.
    resolveOrder();
    reloadAfterPost = false;
    if (master)
        dataField(masterDetailField);
    for (const QString& name : filterFields)
        dataField(name);
    if (rangeSet) {
        storedKey(rangeLowValues);
        storedKey(rangeHighValues);
    }
    // Cleared so that rowBelongs refuses every row of a detail until the deferred read sets the
    // value again.
    loadedMasterValue = QVariant();
    deferRows();
    // As after reading: the details follow the current row (those that have read their rows read this cursor's).
    currentRowChanged();
}

std::vector<TableCursor::Row> TableCursor::deferredRows() {
    return readRows();
}

std::vector<TableCursor::Row> TableCursor::readRows() {
    return selectRows({}, {}, false);
}

std::optional<TableCursor::Row> TableCursor::searchUnreadRows(const std::vector<int>& fields,
                                                              const QVariantList& storedValues) {
    std::vector<Row> found = selectRows(fields, storedValues, true);
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

std::vector<TableCursor::Row> TableCursor::selectRows(const std::vector<int>& equalFields, const QVariantList& equalValues,
                                                        bool firstOnly) {
    // Resolved first, because the range bounds and the ORDER BY below read order().
    resolveOrder();
    reloadAfterPost = false;

    QStringList where;
    QVariantList binds;

    loadedMasterValue = QVariant();
    bool noMasterRow = false;
    if (master) {
        const int detail = dataField(masterDetailField);
        loadedMasterValue = FieldValue::toStorage(fields()[detail], masterValue());
        // The master's value is converted to this column's stored form before it is bound; a null
        // result means there is no master row.
        if (storedNull(loadedMasterValue)) {
            noMasterRow = true;
        } else {
            where << columnExpression(detail, true) + QStringLiteral(" = ?");
            binds << loadedMasterValue;
        }
    }

    filterConditions.clear();
    for (int i = 0; i < filterFields.size(); ++i) {
        const int f = dataField(filterFields[i]);
        const QVariant stored = FieldValue::toStorage(fields()[f], filterValues[i]);
        filterConditions.push_back({f, stored, true});
        // A null filter value becomes IS NULL, since = ? never matches a NULL in SQL.
        if (storedNull(stored)) {
            where << SqlSyntax::quote(fields()[f].name) + QStringLiteral(" IS NULL");
        } else {
            where << columnExpression(f, true) + QStringLiteral(" = ?");
            binds << stored;
        }
    }

    rangeLow.clear();
    rangeHigh.clear();
    if (rangeSet) {
        rangeLow = storedKey(rangeLowValues);
        rangeHigh = storedKey(rangeHighValues);
        const auto& cols = order();
        // The bounds count as equal only when they have the same length and no null part; each
        // part then becomes an equality test. Example: low [A] and high [a] on an order that
        // ignores case give Name COLLATE NOCASE = ?.
        const bool equalBounds = rangeLow.size() == rangeHigh.size() && [&] {
            for (int i = 0; i < rangeLow.size(); ++i)
                if (storedNull(rangeLow[i]) ||
                    FieldValue::compare(rangeLow[i], rangeHigh[i], cols[size_t(i)].caseInsensitive) != 0)
                    return false;
            return true;
        }();
        if (equalBounds) {
            for (int i = 0; i < rangeLow.size(); ++i) {
                where << columnExpression(cols[size_t(i)].field, cols[size_t(i)].caseInsensitive) +
                             QStringLiteral(" = ?");
                binds << rangeLow[i];
            }
        } else {
            auto tuple = [&](int count) {
                QStringList parts;
                for (int i = 0; i < count; ++i)
                    parts << columnExpression(cols[size_t(i)].field, cols[size_t(i)].caseInsensitive);
                return count == 1 ? parts.first() : '(' + parts.join(QStringLiteral(", ")) + ')';
            };
            auto marks = [](int count) {
                QStringList parts(count, QStringLiteral("?"));
                return count == 1 ? parts.first() : '(' + parts.join(QStringLiteral(", ")) + ')';
            };
            // Otherwise the bounds become row-value comparisons over the leading order columns,
            // e.g. two low values give (a, b) >= (?, ?). A bound shorter than the order compares
            // only that prefix.
            if (!rangeLow.isEmpty()) {
                where << tuple(int(rangeLow.size())) + QStringLiteral(" >= ") + marks(int(rangeLow.size()));
                binds += rangeLow;
            }
            if (!rangeHigh.isEmpty()) {
                where << tuple(int(rangeHigh.size())) + QStringLiteral(" <= ") + marks(int(rangeHigh.size()));
                binds += rangeHigh;
            }
        }
    }

    // The extra equalities from searchUnreadRows compare with BINARY, that is, case-sensitively.
    for (size_t i = 0; i < equalFields.size(); ++i) {
        if (storedNull(equalValues[qsizetype(i)])) {
            where << SqlSyntax::quote(fields()[equalFields[i]].name) + QStringLiteral(" IS NULL");
        } else {
            where << columnExpression(equalFields[i], false) + QStringLiteral(" = ?");
            binds << equalValues[qsizetype(i)];
        }
    }

    QStringList orderBy;
    for (const OrderColumn& c : order())
        orderBy << columnExpression(c.field, c.caseInsensitive);
    // rowid ends the order, so rows equal on every order column keep a fixed order.
    orderBy << QStringLiteral("rowid");

    // A detail whose master has no row has no rows either: nothing to ask the database.
    std::vector<Row> rows;
    // A detail with no master row gets an empty result without any query.
    if (!noMasterRow) {
        QString sql =
            QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM ") + SqlSyntax::quote(storedName);
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY ") + orderBy.join(QStringLiteral(", "));
        if (firstOnly)
            sql += QStringLiteral(" LIMIT 1");

        // The statement is kept: a detail reloads with the same text each time its master moves.
        QSqlQuery& query = cachedStatement(sql);
        Database::execPrepared(query, binds);
        const int count = int(fields().size());
        while (query.next()) {
            Row row;
            // Column 0 is the rowid from selectList, and field i sits at column i + 1.
            row.key = query.value(0).toLongLong();
            row.values.resize(count);
            for (int i = 0; i < count; ++i)
                row.values[i] = query.value(i + 1);
            rows.push_back(std::move(row));
        }
        // Ends the read, so that the kept statement holds no lock on the database.
        query.finish();
    }
    return rows;
}

std::optional<TableCursor::Row> TableCursor::storedRow(qint64 key) {
    // One cached text serves every key, since the rowid is bound.
    QSqlQuery& query = cachedStatement(QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM ") +
                                       SqlSyntax::quote(storedName) + QStringLiteral(" WHERE rowid = ?"));
    Database::execPrepared(query, {key});
    std::optional<Row> row;
    if (query.next())
        row = rowOfQuery(query, key);
    query.finish();
    return row;
}

TableCursor::Row TableCursor::readRowByKey(qint64 key) {
    std::optional<Row> row = storedRow(key);
    // A rowid that is no longer stored gives a row with that key and every value invalid, as
    // rowOfQuery leaves the values unset for an inactive query.
    return row ? std::move(*row) : rowOfQuery(QSqlQuery(), key);
}

TableCursor::Row TableCursor::rowOfQuery(const QSqlQuery& query, qint64 key) const {
    Row row;
    row.key = key;
    row.values.resize(fields().size());
    if (query.isValid())
        for (int i = 0; i < fields().size(); ++i)
            row.values[i] = query.value(i + 1);
    return row;
}

QSqlQuery& TableCursor::cachedStatement(const QString& sql) {
    // Keyed by the full SQL text, so each distinct WHERE gets its own prepared statement; close()
    // clears the map.
    auto it = statements.find(sql);
    if (it == statements.end())
        it = statements.insert(sql, db->prepare(sql));
    return *it;
}

// Order, filter, range --------------------------------------------------------------------------------------------

void TableCursor::setIndexName(const QString& indexName) {
    // An empty name clears the index order and is always accepted.
    if (!indexName.isEmpty() && !def.index(indexName))
        throw DatabaseError(QStringLiteral("Index '%1' not found in table '%2'").arg(indexName, def.name));
    // An unchanged order keeps the rows read: re-reading a large table costs far more than the comparison.
    if (orderFieldNames.isEmpty() && orderIndexName.compare(indexName, Qt::CaseInsensitive) == 0)
        return;
    changeReading([&] {
        orderIndexName = indexName;
        orderFieldNames.clear();
    });
}

void TableCursor::setIndexFieldNames(const QString& fieldNames) {
    const QStringList names = splitFieldNames(fieldNames);
    // An empty list never returns early, so clearing the field names always goes through
    // changeReading.
    if (orderIndexName.isEmpty() && !names.isEmpty() && sameFields(names, orderFieldNames))
        return;
    changeReading([&] {
        orderFieldNames = names;
        orderIndexName.clear();
    });
}

QString TableCursor::indexFieldNames() const {
    QStringList names;
    // An open cursor reports its resolved order. A closed one applies the same priority to its
    // settings, ending with at most the first primary field.
    if (isOpen()) {
        for (const OrderColumn& c : order())
            names << fields()[c.field].name;
    } else if (!orderFieldNames.isEmpty()) {
        names = orderFieldNames;
    } else if (const IndexDef* index = def.index(orderIndexName)) {
        names = index->fields;
    } else {
        names = def.primaryFields.mid(0, 1);
    }
    return names.join(';');
}

void TableCursor::setFilter(const QStringList& fieldNames, const QVariantList& values) {
    // Checked before changeReading, so a mismatch leaves the old filter and the rows untouched.
    if (fieldNames.size() != values.size())
        throw DatabaseError(QStringLiteral("A filter needs one value per field"));
    changeReading([&] {
        filterFields = fieldNames;
        filterValues = values;
    });
}

void TableCursor::clearFilter() {
    setFilter({}, {});
}

void TableCursor::setRange(const QVariantList& low, const QVariantList& high) {
    // There is no early return, so setting the same range again still re-reads the rows.
    changeReading([&] {
        rangeSet = true;
        rangeLowValues = low;
        rangeHighValues = high;
    });
}

void TableCursor::cancelRange() {
    // Without a range set there is nothing to re-read.
    if (!rangeSet)
        return;
    changeReading([&] {
        rangeSet = false;
        rangeLowValues.clear();
        rangeHighValues.clear();
    });
}

// Tests a row in memory against the stored-form conditions of the last read (loadedMasterValue,
// filterConditions, rangeLow and rangeHigh built by selectRows), so an edited or new row can be
// checked without a query.
bool TableCursor::rowBelongs(const Row& row) const {
    if (master) {
        const int detail = fieldIndex(masterDetailField);
        // A detail with no master value holds no rows, so every row is refused.
        if (storedNull(loadedMasterValue) || FieldValue::compare(row.values[detail], loadedMasterValue, true) != 0)
            return false;
    }
    for (const Condition& c : filterConditions)
        if (FieldValue::compare(row.values[c.field], c.stored, c.caseInsensitive) != 0)
            return false;
    if (rangeSet) {
        if (!rangeLow.isEmpty() && compareKey(row, rangeLow) < 0)
            return false;
        if (!rangeHigh.isEmpty() && compareKey(row, rangeHigh) > 0)
            return false;
    }
    return true;
}

// Master and detail -----------------------------------------------------------------------------------------------

void TableCursor::setMasterLink(TableCursor* newMaster, const QString& detailField, const QString& newMasterField) {
    // Walks up the new master's chain; a cycle through this cursor could make masterMoved and load
    // call each other without end.
    for (TableCursor* m = newMaster; m; m = m->master)
        if (m == this)
            throw DatabaseError(QStringLiteral("A cursor cannot be its own master"));
    changeReading([&] {
        if (master)
            master->details.removeAll(this);
        master = newMaster;
        masterDetailField = detailField;
        masterField = newMasterField;
        if (master)
            master->details << this;
    });
}

QVariant TableCursor::masterValue() const {
    // A master in Insert state counts even without a current row, so a detail can link to the
    // master's new row.
    if (!master || !master->isOpen() || (!master->hasCurrentRow() && master->state() != State::Insert))
        return {};
    return master->value(masterField);
}

void TableCursor::masterMoved() {
    // Rows not read yet are read under the master's row of the time they are read.
    if (!isOpen() || (rowsDeferred() && !hasListeners()))
        return;
    const int detail = fieldIndex(masterDetailField);
    const QVariant now = detail >= 0 ? FieldValue::toStorage(fields()[detail], masterValue()) : QVariant();
    // Both null, or both equal ignoring case, means the master value did not change, and the rows
    // stay.
    if (storedNull(now) && storedNull(loadedMasterValue))
        return;
    if (!storedNull(now) && !storedNull(loadedMasterValue) && FieldValue::compare(now, loadedMasterValue, true) == 0)
        return;
    if (isPosting()) {
        // This cursor's own before-post event posted the master (a new master row that just got its code): the row
        // being posted keeps its place under the master and takes the new link value when it held the old one; the
        // rows are read again once the post is done.
        if (isEditing() && detail >= 0) {
            // Example: the pending detail row held a null link while the master row was new; the
            // master's post gives it code 12, so the pending row takes 12.
            const QVariant pendingLink = FieldValue::toStorage(fields()[detail], value(detail));
            if (storedNull(pendingLink)
                    ? storedNull(loadedMasterValue)
                    : !storedNull(loadedMasterValue) && FieldValue::compare(pendingLink, loadedMasterValue, true) == 0)
                setValue(detail, masterValue());
        }
        loadedMasterValue = now;
        reloadAfterPost = true;
        return;
    }
    // Moves store the pending rows first (beforeLeavingRow); what is left pending here is a new row begun while the
    // master had no stored row. When the master row was stored it belongs to it; when the master's new row was
    // dropped, it goes too, rather than be stored under the row the master went back to.
    if (state() == State::Insert && storedNull(loadedMasterValue) && !(master && master->isPosting()))
        cancel();
    else
        checkBrowseMode();
    // No key is kept, since the current row among the old master's rows has no place among the new
    // ones.
    load(nullptr);
}

void TableCursor::beforeLeavingRow() {
    // Depth first: a detail's own details leave their rows before that detail stores its pending
    // edit.
    for (TableCursor* detail : details) {
        detail->beforeLeavingRow();
        detail->checkBrowseMode();
    }
}

void TableCursor::postFinished() {
    if (!reloadAfterPost)
        return;
    // The row just posted is placed again by its rowid after the reload.
    const qint64 key = currentKey();
    load(&key);
}

// One transaction around the work, so a throw from it skips the commit.
void TableCursor::runAtomically(const std::function<void()>& work) {
    Transaction transaction(*db);
    work();
    transaction.commit();
}

void TableCursor::resumeDetails() {
    // Nested pauses count down, and only the last resume notifies the details, once, however many
    // moves happened in between.
    if (detailsPaused > 0 && --detailsPaused == 0)
        currentRowChanged();
}

void TableCursor::currentRowChanged() {
    if (detailsPaused > 0)
        return;
    for (TableCursor* detail : details)
        detail->masterMoved();
}

void TableCursor::initNewRow(Row& row) {
    // A new detail row takes the master's value in stored form; without a master row the link
    // field stays empty.
    if (!master || storedNull(loadedMasterValue))
        return;
    const int detail = fieldIndex(masterDetailField);
    if (detail >= 0)
        row.values[detail] = loadedMasterValue;
}

// Lookup fields ---------------------------------------------------------------------------------------------------

void TableCursor::addLookupField(const QString& name, const QString& keyField, const QString& lookupTable,
                                 const QString& lookupKeyField, const QString& resultField) {
    // An unknown table throws before anything is added, and the lookup keeps the registry's
    // spelling of the table name.
    const TableDef& target = SchemaRegistry::get(lookupTable);
    lookups << Lookup{name, keyField, target.name, lookupKeyField, resultField, {}, {}, {}};
    // On a closed cursor, openRows adds and prepares the lookup later.
    if (isOpen()) {
        addExtraField(name);
        prepareLookups();
    }
}

void TableCursor::prepareLookups() {
    for (Lookup& lookup : lookups) {
        // Lookups already prepared are skipped, so a call after adding one lookup handles only the
        // new one.
        if (!lookup.sql.isEmpty())
            continue;
        if (fieldIndex(lookup.keyField) < 0)
            throw DatabaseError(QStringLiteral("Field '%1' not found in table '%2'").arg(lookup.keyField, def.name));
        // The table and its columns come from the database, so the names in the SQL are the stored
        // ones.
        const QString stored = db->storedTableName(lookup.table);
        const QList<FieldDef> columns = db->fields(stored);
        const FieldDef* key = nullptr;
        const FieldDef* result = nullptr;
        for (const FieldDef& f : columns) {
            if (f.name.compare(lookup.lookupKeyField, Qt::CaseInsensitive) == 0)
                key = &f;
            if (f.name.compare(lookup.resultField, Qt::CaseInsensitive) == 0)
                result = &f;
        }
        if (!key || !result)
            throw DatabaseError(
                QStringLiteral("Lookup field '%1': field not found in table '%2'").arg(lookup.name, lookup.table));
        // ORDER BY rowid LIMIT 1 takes the earliest stored row when the key value repeats.
        lookup.result = *result;
        // Prepared when first asked: many cursors are opened and never show their lookup fields.
        lookup.sql = QStringLiteral("SELECT ") + SqlSyntax::quote(result->name) + QStringLiteral(" FROM ") +
                     SqlSyntax::quote(stored) + QStringLiteral(" WHERE ") + SqlSyntax::quote(key->name) +
                     QStringLiteral(" = ? ORDER BY rowid LIMIT 1");
    }
}

QVariant TableCursor::extraValue(int extraIndex) const {
    // The extra fields are the lookups, in the order they were declared.
    if (extraIndex < 0 || extraIndex >= lookups.size() || lookups[extraIndex].sql.isEmpty() || !db)
        return {};
    const Lookup& lookup = lookups[extraIndex];
    const QVariant key = value(lookup.keyField);
    // A null key skips the query and returns the result field's form of null.
    if (storedNull(key))
        return FieldValue::fromStorage(lookup.result, QVariant());
    if (!lookup.query)
        lookup.query = std::make_shared<QSqlQuery>(db->prepare(lookup.sql));
    Database::execPrepared(*lookup.query, {key});
    const QVariant result = lookup.query->next() ? lookup.query->value(0) : QVariant();
    lookup.query->finish();
    return FieldValue::fromStorage(lookup.result, result);
}

// Writing ---------------------------------------------------------------------------------------------------------

void TableCursor::writeInsert(Row& row) {
    const QStringList& names = quotedFieldNames();
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < fields().size(); ++i) {
        // Null values are left out, so a column default can fill them; when every value is null
        // the statement is DEFAULT VALUES.
        if (storedNull(row.values[i]))
            continue;
        columns << names[i];
        values << row.values[i];
    }
    QString sql = QStringLiteral("INSERT INTO ") + SqlSyntax::quote(storedName);
    if (columns.isEmpty())
        sql += QStringLiteral(" DEFAULT VALUES");
    else
        sql += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
               QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + ')';
    QSqlQuery& query = cachedStatement(sql);
    Database::execPrepared(query, values);
    // The new rowid becomes the row's key.
    const qint64 key = query.lastInsertId().toLongLong();
    query.finish();
    // Every field counts as written, so completeWrittenRow checks each one for a default or a
    // conversion.
    std::vector<int> written(size_t(fields().size()));
    std::iota(written.begin(), written.end(), 0);
    completeWrittenRow(row, key, written, true);
}

void TableCursor::writeUpdate(const Row& before, Row& after) {
    QStringList assignments;
    QVariantList values;
    std::vector<int> written;
    for (int i = 0; i < fields().size(); ++i) {
        const QVariant& a = before.values[i];
        const QVariant& b = after.values[i];
        // A field is skipped when both values are null, or when both hold the same type and
        // compare equal case-sensitively; e.g. an integer 3 replaced by a double 3.0 is still
        // written.
        const bool same = storedNull(a) == storedNull(b) &&
                          (storedNull(a) || (a.typeId() == b.typeId() && FieldValue::compare(a, b, false) == 0));
        if (same)
            continue;
        assignments << SqlSyntax::quote(fields()[i].name) + QStringLiteral(" = ?");
        values << b;
        written.push_back(i);
    }
    if (assignments.isEmpty()) {
        // When nothing changed, no statement runs and after takes the stored row back unchanged,
        // key included.
        after = before;
        return;
    }
    values << before.key;
    QSqlQuery& query =
        cachedStatement(QStringLiteral("UPDATE ") + SqlSyntax::quote(storedName) + QStringLiteral(" SET ") +
                        assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"));
    Database::execPrepared(query, values);
    const int affected = query.numRowsAffected();
    query.finish();
    // No row affected means that rowid is no longer stored.
    if (affected == 0)
        throw DatabaseError(QStringLiteral("Record not found in table '%1'").arg(def.name));
    // The AutoInc column is INTEGER PRIMARY KEY, an alias of rowid, so an edited value of it is
    // the new key; otherwise the old rowid stands.
    const qint64 key = rowIdField >= 0 ? after.values[rowIdField].toLongLong() : before.key;
    completeWrittenRow(after, key, written, false);
}

const Database::WriteEffects& TableCursor::writeEffects() {
    // Asked once per open cursor; close() resets it.
    if (!effects)
        effects = db->writeEffects(storedName);
    return *effects;
}

void TableCursor::completeWrittenRow(Row& row, qint64 key, const std::vector<int>& written, bool inserted) {
    const Database::WriteEffects& store = writeEffects();
    // When wholeRow is set, the whole row is read back by key instead of the columns one by one.
    if (store.wholeRow) {
        row = readRowByKey(key);
        return;
    }
    row.key = key;
    if (rowIdField >= 0)
        row.values[rowIdField] = QVariant::fromValue<qlonglong>(key);
    // A default fills a column inserted NULL; a column's affinity may convert what was written to it.
    std::vector<int> changed;
    for (const int i : written) {
        if (i == rowIdField)
            continue;
        const QVariant& value = row.values[i];
        // Example: an inserted null in a column with a default is read back, and so is text '12'
        // written to an INTEGER column, which may now be 12; the same text in a TEXT column is
        // not.
        if (storedNull(value) ? inserted && store.hasDefault[i] : !SqlSyntax::keepsValue(store.affinity[i], value))
            changed.push_back(i);
    }
    if (changed.empty())
        return;
    const QStringList& names = quotedFieldNames();
    QStringList columns;
    for (const int i : changed)
        columns << names[i];
    QSqlQuery& query = cachedStatement(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                       QStringLiteral(" FROM ") + SqlSyntax::quote(storedName) +
                                       QStringLiteral(" WHERE rowid = ?"));
    Database::execPrepared(query, {key});
    const bool found = query.next();
    for (size_t j = 0; j < changed.size(); ++j)
        row.values[changed[j]] = found ? query.value(int(j)) : QVariant();
    query.finish();
}

void TableCursor::writeDelete(const Row& row) {
    QSqlQuery& query = cachedStatement(QStringLiteral("DELETE FROM ") + SqlSyntax::quote(storedName) +
                                       QStringLiteral(" WHERE rowid = ?"));
    // Deletes by rowid only; the number of rows removed is not checked.
    Database::execPrepared(query, {row.key});
    query.finish();
}
