#pragma once

#include <QChar>
#include <QString>

// The type code of a catalog skill, read as the cost rules use it:
//   two letters, first "M" / "I" / "J"   mental skill on IQ / HT / ST, difficulty the second letter
//   two letters, first "S" / "H" / other physical skill on ST / HT / DX (the catalogs use "P"), difficulty the second
//   "M" / "P"                            mental super power on IQ / physical super power on DX
//   "A", "E", "H"                        maneuver of that difficulty, controlled by its default
// Difficulties: "E" easy, "A" average, "H" hard, "V" very hard (mental skills only).
class SkillType {
public:
    enum class Kind { Mental, Physical, MentalSuperPower, PhysicalSuperPower, Maneuver, Unknown };
    enum class Attribute { None, ST, DX, IQ, HT };

    // Reads a type code; the code is trimmed first.
    explicit SkillType(const QString& typeCode);

    Kind kind() const { return m_kind; }
    // The attribute the level is measured against; None for a maneuver and an unknown code.
    Attribute attribute() const { return m_attribute; }
    // The difficulty letter: the second letter of a two-letter code, the code itself of a maneuver, else a null char.
    QChar difficulty() const { return m_difficulty; }
    bool isManeuver() const { return m_kind == Kind::Maneuver; }

    // "ST", "DX", "IQ", "HT"; empty for None.
    static QString attributeName(Attribute attribute);

    // The message raised for a code outside the table.
    static inline const QString kUnknownTypeMessage = QStringLiteral("Unknown skill type code!");

private:
    Kind m_kind = Kind::Unknown;
    Attribute m_attribute = Attribute::None;
    QChar m_difficulty;
};
