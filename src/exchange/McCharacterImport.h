#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class CatalogLookups;
class SynonymTable;
class TPC;

// A MAKECHAR character file (".SAV") read line by line into a character: line 2 names the ".GEN" file, lines 3 to 5
// the character, 6 the player, 8 to 11 the attributes, and lines 12 to 100,000 the items, each found by name in the
// setting's catalogs (directly, through the synonym table, with "/TL", or without a parenthesized part). What cannot
// be placed goes to the error log and is left out; a ForeignFileError ends the import.
class McCharacterImport {
public:
    static constexpr int kMaxLines = 100000;
    static constexpr int kFirstItemLine = 12;

    using ErrorLog = std::function<void(const QString&)>;

    McCharacterImport(const CatalogLookups& catalogs, const SynonymTable& synonyms, const QString& fileName,
                      ErrorLog logError);

    // The lines of the file (Windows-1252); a file of more than kMaxLines lines is refused whole with
    // "File exceeds 100,000 lines.. cannot process!".
    static QStringList ReadLines(const QString& fileName);
    // The log lines of the header pass: the character's name, its ".GEN" file and the data files the ".GEN" file
    // lists, each marked found or not found.
    static QStringList ReadHeader(const QString& fileName);
    // The ".GEN" file or data file in the folder whose name equals `name` ignoring case ("\" read as "/"); the exact
    // path when none does.
    static QString FindIgnoringCase(const QString& folder, const QString& name);
    // The text before the first "(" and the text after it without a final ")", both trimmed; without a "(" the text
    // and an empty description.
    static void SplitParenthesized(QString& text, QString& description);

    // The next line of the file (the first call is line 1).
    void ImportLine(TPC& pc, const QString& line);
    // One item line (trimmed, from line 12 on).
    void ImportItemLine(TPC& pc, const QString& line);
    // After the last line: a file too short to hold the attributes is an error.
    void Finish();
    // The lines handled so far.
    int LineCount() const { return lineCounter - 1; }

private:
    enum class Kind { AdvDisad, Skill };
    // The catalog code of the text (-1 when not found) in the four steps; text and description become what was
    // found.
    int findCode(Kind kind, QString& text, QString& description) const;
    int findOnce(Kind kind, QString& text, QString& description) const;
    int lookup(Kind kind, const QString& name) const;
    // The number of characters 2 to 7 as a level: 0 when not an integer, an error of the line beyond 16 bits.
    bool levelOf(const QString& line, int& level);
    QString where() const;

    const CatalogLookups& catalogs;
    const SynonymTable& synonyms;
    QString fileName;
    ErrorLog logError;
    int lineCounter = 1;
    QString nameParts[3];
};
