#pragma once

#include "datastore/NamedCode.h"

#include <QList>
#include <QStringList>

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
// written: the picture, story and notes columns belong to other features and are never touched.
class CharacterRows {
public:
    explicit CharacterRows(Database& db);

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

private:
    void deleteEntries(const QString& table, int code);

    Database& db;
};
