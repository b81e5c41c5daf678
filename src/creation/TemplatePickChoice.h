#pragma once

#include "creation/TemplatePickLine.h"

#include <QList>
#include <QString>
#include <QStringList>

class TAbilities;
class TPC;

// The choice of one pick line on a character made from a template: one row per element with its text and check
// mark, the current total, the "+"/"-" level keys and, on OK, the removal of what was left unchecked. Free of
// widgets: the dialog shows it, tests drive it directly.
class TemplatePickChoice {
public:
    TemplatePickChoice(TPC& character, const TemplatePickLine& line);

    const TemplatePickLine& Line() const { return line; }
    // True when the line asks for a count, false when it asks for points.
    bool CountMode() const { return line.countMode; }
    // True when the elements are advantages (kinds A and D), false for skills.
    bool ForAdvDisads() const { return forAdvDisads; }
    QString KindWord() const { return TemplatePickLine::KindWord(line.kind); }
    // The count or the points, and the word after it: "item"/"items", "point worth"/"points worth".
    QString NumberText() const { return QString::number(line.number); }
    QString NumberWord() const;

    int RowCount() const { return int(line.elements.size()); }
    // The row's text, the costs of the character's entries computed again.
    QString RowText(int row);
    bool Checked(int row) const { return checks.value(row); }
    void SetChecked(int row, bool checked);
    // Count lines: the number of checked rows; points lines: the summed stored costs of the entries of the checked
    // rows (a group adds its members, a nested list nothing).
    QString CurrentTotal() const;

    // "+" (delta 1) or "-" (-1) on a row: the level of the row's entry changes by one when it stays above 0. Group
    // names and nested lists have no level. True when a level changed. The character is not marked modified.
    bool ChangeLevel(int row, int delta);

    // Applies OK: entries of unchecked items, groups and nested lists leave the character; returns the lines that
    // checked nested lists become, to be offered after the others.
    QStringList Apply();

private:
    TAbilities& list() const;
    // The index of the character's entry matching an item, or -1.
    int EntryOf(const QString& item) const;
    // The members of a template group (trimmed); none when the group is missing or blank.
    QStringList GroupMembers(const QString& name) const;
    QString ItemText(const QString& item);
    QString ItemOrGroupText(const QString& element);
    void RemoveItemOrGroup(const QString& element);
    void RemoveItem(const QString& item);
    float StoredCost(const QString& item) const;

    TPC& pc;
    TemplatePickLine line;
    bool forAdvDisads;
    QList<bool> checks;
};
