#pragma once

#include <QString>

// Answers where the program's files are: the program folder (what ships, read-only) and the data folder (what the
// program writes: QIRO.INI, Settings/, ErrorLog.txt, Export/, Import/, reports).
class AppPaths {
public:
    // Fixes both folders for this run. The data folder is, in this order: the folder named by QIRO_HOME (created when
    // missing), the program folder when it is writable, or the user's application-data folder, which is seeded with a
    // copy of the shipped Settings folder the first time it is used. Also sets the global IniBasePath. Call once at
    // program start, and again in tests after changing QIRO_HOME.
    static void initialise();

    // The folder of the executable, with a trailing "/".
    static QString programFolder();
    // The folder the program writes to, with a trailing "/".
    static QString dataFolder();

    // The path of the configuration file without its ".INI" extension: data folder + "QIRO".
    static QString iniBasePath();

    // A first start of a data folder that is not the program folder: when the data folder (with a trailing "/") has no
    // Settings folder yet, the program folder's shipped Settings folder is copied into it file by file, each copy
    // readable and writable by the user. A data folder that has one is left alone, so settings the user removed are
    // not brought back.
    static void seedSettings(const QString& dataFolder);

    // Used by tests and tools that run outside the program folder: fixes the program folder explicitly.
    static void setProgramFolder(const QString& folder);

private:
    static QString chooseDataFolder();
};
