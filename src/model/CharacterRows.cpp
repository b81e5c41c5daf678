#include "model/CharacterRows.h"

#include "datastore/Clipper.h"
#include "datastore/Database.h"
#include "model/CharacterColumns.h"
#include "model/EnhLimitText.h"
#include "model/MemoLines.h"
#include "model/TPC.h"
#include "model/TableColumns.h"

#include <QDateTime>
#include <QSqlQuery>
#include <cmath>

namespace {

const QString kPCinfo = QStringLiteral("pcinfo");
const QString kPCadvDisad = QStringLiteral("pcadvdisad");
const QString kPCquirks = QStringLiteral("pcquirks");
const QString kPCskills = QStringLiteral("pcskills");
const QString kPCpossessions = QStringLiteral("pcpossessions");
const QString kPCTemplateInfo = QStringLiteral("pctemplateinfo");

const QString kCode = QStringLiteral("Code");
const QString kPCcode = QStringLiteral("PCcode");

const QStringList kTemplateColumns = {"Picks", "Groups"};

// A custom cost when it is set, else NULL.
QVariant customValue(bool set, double value) {
    return set ? QVariant(value) : QVariant();
}

// The rows of one character in a child table, in stored order, with the given columns.
QSqlQuery selectEntries(const Database& db, const TableColumns& columns, int code) {
    return db.select(QStringLiteral("SELECT ") + columns.list() + QStringLiteral(" FROM ") + columns.table() +
                         QStringLiteral(" WHERE ") + TableColumns::quoted(kPCcode) + QStringLiteral(" = ? ORDER BY ") +
                         TableColumns::quoted(QStringLiteral("CustomSortValue")) + QStringLiteral(", ") +
                         TableColumns::quoted(kCode),
                     {code});
}

// An insert of one row with the columns, to be executed once per row.
QSqlQuery prepareInsert(const Database& db, const TableColumns& columns) {
    return db.prepare(QStringLiteral("INSERT INTO ") + columns.table() + QStringLiteral(" (") + columns.list() +
                      QStringLiteral(") VALUES (") + columns.placeholders() + QStringLiteral(")"));
}

// Reads the columns of the current row one after the other.
class RowReader {
public:
    RowReader(const TableColumns& columns, const QSqlQuery& query) : columns(columns), query(query) {}
    QVariant next() { return columns.read(query, index++); }
    QString text() { return next().toString(); }
    int integer() { return next().toInt(); }
    bool flag() { return next().toBool(); }
    double number() { return next().toDouble(); }

private:
    const TableColumns& columns;
    const QSqlQuery& query;
    int index = 0;
};

} // namespace

CharacterRows::CharacterRows(Database& database) : db(database) {}

bool CharacterRows::ReadHeader(int code, TPC& pc) const {
    const TableColumns columns(db, kPCinfo, QStringList{kCode} + CharacterColumns::Header());
    QSqlQuery query =
        db.select(QStringLiteral("SELECT ") + columns.list() + QStringLiteral(" FROM ") + columns.table() +
                      QStringLiteral(" WHERE ") + TableColumns::quoted(kCode) + QStringLiteral(" = ?"),
                  {code});
    if (!query.next())
        return false;
    RowReader row(columns, query);
    pc.Code = row.integer();
    pc.Name = row.text();
    pc.PlayerName = row.text();
    pc.Description = row.text();
    pc.GameName = row.text();
    pc.DateCreated = row.next().toDateTime();
    pc.LastModified = row.next().toDateTime();
    pc.UseAsTemplate = row.flag();
    pc.UseAsRace = row.flag();
    // A stored NULL means no race, never the row of code 0.
    const QVariant raceCode = row.next();
    pc.RaceCode = raceCode.isNull() ? -1 : raceCode.toInt();
    pc.UseEnhancedST = row.flag();
    pc.SocietyLiteracy = qint16(row.integer());
    pc.PointTotal = row.integer();
    pc.UnspentPoints = float(row.number());
    pc.ST = qint16(row.integer());
    pc.DX = qint16(row.integer());
    pc.IQ = qint16(row.integer());
    pc.HT = qint16(row.integer());
    pc.UseInPlay = row.flag();
    pc.InPlayST = qint16(row.integer());
    pc.InPlayDX = qint16(row.integer());
    pc.InPlayIQ = qint16(row.integer());
    pc.InPlayHT = qint16(row.integer());
    pc.OriginalST = qint16(row.integer());
    pc.OriginalDX = qint16(row.integer());
    pc.OriginalIQ = qint16(row.integer());
    pc.OriginalHT = qint16(row.integer());
    pc.OriginalPointTotal = qint16(row.integer());
    pc.OriginalSkillsCost = float(row.number());
    pc.OriginalADCost = float(row.number());
    pc.UserValues = MemoLines(row.text());
    const auto readCustom = [&row](float& cost, bool& has) {
        const QVariant value = row.next();
        has = !value.isNull();
        cost = float(value.toDouble());
    };
    readCustom(pc.CustomSTcost, pc.HasCustomSTcost);
    readCustom(pc.CustomDXcost, pc.HasCustomDXcost);
    readCustom(pc.CustomIQcost, pc.HasCustomIQcost);
    readCustom(pc.CustomHTcost, pc.HasCustomHTcost);
    pc.Money = row.number();
    pc.TechLevel = qint16(row.integer());
    return true;
}

