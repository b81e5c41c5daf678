/*
 * Computes a character's derived values from its attributes, skills, modifiers and encumbrance,
 * and from the preferences that choose the base attributes. Each value method first asks
 * UserValueOverride for a user value of its name and returns it with a "(using custom user value)"
 * line. Otherwise it computes the value and adds a "name=value" line through AddAnnotation. Move
 * and Dodge build on Speed and the encumbrance level, which annotate too, so they run those calls
 * under AnnotationOff and add only their own line afterwards.
 */
#include "model/DerivedValues.h"

#include "datastore/catalog/TSkill.h"
#include "datastore/text/Clipper.h"
#include "datastore/text/UDFs.h"
#include "model/Annotation.h"
#include "model/AnnotationOff.h"
#include "model/DamageTables.h"
#include "model/Encumbrance.h"
#include "model/TAbility.h"
#include "model/TPC.h"
#include "model/UserValueOverride.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

QString customLine(const QString& name, const QString& value) {
    return name + u'=' + value + QStringLiteral(" (using custom user value)");
}

QString valueLine(const QString& name, const QString& value) {
    return name + u'=' + value;
}

} // namespace

int DerivedValues::modifier(const QString& name) {
    return pc.Modifier(name);
}

int DerivedValues::encumbranceLevel() {
    return Encumbrance(pc).Level();
}

// Example: HT 10 and DX 12 give 22 / 4 = 5.5, plus the Speed modifiers. Speed and Fatigue take any
// number as an override; the other values read their override through Integer.
float DerivedValues::Speed() {
    if (const auto custom = UserValueOverride::Number(pc.UserValues, QStringLiteral("Speed"))) {
        AddAnnotation(pc, customLine(QStringLiteral("Speed"), *UserValueOverride::Text(pc.UserValues, "Speed")));
        return float(*custom);
    }
    const float speed = float(pc.HT + pc.DX) / 4.0f + float(modifier(QStringLiteral("Speed")));
    AddAnnotation(pc, valueLine(QStringLiteral("Speed"), FloatToText(speed)));
    return speed;
}

int DerivedValues::Move() {
    if (const auto custom = UserValueOverride::Integer(pc.UserValues, QStringLiteral("Move"))) {
        AddAnnotation(pc, customLine(QStringLiteral("Move"), QString::number(*custom)));
        return *custom;
    }
    int move = 0;
    {
        // The block ends quiet's lifetime before the Move line below is added.
        AnnotationOff quiet(pc);
        const int running = pc.Skills.IndexOfName(QStringLiteral("Running"));
        const double runningLevel = running >= 0 ? pc.Skills.Items(running)->Level : 0;
        // trunc rounds toward zero before the Move modifiers are added: speed 5.5, Running at 16
        // (adding 2) and encumbrance 1 give trunc(6.5) = 6.
        move = int(std::trunc(double(Speed()) + runningLevel / 8.0 - encumbranceLevel())) +
               modifier(QStringLiteral("Move"));
    }
    AddAnnotation(pc, valueLine(QStringLiteral("Move"), QString::number(move)));
    return move;
}

int DerivedValues::BaseMove() {
    if (const auto custom = UserValueOverride::Integer(pc.UserValues, QStringLiteral("Move")))
        return *custom;
    return int(std::trunc(double(Speed()) - encumbranceLevel()));
}

int DerivedValues::Dodge() {
    if (const auto custom = UserValueOverride::Integer(pc.UserValues, QStringLiteral("Dodge"))) {
        AddAnnotation(pc, customLine(QStringLiteral("Dodge"), *UserValueOverride::Text(pc.UserValues, "Dodge")));
        return *custom;
    }
    int dodge = 0;
    {
        AnnotationOff quiet(pc);
        // Dodge is the base move plus the Dodge modifiers; Running does not count.
        dodge = BaseMove() + modifier(QStringLiteral("Dodge"));
    }
    AddAnnotation(pc, valueLine(QStringLiteral("Dodge"), QString::number(dodge)));
    return dodge;
}

int DerivedValues::Swim() {
    if (const auto custom = UserValueOverride::Integer(pc.UserValues, QStringLiteral("Swim"))) {
        AddAnnotation(pc, customLine(QStringLiteral("Swim"), *UserValueOverride::Text(pc.UserValues, "Swim")));
        return *custom;
    }
    const int swimming = pc.Skills.IndexOfName(QStringLiteral("Swimming"));
    // Without the Swimming skill the base is the better of ST-5 and DX-4. ST 10 and DX 12 give 8,
    // so with no modifiers trunc(0.8) = 0.
    const int base = swimming >= 0 ? pc.Skills.Items(swimming)->Level : std::max(pc.ST - 5, pc.DX - 4);
    const int swim = int(std::trunc(modifier(QStringLiteral("Swim")) + base / 10.0));
    AddAnnotation(pc, valueLine(QStringLiteral("Swim"), QString::number(swim)));
    return swim;
}

int DerivedValues::AttributeValue(int number) const {
    switch (number) {
    case 0:
        return pc.ST;
    case 1:
        return pc.DX;
    case 2:
        return pc.IQ;
    case 3:
        return pc.HT;
    default:
        return 0;
    }
}

QString DerivedValues::AttributeName(int number) {
    static const QStringList names{QStringLiteral("ST"), QStringLiteral("DX"), QStringLiteral("IQ"),
                                   QStringLiteral("HT")};
    if (number >= 0 && number < names.size())
        return names.at(number);
    return QStringLiteral("<unknown: ") + QString::number(number) + u'>';
}

