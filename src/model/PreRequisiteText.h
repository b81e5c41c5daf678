#pragma once

#include <QString>
#include <QStringList>

// The grammar of a catalog entry's prerequisite text: alternative groups "{...}{...}", the "|"-separated items of a
// group, "name@level" parts, attribute items "ST@12" and the pieces of a pick item "[PICK:n FROM:a · b]".
class PreRequisiteText {
public:
    // The separator of the pieces of a pick item: the middle dot.
    static inline const QChar kPickSeparator = QChar(0x00B7);

    // A name with an optional "@" level.
    struct NameAndLevel {
        QString name;
        bool hasLevel = false;  // an "@" was given
        bool levelRead = false; // the text after "@" is an integer
        int level = 0;
    };

    // The groups of a text (trimmed): split at every "}{", each piece without one leading "{" and one trailing "}".
    // A blank text has no groups.
    static QStringList Groups(const QString& text);
    // The items of a group: split at "|", each trimmed; blank items are left out.
    static QStringList Items(const QString& group);
    // Splits "name@level" at its last "@"; the name is trimmed.
    static NameAndLevel SplitLevel(const QString& text);
    // The attribute ("ST", "IQ", "DX", "HT") an item names with "ST@n" (prefix upper-cased when `ignoreCase`), or
    // an empty text.
    static QString AttributePrefix(const QString& item, bool ignoreCase);
    // A pick item's count text and pieces: the text after "[PICK:" without its closing "]", split at "FROM:" (found
    // upper-cased). False when there is no "FROM:".
    static bool SplitPick(const QString& item, QString& countText, QStringList& pieces);
};
