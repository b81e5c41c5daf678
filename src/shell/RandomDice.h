#pragma once

#include "shell/Dice.h"

#include <QRandomGenerator>

// Dice from a pseudo-random generator seeded once, from the system's entropy source, when the object is made.
class RandomDice : public Dice {
public:
    RandomDice();

    int roll() override;

private:
    QRandomGenerator generator;
};