void CharacterRows::ReadAdvDisads(int code, TPCAdvDisads& list) const {
    const TableColumns columns(db, kPCadvDisad, CharacterColumns::AdvDisad());
    QSqlQuery query = selectEntries(db, columns, code);
    while (query.next()) {
        RowReader row(columns, query);
        const QString advDisadCode = row.text();
        const QString description = row.text();
        const int level = row.integer();
        const bool usesCustomCost = row.flag();
        const int customCost = row.integer();
        const QString enhLimits = row.text();
        TAbility* entry = list.Items(list.Add(advDisadCode, description, level, 0, usesCustomCost, float(customCost),
                                              enhLimits, QString(), QString(), false, false, false));
        entry->PreReqsChecked = true;
        entry->CustomSortValue = row.integer();
        entry->CustomName = row.text();
    }
}

void CharacterRows::ReadQuirks(int code, TPCQuirks& list) const {
    const TableColumns columns(db, kPCquirks, CharacterColumns::Quirk());
    QSqlQuery query = selectEntries(db, columns, code);
    while (query.next()) {
        RowReader row(columns, query);
        const int quirkCode = row.integer();
        const QString description = row.text();
        const bool usesCustomCost = row.flag();
        const qint16 customCost = qint16(row.integer());
        list.Items(list.Add(quirkCode, description, usesCustomCost, customCost))->CustomSortValue = row.integer();
    }
}

void CharacterRows::ReadSkills(int code, TPCSkills& list) const {
    const TableColumns columns(db, kPCskills, CharacterColumns::Skill());
    QSqlQuery query = selectEntries(db, columns, code);
    while (query.next()) {
        RowReader row(columns, query);
        const QString skillCode = row.text();
        const QString description = row.text();
        const int level = row.integer();
        const int superPowerLevel = row.integer();
        const bool usesCustomCost = row.flag();
        const float customCost = float(row.number());
        const QString enhLimits = row.text();
        const QString customDefault = row.text();
        const QString customModifier = row.text();
        const bool ignoreDefaults = row.flag();
        const bool ignoreModifiers = row.flag();
        const bool ignorePreRequisites = row.flag();
        TAbility* entry =
            list.Items(list.Add(skillCode, description, level, superPowerLevel, usesCustomCost, customCost, enhLimits,
                                customDefault, customModifier, ignoreDefaults, ignoreModifiers, ignorePreRequisites));
        entry->PreReqsChecked = true;
        entry->RacialSkillBonus = row.flag();
        entry->CustomSortValue = row.integer();
        entry->CustomName = row.text();
    }
}

