/*
 * Installs itself as the dice while alive. Each roll takes the next queued face, and rolls counts
 * every roll, even one that fails.
 */
#include "ScriptedDice.h"

#include <gtest/gtest.h>

ScriptedDice::ScriptedDice() {
    Dice::install(this);
}

ScriptedDice::~ScriptedDice() {
    Dice::install(nullptr);
}

int ScriptedDice::roll() {
    ++rolls;
    if (script.isEmpty()) {
        ADD_FAILURE() << "a die was rolled with no face queued";
        return 1;
    }
    return script.takeFirst();
}
