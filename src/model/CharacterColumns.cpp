/*
 * Fixed column names for a character and its four kinds of entries. Each list is a function-local
 * static built on the first call and returned by const reference, so all callers share one
 * unchanging object in one order.
 */
#include "model/CharacterColumns.h"

// The character's own 36 columns, from identity and race settings through points, attributes,
// in-play and original values to custom costs, money and tech level.
const QStringList& CharacterColumns::Header() {
    static const QStringList columns = {"Name",
                                        "PlayerName",
                                        "Description",
                                        "GameName",
                                        "DateCreated",
                                        "LastModified",
                                        "UseAsTemplate",
                                        "UseAsRace",
                                        "RaceCode",
                                        "UseEnhancedST",
                                        "SocietyLiteracy",
                                        "PointTotal",
                                        "UnspentPoints",
                                        "ST",
                                        "DX",
                                        "IQ",
                                        "HT",
                                        "UseInPlay",
                                        "InPlayST",
                                        "InPlayDX",
                                        "InPlayIQ",
                                        "InPlayHT",
                                        "OriginalST",
                                        "OriginalDX",
                                        "OriginalIQ",
                                        "OriginalHT",
                                        "OriginalPointTotal",
                                        "OriginalSkillsCost",
                                        "OriginalADCost",
                                        "UserValues",
                                        "CustomSTcost",
                                        "CustomDXcost",
                                        "CustomIQcost",
                                        "CustomHTcost",
                                        "Money",
                                        "TechLevel"};
    return columns;
}

// Eight columns of one advantage or disadvantage entry: code and description, level, custom cost
// switch and value, modifiers text, sort value and name.
const QStringList& CharacterColumns::AdvDisad() {
    static const QStringList columns = {"AdvDisadCode",    "Description", "Level",
                                        "UsesCustomCost",  "CustomCost",  "EnhancementsLimitations",
                                        "CustomSortValue", "CustomName"};
    return columns;
}

// Five columns of a quirk: no level or modifiers text, only code, description, custom cost and
// sort value.
const QStringList& CharacterColumns::Quirk() {
    static const QStringList columns = {"Code", "Description", "UsesCustomCost", "CustomCost", "CustomSortValue"};
    return columns;
}

// Fifteen columns of a skill entry; besides level and custom cost it holds switches for ignoring
// defaults, modifiers and prerequisites, and a racial skill bonus.
const QStringList& CharacterColumns::Skill() {
    static const QStringList columns = {"SkillCode",
                                        "Description",
                                        "Level",
                                        "SuperPowerLevel",
                                        "UsesCustomCost",
                                        "CustomCost",
                                        "EnhancementsLimitations",
                                        "CustomDefault",
                                        "CustomModifier",
                                        "IgnoreDefaults",
                                        "IgnoreModifiers",
                                        "IgnorePreRequisites",
                                        "RacialSkillBonus",
                                        "CustomSortValue",
                                        "CustomName"};
    return columns;
}

// Ten columns of a possession; PossessionCode and InUse are the values ArmourProtection uses to
// find the catalog record and to pick the items in use.
const QStringList& CharacterColumns::Possession() {
    static const QStringList columns = {"PossessionCode",      "InUse",     "Carried", "CustomCostPerItem",
                                        "CustomWeightPerItem", "Quantity",  "Quality", "Description",
                                        "CustomSortValue",     "CustomName"};
    return columns;
}
