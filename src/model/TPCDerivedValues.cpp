// The derived-value members of TPC: each hands the work to the class that computes it.
#include "model/ActiveDefences.h"
#include "model/ArmourProtection.h"
#include "model/CharacterFormula.h"
#include "model/DerivedValues.h"
#include "model/Encumbrance.h"
#include "model/TPC.h"

// Each wrapper builds a new DerivedValues for this character and the data module on every call, so
// the result follows the fields as they are at that call.
float TPC::Speed() {
    return DerivedValues(*this, dm).Speed();
}
int TPC::Move() {
    return DerivedValues(*this, dm).Move();
}
qint16 TPC::Dodge() {
    // The value is narrowed to the 16-bit type the header declares.
    return qint16(DerivedValues(*this, dm).Dodge());
}
int TPC::Swim() {
    return DerivedValues(*this, dm).Swim();
}
float TPC::Fatigue() {
    return DerivedValues(*this, dm).Fatigue();
}
int TPC::Will() {
    return DerivedValues(*this, dm).Will();
}
int TPC::HitPoints() {
    return DerivedValues(*this, dm).HitPoints();
}
// The five senses share one Sense routine and differ only by the name passed in.
int TPC::Hearing() {
    return DerivedValues(*this, dm).Sense(QStringLiteral("Hearing"));
}
int TPC::Vision() {
    return DerivedValues(*this, dm).Sense(QStringLiteral("Vision"));
}
int TPC::Smelling() {
    return DerivedValues(*this, dm).Sense(QStringLiteral("Smelling"));
}
int TPC::Tasting() {
    return DerivedValues(*this, dm).Sense(QStringLiteral("Tasting"));
}
int TPC::Perception() {
    return DerivedValues(*this, dm).Sense(QStringLiteral("Perception"));
}
// ActiveDefences is built fresh per call, like DerivedValues.
int TPC::Block() {
    return ActiveDefences(*this, dm).Block();
}
int TPC::Parry() {
    return ActiveDefences(*this, dm).Parry();
}
// A possession index of -1 means parrying without a weapon; keep is passed through unchanged.
int TPC::ParryWithWeapon(int possessionIndex, bool keep) {
    return ActiveDefences(*this, dm).ParryWithWeapon(possessionIndex, keep);
}
QString TPC::ParrySkillName() {
    return ActiveDefences(*this, dm).ParrySkillName();
}
QString TPC::ThrustDamage() {
    return DerivedValues(*this, dm).ThrustDamage();
}
QString TPC::SwingDamage() {
    return DerivedValues(*this, dm).SwingDamage();
}
QString TPC::CrushDamage() {
    return DerivedValues(*this, dm).CrushDamage();
}
QString TPC::Kick() {
    return DerivedValues(*this, dm).Kick();
}
// Formulas go through the static CharacterFormula::Evaluate with the character alone, without the
// data module.
double TPC::EvaluateFormula(const QString& text) {
    return CharacterFormula::Evaluate(*this, text);
}
// Encumbrance is built from the character only; its limits come back as five 16-bit values.
std::array<qint16, 5> TPC::EncumbranceThresholds() {
    return Encumbrance(*this).Limits();
}
int TPC::EncumbranceLevel() {
    return Encumbrance(*this).Level();
}
// The four armour queries differ only in the Kind they ask for; each returns one value per
// location group, in the order the header lists.
std::array<int, 6> TPC::ArmourPD() {
    return ArmourProtection(*this).ByGroup(ArmourProtection::Kind::PD);
}
std::array<int, 6> TPC::ArmourPDvsImpaling() {
    return ArmourProtection(*this).ByGroup(ArmourProtection::Kind::PDvsImpaling);
}
std::array<int, 6> TPC::ArmourDR() {
    return ArmourProtection(*this).ByGroup(ArmourProtection::Kind::DR);
}
std::array<int, 6> TPC::ArmourDRvsImpaling() {
    return ArmourProtection(*this).ByGroup(ArmourProtection::Kind::DRvsImpaling);
}
// The shield text and the shield test each construct their own ArmourProtection.
QString TPC::ShieldText() {
    return ArmourProtection(*this).ShieldText();
}
bool TPC::HasShield() {
    return ArmourProtection(*this).HasShield();
}
QString TPC::SkillLevelText(const TAbility& entry, const TSkill& skill, bool brackets) {
    return DerivedValues(*this, dm).SkillLevelText(entry, skill, brackets);
}
QString TPC::AttributeText(const QString& text) {
    return DerivedValues(*this, dm).AttributeText(text);
}
