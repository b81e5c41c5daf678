#pragma once

#include "datastore/platform/IniFile.h"

#include <QString>

// The configuration file's path without ".INI": data folder + "QIRO". Set by AppPaths::initialise at program start,
// before any window or the data module exists.
extern QString IniBasePath;

// Answers where the program's files are: the program folder (what ships, read-only) and the data folder (what the
// program writes: QIRO.INI, Settings/, ErrorLog.txt, Export/, Import/, reports).
class AppPaths {
public:
    // Fixes both folders for this run. The data folder is, in this order: the folder named by QIRO_HOME (created when
    // missing and possible), the program folder when it is writable, or the user's application-data folder. Also sets
    // the global IniBasePath. Call once at program start, and again in tests after changing QIRO_HOME. Nothing is
    // seeded here: a test's data folder stays empty until the test fills it.
    static void initialise();

    // Readies the data folder for the program's start: creates it when missing, makes sure it can be written, and
    // seeds it (seedSettings) when it has no Settings folder. Returns what went wrong as a message that names the
    // folder and the reason, or an empty text when the folder is ready.
    static QString prepareDataFolder();

    // The folder of the executable, with a trailing "/".
    static QString programFolder();
    // The folder the program writes to, with a trailing "/".
    static QString dataFolder();

    // The path of the configuration file without its ".INI" extension: data folder + "QIRO".
    static QString iniBasePath();
    // The data folder's configuration file, iniBasePath() + ".INI": one copy kept in memory and shared by every
    // caller (IniFile says when it reads the file again). Another data folder gets a copy of its own.
    static IniFile& configuration();

    // A first start of a data folder: when the data folder (with a trailing "/") has no Settings folder yet, the
    // program folder's shipped Settings folder is copied into it file by file, each copy readable and writable by the
    // user. The copy is made beside it and renamed into place once whole, so a failed copy never leaves a partial
    // Settings folder that a later start would take as seeded. A data folder that has one is left alone, so settings
    // the user removed are not brought back. Returns what went wrong (naming the file and the reason), or an empty
    // text.
    static QString seedSettings(const QString& dataFolder);

    // Used by tests and tools that run outside the program folder: fixes the program folder explicitly.
    static void setProgramFolder(const QString& folder);

private:
    static QString chooseDataFolder();
};
