#pragma once

#include <QString>
#include <QStringList>
#include <random>

// Random texts for bounded random-input tests: pieces drawn from a list of fragments that matter to the reader under
// test, mixed with single random characters (printable, control, and beyond Latin-1), from a fixed seed, so every run
// tries the same inputs and a failure can be repeated.
class RandomText {
public:
    RandomText(QStringList fragments, unsigned seed) : fragments(std::move(fragments)), engine(seed) {}

    // A text of up to maxPieces pieces.
    QString next(int maxPieces);
    // A whole number from low to high.
    int number(int low, int high);

private:
    QChar randomCharacter();

    QStringList fragments;
    std::mt19937 engine;
};
