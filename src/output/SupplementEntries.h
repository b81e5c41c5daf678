#pragma once

#include <QHash>
#include <QString>

class TPC;
struct PossessionRecord;
struct TPossession;

// The texts and tests by which the supplement's writers (rich text and HTML) list a character's entries.
class SupplementEntries {
public:
    // errorNames: an advantage or skill whose code is not in the catalog is named "<<error: code>>" (the HTML
    // writer's way) instead of by its display name. combineCategories: nothing is super or a maneuver.
    SupplementEntries(TPC& pc, bool combineCategories, bool showSkillAttribute, bool errorNames);

    // Name, "+level" above 0, " / description" when there is one, and the enhancements and limitations in brackets.
    QString AdvDisadItemText(int index) const;
    // Name, "(+super-power level)" for a super skill above 0, "(description)", "-level" and, when asked for, the
    // skill's attribute level text; the enhancements and limitations go to `modifier` (" (...)" or empty).
    QString SkillItemText(int index, QString& modifier) const;
    // Whether the catalog category of the entry contains "SUPER".
    bool IsSuperAdvantage(int index) const;
    bool IsSuperSkill(int index) const;
    // Whether the catalog type of the skill is "A" or "H".
    bool IsManeuverSkill(int index) const;

    // a, "/" and b, both trimmed; a alone when b is blank.
    static QString JoinSlash(const QString& a, const QString& b);
    // The quantity times the weight of one item: the possession's own when it has one, else the catalog's.
    static double PossessionWeight(const TPossession& possession, const PossessionRecord& catalog);
    // "s" for costs above 1 or below -1.
    static QString PluralSuffix(double cost);
    // "<text> (<cost> point[s])".
    static QString WithPoints(const QString& text, float cost);

private:
    QString displayName(bool skill, int index) const;

    TPC& pc;
    bool combine;
    bool showAttribute;
    bool errorNames;
    // Whether a category (by code) is super, worked out once per category while the lists are written.
    mutable QHash<int, bool> superAdvantageCategories;
    mutable QHash<int, bool> superSkillCategories;
};
