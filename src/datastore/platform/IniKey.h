#pragma once

#include "datastore/platform/IniFile.h"

#include <QString>

#include <type_traits>

// One key of an INI file such as QIRO.INI, declared once beside the class that owns it: its section, its name, its
// type (bool, int or QString) and its default, the value a read gives when the file holds no usable one. Every load
// and save of the key goes through its declaration, so section and name are written in one place and the value is
// read and written the same way (booleans as 1 or 0, see IniFile).
template <typename T> class IniKey {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, QString>,
                  "an INI key holds a bool, an int or a QString");

public:
    IniKey(const QString& section, const QString& name, const T& defaultValue = T())
        : section(section), name(name), defaultValue(defaultValue) {}

    T read(const IniFile& ini) const { return read(ini, defaultValue); }
    // With a default known only when reading, such as a window's current size.
    T read(const IniFile& ini, const T& fallback) const {
        if constexpr (std::is_same_v<T, bool>)
            return ini.readBool(section, name, fallback);
        else if constexpr (std::is_same_v<T, int>)
            return ini.readInteger(section, name, fallback);
        else
            return ini.readString(section, name, fallback);
    }
    // The file is a handle: a copy writes to the same file (and joins its update).
    bool write(IniFile ini, const T& value) const {
        if constexpr (std::is_same_v<T, bool>)
            return ini.writeBool(section, name, value);
        else if constexpr (std::is_same_v<T, int>)
            return ini.writeInteger(section, name, value);
        else
            return ini.writeString(section, name, value);
    }
    bool exists(const IniFile& ini) const { return ini.valueExists(section, name); }

    // The same key in another section: a key that every window, catalog or font has in a section of its own.
    IniKey in(const QString& otherSection) const { return IniKey(otherSection, name, defaultValue); }
    // A key of a section whose keys are named after what they belong to (a window, a grid).
    IniKey named(const QString& otherName) const { return IniKey(section, otherName, defaultValue); }
    // One of a numbered series of keys ("Col%1Width"): the name with %1 filled in.
    IniKey numbered(int number) const { return IniKey(section, name.arg(number), defaultValue); }

    const QString section;
    const QString name;
    const T defaultValue;
};
