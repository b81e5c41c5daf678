#pragma once

#include "BenchShippedRows.h"
#include "SettingBuilder.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/Transaction.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

// The big setting of the benchmarks, a large user's catalog and character store: the shipped Default catalog grown to
// 10,000 skills in 96 categories, 3,000 advantages and disadvantages, 3,000 possessions and 200 sources, with two
// source links for each entry (BenchShippedRows::fillCatalog), and 5,000 stored characters. The character shown holds
// 300 skills, 100 advantages and disadvantages, 50 quirks and 100 possessions.
struct BenchBigSetting {
    static constexpr int kSkills = 10000;
    static constexpr int kSkillCategories = 96;
    static constexpr int kAdvDisads = 3000;
    static constexpr int kPossessions = 3000;
    static constexpr int kSources = 200;
    static constexpr int kCharacters = 5000;

    static constexpr int kShownSkills = 300;
    static constexpr int kShownAdvDisads = 100;
    static constexpr int kShownQuirks = 50;
    static constexpr int kShownPossessions = 100;

    // The catalog and the characters, in place of the setting's own.
    static void fill(Database& setting) {
        BenchShippedRows::fillCatalog(setting, kSkills, kAdvDisads, kPossessions, kSkillCategories, kSources);
        fillCharacters(setting);
    }

    // The big setting as the start setting "Default" of the current data folder (a TempDataFolder sets it).
    static void addDefaultSetting() {
        SettingBuilder().addSetting(QStringLiteral("Default"), QStringLiteral("Default"));
        Database setting(Database::settingFilePath(SettingBuilder::settingFolder(QStringLiteral("Default"))));
        fill(setting);
    }

    // The shipped characters (their codes kept, so their entries in a copy of the shipped setting stay theirs) and
    // copies of them up to kCharacters. The copies are characters, neither races nor templates, of 40 players in 12
    // campaigns; races stay the shipped ones.
    static void fillCharacters(Database& setting) {
        const auto fixed = [](int value) { return [value](int) { return QVariant(value); }; };
        const auto numbered = [](const QString& name, int count) {
            return [name, count](int code) { return QVariant(name + QString::number(code % count)); };
        };
        BenchShippedRows(setting).repeat(QStringLiteral("pcinfo"), kCharacters, QStringLiteral("Name"), {},
                                         {{QStringLiteral("UseAsRace"), fixed(0)},
                                          {QStringLiteral("UseAsTemplate"), fixed(0)},
                                          {QStringLiteral("PlayerName"), numbered(QStringLiteral("Player "), 40)},
                                          {QStringLiteral("GameName"), numbered(QStringLiteral("Campaign "), 12)}});
    }

    // Gives the stored character `pcCode` the shown character's entries after those it holds: copies of the shipped
    // skills, advantages and possessions from later rounds of the catalog (codes from 1001, 501 and 501, so none it
    // holds already), and quirks.
    static void addShownEntries(Database& setting, const QVariant& pcCode) {
        Transaction transaction(setting);
        appendEntries(setting, pcCode, QStringLiteral("pcskills"), {QStringLiteral("SkillCode"), QStringLiteral("Level")},
                      kShownSkills, [](int i) { return QVariantList{1001 + i, 10 + i % 6}; });
        appendEntries(setting, pcCode, QStringLiteral("pcadvdisad"),
                      {QStringLiteral("AdvDisadCode"), QStringLiteral("Level")}, kShownAdvDisads,
                      [](int i) { return QVariantList{501 + i, i % 3}; });
        appendEntries(setting, pcCode, QStringLiteral("pcpossessions"),
                      {QStringLiteral("PossessionCode"), QStringLiteral("Quantity"), QStringLiteral("Carried")},
                      kShownPossessions, [](int i) { return QVariantList{501 + i, 1, 1}; });
        appendEntries(setting, pcCode, QStringLiteral("pcquirks"),
                      {QStringLiteral("Description"), QStringLiteral("UsesCustomCost"), QStringLiteral("CustomCost")},
                      kShownQuirks,
                      [](int i) { return QVariantList{QStringLiteral("Quirk number %1").arg(i + 1), i % 2, -1}; });
        transaction.commit();
    }

private:
    // Adds `count` rows of the character to a table of its entries, with the values of row(i) in `fields`, placed
    // after the rows it holds in its own order.
    static void appendEntries(Database& setting, const QVariant& pcCode, const QString& table,
                              const QStringList& fields, int count, const std::function<QVariantList(int)>& row) {
        const int held = setting
                             .scalar(QStringLiteral("SELECT coalesce(max(\"CustomSortValue\"), 0) FROM ") +
                                         SqlSyntax::quote(table) + QStringLiteral(" WHERE \"PCcode\" = ?"),
                                     {pcCode})
                             .toInt();
        QList<QVariantList> rows;
        for (int i = 0; i < count; ++i)
            rows << QVariantList{pcCode, held + i + 1} + row(i);
        setting.insertRows(table, QStringList{QStringLiteral("PCcode"), QStringLiteral("CustomSortValue")} + fields,
                           rows);
    }
};
