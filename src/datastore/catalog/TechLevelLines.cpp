/*
 * Builds the fixed tech-level lines once and reads the level back from a chosen line or a typed
 * text.
 */
#include "datastore/catalog/TechLevelLines.h"

const QStringList& TechLevelLines::lines() {
    // A function-local static: the lambda runs only on the first call, and every later call
    // returns the same list.
    static const QStringList list = [] {
        static const char* const eras[] = {
            "Stone Age: fire, lever, language",
            "Bronze Age: wheel, writing, bronze tools",
            "Iron Age: iron weapons, coinage, roads",
            "Medieval: stirrups, castles, the compass",
            "Renaissance/Colonial: printing press, firearms, ocean ships",
            "Industrial Revolution: steam engines, railways, the telegraph",
            "World War I/World War II: cars, aircraft, radio",
            "Modern: computers, jets, nuclear power",
            "Spacefaring: orbital stations, fusion, robots",
            "Starfaring: faster-than-light travel, cybernetics",
            "Antimatter: antimatter power, force beams",
            "Force: force screens, contragravity",
            "Gravitic: artificial gravity, tractor beams",
            "Worldbuilding: terraforming, planetary engineering",
            "Dysonian: stellar engineering, habitats around suns",
            "MT: matter transmission",
            "As you wish...",
        };
        QStringList lines;
        for (int level = 0; level < 17; ++level) {
            // The loop bound must match the number of eras; levels 0 to 15 show as numbers and the
            // last as "16+", padded to four characters ("7   ", "16+ ").
            const QString number = level < 16 ? QString::number(level) : QStringLiteral("16+");
            lines << number.leftJustified(4, QLatin1Char(' ')) + QString::fromLatin1(eras[level]);
        }
        return lines;
    }();
    return list;
}

QString TechLevelLines::levelOf(const QString& text, int maximumLength) {
    const QString trimmed = text.trimmed();
    const int blank = trimmed.indexOf(QLatin1Char(' '));
    // Example: "  16+ MT: matter transmission" trims to start at "16+", the first space is at 3,
    // and "16+" is returned; a text without a space is kept whole before the cut.
    return (blank < 0 ? trimmed : trimmed.left(blank)).left(maximumLength);
}
