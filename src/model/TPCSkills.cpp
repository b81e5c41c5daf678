#include "model/TPCSkills.h"

#include "datastore/TDM1.h"
#include "datastore/text/Clipper.h"
#include "model/EntryDisplayName.h"
#include "model/StripTL.h"

#include <limits>

std::shared_ptr<const TSkill> TPCSkills::CatalogSkill(int index) const {
    const TAbility* entry = Items(index);
    return entry ? dm.Skills().Find(Trim(entry->Code)) : nullptr;
}

// The list holds the entry until it is loaded again.
const TSkill* TPCSkills::CatalogSkillEntry(int index) const {
    return CatalogSkill(index).get();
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
    // The catalog entry as the entry remembers it; no entry, or a code that names none, gives no lines.
    const TSkill* skill = CatalogSkillEntry(index);
    return skill ? dm.SkillInfoLines(*skill) : QStringList();
}

namespace {

// Whether the text is a whole number exactly as QString::number writes it ("-" only before a non-zero number, no
// leading zeros, no blanks), within the range of int; its value then.
bool isNumberText(QStringView text, int& value) {
    const bool negative = text.startsWith(u'-');
    const QStringView digits = negative ? text.mid(1) : text;
    if (digits.isEmpty() || digits.size() > 10 || (digits.size() > 1 && digits.front() == u'0') ||
        (negative && digits == u"0"))
        return false;
    qint64 number = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
        number = number * 10 + (c.unicode() - u'0');
    }
    number = negative ? -number : number;
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return false;
    value = int(number);
    return true;
}

} // namespace

bool TPCSkills::IsSpell(int index) const {
    const TAbility* entry = Items(index);
    if (!entry)
        return false;
    // Only a code written as its number names a catalog skill.
    int code = 0;
    return isNumberText(entry->Code, code) && dm.IsSpellSkill(code);
}
