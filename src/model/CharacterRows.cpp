/*
 * Loads a character's header and entry rows into a TPC and its lists, and writes them back. Each
 * SQL statement is built from a TableColumns, which gives the quoted table, the column list,
 * placeholders and assignments, and converts values with read and toStorage. Every read goes
 * through a CheckedRowReader made for one row, which takes the columns in the order the
 * TableColumns was built with, so the sequence of reader calls in each Read method must match that
 * list. Values that do not read are collected in badValues for BadValuesText. Writes of entries
 * delete the character's rows and insert the list afresh, while WriteHeader updates in place or
 * inserts.
 */
#include "model/CharacterRows.h"

#include "datastore/sql/Database.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/Transaction.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/InputQuote.h"
#include "model/CharacterColumns.h"
#include "model/EnhLimitText.h"
#include "model/MemoLines.h"
#include "model/TPC.h"
#include "model/TableColumns.h"

#include <QDateTime>
#include <QSqlQuery>
#include <cfloat>
#include <climits>
#include <cmath>

namespace {

// Child tables tie each row to its character through the PCcode column; pcinfo and pctemplateinfo
// rows have their own Code.
const QString kPCinfo = QStringLiteral("pcinfo");
const QString kPCadvDisad = QStringLiteral("pcadvdisad");
const QString kPCquirks = QStringLiteral("pcquirks");
const QString kPCskills = QStringLiteral("pcskills");
const QString kPCpossessions = QStringLiteral("pcpossessions");
const QString kPCTemplateInfo = QStringLiteral("pctemplateinfo");

const QString kCode = QStringLiteral("Code");
const QString kPCcode = QStringLiteral("PCcode");

// Picks comes before Groups: ReadTemplateInfo reads them in this order, and WriteTemplateInfo
// writes the MemoText of picks and then of groups, after PCcode.
const QStringList kTemplateColumns = {"Picks", "Groups"};

// What an entry's level and a possession's quantity fall back to when their stored values do not read: the level
// and quantity an entry is bought at.
constexpr int kEntryLevel = 1;
constexpr double kQuantity = 1;

// A custom cost when it is set, else NULL.
QVariant customValue(bool set, double value) {
    // The empty QVariant stands for NULL, which ReadHeader and ReadPossessions read back as a
    // custom value that is not set. So the number an unset cost holds is not passed on.
    return set ? QVariant(value) : QVariant();
}

// The rows of one character in a child table, in stored order, with the given columns.
QSqlQuery selectEntries(const Database& db, const TableColumns& columns, int code) {
    // The code is bound as a parameter. Code breaks ties between rows with the same
    // CustomSortValue, so entries that share a sort value come back in a fixed order.
    return db.select(QStringLiteral("SELECT ") + columns.list() + QStringLiteral(" FROM ") + columns.table() +
                         QStringLiteral(" WHERE ") + TableColumns::quoted(kPCcode) + QStringLiteral(" = ? ORDER BY ") +
                         TableColumns::quoted(QStringLiteral("CustomSortValue")) + QStringLiteral(", ") +
                         TableColumns::quoted(kCode),
                     {code});
}

// An insert of one row with the columns, to be executed once per row.
QSqlQuery prepareInsert(const Database& db, const TableColumns& columns) {
    // The statement is prepared once per Write call and executed once for each entry, with that
    // entry's values in column order.
    return db.prepare(QStringLiteral("INSERT INTO ") + columns.table() + QStringLiteral(" (") + columns.list() +
                      QStringLiteral(") VALUES (") + columns.placeholders() + QStringLiteral(")"));
}

// BadValuesText lists at most this many fields. With 25 noted fields, for example, it shows 20
// lines and then "... and 5 more fields".
constexpr int kShownBadValues = 20;

// An invalid QVariant and a typed null one both count as NULL, so every reader method treats them
// alike.
bool isNull(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

// The number a stored value holds; false when it holds none (a text that is no number, a blob, infinity).
bool storedNumber(const QVariant& stored, double& value) {
    // Integer and floating types convert directly. A text is trimmed first, so " 12 " reads as 12
    // and "12abc" fails. The isfinite checks reject infinities and NaN whichever way they arrive.
    // Any other type, such as a blob or a bool held as such, holds no number.
    switch (stored.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        value = stored.toDouble();
        return std::isfinite(value);
    case QMetaType::QString: {
        bool ok = false;
        value = stored.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(value);
    }
    default:
        return false;
    }
}

} // namespace

// Reads the columns of the current row one after the other, each checked against its field's kind and the range of
// the member it goes to; a value that does not read gives the fallback and is noted.
class CheckedRowReader {
public:
    // The reader keeps references to the rows, columns and query, so it lives only inside the loop
    // body of one row. index starts at 0, and each call consumes exactly one column.
    CheckedRowReader(const CharacterRows& rows, const TableColumns& columns, const QSqlQuery& query,
                     const QString& table)
        : rows(rows), columns(columns), query(query), table(table) {}

