/*
 * Copies a skill row into the entry; each compiled rule form rebuilds itself on its next use once
 * its text has been replaced.
 */
#include "datastore/catalog/TSkill.h"

void TSkill::Assign(int code, const QString& name, int categoryCode, const QString& type, const QString& minLevel,
                    const QString& levelLimit, const QString& defaults, const QString& preRequisites,
                    const QString& modifiers) {
    Code = code;
    Name = name;
    CategoryCode = categoryCode;
    Type = type.left(2);
    MinLevel = minLevel;
    LevelLimit = levelLimit;
    Defaults = defaults;
    PreRequisites = preRequisites;
    Modifiers = modifiers;
}
