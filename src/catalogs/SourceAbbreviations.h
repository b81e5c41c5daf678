#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The source-book abbreviations of the program folder's Abbrevs.List: one line per abbreviation, the abbreviation, "="
// and what it stands for (split at the first "="; a line without "=" is an entry with an empty abbreviation and
// meaning). Lines end with CR LF or LF; the text is UTF-8, or Windows-1252 when it is not valid UTF-8.
class SourceAbbreviations {
public:
    struct Line {
        QString abbreviation;
        QString meaning;
    };

    static const QString fileName;

    // Reads `folder` + Abbrevs.List. False when it cannot be read: `error` then says so ("file Abbrevs.List was not
    // found in directory: " + the folder for a missing file, the reason for an unreadable one).
    bool load(const QString& folder, QString& error);
    // Takes the lines of a text.
    void setText(const QString& text);

    // Every line, in file order.
    const QList<Line>& lines() const { return list; }
    // The abbreviations sorted without regard to case (the same one twice where two lines give it).
    QStringList sortedAbbreviations() const;
    // The meaning of the first line, in file order, whose abbreviation equals `abbreviation` ignoring case; an empty
    // text when there is none.
    QString meaningOf(const QString& abbreviation) const;

private:
    QList<Line> list;
};
