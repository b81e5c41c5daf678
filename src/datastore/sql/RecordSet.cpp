/*
 * Implements the shared machinery of a record set. It keeps a field-name index that tries an exact
 * match first and then a lowercase match, and navigates the held rows with bof/eof flags. It
 * searches either through cached hash indexes (locate) or by binary search over the current order
 * (findKey). It runs the edit/insert/post/cancel/delete cycle, handing writes to the derived class
 * and putting each posted row back in order, and it notifies listeners. Every row access goes
 * through held(), which first reads rows left unread. Leaving a row posts any pending edit before
 * the position changes.
 */
#include "datastore/sql/RecordSet.h"

#include "datastore/platform/ScopedValue.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/RecordSetListener.h"

#include <algorithm>
#include <cmath>

namespace {

// An invalid QVariant and a typed null both count as NULL. This test is shared by the
// required-field checks, isNull and the locate keys.
bool storedNull(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// One field's part of a locate key: equal keys mean equal values under the locate's comparison.
QString locateKeyPart(const QVariant& stored, bool foldText) {
    // Every non-NULL part starts with the type letter 't', 'b' or 'n', so this part matches only
    // another NULL.
    if (storedNull(stored))
        return QStringLiteral("\x01");
    switch (stored.typeId()) {
    // The 't' prefix keeps the text "5" apart from the number 5, which keys as "n5". Folding, when
    // asked for, is FieldValue::foldCase.
    case QMetaType::QString:
        return 't' + (foldText ? FieldValue::foldCase(stored.toString()) : stored.toString());
    case QMetaType::QByteArray:
        // Hex encoding turns any byte content into text, so bytes can join the composite key.
        return 'b' + QString::fromLatin1(stored.toByteArray().toHex());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = stored.toDouble();
        // Whole doubles below 9e15 are written as integers, so 3.0 keys as "n3", the same as the
        // integer 3 from the default branch. Other doubles use 17 significant digits, e.g. 2.5
        // gives "n2.5".
        if (d == std::floor(d) && std::fabs(d) < 9e15)
            return 'n' + QString::number(qlonglong(d));
        return 'n' + QString::number(d, 'g', 17);
    }
    default:
        // All other types are keyed by toLongLong() in the same 'n' space as whole doubles.
        return 'n' + QString::number(stored.toLongLong());
    }
}

} // namespace

RecordSet::~RecordSet() = default;

// The order of this list (stored, calculated, extra) defines the index space used by fieldIndex,
// value(int) and setValue(int).
QStringList RecordSet::fieldNames() const {
    QStringList names;
    for (const FieldDef& f : dataFields)
        names << f.name;
    return names + calcNames + extraNames;
}

// When names differ only in case, the folded map holds the last one inserted. With fields "id" and
// "Id", looking up "ID" misses the exact map and gets 1.
int RecordSet::fieldIndex(const QString& name) const {
    const auto exact = exactNames.constFind(name);
    if (exact != exactNames.constEnd())
        return *exact;
    return foldedNames.value(name.toLower(), -1);
}

// Must run after any change to the stored or calculated names, because every later index shifts
// with them.
void RecordSet::rebuildNameIndex() {
    exactNames.clear();
    foldedNames.clear();
    const QStringList names = fieldNames();
    for (int i = 0; i < names.size(); ++i) {
        exactNames.insert(names[i], i);
        foldedNames.insert(names[i].toLower(), i);
    }
}

void RecordSet::setFieldLayout(const QList<FieldDef>& fields) {
    dataFields = fields;
    // One flag per stored field is rebuilt here, because applyRequired writes the flags by index.
    requiredFlags.clear();
    for (const FieldDef& f : fields)
        requiredFlags << f.required;
    rebuildNameIndex();
    applyRequired();
}

void RecordSet::addExtraField(const QString& name) {
    // The check goes through fieldIndex, so "Name" is refused when "name" already exists.
    if (hasField(name))
        throw DatabaseError(QStringLiteral("Duplicate field name '%1'").arg(name));
    extraNames << name;
    // The new name is the last of all: it takes its place in the index without rebuilding it.
    const int index = int(dataFields.size() + calcNames.size() + extraNames.size()) - 1;
    exactNames.insert(name, index);
    foldedNames.insert(name.toLower(), index);
}

