#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// The synonym table of the character imports: names used by the other character programs mapped to the names of
// this setting's catalogs, with an optional extra text (the entry's description). Read from a ".SYN" file, one
// entry a line: name "|" synonym, optionally "|" extra text; lines empty after trimming and lines starting with ";"
// are skipped. Rows keep file order; a look-up ignores case and takes the first row of a name.
class SynonymTable {
public:
    struct Row {
        QString name;
        QString synonym;
        QString extra;
    };
    // What a look-up gives: the synonym (the name itself without a row) and the extra text.
    struct Lookup {
        QString synonym;
        QString extra;
    };

    // Empties the table and reads the file. An empty (trimmed) file name loads nothing and answers true. A missing
    // file asks "Synonym file not found.  Proceed anyway?" (Yes, Cancel) and answers whether Yes was chosen. A file
    // that exists but cannot be read shows an error naming it and answers false.
    bool LoadSynonyms(const QString& fileName);
    // The synonym of the name (ignoring case) and, when the row has a non-blank extra text, that text trimmed;
    // otherwise `extra` is handed back unchanged. Without a row the synonym is the name itself.
    Lookup LookupSynonym(const QString& name, const QString& extra = QString()) const;

    // Replaces the rows with the entries of the lines.
    void load(const QStringList& lines);
    void clear();
    const QList<Row>& rows() const { return entries; }

    // The text of a ".SYN" file: UTF-8 when the bytes are valid UTF-8 (a byte order mark skipped), else
    // Windows-1252.
    static QString decode(const QByteArray& bytes);
    // The entry of one line; false for a comment, a blank line or a line without both name and synonym part.
    static bool parseLine(const QString& line, Row& row);

private:
    QList<Row> entries;
    QHash<QString, int> index; // folded name -> first row
};
