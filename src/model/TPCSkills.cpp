#include "model/TPCSkills.h"

#include "datastore/Clipper.h"
#include "datastore/TDM1.h"
#include "model/EntryDisplayName.h"
#include "model/StripTL.h"

const std::shared_ptr<const void>& TPCSkills::catalogMemo(const TAbility& entry) const {
    return entry.catalogMemo.entryFor(entry.Code, dm.LoadGeneration(),
                                      [&] { return dm.Skills().Find(Trim(entry.Code)); });
}

std::shared_ptr<const TSkill> TPCSkills::CatalogSkill(int index) const {
    const TAbility* entry = Items(index);
    return entry ? std::static_pointer_cast<const TSkill>(catalogMemo(*entry)) : nullptr;
}

const TSkill* TPCSkills::CatalogSkillEntry(int index) const {
    const TAbility* entry = Items(index);
    return entry ? static_cast<const TSkill*>(catalogMemo(*entry).get()) : nullptr;
}

int TPCSkills::IndexOfName(const QString& name) const {
    if (Count() == 0)
        return -1;
    // The catalog lookup tries the name and then the name with "/TL".
    return IndexOfCatalogCode(dm.FindSkillCode(StripTL(Trim(name).toUpper()), false));
}

QString TPCSkills::DisplayName(int index) const {
    const TAbility* entry = Items(index);
    if (!entry)
        return EntryDisplayName(QString(), QString());
    if (!entry->CustomName.isEmpty())
        return entry->CustomName;
    const TSkill* skill = CatalogSkillEntry(index);
    return EntryDisplayName(QString(), skill ? skill->Name : QString());
}

QStringList TPCSkills::InfoLines(int index) const {
    const TAbility* entry = Items(index);
    return entry ? dm.SkillInfoLines(entry->Code) : QStringList();
}

bool TPCSkills::IsSpell(int index) const {
    const TAbility* entry = Items(index);
    if (!entry)
        return false;
    bool ok = false;
    const int code = entry->Code.toInt(&ok);
    return ok && QString::number(code) == entry->Code && dm.IsSpellSkill(code);
}