int DerivedValues::BaseOf(const QString& what, int attribute, int modifier) {
    // An out-of-range attribute number reads as 0, so the base is then the modifier alone.
    const int base = AttributeValue(attribute) + modifier;
    AddAnnotation(pc, QStringLiteral("(Base %1 using %2 and modifier: %3 = %4)")
                          .arg(what, AttributeName(attribute), QString::number(modifier), QString::number(base)));
    return base;
}

float DerivedValues::Fatigue() {
    if (const auto custom = UserValueOverride::Number(pc.UserValues, QStringLiteral("Fatigue"))) {
        AddAnnotation(pc, customLine(QStringLiteral("Fatigue"), *UserValueOverride::Text(pc.UserValues, "Fatigue")));
        return float(*custom);
    }
    const ModelPreferences& preferences = pc.Preferences();
    // Fatigue is the chosen attribute plus the preference modifier plus the Fatigue modifiers,
    // converted to float only at the end.
    const float fatigue =
        float(modifier(QStringLiteral("Fatigue")) +
              BaseOf(QStringLiteral("Fatigue"), preferences.FatigueAttribute, preferences.FatigueModifier));
    AddAnnotation(pc, valueLine(QStringLiteral("Fatigue"), FloatToText(fatigue)));
    return fatigue;
}

// Adds the named modifiers to a base the caller has already worked out, and annotates the sum.
int DerivedValues::IntegerWithModifier(const QString& name, int base) {
    const int value = modifier(name) + base;
    AddAnnotation(pc, valueLine(name, QString::number(value)));
    return value;
}

int DerivedValues::Will() {
    const QString name = QStringLiteral("Will");
    if (const auto custom = UserValueOverride::Integer(pc.UserValues, name)) {
        AddAnnotation(pc, customLine(name, QString::number(*custom)));
        return *custom;
    }
    const ModelPreferences& preferences = pc.Preferences();
    // Will and Hit Points differ only in the preferences they read for the attribute and the
    // modifier.
    return IntegerWithModifier(name, BaseOf(name, preferences.WillAttribute, preferences.WillModifier));
}

int DerivedValues::HitPoints() {
    const QString name = QStringLiteral("Hit Points");
    if (const auto custom = UserValueOverride::Integer(pc.UserValues, name)) {
        AddAnnotation(pc, customLine(name, QString::number(*custom)));
        return *custom;
    }
    const ModelPreferences& preferences = pc.Preferences();
    return IntegerWithModifier(name, BaseOf(name, preferences.HitPointsAttribute, preferences.HitPointsModifier));
}

int DerivedValues::Sense(const QString& name) {
    if (const auto custom = UserValueOverride::Integer(pc.UserValues, name)) {
        AddAnnotation(pc, customLine(name, QString::number(*custom)));
        return *custom;
    }
    // Senses have no preference: the base is always IQ.
    return IntegerWithModifier(name, pc.IQ);
}

QString DerivedValues::ThrustDamage() {
    const QString text = DamageTables::Text(DamageTables::Thrust(pc.ST));
    AddAnnotation(pc, valueLine(QStringLiteral("Thrust Dmg"), text));
    return text;
}

QString DerivedValues::SwingDamage() {
    const QString text = DamageTables::Text(DamageTables::Swing(pc.ST));
    AddAnnotation(pc, valueLine(QStringLiteral("Swing Dmg"), text));
    return text;
}

QString DerivedValues::CrushDamage() {
    // Only the empty line "Crush Dmg=" is annotated.
    AddAnnotation(pc, valueLine(QStringLiteral("Crush Dmg"), QString()));
    return {};
}

QString DerivedValues::Kick() const {
    // The "Kick" user value text as stored, or empty when Text gives no value. Nothing is computed
    // or annotated.
    return UserValueOverride::Text(pc.UserValues, QStringLiteral("Kick")).value_or(QString());
}

QString DerivedValues::SkillLevelText(const TAbility& entry, const TSkill& skill, bool brackets) const {
    // Skill type codes for each controlling attribute. A type found in none of them gives an empty
    // text.
    static const QSet<QString> dexterity{"A", "H", "P", "PE", "PA", "PH"};
    static const QSet<QString> intelligence{"M", "ME", "MA", "MH", "MV"};
    static const QSet<QString> health{"IE", "IA", "IH", "IV", "HE", "HA", "HH"};
    static const QSet<QString> strength{"JE", "JA", "JH", "JV", "SE", "SA", "SH"};
    const QString type = Trim(skill.Type);
    int attribute = 0;
    if (dexterity.contains(type))
        attribute = 1;
    else if (intelligence.contains(type))
        attribute = 2;
    else if (health.contains(type))
        attribute = 3;
    else if (strength.contains(type))
        attribute = 0;
    else
        return {};
    // Example: type "A" at level 13 with DX 12 gives difference 1 and "DX+1"; at level 12 it gives
    // just "DX".
    const int difference = entry.Level - AttributeValue(attribute);
    QString text = AttributeName(attribute);
    if (difference > 0)
        text += u'+' + QString::number(difference);
    else if (difference < 0)
        text += QString::number(difference);
    return brackets ? QStringLiteral(" [") + text + u']' : text;
}

QString DerivedValues::AttributeText(const QString& text) const {
    const QString trimmed = Trim(text);
    QString name;
    int number = 0;
    SplitTrailingModifier(trimmed, name, number);
    static const QStringList names{QStringLiteral("ST"), QStringLiteral("DX"), QStringLiteral("IQ"),
                                   QStringLiteral("HT")};
    // The name part is trimmed and upper-cased before it is matched against the four names.
    const int attribute = int(names.indexOf(Trim(name).toUpper()));
    // An attribute whose value is 0 is treated like no attribute, and the text comes back
    // unchanged apart from trimming.
    if (attribute < 0 || AttributeValue(attribute) == 0)
        return trimmed;
    return QString::number(AttributeValue(attribute) + number);
}
