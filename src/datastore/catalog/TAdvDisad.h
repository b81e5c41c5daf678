#pragma once

#include "datastore/catalog/CodeTextList.h"
#include "datastore/catalog/CompiledText.h"
#include "datastore/catalog/RuleItems.h"

#include <QList>
#include <QString>
#include <QStringList>

// One catalog advantage or disadvantage as the model costs and checks it: the row's values, its modifier items and,
// for complex costs, the cost of each level.
class TAdvDisad {
public:
    // The "|"-separated items of Modifiers, each trimmed and upper-cased.
    QStringList ModifierItems;
    int Code = -1; // -1 in an entry that was never filled
    QString Name;
    int CategoryCode = 0;
    int InitCost = 0;
    bool MultiLevel = false;
    int CostPerLevel = 0;
    bool UseComplexCosts = false;
    // Costs of levels 1, 2, 3 ... (position level - 1); empty unless UseComplexCosts.
    QList<int> LevelCosts;
    QString MinLevel;
    QString MaxLevel;
    QString PreRequisites;
    QString Modifiers;
    QString ReactionModifier;
    bool Visible = false;
    bool SupportEnhancementsLimits = false;

    // Takes the catalog values of a row (the row's ModifierItems and LevelCosts are not read), then splits Modifiers
    // into ModifierItems and, with complex costs, reads LevelCosts from the complex-cost text.
    void Assign(const TAdvDisad& row, const QString& complexCosts);

    // The cost of a level by the complex costs: levels 1 .. n their own cost; beyond n the last cost plus the last
    // step for every further level (a single cost holds for every level, an empty list costs 0); below level 1, 0.
    // A result outside the 32-bit range raises std::overflow_error.
    int CostForLevel(int level) const;

    // The costs of levels 1, 2, 3 ... of a complex-cost text: everything from ".." on is ignored (with a "|" right
    // before it), every other piece is read as an integer, 0 when it is empty or no integer.
    static QList<int> ReadComplexCosts(const QString& complexCosts);

    // The compiled modifier text: its trimmed "|"-separated items as the cost rules read them (ModifierItems above
    // keeps the items as the row's fields give them, upper-cased).
    const RuleItems& ModifierRuleItems() const { return modifierRuleItems.of(Modifiers, &SplitRuleItems); }
    // The compiled prerequisite text: its groups and their items.
    const PreRequisiteGroups& PreRequisiteParts() const {
        return preRequisiteParts.of(PreRequisites, &SplitPreRequisites);
    }

private:
    CompiledText<RuleItems> modifierRuleItems;
    CompiledText<PreRequisiteGroups> preRequisiteParts;
};

// The catalog's advantages and disadvantages by code text.
using TAdvDisads = CodeTextList<TAdvDisad>;
