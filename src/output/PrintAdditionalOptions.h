#pragma once

#include <QString>

class IniFile;

// The eight flags of the optional information blocks, kept in "Print Options". A writer reads them from QIRO.INI
// each time it needs them, so the flags last stored are in force.
struct PrintAdditionalOptions {
    bool miscellaneous = true;
    bool advDisadSpecs = true;
    bool skillsSpecs = true;
    bool possessionsSpecs = true;
    bool costBreakdown = true;
    bool story = true;
    bool note = true;
    bool race = true;

    // The keys in screen order, and the flag each one holds.
    static const char* const keys[8];
    bool& flag(int index);
    bool flag(int index) const { return const_cast<PrintAdditionalOptions*>(this)->flag(index); }

    static PrintAdditionalOptions read(const IniFile& ini);
    // Reads them from the program's QIRO.INI.
    static PrintAdditionalOptions read();
    bool write(IniFile& ini) const;
};
