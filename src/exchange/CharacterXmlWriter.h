#pragma once

#include <QString>

class QIODevice;
class TPC;

// Writes a character, race or template as one XML document: basic information, attributes, advantages and
// disadvantages, quirks, skills and possessions, with catalog names looked up by code. UTF-8 without byte-order mark,
// CR LF line ends, one tab per level. The character is written as it stands in memory.
class CharacterXmlWriter {
public:
    // False when the device failed or the document could not be written whole.
    static bool write(const TPC& pc, QIODevice& device);

    // The root element: "VEXALrace" for a race (even one also flagged as a template), "VEXALtemplate" for a template,
    // else "VEXALcharacter".
    static QString rootTag(const TPC& pc);
    // The possession type name of a catalog ItemType ("Armor", "Weapon", "Shield", "Other"); empty for other values.
    static QString typeName(int itemType);
    // The quality name ("Cheap", "Good", "Fine", "Very Fine"); empty for other values.
    static QString qualityName(int quality);
};
