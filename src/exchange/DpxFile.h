#pragma once

#include <QString>
#include <QStringList>

// The character files of the DPX program (".DPX"): Windows-1252 text, one item or a comma-separated list of items a
// line, grouped in sections by header lines such as "[Skills]". An item is written key(value).
class DpxFile {
public:
    // The section numbers of the headers; a line before the first header, and every unknown header, is in Unknown.
    enum Section {
        System = 0,
        SystemNotes = 1,
        General = 2,
        Points = 3,
        Race = 4,
        Stats = 5,
        EncMults = 6,
        PDDR = 7,
        BaseDamage = 8,
        Misc = 9,
        Advantages = 10,
        Disadvantages = 11,
        Quirks = 12,
        Powers = 13,
        Skills = 14,
        Spells = 15,
        Packages = 16,
        PackageItems = 17,
        Unknown = 18,
    };

    // One item split into its key (lower-cased) and its value.
    struct Item {
        QString key;
        QString value;
    };

    // The lines of the file; a ForeignFileError names the file when it cannot be read.
    static QStringList ReadLines(const QString& path);

    // The section of a header line (already trimmed), its letter case ignored; Unknown for any other text.
    static Section SectionOf(const QString& header);
    // Whether the data lines of the section are one item each (a value there may hold commas); in the other sections a
    // line is a comma-separated list of items.
    static bool IsWholeLineSection(int section);
    // The items of a data line of the section: the whole line, or its comma-separated pieces, each trimmed.
    static QStringList ItemsOf(int section, const QString& line);

    // The key is the trimmed text before the first "(", lower-cased; the value the trimmed text after it, without a
    // final ")" (and trimmed again, so "name( Judo )" gives "Judo"). An item without "(" is all key.
    static Item SplitKeyValue(const QString& item);

    // The value of the first item that starts with key + "(", letter case ignored; empty when there is none.
    static QString TextItem(const QStringList& items, const QString& key);
    // The integer value of that item (IntegerValue); 0 when there is none.
    static qint64 IntegerItem(const QStringList& items, const QString& key);
    // The number value of that item (NumberValue); 0 when there is none.
    static double NumberItem(const QStringList& items, const QString& key);

    // An integer text is an optional "-" followed by digits only; any other text ("1-2", "-", "abc", "") gives 0.
    // A value beyond the 64-bit range gives the nearest 64-bit limit, so a range check still refuses it.
    static qint64 IntegerValue(const QString& text);
    // A number text is an optional "-", digits and at most one "." (at least one digit); any other text gives 0. A
    // value too large for a double gives an infinity.
    static double NumberValue(const QString& text);
};
