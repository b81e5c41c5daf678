#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class TPC;
struct PrintAdditionalOptions;
struct PrintOptions;
struct SheetValues;

// A piece of a header line, bold or not.
struct SupplementRun {
    QString text;
    bool bold = false;
};
using SupplementLine = QList<SupplementRun>;

// One titled section of the supplement; one without items is not written at all.
struct SupplementSection {
    QString title;
    QStringList items;
    bool sortable = true;  // the items are sorted (ignoring case) before they are written
    bool indented = true;  // item sections stand in to the second tab stop; the summary and the blocks do not
    bool possessions = false; // written as a table by the HTML writer when the options ask for it
};

// Everything the supplement of a character says, in its order, before any writer gives it a form: the header lines,
// the titled sections (the optional blocks and the cost breakdown included, as the options and flags ask), the story
// and the notes. Both the rich-text and the HTML writer are built on it.
struct SupplementContent {
    // The two ways the writers differ in what they say.
    enum class Writer {
        RichText, // entries named by their display name; a weapon's skills matched by the catalog name
        Html      // entries missing from the catalog named "<<error: code>>"; weapon skills matched by display name
    };

    QString name;
    SupplementLine race;   // empty without a race or for a human one
    SupplementLine player; // empty when there is no player name
    QString description;   // trimmed
    SupplementLine attributes1;
    SupplementLine attributes2;
    QList<SupplementLine> boxes; // none, or one line with the one or two extra boxes
    SupplementLine total;
    QList<SupplementSection> sections;
    // The story and the notes as their pages hold them, when the options ask for them; empty otherwise.
    QString story;
    QString notes;
    // Possessions whose catalog entry is missing: they are left out.
    QSet<int> missingPossessions;

    // Builds the content. With the cost breakdown asked for, the character's costs are recalculated.
    static SupplementContent of(TPC& pc, const SheetValues& values, const PrintOptions& options,
                                const PrintAdditionalOptions& flags, Writer writer);
};
