#pragma once

#include "model/TAbilities.h"

#include <QString>
#include <QStringList>
#include <memory>

class TDM1;
class TSkill;

// A character's skills and spells. The catalog skill of an entry is looked up by its code whenever it is needed.
class TPCSkills : public TAbilities {
public:
    explicit TPCSkills(const TDM1& dataModule) : dm(dataModule) {}

    // The catalog skill of the entry, or nullptr when the index is outside the list or the code is not in the
    // catalog's skill list.
    std::shared_ptr<const TSkill> CatalogSkill(int index) const;
    // The same entry without taking a share of it, for a quick look inside a loop over all entries: valid until the
    // entry's code changes or the catalog's lists are loaded again.
    const TSkill* CatalogSkillEntry(int index) const;
    // The first entry of the catalog skill of that name: the name is trimmed, upper-cased and loses a trailing
    // "/TL"; the catalog skill is found by that name, or with "/TL" appended, without regard to case. -1 for an
    // empty list (the catalog is then not asked), or when the catalog has neither name.
    int IndexOfName(const QString& name) const;
    // CustomName when set; else the catalog name when it is not blank; else "<<error>>".
    QString DisplayName(int index) const;
    // The catalog detail lines of the entry's skill (none for an index outside the list).
    QStringList InfoLines(int index) const;
    // Whether the entry's skill is a spell; false for an index outside the list.
    bool IsSpell(int index) const;

private:
    const TDM1& dm;
};
