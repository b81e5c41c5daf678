#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// One INI-style file such as QIRO.INI. The file is read and parsed once and kept in memory; copies of an IniFile share
// that one copy. The copy is read again when the file on disk changed since it was read or written (another copy of
// the program, a test or an editor wrote it): its size, modification and change times differ, or, while those times
// are too recent to tell a second write in the same clock tick apart, its bytes differ. Nothing holds the file open
// between calls.
//
// The format is the classic one: "[Section]" lines, "Key=Value" lines, comment lines starting with ";" or "#".
// Sections and keys are matched without regard to case; when a section or key occurs twice the first one counts.
// Values are plain text: only the blanks around key and value are dropped, nothing is unquoted, unescaped or split at
// commas. Lines end with CR LF (LF alone is read as well). A missing file, section or key gives the caller's default.
//
// A write keeps every other line of the file (sections, keys, their order, comments, blank lines) byte for byte, also
// lines that are no UTF-8 (an older file written in a Windows code page), and replaces the file atomically, so a
// failed write never leaves a half-written file behind. Lines the program writes are UTF-8. A line that is no UTF-8
// is read as Latin-1, so its value reads as the characters it most likely meant. Writes report failure by returning
// false; nothing here throws.
class IniFile {
public:
    explicit IniFile(const QString& fileName);
    // The configuration file of a base path such as IniBasePath: basePath + ".INI". For the data folder's base path
    // this is the data folder's own configuration (AppPaths::configuration), so every window shares its copy.
    static IniFile forBasePath(const QString& basePath);

    const QString& fileName() const;

    QString readString(const QString& section, const QString& key, const QString& defaultValue = QString()) const;
    // A value that is no decimal 32-bit integer gives the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // "true" and "false" (any case) and integers, every integer other than 0 being true; anything else gives the
    // default.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // A value containing line breaks is stored with each line break replaced by a space, since the format has no way
    // to keep it. Section names containing "]" and keys containing "=" or line breaks are refused.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    // Written as 1 or 0.
    bool writeBool(const QString& section, const QString& key, bool value);

    // The names of all sections, in file order.
    QStringList readSections() const;
    // The keys of a section, in file order.
    QStringList readSection(const QString& section) const;
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;

    // Removes every section of that name with all its lines; true also when there was none.
    bool eraseSection(const QString& section);
    // Removes the key's line; true also when there was none.
    bool deleteKey(const QString& section, const QString& key);

    // Gathers every write made through this file and its copies until the matching endUpdate() and then writes the
    // file once, for callers that store many keys together (a window's placement, the preferences, everything the
    // program stores when it starts or ends). Updates nest: the outermost end writes. Reads in between see the
    // gathered values, and the file is not read again meanwhile. beginUpdate fails, and nothing is gathered, when the
    // existing file cannot be read; its endUpdate() then does nothing.
    bool beginUpdate();
    bool endUpdate();

    struct IniLine;
    struct Content;

private:
    bool rewrite(const std::function<void(QList<IniLine>&)>& edit);

    std::shared_ptr<Content> content;
};

// Writes the file once for all writes made through the file and its copies during the object's lifetime (or leaves
// that to an enclosing update).
class IniFileUpdate {
public:
    explicit IniFileUpdate(const IniFile& file) : ini(file), begun(ini.beginUpdate()) {}
    ~IniFileUpdate() {
        if (begun)
            ini.endUpdate();
    }
    IniFileUpdate(const IniFileUpdate&) = delete;
    IniFileUpdate& operator=(const IniFileUpdate&) = delete;

private:
    IniFile ini;
    bool begun;
};
