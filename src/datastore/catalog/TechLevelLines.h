#pragma once

#include <QString>
#include <QStringList>

// The tech levels as the lists offer them: "0" to "15" and "16+", each line the level left-aligned in four characters
// followed by its era and a few typical inventions ("0   Stone Age: fire, lever, language").
class TechLevelLines {
public:
    static const QStringList& lines();
    // The level at the start of a line or typed text ("7", "16+"), cut to `maximumLength` characters.
    static QString levelOf(const QString& text, int maximumLength = 10);
};
