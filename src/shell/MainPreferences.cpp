#include "shell/MainPreferences.h"

#include "datastore/IniFile.h"

#include <functional>
#include <limits>

namespace {

const QString section = QStringLiteral("Preferences");

// One key of the section: how it is read into the preferences and written from them.
struct PreferenceKey {
    QString name;
    std::function<void(MainPreferences&, const IniFile&, const QString&)> read;
    std::function<bool(const MainPreferences&, IniFile&, const QString&)> write;
};

PreferenceKey boolKey(const char* name, bool MainPreferences::*field) {
    return {QString::fromLatin1(name),
            [field](MainPreferences& p, const IniFile& ini, const QString& key) {
                p.*field = ini.readBool(section, key, p.*field);
            },
            [field](const MainPreferences& p, IniFile& ini, const QString& key) {
                return ini.writeBool(section, key, p.*field);
            }};
}

PreferenceKey modelKey(const char* name, bool ModelPreferences::*field) {
    return {QString::fromLatin1(name),
            [field](MainPreferences& p, const IniFile& ini, const QString& key) {
                p.model.*field = ini.readBool(section, key, p.model.*field);
            },
            [field](const MainPreferences& p, IniFile& ini, const QString& key) {
                return ini.writeBool(section, key, p.model.*field);
            }};
}

PreferenceKey intKey(const char* name, int MainPreferences::*field) {
    return {QString::fromLatin1(name),
            [field](MainPreferences& p, const IniFile& ini, const QString& key) {
                p.*field = ini.readInteger(section, key, p.*field);
            },
            [field](const MainPreferences& p, IniFile& ini, const QString& key) {
                return ini.writeInteger(section, key, p.*field);
            }};
}

PreferenceKey smallIntKey(const char* name, qint16 MainPreferences::*field) {
    return {QString::fromLatin1(name),
            [field](MainPreferences& p, const IniFile& ini, const QString& key) {
                const int value = ini.readInteger(section, key, p.*field);
                if (value >= std::numeric_limits<qint16>::min() && value <= std::numeric_limits<qint16>::max())
                    p.*field = qint16(value);
            },
            [field](const MainPreferences& p, IniFile& ini, const QString& key) {
                return ini.writeInteger(section, key, p.*field);
            }};
}

// The keys in the order they are written.
const QList<PreferenceKey>& keys() {
    using P = MainPreferences;
    using M = ModelPreferences;
    static const QList<PreferenceKey> list = {
        modelKey("CheckDefaults", &M::CheckDefaults),
        modelKey("CheckManeuverDefaults", &M::CheckManeuverDefaults),
        modelKey("CheckModifiers", &M::CheckModifiers),
        boolKey("AutoAdjustLevels", &P::AutoAdjustLevels),
        boolKey("AutoHidePossessionItems", &P::AutoHidePossessionItems),
        boolKey("ImportConfirmAction", &P::ImportConfirmAction),
        boolKey("AutoQPSelect", &P::AutoQPSelect),
        modelKey("AutoSave", &M::AutoSave),
        smallIntKey("FatigueAttribute", &P::FatigueAttribute),
        smallIntKey("FatigueModifier", &P::FatigueModifier),
        smallIntKey("WillAttribute", &P::WillAttribute),
        smallIntKey("WillModifier", &P::WillModifier),
        smallIntKey("HitPointsAttribute", &P::HitPointsAttribute),
        smallIntKey("HitPointsModifier", &P::HitPointsModifier),
        boolKey("AutoShowClock", &P::AutoShowClock),
        boolKey("ShowImportErrors", &P::ShowImportErrors),
        boolKey("WarnPreReqs", &P::WarnPreReqs),
        boolKey("LimitMax75", &P::LimitMax75),
        modelKey("SpellCostLessThan1", &M::SpellCostLessThan1),
        modelKey("AlwaysUseEnhLimits", &M::AlwaysUseEnhLimits),
        intKey("addBehavior", &P::addBehavior),
        intKey("prevSelectionOption", &P::prevSelectionOption),
        modelKey("RacialAttributeBonuses", &M::RacialAttributeBonuses),
        modelKey("ShowDefaultBlock", &M::ShowDefaultBlock),
        boolKey("DoubleInPlayAttributeCost", &P::DoubleInPlayAttributeCost),
        boolKey("showBtnLabels", &P::showBtnLabels),
        boolKey("UseDeleteKey", &P::UseDeleteKey),
        boolKey("AutoUseADWizards", &P::AutoUseADWizards),
        intKey("nameChange", &P::nameChange),
        boolKey("showFlatButtons", &P::showFlatButtons),
    };
    return list;
}

} // namespace

void MainPreferences::read(const IniFile& ini) {
    for (const PreferenceKey& key : keys())
        key.read(*this, ini, key.name);
}

bool MainPreferences::write(IniFile& ini) const {
    bool written = true;
    for (const PreferenceKey& key : keys())
        written = key.write(*this, ini, key.name) && written;
    return written;
}
