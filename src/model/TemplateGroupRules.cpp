/*
 * Keeps a template's skill groups as name=value lines in the character's TemplateGroups, each
 * value a "|"-joined list of members, each a skill code followed by its braced description.
 * Membership is tested by wrapping both the member and the group value in "|", so only whole
 * members match. Add and Remove edit one line and mark the character modified. Update files every
 * ungrouped skill, and CreateTemplateInfo rebuilds all lines from the skills and stores them with
 * emptied picks for a stored character.
 */
#include "model/TemplateGroupRules.h"

#include "datastore/TDM1.h"
#include "datastore/text/Clipper.h"
#include "model/CharacterRows.h"
#include "model/NameValueLines.h"
#include "model/TPC.h"

namespace {

// The order in which GroupOf searches: a member found in several groups is reported under the
// earliest of these.
const QStringList kGroupsInOrder = {QStringLiteral("S"), QStringLiteral("PS"), QStringLiteral("SS"),
                                    QStringLiteral("BS")};

// Wraps a non-blank description in braces unless it already starts with one, so braced and
// unbraced input give the same member text: " Sword " gives "{Sword}", and blank gives an empty
// text.
QString bracedDescription(const QString& description) {
    const QString trimmed = Trim(description);
    if (trimmed.isEmpty() || trimmed.startsWith(u'{'))
        return trimmed;
    return u'{' + trimmed + u'}';
}

} // namespace

bool TemplateGroupRules::IsInGroup(const QString& code, const QString& description, const QString& groupValue,
                                   int& position) {
    // Padding both sides with "|" stops "AB" from matching inside "XAB" or "ABC": with the value
    // "X|AB" the padded text "|X|AB|" holds "|AB|" at index 2.
    const QString member = u'|' + code + bracedDescription(description) + u'|';
    const QString value = u'|' + Trim(groupValue) + u'|';
    const int found = value.indexOf(member);
    // The match starts at the separator before the member, which the leading pad moves one place
    // on, so found is the member's 0-based start in the trimmed value. For "X|AB" it is 2, making
    // position 3; a miss gives 0.
    position = found + 1;
    return found >= 0;
}

bool TemplateGroupRules::GroupOf(const QString& code, const QString& description, QString& groupName) const {
    for (const QString& group : kGroupsInOrder) {
        int position = 0;
        if (IsInGroup(code, description, NameValueLines::Value(pc.TemplateGroups, group), position)) {
            groupName = group;
            return true;
        }
    }
    return false;
}

void TemplateGroupRules::Add(const QString& groupName, const QString& code, const QString& description) {
    const QString value = NameValueLines::Value(pc.TemplateGroups, groupName);
    const QString member = code + description;
    // A blank line gets the member alone, so the value never starts with a "|".
    NameValueLines::SetValue(pc.TemplateGroups, groupName, Trim(value).isEmpty() ? member : value + u'|' + member);
    pc.SetModified(true);
}

void TemplateGroupRules::Remove(const QString& groupName, const QString& code, const QString& description) {
    QString value = Trim(NameValueLines::Value(pc.TemplateGroups, groupName));
    int position = 0;
    if (!IsInGroup(code, description, value, position))
        return;
    // Worked on "A|B|C" (size 5): B has start 2 and length 1, and 3 < 5, so two characters go and
    // "A|C" is left. C has start 4, and 5 is not below 5, so the two characters from index 3 go
    // and "A|B" is left. A lone "A" loses only itself.
    const int start = position - 1;
    const int length = int(code.size() + bracedDescription(description).size());
    if (start + length < value.size())
        value.remove(start, length + 1); // with the following separator
    else
        value.remove(qMax(0, start - 1), start > 0 ? length + 1 : length); // the last: with the preceding one
    NameValueLines::SetValue(pc.TemplateGroups, groupName, value);
    pc.SetModified(true);
}

QString TemplateGroupRules::memberOf(int skillIndex) const {
    const TAbility* skill = pc.Skills.Items(skillIndex);
    return skill->Code + bracedDescription(skill->Description);
}

void TemplateGroupRules::Update() {
    // A template without group lines gets its first ones; its pick lines stay, and the save writes both.
    if (pc.TemplateGroups.isEmpty()) {
        // Returns at once because the fresh lines already hold every skill.
        pc.TemplateGroups = skillLines();
        return;
    }
    for (int i = 0; i < pc.Skills.Count(); ++i) {
        const TAbility* skill = pc.Skills.Items(i);
        QString group;
        // A skill found in any of the four groups stays where it is, even a spell sitting in "PS".
        if (GroupOf(skill->Code, skill->Description, group))
            continue;
        // Add expects the description already in braces, so it is braced here.
        Add(pc.Skills.IsSpell(i) ? QStringLiteral("S") : QStringLiteral("PS"), skill->Code,
            bracedDescription(skill->Description));
    }
}

QStringList TemplateGroupRules::skillLines() const {
    QStringList skills;
    QStringList spells;
    for (int i = 0; i < pc.Skills.Count(); ++i)
        (pc.Skills.IsSpell(i) ? spells : skills) << memberOf(i);
    // The lines are always in the order PS, SS, BS, S, with SS and BS empty.
    return {QStringLiteral("PS=") + skills.join(u'|'), QStringLiteral("SS="), QStringLiteral("BS="),
            QStringLiteral("S=") + spells.join(u'|')};
}

void TemplateGroupRules::CreateTemplateInfo() {
    pc.TemplateGroups = skillLines();
    pc.TemplatePicks.clear();
    // For code -1 the new lines and emptied picks stay in memory only.
    if (pc.Code != -1)
        CharacterRows(pc.DataModule().dbQIRO()).WriteTemplateInfo(pc.Code, pc.TemplatePicks, pc.TemplateGroups);
}