    // Text goes through columns.read and is never checked or noted.
    QString text() { return columns.read(query, index++).toString(); }

    // A NULL gives ifNull, not the fallback, and is not noted. Otherwise the value must be whole
    // and within low..high. "7" gives 7, while 12.5 or "12.5" fails the trunc check and 3e9
    // exceeds INT_MAX; each failure returns the fallback and notes the field.
    long long integer(long long fallback, long long low = INT_MIN, long long high = INT_MAX, long long ifNull = 0) {
        const QVariant stored = query.value(index++);
        if (isNull(stored))
            return ifNull;
        double value = 0;
        if (storedNumber(stored, value) && value == std::trunc(value) && value >= double(low) && value <= double(high))
            return static_cast<long long>(value);
        return bad(stored, fallback);
    }
    // The range check runs before the narrowing cast. A stored 40000 is above SHRT_MAX (32767), so
    // it gives the fallback instead of a wrapped value.
    qint16 int16(qint16 fallback) { return qint16(integer(fallback, SHRT_MIN, SHRT_MAX)); }

    // A NULL gives 0, not the fallback. The limit compares the magnitude, so single, which passes
    // FLT_MAX, turns 1e300 into the fallback rather than into a float infinity.
    double number(double fallback, double limit = DBL_MAX) {
        const QVariant stored = query.value(index++);
        if (isNull(stored))
            return 0;
        double value = 0;
        if (storedNumber(stored, value) && std::fabs(value) <= limit)
            return value;
        return bad(stored, fallback);
    }
    float single(float fallback) { return float(number(fallback, FLT_MAX)); }

    // A value that may be NULL (a custom cost that is not set): NULL stays NULL.
    QVariant optionalNumber(double limit = DBL_MAX) {
        // The column is peeked without advancing so that number reads the same column; on NULL
        // this method advances the index itself. A value that is not NULL but does not read gives
        // 0 from number, which counts as a set value, not NULL.
        if (isNull(query.value(index))) {
            ++index;
            return {};
        }
        return number(0, limit);
    }

    // Currency is stored as ten-thousandths.
    double currency(double fallback) {
        // The stored value is peeked before number advances the index. The fallback is scaled to
        // units before number can return it, so a fallback of 2.5 becomes 25000 units. The limit
        // of 9.2e18 keeps llround within the range of long long, whose maximum is about 9.22e18. A
        // NULL gives 0.0 without calling currencyFromUnits.
        const QVariant stored = query.value(index);
        const double units = number(fallback * 10000.0, 9.2e18);
        return isNull(stored) ? 0.0 : FieldValue::currencyFromUnits(std::llround(units));
    }
    QVariant optionalCurrency() {
        // This is the same peek as in optionalNumber. A NULL advances past the column and gives an
        // empty QVariant; a bad value gives currency's result for a fallback of 0.
        if (isNull(query.value(index))) {
            ++index;
            return {};
        }
        return currency(0);
    }

    // A NULL gives false and is not noted. Only text values are compared with "true" and "false",
    // trimmed and in any case; everything else reads as a number. So "2" is true, "0.0" is false,
    // and "yes" gives the fallback and is noted.
    bool flag(bool fallback) {
        const QVariant stored = query.value(index++);
        if (isNull(stored))
            return false;
        const QString text = stored.typeId() == QMetaType::QString ? stored.toString().trimmed() : QString();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        double value = 0;
        if (storedNumber(stored, value))
            return value != 0;
        return bad(stored, fallback);
    }

