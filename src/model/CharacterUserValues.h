#pragma once

#include <QString>
#include <QStringList>

class TPC;

// The user values a character carries as "name=value" lines, with the bonuses its advantages give them through the
// catalog modifier items "[UV:name=value]" (a number per level, or a percentage of the stored value).
class CharacterUserValues {
public:
    explicit CharacterUserValues(TPC& character) : pc(character) {}

    // "name=value" for every line but the overrides of derived values (Move, Speed, Dodge, Swim, Parry, Block,
    // Fatigue), the value with its bonuses.
    QStringList List() const;
    // The value with its bonuses as display text; "0" when the character has no line of that name. With the
    // character's Annotate set, the reckoning is appended to its Breakdown.
    QString Value(const QString& name) const;

private:
    void annotate(const QString& line) const;

    TPC& pc;
};
