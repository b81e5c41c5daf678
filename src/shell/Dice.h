#pragma once

// The dice of the quick and skill rolls: one die at a time, each a whole number from 1 to 6. The program installs a
// random one, seeded once at its start; tests install a scripted one.
class Dice {
public:
    static constexpr int Faces = 6;

    virtual ~Dice();

    // One die: 1 to Faces.
    virtual int roll() = 0;

    // The installed dice; before any is installed, random dice seeded when first used.
    static Dice& instance();
    // Installs dice (not owned); nullptr restores the default.
    static void install(Dice* dice);
};