    QDateTime dateTime(const QDateTime& fallback) {
        // The raw value is used for the NULL check and for the note, and the converted value from
        // columns.read gives the result. Both come from the same column, because index advances
        // only in the second call. A NULL gives an invalid QDateTime, not the fallback.
        const QVariant stored = query.value(index);
        const QVariant value = columns.read(query, index++);
        if (isNull(stored))
            return {};
        if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
            return value.toDateTime();
        return bad(stored, fallback);
    }

private:
    template <typename T> T bad(const QVariant& stored, T fallback) {
        // index was already advanced by the read, so index - 1 names the column that failed.
        rows.noteBadValue(table, columns.field(index - 1).name, stored);
        return fallback;
    }

    const CharacterRows& rows;
    const TableColumns& columns;
    const QSqlQuery& query;
    QString table;
    // The position in the select list of the next column to read.
    int index = 0;
};

// The method is const so that the const Read methods can note values through the reader; badValues
// is mutable. The table must match exactly and the field without regard to case. A repeat only
// counts a row, so the stored value kept is the first one met.
void CharacterRows::noteBadValue(const QString& table, const QString& field, const QVariant& stored) const {
    for (BadValue& known : badValues) {
        if (known.table == table && known.field.compare(field, Qt::CaseInsensitive) == 0) {
            ++known.rows;
            return;
        }
    }
    badValues.append({table, field, stored, 1});
}

// Each line shows a field once with its first stored value; a field that was bad in 3 rows ends
// with "(and 2 more rows)". Blobs are quoted through the QByteArray overload of QuotedInput, other
// values through their text.
QString CharacterRows::BadValuesText(const QString& characterName) const {
    if (badValues.isEmpty())
        return {};
    QStringList lines;
    lines << QStringLiteral("Some values stored for \"%1\" do not read as their fields' kinds. They were set to their "
                            "defaults; check them and save to keep the change.")
                 .arg(QuotedInput(characterName))
          << QString();
    for (qsizetype i = 0; i < badValues.size() && i < kShownBadValues; ++i) {
        const BadValue& bad = badValues[i];
        const QString stored = bad.stored.typeId() == QMetaType::QByteArray ? QuotedInput(bad.stored.toByteArray())
                                                                           : QuotedInput(bad.stored.toString());
        QString line = QStringLiteral("Table '%1', field '%2': '%3'").arg(bad.table, bad.field, stored);
        if (bad.rows > 1)
            line += QStringLiteral(" (and %1 more rows)").arg(bad.rows - 1);
        lines << line;
    }
    if (badValues.size() > kShownBadValues)
        lines << QStringLiteral("... and %1 more fields").arg(badValues.size() - kShownBadValues);
    return lines.join(u'\n');
}

// The database is held by reference and must outlive this object.
CharacterRows::CharacterRows(Database& database) : db(database) {}

bool CharacterRows::ReadHeader(int code, TPC& pc) const {
    // The select list is Code followed by the Header columns, so the reader calls below go in that
    // exact order. Each fallback is the character's present value, so a field that does not read
    // keeps what the character already held. Only the first matching row is read.
    const TableColumns columns(db, kPCinfo, QStringList{kCode} + CharacterColumns::Header());
    QSqlQuery query =
        db.select(QStringLiteral("SELECT ") + columns.list() + QStringLiteral(" FROM ") + columns.table() +
                      QStringLiteral(" WHERE ") + TableColumns::quoted(kCode) + QStringLiteral(" = ?"),
                  {code});
    if (!query.next())
        return false;
    CheckedRowReader row(*this, columns, query, kPCinfo);
    // A Code that does not read becomes -1, which WriteHeader takes as no row yet and answers with
    // an insert.
    pc.Code = int(row.integer(-1));
    pc.Name = row.text();
    pc.PlayerName = row.text();
    pc.Description = row.text();
    pc.GameName = row.text();
    pc.DateCreated = row.dateTime(pc.DateCreated);
    pc.LastModified = row.dateTime(pc.LastModified);
    pc.UseAsTemplate = row.flag(pc.UseAsTemplate);
    pc.UseAsRace = row.flag(pc.UseAsRace);
    // A stored NULL means no race, never the row of code 0.
    pc.RaceCode = int(row.integer(pc.RaceCode, INT_MIN, INT_MAX, -1));
    pc.UseEnhancedST = row.flag(pc.UseEnhancedST);
    pc.SocietyLiteracy = row.int16(pc.SocietyLiteracy);
    pc.PointTotal = qint32(row.integer(pc.PointTotal));
    pc.UnspentPoints = row.single(pc.UnspentPoints);
    pc.ST = row.int16(pc.ST);
    pc.DX = row.int16(pc.DX);
    pc.IQ = row.int16(pc.IQ);
    pc.HT = row.int16(pc.HT);
    pc.UseInPlay = row.flag(pc.UseInPlay);
    pc.InPlayST = row.int16(pc.InPlayST);
    pc.InPlayDX = row.int16(pc.InPlayDX);
    pc.InPlayIQ = row.int16(pc.InPlayIQ);
    pc.InPlayHT = row.int16(pc.InPlayHT);
    pc.OriginalST = row.int16(pc.OriginalST);
    pc.OriginalDX = row.int16(pc.OriginalDX);
    pc.OriginalIQ = row.int16(pc.OriginalIQ);
    pc.OriginalHT = row.int16(pc.OriginalHT);
    pc.OriginalPointTotal = row.int16(pc.OriginalPointTotal);
    pc.OriginalSkillsCost = row.single(pc.OriginalSkillsCost);
    pc.OriginalADCost = row.single(pc.OriginalADCost);
    pc.UserValues = MemoLines(row.text());
    // A NULL cost gives has false and cost 0. A non-NULL value that does not read gives has true
    // and cost 0. The four calls follow the ST, DX, IQ, HT column order.
    const auto readCustom = [&row](float& cost, bool& has) {
        const QVariant value = row.optionalNumber(FLT_MAX);
        has = !value.isNull();
        cost = float(value.toDouble());
    };
    readCustom(pc.CustomSTcost, pc.HasCustomSTcost);
    readCustom(pc.CustomDXcost, pc.HasCustomDXcost);
    readCustom(pc.CustomIQcost, pc.HasCustomIQcost);
    readCustom(pc.CustomHTcost, pc.HasCustomHTcost);
    // Money is the last column but one; the character's present Money is the fallback.
    pc.Money = row.currency(pc.Money);
    pc.TechLevel = row.int16(pc.TechLevel);
    return true;
}

// Rows are appended, and the list is not cleared first. A new reader per row restarts at the first
// column.
void CharacterRows::ReadAdvDisads(int code, TPCAdvDisads& list) const {
    const TableColumns columns(db, kPCadvDisad, CharacterColumns::AdvDisad());
    QSqlQuery query = selectEntries(db, columns, code);
    while (query.next()) {
        CheckedRowReader row(*this, columns, query, kPCadvDisad);
        const QString advDisadCode = row.text();
        const QString description = row.text();
        const int level = row.int16(kEntryLevel);
        const bool usesCustomCost = row.flag(false);
        // The custom cost must be a whole 16-bit number. A stored 2.5 gives the fallback 0 and is
        // noted; WriteAdvDisads stores it truncated.
        const int customCost = row.int16(0);
        const QString enhLimits = row.text();
        TAbility* entry = list.Items(list.Add({.code = advDisadCode,
                                               .description = description,
                                               .level = level,
                                               .usesCustomCost = usesCustomCost,
                                               .customCost = float(customCost),
                                               .enhLimitsText = enhLimits}));
        entry->PreReqsChecked = true;
        // The last two columns are read after Add and set on the entry it returns.
        entry->CustomSortValue = int(row.integer(0));
        entry->CustomName = row.text();
    }
}

void CharacterRows::ReadQuirks(int code, TPCQuirks& list) const {
    const TableColumns columns(db, kPCquirks, CharacterColumns::Quirk());
    QSqlQuery query = selectEntries(db, columns, code);
    while (query.next()) {
        CheckedRowReader row(*this, columns, query, kPCquirks);
        // The first column is the row's own Code, which becomes -1 when it does not read. The sort
        // value, read last, is set on the quirk that Add returns.
        const int quirkCode = int(row.integer(-1));
        const QString description = row.text();
        const bool usesCustomCost = row.flag(false);
        const qint16 customCost = row.int16(0);
        list.Items(list.Add(quirkCode, description, usesCustomCost, customCost))->CustomSortValue =
            int(row.integer(0));
    }
}

void CharacterRows::ReadSkills(int code, TPCSkills& list) const {
    // Twelve columns go into Add. RacialSkillBonus, CustomSortValue and CustomName follow in the
    // column list and are set on the returned entry, in the same order WriteSkills writes them.
    const TableColumns columns(db, kPCskills, CharacterColumns::Skill());
    QSqlQuery query = selectEntries(db, columns, code);
    while (query.next()) {
        CheckedRowReader row(*this, columns, query, kPCskills);
        const QString skillCode = row.text();
        const QString description = row.text();
        const int level = row.int16(kEntryLevel);
        const int superPowerLevel = row.int16(0);
        const bool usesCustomCost = row.flag(false);
        const float customCost = row.single(0);
        const QString enhLimits = row.text();
        const QString customDefault = row.text();
        const QString customModifier = row.text();
        const bool ignoreDefaults = row.flag(false);
        const bool ignoreModifiers = row.flag(false);
        const bool ignorePreRequisites = row.flag(false);
        TAbility* entry = list.Items(list.Add({.code = skillCode,
                                               .description = description,
                                               .level = level,
                                               .superPowerLevel = superPowerLevel,
                                               .usesCustomCost = usesCustomCost,
                                               .customCost = customCost,
                                               .enhLimitsText = enhLimits,
                                               .customDefault = customDefault,
                                               .customModifier = customModifier,
                                               .ignoreDefaults = ignoreDefaults,
                                               .ignoreModifiers = ignoreModifiers,
                                               .ignorePreRequisites = ignorePreRequisites}));
        entry->PreReqsChecked = true;
        entry->RacialSkillBonus = row.flag(false);
        entry->CustomSortValue = int(row.integer(0));
        entry->CustomName = row.text();
    }
}

void CharacterRows::ReadPossessions(int code, TPossessions& list) const {
    const TableColumns columns(db, kPCpossessions, CharacterColumns::Possession());
    QSqlQuery query = selectEntries(db, columns, code);
    while (query.next()) {
        CheckedRowReader row(*this, columns, query, kPCpossessions);
        // Each column is read into a local before the Add call, which keeps the reads in column
        // order; the language does not fix the order in which a function's arguments are
        // evaluated.
        const int possessionCode = int(row.integer(-1));
        const bool inUse = row.flag(false);
        const bool carried = row.flag(false);
        // A NULL cost or weight makes its uses-custom flag false. A NULL quantity reads as 0,
        // while a quantity that does not read gives kQuantity, which is 1.
        const QVariant costPerItem = row.optionalCurrency();
        const QVariant weightPerItem = row.optionalNumber();
        const double quantity = row.number(kQuantity);
        const qint16 quality = row.int16(0);
        const QString description = row.text();
        TPossession* possession =
            list.Items(list.Add(possessionCode, inUse, carried, !costPerItem.isNull(), costPerItem.toDouble(),
                                !weightPerItem.isNull(), weightPerItem.toDouble(), quantity, quality, description));
        possession->CustomSortValue = int(row.integer(0));
        possession->CustomName = row.text();
    }
}

bool CharacterRows::ReadTemplateInfo(int code, QStringList& picks, QStringList& groups) const {
    const TableColumns columns(db, kPCTemplateInfo, kTemplateColumns);
    // When the character has several rows, only the one with the lowest Code is read;
    // WriteTemplateInfo updates the same row.
    QSqlQuery query =
        db.select(QStringLiteral("SELECT ") + columns.list() + QStringLiteral(" FROM ") + columns.table() +
                      QStringLiteral(" WHERE ") + TableColumns::quoted(kPCcode) + QStringLiteral(" = ? ORDER BY ") +
                      TableColumns::quoted(kCode) + QStringLiteral(" LIMIT 1"),
                  {code});
    if (!query.next())
        return false;
    CheckedRowReader row(*this, columns, query, kPCTemplateInfo);
    picks = MemoLines(row.text());
    groups = MemoLines(row.text());
    return true;
}

QList<NamedCode> CharacterRows::RaceList() const {
    // Values are read straight from the query without a CheckedRowReader, so nothing is noted
    // here. A NULL UseAsRace fails the <> 0 test and leaves the row out.
    QSqlQuery query = db.select(QStringLiteral("SELECT \"Name\", \"Code\" FROM \"pcinfo\" WHERE \"UseAsRace\" <> 0 "
                                               "ORDER BY \"Name\" COLLATE NOCASE, \"Code\""));
    QList<NamedCode> races;
    while (query.next())
        races.append({query.value(0).toString(), query.value(1).toInt()});
    return races;
}

QList<CharacterRows::TemplateRow> CharacterRows::TemplateList() const {
    // As in RaceList, rows with a NULL UseAsTemplate are left out and nothing is noted.
    QSqlQuery query = db.select(QStringLiteral("SELECT \"Code\", \"Name\", \"PlayerName\" FROM \"pcinfo\" "
                                               "WHERE \"UseAsTemplate\" <> 0 ORDER BY \"Code\""));
    QList<TemplateRow> templates;
    while (query.next())
        templates.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString()});
    return templates;
}

