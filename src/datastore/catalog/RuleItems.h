#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A marker of a modifier item that names the skills it covers, read from the upper-cased item: "[SC:" category "]",
// "[SG:" group "]", "[SPELLS]" or "[EIDETICAFFECTEDSKILLS]", with the trimmed text after it.
struct RuleMarker {
    bool found = false;
    QString inside; // between the marker and its "]", spaces trimmed (empty for the two without a name)
    QString rest;   // after the "]", trimmed
};

// One "|"-separated item of a catalog rule text (defaults, modifiers), trimmed, with its upper-cased form and the
// markers it holds.
struct RuleItem {
    QString text;
    QString upper;
    RuleMarker category; // [SC:..], its name upper-cased
    RuleMarker group;    // [SG:..]
    RuleMarker spells;   // [SPELLS]
    RuleMarker eidetic;  // [EIDETICAFFECTEDSKILLS]
};
using RuleItems = QList<RuleItem>;

// The items of a rule text as SplitTextTrim gives them at "|", each with its upper-cased form.
RuleItems SplitRuleItems(const QString& text);
// The items of a rule text as SplitTextTrim gives them at "|".
QStringList SplitRuleTexts(const QString& text);

// A prerequisite text split into its alternative groups and each group's items.
struct PreRequisiteGroups {
    QStringList groups;       // the groups as written, without their braces
    QList<QStringList> items; // the trimmed, non-blank "|"-separated items of each group
};

// The groups of a prerequisite text (trimmed): split at every "}{", each piece without one leading "{" and one
// trailing "}". A blank text has no groups.
QStringList SplitPreRequisiteGroups(const QString& text);
// The items of a group: split at "|", each trimmed; blank items are left out.
QStringList SplitPreRequisiteItems(const QString& group);
// Both at once.
PreRequisiteGroups SplitPreRequisites(const QString& text);
