#pragma once

#include <QStringList>

// The columns of the character tables that loading a character reads and saving it writes, in the order they are
// read and written. The child tables' rows are written with PCcode before them and, where the table has one,
// LastModified after them.
struct CharacterColumns {
    // pcinfo: the character's own columns (not Code, Picture, History, Personality, Notes, UsePossessionPointCost).
    static const QStringList& Header();
    // pcadvdisad, pcskills and pcpossessions.
    static const QStringList& AdvDisad();
    static const QStringList& Skill();
    static const QStringList& Possession();
    // pcquirks, starting with the row's own Code, which is read but assigned on insert.
    static const QStringList& Quirk();
};
