#pragma once

#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "model/TPC.h"

#include <QVariantList>
#include <gtest/gtest.h>
#include <memory>

// Catalog codes of the fixture's setting.
namespace FixtureCatalog {
constexpr int kBrawling = 11;
constexpr int kGuns = 12;     // "Guns/TL"
constexpr int kFireball = 13; // a spell
constexpr int kBlankSkill = 14;
constexpr int kAcuteHearing = 21;
constexpr int kBeamWeapons = 22; // "Beam Weapons/TL"
constexpr int kBadTemper = 23;
constexpr int kSword = 31;
constexpr int kRope = 32;
} // namespace FixtureCatalog

// A test of characters against a small catalog: a fresh data and program folder, the setting "Default" with a few
// catalog skills (one a spell, one named with "/TL"), advantages and possessions, the data module opened on it, and
// scripted services.
class CharacterFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TPC> newCharacter(const ModelPreferences& preferences = {}) const;
    // Every row of a table, columns in table order, ordered by Code: what a test compares before and after.
    QList<QVariantList> rowsOf(const QString& table) const;
    // One column of the rows of a character in a child table, ordered by Code.
    QVariantList columnOf(const QString& table, const QString& column, int pcCode) const;
    // Runs a statement on the data module's connection; the first value of a query's first row.
    void exec(const QString& sql, const QVariantList& values = {}) const;
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;
    // Inserts rows straight into a table of the setting, past the model.
    void insertRows(const QString& table, const QStringList& fields, const QList<QVariantList>& rows) const;

    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
};
