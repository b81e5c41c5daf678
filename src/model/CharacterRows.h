#pragma once

#include "datastore/catalog/NamedCode.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;
class TPC;
class TPCAdvDisads;
class TPCQuirks;
class TPCSkills;
class TPossessions;

// The rows of one character, race or template in the character tables of a setting: the header row in pcinfo, the
// entries in pcadvdisad, pcquirks, pcskills and pcpossessions, and a template's row in pctemplateinfo. Every
// statement is keyed by the character's code and binds its values. Entries are read in their stored order
// (CustomSortValue, then the order they were written in). Of pcinfo only the character's own columns are read and
// written by the header calls: the picture is read and written only by ReadPicture and WritePicture, and the story and
// notes only by ReadPageText and WritePageText.
//
// A stored value that does not read as its field's kind (the text "abc" in an integer field, 1e300 where a 16-bit
// attribute belongs, a date that is none) is not read as 0: the reader takes the field's default instead (the
// value a new character or entry has) and notes the field; BadValuesText says which. A NULL reads as before (0, false
// or empty) and is not noted.
class CharacterRows {
public:
    // A field whose stored value did not read: the first such text, and in how many rows it happened.
    struct BadValue {
        QString table;
        QString field;
        QVariant stored;
        int rows = 1;
    };

    explicit CharacterRows(Database& db);

    // The fields read so far whose stored values did not read as their kinds, each once, in the order met.
    const QList<BadValue>& BadValues() const { return badValues; }
    // The message that tells the user about them: the character's name, then one line per field (table, field and
    // the stored text, quoted as outside input), at most a screenful; empty when there are none.
    QString BadValuesText(const QString& characterName) const;

    // Reads the header row of the code into the character; false when there is none.
    bool ReadHeader(int code, TPC& pc) const;
    // Appends the stored entries of the character to the lists.
    void ReadAdvDisads(int code, TPCAdvDisads& list) const;
    void ReadQuirks(int code, TPCQuirks& list) const;
    void ReadSkills(int code, TPCSkills& list) const;
    void ReadPossessions(int code, TPossessions& list) const;
    // The pick and group lines of the template's row; false (lines untouched) when it has none.
    bool ReadTemplateInfo(int code, QStringList& picks, QStringList& groups) const;
    // The rows of pcinfo marked as races, by name (without regard to case), then by code. Reads only: no cursor of
    // the data module moves.
    QList<NamedCode> RaceList() const;
    // A row of pcinfo marked as a template.
    struct TemplateRow {
        int code = -1;
        QString name;
        QString playerName;
        friend bool operator==(const TemplateRow&, const TemplateRow&) = default;
    };
    // The rows of pcinfo marked as templates, by code. Reads only: no cursor of the data module moves.
    QList<TemplateRow> TemplateList() const;
    // The two formatted texts of a character's row, each in its own column.
    enum class PageText { Story, Notes };
    // The stored text of the row of the code (empty when there is none or the column is NULL).
    QString ReadPageText(int code, PageText text) const;
    // Writes the text into the row of the code; nothing happens when there is no such row.
    void WritePageText(int code, PageText text, const QString& value);
    // Whether the row of the code holds a picture. Reads only.
    bool HasPicture(int code) const;
    // The stored picture of the row of the code: the image file's bytes; empty when there is none. Reads only.
    QByteArray ReadPicture(int code) const;
    // Replaces the picture of the row of the code by these bytes; empty bytes clear it. The picture is written on its
    // own, at once: the header calls leave it alone.
    void WritePicture(int code, const QByteArray& picture);
    // Whether pcinfo holds a row of the code. Reads only.
    bool RowExists(int code) const;

    // Writes the header into the row of the character's Code, or into a new row when there is none, whose code the
    // character then takes. True when a row was inserted.
    bool WriteHeader(TPC& pc);
    // Replace the character's stored entries by those of the list, in list order. Quirks with a blank description
    // are not stored.
    void WriteAdvDisads(int code, const TPCAdvDisads& list);
    void WriteQuirks(int code, const TPCQuirks& list);
    void WriteSkills(int code, const TPCSkills& list);
    void WritePossessions(int code, const TPossessions& list);
    // Writes the lines into the template's row (the first one when there are several), inserting it when missing.
    void WriteTemplateInfo(int code, const QStringList& picks, const QStringList& groups);

    // Deletes every row of the character: its entries, its template row and its header row, in one transaction. A
    // database error rolls it back (every row stays) and passes to the caller.
    void DeleteCharacter(int code);

private:
    friend class CheckedRowReader;
    void deleteEntries(const QString& table, int code);
    void noteBadValue(const QString& table, const QString& field, const QVariant& stored) const;

    Database& db;
    mutable QList<BadValue> badValues;
};