void RecordSet::setRequiredFields(const QStringList& names) {
    extraRequired = names;
    // Without a layout the names are only kept; the next setFieldLayout applies them.
    if (!dataFields.isEmpty())
        applyRequired();
}

void RecordSet::applyRequired() {
    // The flags are reset from the field definitions first, so a name dropped from extraRequired
    // stops being required. Calculated and extra names are refused, because only stored indexes
    // are accepted.
    for (int i = 0; i < dataFields.size(); ++i)
        requiredFlags[i] = dataFields[i].required;
    for (const QString& name : extraRequired) {
        const int i = fieldIndex(name);
        if (i < 0 || i >= dataFields.size())
            throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
        requiredFlags[i] = true;
    }
}

void RecordSet::setCalcFields(const QStringList& names, CalcHandler handler) {
    // Clearing the old calculated names first means a name kept from the previous list is not
    // reported as a duplicate of itself. The new names are then checked against the stored and
    // extra names.
    calcNames.clear();
    rebuildNameIndex();
    for (const QString& name : names)
        if (hasField(name))
            throw DatabaseError(QStringLiteral("Duplicate field name '%1'").arg(name));
    calcNames = names;
    calcHandler = std::move(handler);
    rebuildNameIndex();
}

void RecordSet::requireOpen() const {
    if (currentState == State::Inactive)
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void RecordSet::requireWritable() const {
    // A closed record set reports "closed" before it reports "read-only".
    requireOpen();
    if (readOnlyRows)
        throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

// Navigation ------------------------------------------------------------------------------------------------------

void RecordSet::setRecNo(int recNo) {
    // held() comes before the open check, so unread rows are read even here.
    HeldRows& h = held();
    requireOpen();
    leaveRow();
    if (h.rows.empty())
        return;
    // The position is clamped: recNo 0 or less goes to the first row, and 99 with 10 rows goes to
    // row 10 (position 9). On an empty set nothing changes after leaveRow.
    h.position = std::clamp(recNo, 1, recordCount()) - 1;
    h.atBof = h.atEof = false;
    rowMoved();
}

void RecordSet::first() {
    HeldRows& h = held();
    requireOpen();
    leaveRow();
    h.position = 0;
    h.atBof = true;
    // On an empty set bof and eof are both true, so `while (!eof())` never runs its body.
    h.atEof = h.rows.empty();
    rowMoved();
}

void RecordSet::last() {
    HeldRows& h = held();
    requireOpen();
    leaveRow();
    // On an empty set the position stays 0 and both flags are set.
    h.position = std::max(0, recordCount() - 1);
    h.atEof = true;
    h.atBof = h.rows.empty();
    rowMoved();
}

void RecordSet::next() {
    HeldRows& h = held();
    requireOpen();
    leaveRow();
    if (h.position + 1 < recordCount()) {
        ++h.position;
        h.atBof = h.atEof = false;
        rowMoved();
    } else {
        // Past the last row only eof is set: the position stays and rowMoved is not called, so
        // listeners hear nothing.
        h.atEof = true;
    }
}

void RecordSet::prior() {
    HeldRows& h = held();
    requireOpen();
    leaveRow();
    if (h.position > 0 && !h.rows.empty()) {
        --h.position;
        h.atBof = h.atEof = false;
        rowMoved();
    } else {
        // Before the first row only bof is set, with the position and listeners untouched.
        h.atBof = true;
    }
}

// Searches --------------------------------------------------------------------------------------------------------

bool RecordSet::locate(const QString& fieldName, const QVariant& value, Case textCase) {
    return locate(QStringList{fieldName}, QVariantList{value}, textCase);
}

bool RecordSet::locate(const QStringList& names, const QVariantList& values, Case textCase) {
    // heldRows is read directly, not through held(), so the rows stay unread. An insensitive
    // locate, or a derived class that cannot search the store, falls through and held() reads
    // everything.
    if (heldRows.unread && textCase == Case::Sensitive && canSearchUnreadRows())
        return locateUnread(names, values);
    HeldRows& h = held();
    requireOpen();
    leaveRow();
    // leaveRow has already posted any pending row, and placeRow dropped the cached indexes, so the
    // search sees the posted values.
    const int row = findRow(names, values, textCase);
    if (row < 0)
        return false;
    h.position = row;
    h.atBof = h.atEof = false;
    rowMoved();
    return true;
}

bool RecordSet::locateUnread(const QStringList& names, const QVariantList& values) {
    requireOpen();
    // The values are converted with toStorage so they match what the store holds. The found row
    // becomes the placed row while the other rows stay unread.
    if (names.isEmpty() || names.size() != values.size())
        throw DatabaseError(QStringLiteral("Locate needs one value per field"));
    std::vector<int> indexes;
    QVariantList stored;
    for (int i = 0; i < names.size(); ++i) {
        const int f = fieldIndex(names[i]);
        if (f < 0 || f >= dataFields.size())
            throw DatabaseError(QStringLiteral("Field '%1' not found").arg(names[i]));
        indexes.push_back(f);
        stored << FieldValue::toStorage(dataFields[f], values[i]);
    }
    std::optional<Row> found = searchUnreadRows(indexes, stored);
    if (!found)
        return false;
    heldRows.placed = std::move(found);
    // rowMoved does not read the rows for a placed row unless listeners need a position.
    rowMoved();
    return true;
}

std::optional<RecordSet::Row> RecordSet::searchUnreadRows(const std::vector<int>&, const QVariantList&) {
    // The default finds nothing; it is reached only when canSearchUnreadRows answers true.
    return std::nullopt;
}

int RecordSet::findRow(const QStringList& names, const QVariantList& values, Case textCase) const {
    HeldRows& h = held();
    requireOpen();
    if (names.isEmpty() || names.size() != values.size())
        throw DatabaseError(QStringLiteral("Locate needs one value per field"));
    const bool fold = textCase == Case::Insensitive;
    QList<int> indexes;
    QString searchKey;
    // The signature combines the case mode with the field indexes: fields 2 and 0 searched without
    // case give "i,2,0". Each distinct signature gets its own cached hash of key to row.
    QString signature = fold ? QStringLiteral("i") : QStringLiteral("s");
    for (int i = 0; i < names.size(); ++i) {
        const int f = fieldIndex(names[i]);
        if (f < 0 || f >= dataFields.size())
            throw DatabaseError(QStringLiteral("Field '%1' not found").arg(names[i]));
        indexes << f;
        signature += ',' + QString::number(f);
        // Each part ends with the 0x1f separator, so the parts of a multi-field key cannot run
        // together.
        searchKey += locateKeyPart(FieldValue::toStorage(dataFields[f], values[i]), fold) + QChar(0x1f);
    }
    auto cached = locateIndexes.find(signature);
    if (cached == locateIndexes.end()) {
        // Walked from the last row up, so that the first row in order keeps the key.
        QHash<QString, int> index;
        index.reserve(qsizetype(h.rows.size()));
        // When rows 0 and 3 share a key, row 3 is inserted first and row 0 then overwrites it, so
        // the hash answers 0.
        for (int r = recordCount() - 1; r >= 0; --r) {
            QString key;
            for (int f : indexes)
                key += locateKeyPart(h.rows[size_t(r)].values[f], fold) + QChar(0x1f);
            index.insert(key, r);
        }
        // The hash is kept until invalidateSearches, which every change to the rows calls.
        cached = locateIndexes.insert(signature, index);
    }
    const auto hit = cached->constFind(searchKey);
    return hit == cached->constEnd() ? -1 : *hit;
}

QVariantList RecordSet::storedKey(const QVariantList& values) const {
    // Fewer values than order columns are allowed and search a prefix. No values gives an empty
    // key that compares equal to every row.
    if (values.size() > qsizetype(orderColumns.size()))
        throw DatabaseError(QStringLiteral("More key values than fields in the current order"));
    QVariantList key;
    for (int i = 0; i < values.size(); ++i)
        key << FieldValue::toStorage(dataFields[orderColumns[size_t(i)].field], values[i]);
    return key;
}

int RecordSet::compareKey(const Row& row, const QVariantList& key) const {
    // Only the first key.size() order columns are compared, using each column's case rule.
    for (int i = 0; i < key.size(); ++i) {
        const OrderColumn& c = orderColumns[size_t(i)];
        const int cmp = FieldValue::compare(row.values[c.field], key[i], c.caseInsensitive);
        if (cmp != 0)
            return cmp;
    }
    return 0;
}

int RecordSet::rowsInOrderCompare(const Row& a, const Row& b) const {
    for (const OrderColumn& c : orderColumns) {
        const int cmp = FieldValue::compare(a.values[c.field], b.values[c.field], c.caseInsensitive);
        if (cmp != 0)
            return cmp;
    }
    // Ties on every order column are broken by row key, which makes the order total: equal names
    // sort by smaller key first.
    return a.key < b.key ? -1 : (a.key > b.key ? 1 : 0);
}

int RecordSet::lowerBound(const QVariantList& key) const {
    HeldRows& h = held();
    // std::lower_bound needs the rows sorted by the current order. replaceRows is given ordered
    // rows, and resortRows and placeRow keep them ordered.
    const auto it = std::lower_bound(h.rows.begin(), h.rows.end(), key,
                                     [this](const Row& row, const QVariantList& k) { return compareKey(row, k) < 0; });
    return int(it - h.rows.begin());
}

bool RecordSet::findKey(const QVariantList& values) {
    HeldRows& h = held();
    requireOpen();
    leaveRow();
    const QVariantList key = storedKey(values);
    const int pos = lowerBound(key);
    // With rows ordered by name "Ann", "Bob", "Bob", "Cy", key "Bob" gives position 1. Key "Bo"
    // also gives 1, but "Bob" does not equal it, so the answer is false and the position stays.
    if (pos >= recordCount() || compareKey(h.rows[size_t(pos)], key) != 0)
        return false;
    h.position = pos;
    h.atBof = h.atEof = false;
    rowMoved();
    return true;
}

void RecordSet::findNearest(const QVariantList& values) {
    HeldRows& h = held();
    requireOpen();
    leaveRow();
    if (h.rows.empty())
        return;
    // Key "Zed" gives lowerBound 4, which is clamped to 3, the last row.
    h.position = std::min(lowerBound(storedKey(values)), recordCount() - 1);
    h.atBof = h.atEof = false;
    rowMoved();
}

// Editing ---------------------------------------------------------------------------------------------------------

void RecordSet::initNewRow(Row&) {}

void RecordSet::runAtomically(const std::function<void()>& work) {
    // The default simply runs the work; any grouping into one transaction comes from an override.
    work();
}

void RecordSet::append() {
    startNewRecord();
}

void RecordSet::insert() {
    startNewRecord();
}

void RecordSet::startNewRecord() {
    // Read first: a derived class fills the new row from what it read (a detail's link to its master's row).
    held();
    requireWritable();
    leaveRow();
    // The new row holds one invalid QVariant (NULL) per stored field and key 0 until writeInsert
    // sets the key.
    pending = Row{0, QList<QVariant>(dataFields.size())};
    // The state is set before the hooks run, so setValue, which needs edit or insert state, works
    // inside initNewRow and onNewRecord.
    currentState = State::Insert;
    try {
        initNewRow(pending);
        if (onNewRecord)
            onNewRecord(*this);
        announceState();
        rowMoved();
    } catch (...) {
        // A failing hook or listener puts the record set back in Browse with no new row, then the
        // error propagates.
        cancel();
        throw;
    }
}

void RecordSet::edit() {
    HeldRows& h = held();
    requireWritable();
    // A second edit keeps the values already changed in the pending row.
    if (isEditing())
        return;
    if (h.rows.empty())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    // Editing works on a copy: the held row is untouched until post, so cancel only has to drop
    // the copy.
    pending = h.rows[size_t(h.position)];
    currentState = State::Edit;
    announceState();
}

void RecordSet::checkRequired(const Row& row) const {
    for (int i = 0; i < dataFields.size(); ++i) {
        if (!requiredFlags[i] || !storedNull(row.values[i]))
            continue;
        // The auto-increment exception applies to inserts only; a required auto-increment field
        // left NULL in an edit is refused.
        if (dataFields[i].kind == FieldKind::AutoInc && currentState == State::Insert)
            continue; // assigned by the store
        throw DatabaseError(QStringLiteral("Field '%1' must have a value").arg(dataFields[i].name));
    }
}

void RecordSet::post() {
    HeldRows& h = held();
    requireOpen();
    if (!isEditing())
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    // This refuses a post started from inside a running one, for example a navigation in
    // beforePost that reaches checkBrowseMode.
    if (posting)
        throw DatabaseError(QStringLiteral("The row is already being posted"));
    {
        ScopedValue<bool> guard(posting, true);
        if (beforePost)
            beforePost(*this);
        checkRequired(pending);
        // A copy is written, so if writeInsert or writeUpdate throws, the pending row and the
        // Edit/Insert state remain and the post can be retried.
        Row row = pending;
        if (currentState == State::Insert) {
            writeInsert(row);
            // Browse is set before placeRow, so rowMoved and the listeners read the stored row
            // through readRow, not the pending one.
            currentState = State::Browse;
            placeRow(std::move(row), -1);
        } else {
            writeUpdate(h.rows[size_t(h.position)], row);
            currentState = State::Browse;
            placeRow(std::move(row), h.position);
        }
        pending = Row{};
    }
    // The state is announced after the guarded block, so listeners see isPosting() false.
    announceState();
    postFinished();
    if (afterPost)
        afterPost(*this);
}

void RecordSet::placeRow(Row row, int oldPosition) {
    HeldRows& h = held();
    // The cached locate hashes are dropped first, because every branch below changes the rows.
    invalidateSearches();
    const bool belongs = rowBelongs(row);
    if (oldPosition >= 0 && belongs) {
        // For rows ordered by name "Ann", "Bob", "Cy", editing Bob to "Bea" stays in place (Ann <
        // Bea < Cy). Editing Bob to "Dan" is removed from position 1 and reinserted at position 2,
        // after Cy.
        const bool afterPrevious = oldPosition == 0 || rowsInOrderCompare(h.rows[size_t(oldPosition - 1)], row) < 0;
        const bool beforeNext =
            oldPosition + 1 >= recordCount() || rowsInOrderCompare(row, h.rows[size_t(oldPosition + 1)]) < 0;
        if (afterPrevious && beforeNext) {
            h.rows[size_t(oldPosition)] = std::move(row);
            for (RecordSetListener* l : listeners)
                l->rowChanged(oldPosition);
            h.position = oldPosition;
            h.atBof = h.atEof = false;
            rowMoved();
            return;
        }
    }
    if (oldPosition >= 0) {
        for (RecordSetListener* l : listeners)
            l->aboutToRemove(oldPosition);
        h.rows.erase(h.rows.begin() + oldPosition);
        for (RecordSetListener* l : listeners)
            l->removeDone();
    }
    if (belongs) {
        // upper_bound places the row after any rows that compare equal to it.
        const auto it = std::upper_bound(h.rows.begin(), h.rows.end(), row,
                                         [this](const Row& a, const Row& b) { return rowsInOrderCompare(a, b) < 0; });
        const int pos = int(it - h.rows.begin());
        for (RecordSetListener* l : listeners)
            l->aboutToInsert(pos);
        h.rows.insert(h.rows.begin() + pos, std::move(row));
        for (RecordSetListener* l : listeners)
            l->insertDone();
        h.position = pos;
        h.atBof = h.atEof = false;
    } else {
        // The row left the rows shown (outside the range or filter): stay near where it was.
        const int near = oldPosition >= 0 ? oldPosition : h.position;
        // A row that left from position 5 of a set now holding 5 rows leaves the position at 4.
        h.position = std::max(0, std::min(near, recordCount() - 1));
        h.atBof = h.atEof = h.rows.empty();
    }
    rowMoved();
}

void RecordSet::cancel() {
    if (!isEditing())
        return;
    // Only an edit had a row on display whose pending values were reported through rowChanged. An
    // inserted row was never placed among the rows, so none is told to redraw.
    const bool wasEdit = currentState == State::Edit;
    currentState = State::Browse;
    pending = Row{};
    if (wasEdit)
        for (RecordSetListener* l : listeners)
            l->rowChanged(held().position);
    announceState();
    rowMoved();
}

void RecordSet::deleteRecord() {
    HeldRows& h = held();
    requireWritable();
    // Deleting a row that is still being inserted only drops it; nothing is written.
    if (currentState == State::Insert) {
        cancel();
        return;
    }
    beforeLeavingRow();
    // A pending edit is dropped, not posted, before the row is deleted.
    cancel();
    if (h.rows.empty())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    // The key is captured before the hook runs, so the row can be found again wherever the hook
    // leaves the position.
    const qint64 key = h.rows[size_t(h.position)].key;
    int pos = -1;
    runAtomically([&] {
        if (beforeDelete)
            beforeDelete(*this);
        // The hook may have moved this record set: delete the row it was called for.
        const auto it = std::find_if(h.rows.begin(), h.rows.end(), [key](const Row& r) { return r.key == key; });
        // If the row has gone, nothing is written and pos stays -1, so no listener is told
        // anything.
        if (it == h.rows.end())
            return;
        writeDelete(*it);
        pos = int(it - h.rows.begin());
    });
    if (pos < 0)
        return;
    invalidateSearches();
    for (RecordSetListener* l : listeners)
        l->aboutToRemove(pos);
    h.rows.erase(h.rows.begin() + pos);
    for (RecordSetListener* l : listeners)
        l->removeDone();
    // The following row takes the deleted row's place. Deleting the last of 5 rows leaves position
    // 3 with eof set, and deleting the only row leaves position 0 with both flags set.
    if (pos < recordCount()) {
        h.position = pos;
        h.atBof = h.atEof = false;
    } else if (!h.rows.empty()) {
        h.position = recordCount() - 1;
        h.atBof = false;
        h.atEof = true;
    } else {
        h.position = 0;
        h.atBof = h.atEof = true;
    }
    rowMoved();
}

void RecordSet::leaveRow() {
    // The derived class's pending work is stored first, then this set's own pending row is posted;
    // a refusal by either stops the move.
    beforeLeavingRow();
    checkBrowseMode();
}

void RecordSet::checkBrowseMode() {
    if (isEditing())
        post();
}

// Values ----------------------------------------------------------------------------------------------------------

const RecordSet::Row* RecordSet::readRow() const {
    // Precedence: a row chosen by valueAt, then the pending row while editing, then the current
    // row.
    if (rowOverride)
        return rowOverride;
    if (isEditing())
        return &pending;
    return currentRow();
}

const RecordSet::Row* RecordSet::currentRow() const {
    // A placed row is answered without held(), so reading a value does not force the unread rows
    // to load.
    if (heldRows.unread && heldRows.placed)
        return currentState == State::Inactive ? nullptr : &*heldRows.placed;
    HeldRows& h = held();
    if (h.rows.empty() || currentState == State::Inactive)
        return nullptr;
    return &h.rows[size_t(h.position)];
}

qint64 RecordSet::currentKey() const {
    const Row* row = currentRow();
    return row ? row->key : -1;
}

QVariant RecordSet::value(int index) const {
    requireOpen();
    const int dataCount = int(dataFields.size());
    // With 3 stored, 2 calculated and 1 extra field: index 4 is calculated field 1, index 5 is
    // extra field 0, and index 6 throws. With no row, a stored field converts an invalid QVariant.
    if (index >= 0 && index < dataCount) {
        const Row* row = readRow();
        return FieldValue::fromStorage(dataFields[index], row ? row->values[index] : QVariant());
    }
    const int calcIndex = index - dataCount;
    if (calcIndex >= 0 && calcIndex < calcNames.size())
        return calcValue(calcIndex);
    const int extraIndex = calcIndex - int(calcNames.size());
    if (extraIndex >= 0 && extraIndex < extraNames.size())
        return extraValue(extraIndex);
    throw DatabaseError(QStringLiteral("Field index %1 out of range").arg(index));
}

QVariant RecordSet::value(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return value(i);
}

QVariant RecordSet::calcValue(int calcIndex) const {
    // The handler runs for every calculated value read and fills a fresh hash; only the requested
    // name is taken from it.
    if (!calcHandler || !readRow())
        return {};
    QVariantHash values;
    calcHandler(*this, values);
    return values.value(calcNames[calcIndex]);
}

QVariant RecordSet::extraValue(int) const {
    return {};
}

bool RecordSet::isNull(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    // For calculated and extra fields an empty string also counts as NULL. Stored fields are NULL
    // only when their stored value is.
    if (i >= dataFields.size()) {
        const QVariant v = value(i);
        return storedNull(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
    }
    requireOpen();
    const Row* row = readRow();
    return !row || storedNull(row->values[i]);
}

QString RecordSet::asString(const QString& name) const {
    const QVariant v = value(name);
    // Date-times are formatted by FieldValue::dateTimeText, not by QVariant's own text conversion.
    if (v.typeId() == QMetaType::QDateTime)
        return FieldValue::dateTimeText(v.toDateTime());
    return v.toString();
}

int RecordSet::asInt(const QString& name) const {
    return value(name).toInt();
}

double RecordSet::asFloat(const QString& name) const {
    return value(name).toDouble();
}

bool RecordSet::asBool(const QString& name) const {
    return value(name).toBool();
}

double RecordSet::asCurrency(const QString& name) const {
    // Reads exactly as asFloat does.
    return value(name).toDouble();
}

QDateTime RecordSet::asDateTime(const QString& name) const {
    return value(name).toDateTime();
}

void RecordSet::setValue(const QString& name, const QVariant& value) {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    setValue(i, value);
}

void RecordSet::setValue(int index, const QVariant& value) {
    requireOpen();
    // Calculated and extra fields are refused. The message names the field, or is empty when the
    // index is outside every field.
    if (index < 0 || index >= dataFields.size())
        throw DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(fieldNames().value(index)));
    if (!isEditing())
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    pending.values[index] = FieldValue::toStorage(dataFields[index], value);
    // The row being edited, or the new row after the last, shows the value at once.
    const int changed = currentState == State::Insert ? recordCount() : held().position;
    for (RecordSetListener* l : listeners)
        l->rowChanged(changed);
}

QVariant RecordSet::valueAt(int row, int index) const {
    HeldRows& h = held();
    // With 10 rows and a row being inserted, row 10 reads the pending row.
    if (currentState == State::Insert && row == recordCount()) {
        // rowOverride makes value() read this row without moving the position; the scope guard
        // covers only this call.
        ScopedValue<const Row*> scope(rowOverride, &pending);
        return value(index);
    }
    if (row < 0 || row >= recordCount())
        return {};
    // The row being edited shows its pending values, matching what setValue reported through
    // rowChanged.
    const Row* target = (currentState == State::Edit && row == h.position) ? &pending : &h.rows[size_t(row)];
    ScopedValue<const Row*> scope(rowOverride, target);
    return value(index);
}

// Rows of derived classes -----------------------------------------------------------------------------------------

bool RecordSet::rowBelongs(const Row&) const {
    // By default every posted row stays among the rows shown.
    return true;
}

void RecordSet::invalidateSearches() {
    // Drops every cached locate hash, whatever its field signature.
    locateIndexes.clear();
}

void RecordSet::notifyReset(bool before) {
    for (RecordSetListener* l : listeners) {
        if (before)
            l->aboutToReset();
        else
            l->resetDone();
    }
}

void RecordSet::replaceRows(std::vector<Row> newRows, const qint64* keepKey) {
    // Listeners are told before and after, so item models can drop and rebuild all rows.
    notifyReset(true);
    // Rows left unread are replaced without being read: the position is then still the first.
    const int oldPosition = heldRows.position;
    HeldRows now;
    now.rows = std::move(newRows);
    now.atEof = now.rows.empty();
    if (keepKey && !now.rows.empty()) {
        const auto it =
            std::find_if(now.rows.begin(), now.rows.end(), [keepKey](const Row& r) { return r.key == *keepKey; });
        // When keepKey is not found, the old position is clamped: old position 7 with 5 new rows
        // gives 4. Without keepKey the set opens on position 0 with bof set.
        now.position =
            it != now.rows.end() ? int(it - now.rows.begin()) : std::min(oldPosition, int(now.rows.size()) - 1);
        now.atBof = now.atEof = false;
    }
    // Replacing the whole struct also clears the unread flag and any placed row.
    heldRows = std::move(now);
    invalidateSearches();
    currentState = State::Browse;
    // Any pending edit or insert is discarded without being posted.
    pending = Row{};
    notifyReset(false);
    announceState();
    rowMoved();
}

void RecordSet::resortRows() {
    if (heldRows.unread)
        return; // read in the current order when they are read
    // The key is taken before the rows are moved out. It is -1 when there is no current row, so
    // nothing matches and the old position is clamped instead.
    const qint64 key = currentKey();
    std::vector<Row> sorted = std::move(held().rows);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [this](const Row& a, const Row& b) { return rowsInOrderCompare(a, b) < 0; });
    replaceRows(std::move(sorted), &key);
}

void RecordSet::emptyRows(State state, bool unread) {
    // Nothing is notified here; setInactive adds the reset and state notices, and deferRows adds
    // none.
    heldRows = HeldRows{};
    heldRows.unread = unread;
    invalidateSearches();
    pending = Row{};
    currentState = state;
}

void RecordSet::setInactive() {
    notifyReset(true);
    emptyRows(State::Inactive, false);
    notifyReset(false);
    announceState();
}

void RecordSet::deferRows() {
    emptyRows(State::Browse, true);
}

std::vector<RecordSet::Row> RecordSet::deferredRows() {
    return {};
}

void RecordSet::readUnreadRows() {
    // Marked read first: reading may ask this record set's own state (a detail asks its master's current row).
    heldRows.unread = false;
    // Moving out of an optional leaves it engaged, so the explicit reset is needed for the placed
    // row to be cleared.
    std::optional<Row> placed = std::move(heldRows.placed);
    heldRows.placed.reset();
    try {
        // Because unread is already false, a held() call made while deferredRows runs returns at
        // once instead of reading again.
        heldRows.rows = deferredRows();
    } catch (...) {
        // Left to be read again by the next use, which meets the same error.
        heldRows.rows.clear();
        heldRows.unread = true;
        heldRows.placed = std::move(placed);
        throw;
    }
    // The rows open on their first row, as after first(), unless the placed row is found below.
    heldRows.position = 0;
    heldRows.atBof = true;
    heldRows.atEof = heldRows.rows.empty();
    if (!placed)
        return;
    // On the placed row, as a locate on the rows read; a row gone meanwhile leaves the first row current.
    const auto it = std::find_if(heldRows.rows.begin(), heldRows.rows.end(),
                                 [&placed](const Row& r) { return r.key == placed->key; });
    if (it != heldRows.rows.end()) {
        heldRows.position = int(it - heldRows.rows.begin());
        heldRows.atBof = heldRows.atEof = false;
    }
}

void RecordSet::rowMoved() {
    // A placed row moves nothing unread into memory: only listeners need its position among the others.
    if (!(heldRows.unread && heldRows.placed))
        held();
    currentRowChanged();
    if (listeners.isEmpty())
        return;
    HeldRows& h = held();
    const int row = h.rows.empty() ? -1 : h.position;
    // The list is copied so a listener may add or remove listeners while being told.
    const QList<RecordSetListener*> told = listeners;
    for (RecordSetListener* l : told)
        l->currentRowMoved(row);
}

void RecordSet::announceState() {
    // The list is copied here too, so a listener may remove itself during stateChanged.
    const QList<RecordSetListener*> told = listeners;
    for (RecordSetListener* l : told)
        l->stateChanged();
}

void RecordSet::addListener(RecordSetListener* listener) {
    // A listener is never added twice, so removeAll removes at most one entry.
    if (!listeners.contains(listener))
        listeners << listener;
}

void RecordSet::removeListener(RecordSetListener* listener) {
    listeners.removeAll(listener);
}
