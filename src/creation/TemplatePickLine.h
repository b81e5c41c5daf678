#pragma once

#include <QString>
#include <QStringList>

// One pick line of a template: the player of a character made from the template picks some of the listed elements,
// a number of them ("PS(2)=100|101|PSG1") or a number of points' worth ("D(COST=-25)=40|41|(1)=42·43").
//
// An element is an item (a catalog code, optionally followed by the entry's description in braces: "12{Pistol}"), a
// template group name ("AG1": the whole group is one choice) or a nested pick list ("(1)=42·43": a condition, ")="
// and items or group names separated by the middle dot). This class is the one reader and writer of these lines.
class TemplatePickLine {
public:
    enum class ElementKind { Item, Group, Nested };
    enum class ReadResult { Read, Skipped, Reported };

    // The separator of the elements of a nested list: the middle dot.
    static const QChar NestedSeparator;

    QString kind;         // the kind key: A, D, PS, SS, BS, P, S, or any other text
    bool countMode = true; // a count of elements, or (false) points
    int number = 0;        // the count, or the points
    QStringList elements;  // trimmed, in line order; at least one

    // Reads a line. Skipped: no "(" or no ")" after it (silently). Reported: the count or points is no whole number;
    // `problem` then says so, naming the line. Pieces split at "|" are trimmed.
    static ReadResult Read(const QString& line, TemplatePickLine& result, QString& problem);
    // The line of a kind, a condition text as the user typed it (a count, or the points for `cost`) and the elements.
    static QString Write(const QString& kind, bool cost, const QString& numberText, const QStringList& elements);
    // A nested list built from elements (items or group names), joined by the middle dot.
    static QString WriteNested(bool cost, const QString& numberText, const QStringList& elements);

    // The kind word shown for a key ("advantages", ..., "Unknown [Q]").
    static QString KindWord(const QString& kind);
    // Whether the key's items are advantages (A and D) rather than skills.
    static bool IsAdvDisadKind(const QString& kind);

    // A nested list when it begins with "("; an item when its text before any "{" is a whole number; a group name
    // otherwise.
    static ElementKind KindOf(const QString& element);
    // Whether the element names a template group.
    static bool IsTemplateGroupKey(const QString& element) { return KindOf(element) == ElementKind::Group; }
    // An item's code (the text before the first "{", trimmed) and description (the text after it, trimmed, without
    // the closing brace); no description without a brace.
    static void SplitItem(const QString& item, QString& code, QString& description);
    // A nested list's condition with its brackets ("(2)", "(COST=-10)") and its elements (split at the middle dot and
    // trimmed). Without ")=" the condition is empty and the whole text is the element text.
    static void SplitNested(const QString& nested, QString& condition, QStringList& elements);
    // The line a checked nested list becomes: "(1)=42·43" of kind D gives "D(1)=42|43".
    static QString NestedPickToLine(const QString& kind, const QString& nested);

    // An optional sign and digits that fit an int (any locale; empty is none).
    static bool ReadWholeNumber(const QString& text, int& value);
};
