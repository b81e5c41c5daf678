#pragma once

#include "datastore/sql/TableDef.h"

#include <QList>
#include <QString>

class Database;

// Brings the tables of a setting up to the current layout and installs the default user-value formulas. Every step
// is idempotent, runs in a transaction of its own (a savepoint inside UpgradeDatabase's), and needs no cursor open on
// the tables it restructures. The steps can be run one by one: the build of the shipped settings runs the column
// steps before it loads the rows and the formulas after.
class SchemaUpgrade {
public:
    // What every opening of a setting runs, in one transaction: InstallDefaultFormulas, UpgradePCSkillsCustomCost,
    // UpgradePossessions, UpgradeCustomSortValues, then AddMissingFields with the setting's table layouts.
    static void UpgradeDatabase(Database& db);

    // Adds to each table of the list that the database holds every field of its layout that it lacks, with the
    // layout's kind, size and default value, in one restructure per table and with the information window shown
    // meanwhile. An auto-increment field, and a required field without a default value, cannot be added: they stay
    // missing for RequireFields to report. Runs after the named steps, which change the fields they add as well.
    static void AddMissingFields(Database& db, const QList<TableDef>& tables);

    // Raises a DatabaseError naming the table and the field when a table of the list that the database holds lacks a
    // field of its layout. Run after the upgrades, which add the fields they can; any other missing field would
    // otherwise read as its own name (SQLite takes an unknown quoted name for a text constant).
    static void RequireFields(const Database& db, const QList<TableDef>& tables);

    // The steps that change columns and add no rows: UpgradeUserValues, UpgradePCSkillsCustomCost, UpgradePossessions,
    // UpgradeCustomSortValues.
    static void UpgradeColumns(Database& db);

    // Adds the formula field `CALC` (memo) to uservalues when it has none.
    static void UpgradeUserValues(Database& db);
    // UpgradeUserValues; then the user values "Block" and "Parry" (found by name in any case, inserted with the
    // new-row defaults when missing) receive their default formulas, whatever they held; then, only when no skill
    // group "Parry_2_3" exists (any case), the group is created with the catalog skills "Staff", "Fencing" and
    // "Karate" that exist.
    static void InstallDefaultFormulas(Database& db);
    // pcskills.CustomCost from int16 to float64, keeping the values.
    static void UpgradePCSkillsCustomCost(Database& db);
    // possessions: without `MALF`, the fields TechLevel, LegalityClass, CostPerShot, SnapShot, Accuracy,
    // MinimumStrengthRequired and RecoilPenalty become string 20 and MALF (string 20) is appended; a `Covers` of fewer
    // than 80 characters becomes string 80. One restructure for all of it.
    static void UpgradePossessions(Database& db);
    // Runs AddCustomSortFields on pcadvdisad, pcpossessions, pcskills and pcquirks when any of them lacks a field,
    // with the information window shown meanwhile.
    static void UpgradeCustomSortValues(Database& db);
    // One character detail table: appends whichever of `CustomSortValue` (int32) and `CustomName` (string 80) it
    // lacks. When CustomSortValue was added, the rows of each character are numbered 1, 2, 3 ... in PCcode order
    // (rows of one character in the order they were stored). Returns whether the table changed.
    static bool AddCustomSortFields(Database& db, const QString& table);
};
