#pragma once

#include "datastore/sql/DatabaseGetter.h"

#include <QString>
#include <QStringList>

// The two user values of a character that the printed sheet shows in boxes, chosen by the Box1 and Box2 flags of the
// catalog of user values.
class UserValueBoxes {
public:
    explicit UserValueBoxes(DatabaseGetter database);

    // What labels a box: the abbreviation (the trimmed name when it has none), as the printed sheet does, or the
    // catalog's name, as the documents do.
    enum class Label { Abbreviation, Name };

    // Label and value of the user value marked for box 1 and of the one marked for box 2, from the character's user
    // values as "name=value" lines. Names are matched without regard to letter case; a name not in the catalog (and
    // a line without "=") is skipped; a later line overwrites an earlier one. All four stay empty when no line fits.
    void GetBoxUserValues(const QStringList& userValueLines, QString& box1Label, QString& box1Value, QString& box2Label,
                          QString& box2Value, Label label = Label::Abbreviation) const;

    // The trimmed second text when it is not empty after trimming, else the trimmed first.
    static QString PickLabel(const QString& first, const QString& second);

private:
    DatabaseGetter connection;
};
