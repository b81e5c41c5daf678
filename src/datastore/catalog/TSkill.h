#pragma once

#include "datastore/catalog/CodeTextList.h"
#include "datastore/catalog/CompiledText.h"
#include "datastore/catalog/RuleItems.h"

#include <QString>

// One catalog skill or spell as the model costs and checks it.
class TSkill {
public:
    int Code = 0; // 0 in an entry that was never filled
    QString Name;
    int CategoryCode = 0;
    QString Type; // at most two characters
    QString MinLevel;
    QString LevelLimit;
    QString Defaults;
    QString PreRequisites;
    QString Modifiers;

    // Copies the row's values; a longer type keeps its first two characters.
    void Assign(int code, const QString& name, int categoryCode, const QString& type, const QString& minLevel,
                const QString& levelLimit, const QString& defaults, const QString& preRequisites,
                const QString& modifiers);

    // The compiled rule texts, each compiled when first asked for and kept with the entry until its text is replaced:
    // the trimmed "|"-separated items of Defaults and of Modifiers.
    const QStringList& DefaultItems() const { return defaultItems.of(Defaults, &SplitRuleTexts); }
    const RuleItems& ModifierRuleItems() const { return modifierItems.of(Modifiers, &SplitRuleItems); }
    // The compiled prerequisite text: its groups and their items.
    const PreRequisiteGroups& PreRequisiteParts() const {
        return preRequisiteParts.of(PreRequisites, &SplitPreRequisites);
    }

private:
    CompiledText<QStringList> defaultItems;
    CompiledText<RuleItems> modifierItems;
    CompiledText<PreRequisiteGroups> preRequisiteParts;
};

// The catalog's skills by code text.
using TSkills = CodeTextList<TSkill>;
