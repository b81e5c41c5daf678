/*
 * Stores the preferences through one table of key names paired with member pointers, which read
 * and write both walk in the same order. std::visit picks the pointer's type, fieldOf turns it
 * into a reference to the field (in the struct itself or in its model member), and the readValue
 * and writeValue overloads choose the IniFile call by the field's type. modelRules and
 * sameCostRules use the fields directly, not the table.
 */
#include "shell/MainPreferences.h"

#include "datastore/platform/IniFile.h"

#include <limits>
#include <tuple>
#include <variant>

namespace {

const QString section = QStringLiteral("Preferences");

bool readValue(const IniFile& ini, const QString& key, bool current) {
    return ini.readBool(section, key, current);
}

int readValue(const IniFile& ini, const QString& key, int current) {
    return ini.readInteger(section, key, current);
}

// A 16-bit field is read as an integer and kept only when it fits. A stored 40000 is above 32767,
// so the field keeps its current value, while -5 is taken as it is.
qint16 readValue(const IniFile& ini, const QString& key, qint16 current) {
    const int value = ini.readInteger(section, key, current);
    // The range test comes before the cast, because casting an out-of-range int to qint16 would
    // give a different number instead of rejecting it.
    const bool fits = value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max();
    return fits ? qint16(value) : current;
}

bool writeValue(IniFile& ini, const QString& key, bool value) {
    return ini.writeBool(section, key, value);
}

// A qint16 field is written through this overload too, because promotion to int is preferred over
// conversion to bool.
bool writeValue(IniFile& ini, const QString& key, int value) {
    return ini.writeInteger(section, key, value);
}

// One key of the section and the field that holds it: one of the main window's or one of the character model's.
struct PreferenceKey {
    QString name;
    // Each alternative is one kind of member pointer; a field whose type and class match none of
    // them cannot be listed in keys().
    std::variant<bool MainPreferences::*, int MainPreferences::*, qint16 MainPreferences::*, bool ModelPreferences::*,
                 qint16 ModelPreferences::*>
        field;
};

// The overload is chosen by the class of the member pointer. In write, Preferences is deduced as
// const MainPreferences, so the reference returned is const as well.
template <typename Preferences, typename Value> auto& fieldOf(Preferences& p, Value MainPreferences::*field) {
    return p.*field;
}

// A ModelPreferences field is reached through the model member.
template <typename Preferences, typename Value> auto& fieldOf(Preferences& p, Value ModelPreferences::*field) {
    return p.model.*field;
}

PreferenceKey key(const char* name, auto field) {
    return {QString::fromLatin1(name), field};
}

// The keys in the order they are written.
const QList<PreferenceKey>& keys() {
    using P = MainPreferences;
    using M = ModelPreferences;
    // Built once on the first call and shared by read and write, so a key added here is both read
    // and written.
    static const QList<PreferenceKey> list = {
        key("CheckDefaults", &M::CheckDefaults),
        key("CheckManeuverDefaults", &M::CheckManeuverDefaults),
        key("CheckModifiers", &M::CheckModifiers),
        key("AutoAdjustLevels", &P::AutoAdjustLevels),
        key("AutoHidePossessionItems", &P::AutoHidePossessionItems),
        key("ImportConfirmAction", &P::ImportConfirmAction),
        key("AutoQPSelect", &P::AutoQPSelect),
        key("AutoSave", &M::AutoSave),
        key("FatigueAttribute", &M::FatigueAttribute),
        key("FatigueModifier", &M::FatigueModifier),
        key("WillAttribute", &M::WillAttribute),
        key("WillModifier", &M::WillModifier),
        key("HitPointsAttribute", &M::HitPointsAttribute),
        key("HitPointsModifier", &M::HitPointsModifier),
        key("AutoShowClock", &P::AutoShowClock),
        key("ShowImportErrors", &P::ShowImportErrors),
        key("WarnPreReqs", &P::WarnPreReqs),
        key("LimitMax75", &P::LimitMax75),
        key("SpellCostLessThan1", &M::SpellCostLessThan1),
        key("AlwaysUseEnhLimits", &M::AlwaysUseEnhLimits),
        key("addBehavior", &P::addBehavior),
        key("prevSelectionOption", &P::prevSelectionOption),
        key("RacialAttributeBonuses", &M::RacialAttributeBonuses),
        key("ShowDefaultBlock", &M::ShowDefaultBlock),
        key("DoubleInPlayAttributeCost", &P::DoubleInPlayAttributeCost),
        key("showBtnLabels", &P::showBtnLabels),
        key("UseDeleteKey", &P::UseDeleteKey),
        key("AutoUseADWizards", &P::AutoUseADWizards),
        key("nameChange", &P::nameChange),
        key("showFlatButtons", &P::showFlatButtons),
    };
    return list;
}

} // namespace

void MainPreferences::read(const IniFile& ini) {
    for (const PreferenceKey& k : keys())
        std::visit(
            [&](auto field) {
                auto& value = fieldOf(*this, field);
                value = readValue(ini, k.name, value);
            },
            k.field);
}

bool MainPreferences::write(IniFile& ini) const {
    bool written = true;
    // The failure test comes after the call, not before it: with written first, && would skip
    // every remaining key after the first failure.
    for (const PreferenceKey& k : keys())
        written =
            std::visit([&](auto field) { return writeValue(ini, k.name, fieldOf(*this, field)); }, k.field) && written;
    return written;
}

ModelPreferences MainPreferences::modelRules() const {
    // The model member is copied, and only the copy gets the two main-window switches.
    ModelPreferences rules = model;
    rules.LimitMax75 = LimitMax75;
    rules.WarnPreReqs = WarnPreReqs;
    return rules;
}

bool MainPreferences::sameCostRules(const MainPreferences& other) const {
    // Only these fourteen fields are compared, element by element through tuple equality. Two
    // preferences that differ only in AutoSave, WarnPreReqs or a display switch give true.
    auto costRules = [](const MainPreferences& p) {
        const ModelPreferences& m = p.model;
        return std::tuple(m.CheckDefaults, m.CheckManeuverDefaults, m.CheckModifiers, m.SpellCostLessThan1,
                          m.ShowDefaultBlock, m.AlwaysUseEnhLimits, m.RacialAttributeBonuses, p.LimitMax75,
                          m.FatigueAttribute, m.FatigueModifier, m.WillAttribute, m.WillModifier, m.HitPointsAttribute,
                          m.HitPointsModifier);
    };
    return costRules(*this) == costRules(other);
}
