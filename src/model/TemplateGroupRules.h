#pragma once

#include <QString>

class TPC;

// The skill groups of a template: the lines "PS=", "SS=", "BS=" and "S=" of TemplateGroups, each holding members
// "code{description}" joined with "|" (spells go to "S", other skills to "PS").
class TemplateGroupRules {
public:
    explicit TemplateGroupRules(TPC& character) : pc(character) {}

    // Whether the member is in the group value; `position` is where it starts (1-based) in the value.
    static bool IsInGroup(const QString& code, const QString& description, const QString& groupValue, int& position);
    // The first of the groups "S", "PS", "SS", "BS" that holds the member.
    bool GroupOf(const QString& code, const QString& description, QString& groupName) const;
    // Appends the member (its description already in braces) to the group and marks the character modified.
    void Add(const QString& groupName, const QString& code, const QString& description);
    // Takes the member out of the group with one separator and marks the character modified; nothing when it is not
    // there. A group left empty loses its line.
    void Remove(const QString& groupName, const QString& code, const QString& description);
    // Puts every skill that is in no group into "S" (spells) or "PS". A template without group lines gets the four
    // skill lines; its pick lines stay and nothing is written (the save writes the template's row).
    void Update();
    // The four group lines from the skills, the picks emptied, and the template-info row written (updated when the
    // template has one, inserted otherwise; only for a stored template).
    void CreateTemplateInfo();

private:
    // The member text of the skill at the index: its code and, with a description, "{description}".
    QString memberOf(int skillIndex) const;
    // The lines "PS=" (every skill not a spell), "SS=", "BS=" and "S=" (every spell).
    QStringList skillLines() const;

    TPC& pc;
};