namespace {

// The column of a page text; never taken from outside input.
QString pageTextColumn(CharacterRows::PageText text) {
    // The column name goes into the SQL text, so it comes only from these two literals; any value
    // but Story selects Notes.
    return text == CharacterRows::PageText::Story ? QStringLiteral("\"History\"") : QStringLiteral("\"Notes\"");
}

} // namespace

// No row gives an empty string, and a NULL column converts to an empty string through toString.
QString CharacterRows::ReadPageText(int code, PageText text) const {
    QSqlQuery query = db.select(
        QStringLiteral("SELECT ") + pageTextColumn(text) + QStringLiteral(" FROM \"pcinfo\" WHERE \"Code\" = ?"), {code});
    if (!query.next())
        return {};
    const QVariant value = query.value(0);
    // The column is a blob: older rows hold bytes, ours UTF-8 text.
    return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : value.toString();
}

void CharacterRows::WritePageText(int code, PageText text, const QString& value) {
    // The text is bound, not put into the SQL. An UPDATE that matches no row changes nothing and
    // reports nothing.
    db.exec(QStringLiteral("UPDATE \"pcinfo\" SET ") + pageTextColumn(text) + QStringLiteral(" = ? WHERE \"Code\" = ?"),
            {value, code});
}

bool CharacterRows::HasPicture(int code) const {
    // The SELECT returns the IS NOT NULL test instead of the blob, so the picture bytes are not
    // fetched; no row gives false.
    QSqlQuery query =
        db.select(QStringLiteral("SELECT \"Picture\" IS NOT NULL FROM \"pcinfo\" WHERE \"Code\" = ?"), {code});
    return query.next() && query.value(0).toBool();
}

