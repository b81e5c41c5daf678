#pragma once

#include <QHash>
#include <QtGlobal>
#include <array>

class TAbility;
class TPC;

// The level and the points of each of a character's skills at one moment, with the four attributes. An edit of an
// attribute re-buys the dependent skills from it at every change, so that the values the edit passes through on its
// way leave no trace: the value left in the box gives the levels and points one step to it would give.
//
// It holds the entries by address. It serves the character it was taken of as long as every entry it holds is still
// in the skill list: loading a character or starting a new one replaces them all (TakenOf then tells so).
class SkillLevelSnapshot {
public:
    static SkillLevelSnapshot Of(const TPC& pc);

    // Whether every entry it holds is still one of the character's skills (an empty snapshot: the list is empty).
    bool TakenOf(const TPC& pc) const;
    // Whether the four attributes are as they were.
    bool AttributesAsTaken(const TPC& pc) const;
    // Puts every entry it holds back to its level.
    void RestoreLevels(TPC& pc) const;
    // The points the entry had; for an entry added since, what it costs now.
    float PointsOf(const TAbility& entry) const;

private:
    struct Held {
        int level = 0;
        float points = 0;
    };
    QHash<const TAbility*, Held> skills;
    std::array<qint16, 4> attributes{};
};
