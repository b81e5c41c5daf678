#pragma once

#include <QString>

class TPC;

// What a race gives a character: its attributes as differences from 10, its advantages, quirks and skills; and how
// they are taken away again and summarised.
class RaceRules {
public:
    explicit RaceRules(TPC& character) : pc(character) {}

    // Adds the race to the character (nothing without a loaded race).
    void Apply();
    // Takes away the race's attributes and the advantages and skills that still equal the race's; quirks stay.
    void Remove();
    // The race's name, its attribute differences ("ST+1, DX-1") and ", ..." when it has skills or advantages.
    QString Summary() const;

private:
    TPC& pc;
};