QByteArray CharacterRows::ReadPicture(int code) const {
    QSqlQuery query = db.select(QStringLiteral("SELECT \"Picture\" FROM \"pcinfo\" WHERE \"Code\" = ?"), {code});
    return query.next() ? query.value(0).toByteArray() : QByteArray();
}

void CharacterRows::WritePicture(int code, const QByteArray& picture) {
    // Empty bytes bind a null QVariant of byte-array type, which stores NULL, so HasPicture then
    // gives false.
    db.exec(QStringLiteral("UPDATE \"pcinfo\" SET \"Picture\" = ? WHERE \"Code\" = ?"),
            {picture.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(picture), code});
}

bool CharacterRows::RowExists(int code) const {
    QSqlQuery query = db.select(QStringLiteral("SELECT 1 FROM \"pcinfo\" WHERE \"Code\" = ?"), {code});
    return query.next();
}

bool CharacterRows::WriteHeader(TPC& pc) {
    const TableColumns columns(db, kPCinfo, CharacterColumns::Header());
    // The values follow the Header() order, without Code. With a Code other than -1 the row is
    // updated first. When no row matched, for example Code 5 after that row was deleted, the call
    // falls through to an insert and pc.Code takes the new row's id. A Code of -1 always inserts.
    const QVariantList values = columns.toStorage({
        pc.Name,
        pc.PlayerName,
        pc.Description,
        pc.GameName,
        pc.DateCreated,
        pc.LastModified,
        pc.UseAsTemplate,
        pc.UseAsRace,
        pc.RaceCode,
        pc.UseEnhancedST,
        pc.SocietyLiteracy,
        pc.PointTotal,
        pc.UnspentPoints,
        pc.ST,
        pc.DX,
        pc.IQ,
        pc.HT,
        pc.UseInPlay,
        pc.InPlayST,
        pc.InPlayDX,
        pc.InPlayIQ,
        pc.InPlayHT,
        pc.OriginalST,
        pc.OriginalDX,
        pc.OriginalIQ,
        pc.OriginalHT,
        pc.OriginalPointTotal,
        pc.OriginalSkillsCost,
        pc.OriginalADCost,
        MemoText(pc.UserValues),
        customValue(pc.HasCustomSTcost, pc.CustomSTcost),
        customValue(pc.HasCustomDXcost, pc.CustomDXcost),
        customValue(pc.HasCustomIQcost, pc.CustomIQcost),
        customValue(pc.HasCustomHTcost, pc.CustomHTcost),
        pc.Money,
        pc.TechLevel,
    });
    if (pc.Code != -1) {
        QSqlQuery update =
            db.prepare(QStringLiteral("UPDATE ") + columns.table() + QStringLiteral(" SET ") + columns.assignments() +
                       QStringLiteral(" WHERE ") + TableColumns::quoted(kCode) + QStringLiteral(" = ?"));
        Database::execPrepared(update, values + QVariantList{pc.Code});
        // A changed row means the character already had its row, so no insert follows and false is
        // returned.
        if (update.numRowsAffected() > 0)
            return false;
    }
    QSqlQuery insert = prepareInsert(db, columns);
    Database::execPrepared(insert, values);
    // The new code is the insert's lastInsertId, read as an int.
    pc.Code = insert.lastInsertId().toInt();
    return true;
}

