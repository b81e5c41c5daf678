#pragma once

#include "shell/Dice.h"

#include <QList>

// Dice that give the queued faces in order, and installs itself for its lifetime. A roll with nothing queued fails
// the running test and gives 1.
class ScriptedDice : public Dice {
public:
    ScriptedDice();
    ~ScriptedDice() override;
    ScriptedDice(const ScriptedDice&) = delete;
    ScriptedDice& operator=(const ScriptedDice&) = delete;

    void queue(const QList<int>& faces) { script += faces; }
    int roll() override;

    QList<int> script;
    int rolls = 0;
};
