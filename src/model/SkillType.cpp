/*
 * Sorts a catalog type code into kind, attribute and difficulty letter. A code matching no branch
 * keeps the defaults: Unknown, None and a null difficulty.
 */
#include "model/SkillType.h"

#include "datastore/text/Clipper.h"

SkillType::SkillType(const QString& typeCode) {
    const QString code = Trim(typeCode);
    if (code.size() == 2) {
        const QChar first = code.at(0);
        // Any second character is stored as it stands, not checked against E, A, H or V.
        m_difficulty = code.at(1);
        // E.g. "IH" gives Mental on HT with difficulty H; "PA" falls to the else branch and gives
        // Physical on DX.
        if (first == u'M' || first == u'I' || first == u'J') {
            m_kind = Kind::Mental;
            m_attribute = first == u'M' ? Attribute::IQ : first == u'I' ? Attribute::HT : Attribute::ST;
        } else {
            m_kind = Kind::Physical;
            m_attribute = first == u'S' ? Attribute::ST : first == u'H' ? Attribute::HT : Attribute::DX;
        }
    } else if (code == u"M") {
        m_kind = Kind::MentalSuperPower;
        m_attribute = Attribute::IQ;
    } else if (code == u"P") {
        m_kind = Kind::PhysicalSuperPower;
        m_attribute = Attribute::DX;
    } else if (code == u"A" || code == u"E" || code == u"H") {
        m_kind = Kind::Maneuver;
        // A maneuver gets no attribute: it stays None.
        m_difficulty = code.at(0);
    }
}

QString SkillType::attributeName(Attribute attribute) {
    switch (attribute) {
    case Attribute::ST:
        return QStringLiteral("ST");
    case Attribute::DX:
        return QStringLiteral("DX");
    case Attribute::IQ:
        return QStringLiteral("IQ");
    case Attribute::HT:
        return QStringLiteral("HT");
    case Attribute::None:
        break;
    }
    return QString();
}
