#include "shell/RandomDice.h"

RandomDice::RandomDice() : generator(QRandomGenerator::securelySeeded()) {}

int RandomDice::roll() {
    // bounded() is uniform: no die face is favoured.
    return int(generator.bounded(1, Faces + 1));
}