void CharacterRows::deleteEntries(const QString& table, int code) {
    // The TableColumns is built here only for the quoted table name. Every row whose PCcode is the
    // code is deleted.
    db.exec(QStringLiteral("DELETE FROM ") + TableColumns(db, table, {kPCcode}).table() + QStringLiteral(" WHERE ") +
                TableColumns::quoted(kPCcode) + QStringLiteral(" = ?"),
            {code});
}

void CharacterRows::WriteAdvDisads(int code, const TPCAdvDisads& list) {
    // The old rows are deleted and the whole list is inserted, so removals and reorders of entries
    // are stored too. One timestamp, taken once, is written as the LastModified of every row in
    // this call. The values come in the order PCcode, the AdvDisad columns, LastModified;
    // ReadAdvDisads reads the middle part in the same order.
    deleteEntries(kPCadvDisad, code);
    const TableColumns columns(db, kPCadvDisad,
                               QStringList{kPCcode} + CharacterColumns::AdvDisad() +
                                   QStringList{QStringLiteral("LastModified")});
    QSqlQuery insert = prepareInsert(db, columns);
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < list.Count(); ++i) {
        const TAbility& entry = *list.Items(i);
        // The column holds whole points: a fraction is cut off, as the advantage cost rule cuts it.
        Database::execPrepared(insert, columns.toStorage({code, entry.Code, entry.Description, entry.Level,
                                                          entry.UsesCustomCost, std::trunc(double(entry.CustomCost)),
                                                          EnhLimitStoredText(entry.EnhancementsLimitations),
                                                          entry.CustomSortValue, entry.CustomName, now}));
    }
}

