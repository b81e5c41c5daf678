#pragma once

#include "FakeServices.h"
#include "PinnedLocale.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "model/TPC.h"
#include "output/PrintAdditionalOptions.h"
#include "output/PrintOptions.h"
#include "output/SheetValues.h"
#include "output/SupplementContent.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>

// A setting with advantages and skills of ordinary, super, spell and maneuver categories, the four kinds of
// possession and two user values shown in boxes; a character without entries on it.
class SupplementFixture : public ::testing::Test {
protected:
    static constexpr int kArea = 1, kBroadsword = 2, kSuperJump = 3, kFireball = 4, kKick = 5, kKnifeThrowing = 6,
                         kOddSkill = 7; // a skill type the cost rules do not know
    static constexpr int kToughness = 11, kBadTemper = 12, kFlight = 13, kQuirkyPower = 14, kVulnerable = 15,
                         kSplit = 16;
    static constexpr int kLeather = 21, kSword = 22, kBuckler = 23, kRope = 24;

    void SetUp() override;
    void TearDown() override;

    int addAdvantage(int code, const QString& description, int level, float cost, const QString& enhLimits = {});
    int addSkill(int code, const QString& description, int level, float cost, int superLevel = 0);
    void addQuirk(const QString& text, qint16 cost);
    int addPossession(int code, double quantity, bool carried, const QString& description = {});
    // Stores the race "Orc" that `fill` gives its entries and attributes, and gives it to the character; false when
    // the race could not be stored or loaded.
    bool giveRace(const std::function<void(TPC&)>& fill);
    // The character with every kind of entry.
    void fillCharacter();

    SupplementContent content(SupplementContent::Writer writer = SupplementContent::Writer::RichText) {
        return SupplementContent::of(*pc, values, options, flags, writer);
    }
    // The items of the titled section; {"<none>"} without that section.
    static QStringList items(const SupplementContent& content, const QString& title);
    static QStringList titles(const SupplementContent& content);

    TempProgramFolder program;
    TempDataFolder home;
    FakeServices services;
    PinnedLocale locale{"en_US"};
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
    SheetValues values;
    PrintOptions options;
    PrintAdditionalOptions flags;
};
