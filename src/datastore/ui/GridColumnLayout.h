#pragma once

#include <QString>
#include <QStringList>

class QHeaderView;

// The widths and the order of a grid's columns as text, each column named by its field, so that a stored layout
// stays on its columns when the grid gains, loses or reorders columns:
//
//     SkillName=152;;Level=40;;Description=211
//
// the columns in their shown order, each as "<field>=<width in pixels>", joined with ";;". `fields` names the field
// of each column of the header's model, by column number.
class GridColumnLayout {
public:
    static QString save(const QHeaderView& header, const QStringList& fields);

    // Gives each column named in the text its stored width, and the named columns their stored order among the
    // places they hold; a column the text does not name keeps its width and its place, a name of no column is passed
    // over. A text of the earlier form (the header's own state, in base 64) is restored as that state, by column
    // number. Returns false, changing nothing, when the text is of neither form.
    static bool restore(QHeaderView& header, const QStringList& fields, const QString& text);
};
