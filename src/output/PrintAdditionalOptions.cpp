/*
 * Reads and writes the eight print flags through one index: keys[i] is the ini key of the flag
 * that flag(i) returns, so read and write walk the same order. A key missing from the file reads
 * as true.
 */
#include "output/PrintAdditionalOptions.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "output/PrintOptions.h"

const char* const PrintAdditionalOptions::keys[8] = {
    "PrintMiscellaneous", "PrintAdvDisadSpecs", "PrintSkillsSpecs", "PrintPossessionsSpecs",
    "PrintCostBreakdown", "PrintStory",         "PrintNote",        "PrintRace",
};

// index must lie in 0 to 7, and this table must stay in the order of keys.
bool& PrintAdditionalOptions::flag(int index) {
    bool* const flags[8] = {&miscellaneous, &advDisadSpecs, &skillsSpecs, &possessionsSpecs,
                            &costBreakdown, &story,         &note,        &race};
    return *flags[index];
}

PrintAdditionalOptions PrintAdditionalOptions::read(const IniFile& ini) {
    PrintAdditionalOptions options;
    for (int i = 0; i < 8; ++i)
        options.flag(i) = ini.readBool(PrintOptions::section, QString::fromLatin1(keys[i]), true);
    return options;
}

PrintAdditionalOptions PrintAdditionalOptions::read() {
    return read(IniFile::forBasePath(IniBasePath));
}

// Every key is written even when beginUpdate fails. The result is true only when both beginUpdate
// and endUpdate succeed.
bool PrintAdditionalOptions::write(IniFile& ini) const {
    bool written = ini.beginUpdate();
    for (int i = 0; i < 8; ++i)
        ini.writeBool(PrintOptions::section, QString::fromLatin1(keys[i]), flag(i));
    return ini.endUpdate() && written;
}
