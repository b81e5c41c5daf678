/*
 * Builds random texts from fragments and single characters, all drawn from the one seeded engine.
 */
#include "RandomText.h"

QString RandomText::next(int maxPieces) {
    QString text;
    const int pieces = number(0, maxPieces);
    for (int i = 0; i < pieces; ++i) {
        // On average one piece in five is a single character; with no fragments, every piece is.
        if (fragments.isEmpty() || number(0, 4) == 0)
            text += randomCharacter();
        else
            text += fragments[number(0, int(fragments.size()) - 1)];
    }
    return text;
}

int RandomText::number(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(engine);
}

QChar RandomText::randomCharacter() {
    // Faces 2 and 3 both give printable ASCII, so half of the characters are printable.
    switch (number(0, 3)) {
    case 0:
        return QChar(char16_t(number(0, 31))); // a control character
    case 1:
        return QChar(char16_t(number(0x80, 0x2FFF)));
    default:
        return QChar(char16_t(number(32, 126)));
    }
}
