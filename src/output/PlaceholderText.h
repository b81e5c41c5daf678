#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The main text of a word-processor document as paragraphs of runs, and the filling of its bracketed placeholders.
// It knows no file format: a run's format and a paragraph's properties are indexes the reader of the document gave
// and its writer understands.
//
// Each placeholder occurrence is filled once, in document order. A placeholder may be split over several runs of one
// paragraph (never over paragraphs): its value goes into the run where it starts, in that run's format, and its
// other characters leave the following runs. Filled text is never searched again, so a value that holds a
// placeholder stays text. A paragraph end in a value (CR, or CR LF as one) splits the paragraph; the new paragraph
// repeats the paragraph's properties and continues in the run's format.
class PlaceholderText {
public:
    struct Run {
        QString text;     // the characters; tab as '\t', line break as '\n'
        int format = -1;  // the reader's index of the run's format (for an opaque item: of the item itself)
        bool filled = false; // text put in by a replacement
        bool opaque = false; // an item without searchable text (a drawing, a field, a bookmark)
        bool breaksText = true; // an opaque item a placeholder cannot span (markers such as bookmarks do not break)
        int wrapper = -1;       // the reader's index of the element the run sits in inside its paragraph (a hyperlink)
    };

    struct Paragraph {
        int slot = -1;       // the reader's index of the paragraph's place in the document
        int properties = -1; // the reader's index of the paragraph's properties
        bool splitOff = false; // made by a paragraph end in a value: its writer leaves out ids and section ends
        QList<Run> runs;
    };

    QList<Paragraph> paragraphs;

    // Fills the first unfilled occurrence of placeholder with value; false when none is left.
    bool ReplacePlaceholder(const QString& placeholder, const QString& value);
    // One replacement per item in order; then, when limit is at least the number of items, limit - items + 1
    // replacements with an empty value, which remove that many of the placeholders left.
    void ReplacePlaceholderList(const QString& placeholder, const QStringList& items, int limit);
    // The text of the paragraphs, each ended by '\n' (for checks and tests).
    QString plainText() const;

private:
    bool findIn(int paragraph, const QString& placeholder, int& run, int& offset) const;
    void replaceAt(int paragraph, int run, int offset, int length, const QString& value);
    void splitParagraphs(int paragraph);

    // Where the last search for each placeholder found it: every occurrence before it is filled already.
    QList<QPair<QString, int>> searchHints;
    int& hintFor(const QString& placeholder);
};