void CharacterRows::WriteQuirks(int code, const TPCQuirks& list) {
    deleteEntries(kPCquirks, code);
    QStringList names = CharacterColumns::Quirk();
    names.removeFirst(); // the row's own code is assigned on insert
    // Quirks have no LastModified column, so only PCcode and the remaining Quirk columns are
    // written.
    const TableColumns columns(db, kPCquirks, QStringList{kPCcode} + names);
    QSqlQuery insert = prepareInsert(db, columns);
    for (int i = 0; i < list.Count(); ++i) {
        const TQuirk& quirk = *list.Items(i);
        // A description of only blanks, such as "  ", is dropped, so that quirk is gone after the
        // next load.
        if (Trim(quirk.Description).isEmpty())
            continue;
        Database::execPrepared(insert, columns.toStorage({code, quirk.Description, quirk.UsesCustomCost,
                                                          quirk.CustomCost, quirk.CustomSortValue}));
    }
}

void CharacterRows::WriteSkills(int code, const TPCSkills& list) {
    deleteEntries(kPCskills, code);
    // Seventeen values are written, in the order PCcode, the Skill columns, LastModified.
    // RacialSkillBonus comes after IgnorePreRequisites, which is where ReadSkills reads it.
    const TableColumns columns(
        db, kPCskills, QStringList{kPCcode} + CharacterColumns::Skill() + QStringList{QStringLiteral("LastModified")});
    QSqlQuery insert = prepareInsert(db, columns);
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < list.Count(); ++i) {
        const TAbility& entry = *list.Items(i);
        Database::execPrepared(
            insert, columns.toStorage(
                        {code, entry.Code, entry.Description, entry.Level, entry.SuperPowerLevel, entry.UsesCustomCost,
                         entry.CustomCost, EnhLimitStoredText(entry.EnhancementsLimitations), entry.CustomDefault,
                         entry.CustomModifier, entry.IgnoreDefaults, entry.IgnoreModifiers, entry.IgnorePreRequisites,
                         entry.RacialSkillBonus, entry.CustomSortValue, entry.CustomName, now}));
    }
}

