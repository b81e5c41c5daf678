#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class PlaceholderText;
class TPC;

// What a character puts into a word-processor base document: the single placeholders in their order, and the lists,
// each sorted without regard to case, every item ended by a paragraph end.
struct WordProcessorValues {
    struct List {
        QString placeholder;
        QStringList items;
        int limit = 0;
    };

    QList<QPair<QString, QString>> singles;
    QList<List> lists;
    // The codes of possessions missing from the catalog, left out of the possession lists.
    QList<int> missingPossessions;

    // The values of the character: the four lists of abilities and the four of possessions, their items ended by CR LF
    // for an ODT document and by CR for a DOCX document. combineCategories: no skill counts as a super skill.
    static WordProcessorValues of(TPC& pc, bool odt, bool combineCategories);

    // Fills the text: the singles in order, then each list.
    void fill(PlaceholderText& text) const;
};
