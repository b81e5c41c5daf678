#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// One INI-style file such as QIRO.INI, read and written without caching: every call opens the file, does its work and
// releases it again, so two windows saving in turn never hold it together.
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
    // The configuration file of a base path such as IniBasePath: basePath + ".INI".
    static IniFile forBasePath(const QString& basePath);

    const QString& fileName() const { return path; }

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

    // Gathers every write of this object until endUpdate() and then writes the file once, for callers that store many
    // keys together (a window's placement, the preferences). Reads in between see the gathered values. beginUpdate
    // fails, and nothing is gathered, when the existing file cannot be read.
    bool beginUpdate();
    bool endUpdate();

    struct IniLine;
    struct IniText;

private:
    bool load(const QString& path, IniText& text) const;
    bool rewrite(const QString& path, const std::function<void(QList<IniLine>&)>& edit);

    QString path;
    std::shared_ptr<IniText> pending;
};

// Writes the file once for all writes made through the object during its lifetime.
class IniFileUpdate {
public:
    explicit IniFileUpdate(IniFile& file) : ini(file) { ini.beginUpdate(); }
    ~IniFileUpdate() { ini.endUpdate(); }
    IniFileUpdate(const IniFileUpdate&) = delete;
    IniFileUpdate& operator=(const IniFileUpdate&) = delete;

private:
    IniFile& ini;
};