void CharacterRows::ReadPossessions(int code, TPossessions& list) const {
    const TableColumns columns(db, kPCpossessions, CharacterColumns::Possession());
    QSqlQuery query = selectEntries(db, columns, code);
    while (query.next()) {
        RowReader row(columns, query);
        const int possessionCode = row.integer();
        const bool inUse = row.flag();
        const bool carried = row.flag();
        const QVariant costPerItem = row.next();
        const QVariant weightPerItem = row.next();
        const double quantity = row.number();
        const qint16 quality = qint16(row.integer());
        const QString description = row.text();
        TPossession* possession =
            list.Items(list.Add(possessionCode, inUse, carried, !costPerItem.isNull(), costPerItem.toDouble(),
                                !weightPerItem.isNull(), weightPerItem.toDouble(), quantity, quality, description));
        possession->CustomSortValue = row.integer();
        possession->CustomName = row.text();
    }
}

bool CharacterRows::ReadTemplateInfo(int code, QStringList& picks, QStringList& groups) const {
    const TableColumns columns(db, kPCTemplateInfo, kTemplateColumns);
    QSqlQuery query =
        db.select(QStringLiteral("SELECT ") + columns.list() + QStringLiteral(" FROM ") + columns.table() +
                      QStringLiteral(" WHERE ") + TableColumns::quoted(kPCcode) + QStringLiteral(" = ? ORDER BY ") +
                      TableColumns::quoted(kCode) + QStringLiteral(" LIMIT 1"),
                  {code});
    if (!query.next())
        return false;
    RowReader row(columns, query);
    picks = MemoLines(row.text());
    groups = MemoLines(row.text());
    return true;
}

QList<NamedCode> CharacterRows::RaceList() const {
    QSqlQuery query = db.select(QStringLiteral("SELECT \"Name\", \"Code\" FROM \"pcinfo\" WHERE \"UseAsRace\" <> 0 "
                                               "ORDER BY \"Name\" COLLATE NOCASE, \"Code\""));
    QList<NamedCode> races;
    while (query.next())
        races.append({query.value(0).toString(), query.value(1).toInt()});
    return races;
}

bool CharacterRows::WriteHeader(TPC& pc) {
    const TableColumns columns(db, kPCinfo, CharacterColumns::Header());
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
        if (update.numRowsAffected() > 0)
            return false;
    }
    QSqlQuery insert = prepareInsert(db, columns);
    Database::execPrepared(insert, values);
    pc.Code = insert.lastInsertId().toInt();
    return true;
}

void CharacterRows::deleteEntries(const QString& table, int code) {
    db.exec(QStringLiteral("DELETE FROM ") + TableColumns(db, table, {kPCcode}).table() + QStringLiteral(" WHERE ") +
                TableColumns::quoted(kPCcode) + QStringLiteral(" = ?"),
            {code});
}

void CharacterRows::WriteAdvDisads(int code, const TPCAdvDisads& list) {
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
    const TableColumns columns(db, kPCquirks, QStringList{kPCcode} + names);
    QSqlQuery insert = prepareInsert(db, columns);
    for (int i = 0; i < list.Count(); ++i) {
        const TQuirk& quirk = *list.Items(i);
        if (Trim(quirk.Description).isEmpty())
            continue;
        Database::execPrepared(insert, columns.toStorage({code, quirk.Description, quirk.UsesCustomCost,
                                                          quirk.CustomCost, quirk.CustomSortValue}));
    }
}

void CharacterRows::WriteSkills(int code, const TPCSkills& list) {
    deleteEntries(kPCskills, code);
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
    const QVariant row =
        db.scalar(QStringLiteral("SELECT ") + TableColumns::quoted(kCode) + QStringLiteral(" FROM ") + columns.table() +
                      QStringLiteral(" WHERE ") + TableColumns::quoted(kPCcode) + QStringLiteral(" = ? ORDER BY ") +
                      TableColumns::quoted(kCode) + QStringLiteral(" LIMIT 1"),
                  {code});
    const QVariantList values = columns.toStorage({code, MemoText(picks), MemoText(groups)});
    if (row.isNull()) {
        QSqlQuery insert = prepareInsert(db, columns);
        Database::execPrepared(insert, values);
        return;
    }
    db.exec(QStringLiteral("UPDATE ") + columns.table() + QStringLiteral(" SET ") + columns.assignments() +
                QStringLiteral(" WHERE ") + TableColumns::quoted(kCode) + QStringLiteral(" = ?"),
            values + QVariantList{row});
}