void CharacterRows::WritePossessions(int code, const TPossessions& list) {
    deleteEntries(kPCpossessions, code);
    const TableColumns columns(db, kPCpossessions,
                               QStringList{kPCcode} + CharacterColumns::Possession() +
                                   QStringList{QStringLiteral("LastModified")});
    QSqlQuery insert = prepareInsert(db, columns);
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < list.Count(); ++i) {
        const TPossession& possession = *list.Items(i);
        // An unset custom cost or weight is written as NULL through customValue, and
        // ReadPossessions reads it back as not set.
        Database::execPrepared(
            insert, columns.toStorage({code, possession.PossessionCode, possession.InUse, possession.Carried,
                                       customValue(possession.UsesCustomCost, possession.CustomCostPerItem),
                                       customValue(possession.UsesCustomWeight, possession.CustomWeightPerItem),
                                       possession.Quantity, possession.Quality, possession.Description,
                                       possession.CustomSortValue, possession.CustomName, now}));
    }
}

void CharacterRows::WriteTemplateInfo(int code, const QStringList& picks, const QStringList& groups) {
    const TableColumns columns(db, kPCTemplateInfo, QStringList{kPCcode} + kTemplateColumns);
    // The row with the lowest Code for the character, if any, is the one updated; other rows of
    // the same character stay as they are. The update also sets PCcode to the same code.
    const QVariant row =
        db.scalar(QStringLiteral("SELECT ") + TableColumns::quoted(kCode) + QStringLiteral(" FROM ") + columns.table() +
                      QStringLiteral(" WHERE ") + TableColumns::quoted(kPCcode) + QStringLiteral(" = ? ORDER BY ") +
                      TableColumns::quoted(kCode) + QStringLiteral(" LIMIT 1"),
                  {code});
    const QVariantList values = columns.toStorage({code, MemoText(picks), MemoText(groups)});
    // A null result from scalar is taken as no row, and a new one is inserted.
    if (row.isNull()) {
        QSqlQuery insert = prepareInsert(db, columns);
        Database::execPrepared(insert, values);
        return;
    }
    db.exec(QStringLiteral("UPDATE ") + columns.table() + QStringLiteral(" SET ") + columns.assignments() +
                QStringLiteral(" WHERE ") + TableColumns::quoted(kCode) + QStringLiteral(" = ?"),
            values + QVariantList{row});
}

void CharacterRows::DeleteCharacter(int code) {
    // The child tables, then the template table, then pcinfo are deleted, in that order; commit is
    // reached only after every delete has run.
    Transaction transaction(db);
    for (const QString& table : {kPCadvDisad, kPCskills, kPCquirks, kPCpossessions, kPCTemplateInfo})
        deleteEntries(table, code);
    db.exec(QStringLiteral("DELETE FROM ") + TableColumns(db, kPCinfo, {kCode}).table() + QStringLiteral(" WHERE ") +
                TableColumns::quoted(kCode) + QStringLiteral(" = ?"),
            {code});
    transaction.commit();
}
