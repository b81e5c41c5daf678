#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class TDM1;
class TSkill;

// The catalog rules of the grimoire and the martial-arts list.

// Where the part first occurs in the text, as indexOf finds it (-1 when nowhere), quicker for parts of a few
// characters such as the casting markers.
qsizetype FindShortText(QStringView text, QStringView part);

// The casting field of a spell's catalog modifiers ("T: 2 sec | D: 1 min | E: 2/1"): the text after the first
// occurrence of the marker ("T:", "D:", "E:") up to the next "|", trimmed; one blank when the marker is absent.
QString SpellFieldText(const QString& marker, const QString& modifiers);
// The same field as a view into the modifiers (or onto the one blank).
QStringView SpellField(QStringView marker, QStringView modifiers);
// The college of a spell category ("Spells: Fire and Earth Magic" gives "Fire and Earth"): the name from its eighth
// character on, trimmed, cut to 15 characters and trimmed again.
QString SpellCollege(const QString& categoryName);
// The book page of a spell: the first of the skill's source rows (in stored order) whose source name begins with
// "BASIC", "MAGIC" or "GRIMO" (case ignored) gives that word's first letter and the page ("B154"); one blank for none.
QString SpellPageReference(const TDM1& dm, int skillCode);
// A book page of a spell: the book's letter ("B", "M" or "G") and the page; a null letter when there is none.
struct SpellPage {
    QChar letter;
    int page = 0;
    // As SpellPageReference gives it.
    QString text() const;
};
// The book pages of several skills at once, in the order asked for, read in one pass over the source rows.
QList<SpellPage> SpellPages(const TDM1& dm, const QList<int>& skillCodes);
// A spell of the grimoire: its catalog category name begins with "SPELL" (case ignored).
bool IsGrimoireSpell(const TDM1& dm, const TSkill& skill);
// A maneuver of the martial-arts list: its catalog type is exactly "H" or "A".
bool IsMartialArtsManeuver(const TSkill& skill);
