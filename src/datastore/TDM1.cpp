#include "datastore/TDM1.h"

#include "datastore/AttributeCostTables.h"
#include "datastore/CatalogInfoLines.h"
#include "datastore/CatalogLists.h"
#include "datastore/CatalogLookups.h"
#include "datastore/Database.h"
#include "datastore/DatabaseError.h"
#include "datastore/Globals.h"
#include "datastore/IniFile.h"
#include "datastore/RecordEvents.h"
#include "datastore/SchemaRegistry.h"
#include "datastore/SchemaUpgrade.h"
#include "datastore/Services.h"
#include "datastore/SettingSelection.h"
#include "datastore/SettingsListEvents.h"
#include "datastore/SqlSyntax.h"
#include "datastore/TableCursor.h"
#include "datastore/UserValueBoxes.h"

TDM1* DM1 = nullptr;

namespace {

constexpr int kDefaultTechLevel = 7;

// The integer a text starts with (after blanks, with an optional sign); the default when it starts with none.
int leadingInteger(const QString& text, int defaultValue) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+'))
        ++end;
    const qsizetype digits = end;
    while (end < t.size() && t[end] >= u'0' && t[end] <= u'9')
        ++end;
    if (end == digits)
        return defaultValue;
    bool ok = false;
    const int value = t.left(end).toInt(&ok);
    return ok ? value : defaultValue;
}

void splashStep() {
    Services::instance().splashStep();
}

} // namespace

TDM1::TDM1() {
    setObjectName(QStringLiteral("DM1"));
    DatabaseOpenFailed = false;
    SelectSettingFolder(IniFile::forBasePath(IniBasePath)
                            .readString(QStringLiteral("Settings"), QStringLiteral("Start"), QStringLiteral("Default")),
                        false);
    LoadAttributeCostTables();
    splashStep();
    // The reference lists and the category name lists start empty; they are filled once the tables are open.
    const DatabaseSource setting = [this]() -> Database& { return dbQIRO(); };
    referenceLists = std::make_unique<CatalogLists>(setting);
    lookups = std::make_unique<CatalogLookups>(setting, *referenceLists);
    infoLines = std::make_unique<CatalogInfoLines>(*referenceLists, *lookups);
    userValueBoxes = std::make_unique<UserValueBoxes>(setting);
    splashStep();
    OpenTables();
    if (DatabaseOpenFailed)
        return;
    RebuildAdvDisadCategoryNames();
    RebuildSkillCategoryNames();
    LoadAdvDisadList();
    splashStep();
    LoadSkillList();
    splashStep();
    LoadSourceList();
    splashStep();
}

TDM1::~TDM1() {
    if (DM1 == this)
        DM1 = nullptr;
    destroySettingCursors();
    destroySettingsListCursors();
}

void TDM1::SelectSettingFolder(const QString& settingName, bool openTables) {
    SettingSelection::Choice choice;
    try {
        connectSettingsList();
        tblSettings->open();
        choice = SettingSelection::choose(*tblSettings, settingName);
        tblSettings->close();
    } catch (const DatabaseError&) {
        // A settings list that cannot be read is reported when the tables are opened.
    }
    if (setting) {
        CloseTables();
        disconnectSetting();
    }
    settingFolderPath = SettingSelection::settingFolder(choice.directory);
    selectedSettingId = choice.settingId;
    if (openTables)
        OpenTables();
    CurrentSettingName = settingName;
    CurrentSettingDirectory = choice.directory;
}

void TDM1::OpenTables() {
    try {
        connectSettingsList();
        tblSettings->open();
        workSettings->open();
        connectSetting();
        SchemaUpgrade::UpgradeDatabase(*setting);
        splashStep();
        for (const OpeningStep& step : openingOrder()) {
            step.cursor->open();
            if (step.splashStep)
                splashStep();
        }
    } catch (const DatabaseError& error) {
        Services::instance().messageBox(error.message() +
                                            QStringLiteral("\r\n\nPlease contact vendor.\r\n\nAPPLICATION WILL "
                                                           "TERMINATE!"),
                                        Services::MessageKind::Error, Services::Button::Ok);
        DatabaseOpenFailed = true;
    }
}

void TDM1::CloseTables() {
    for (TableCursor* cursor : closingOrder())
        cursor->close();
}

int TDM1::DefaultTechLevel() const {
    if (!settingsList || selectedSettingId < 0)
        return kDefaultTechLevel;
    const QVariant text =
        settingsList->scalar(QStringLiteral("SELECT \"default_tl\" FROM ") +
                                 SqlSyntax::quote(settingsList->storedTableName(SchemaRegistry::settingsTable().name)) +
                                 QStringLiteral(" WHERE \"setting_id\" = ?"),
                             {selectedSettingId});
    return leadingInteger(text.toString(), kDefaultTechLevel);
}

QString TDM1::GetUserValueFormula(const QString& userValueName) const {
    if (!tblUserValues)
        throw DatabaseError(QStringLiteral("The setting database is not connected"));
    const int row = tblUserValues->findRow({QStringLiteral("Name")}, {userValueName}, RecordSet::Case::Insensitive);
    if (row < 0)
        return {};
    return tblUserValues->valueAt(row, tblUserValues->fieldIndex(QStringLiteral("CALC"))).toString();
}

Database& TDM1::dbQIRO() const {
    if (!setting)
        throw DatabaseError(QStringLiteral("The setting database is not connected"));
    return *setting;
}

Database& TDM1::dbQIROSettings() const {
    if (!settingsList)
        throw DatabaseError(QStringLiteral("The settings list is not connected"));
    return *settingsList;
}

void TDM1::connectSettingsList() {
    if (settingsList)
        return;
    settingsList = std::make_unique<Database>(Database::settingsListPath(SettingSelection::settingsFolder()));
    createSettingsListCursors(*settingsList);
    SettingsListEvents::install(*tblSettings, *workSettings);
}

void TDM1::connectSetting() {
    if (setting)
        return;
    setting = std::make_unique<Database>(Database::settingFilePath(settingFolderPath));
    createSettingCursors(*setting);
    RecordEvents::install(*this, categoryOrders);
}

void TDM1::disconnectSetting() {
    destroySettingCursors();
    setting.reset();
}

void TDM1::LoadAdvDisadList() {
    referenceLists->LoadAdvDisadList();
}

void TDM1::LoadSkillList() {
    referenceLists->LoadSkillList();
}

void TDM1::LoadSourceList() {
    referenceLists->LoadSourceList();
}

const TAdvDisads& TDM1::AdvDisads() const {
    return referenceLists->AdvDisads();
}

const TSkills& TDM1::Skills() const {
    return referenceLists->Skills();
}

const TSources& TDM1::Sources() const {
    return referenceLists->Sources();
}

const QStringList& TDM1::SpellSkillCodes() const {
    return referenceLists->SpellSkillCodes();
}

const QStringList& TDM1::EideticAffectedSkillCodes() const {
    return referenceLists->EideticAffectedSkillCodes();
}

CategoryTreeModel* TDM1::AdvDisadBuyTree() const {
    return referenceLists->AdvDisadTree();
}

CategoryTreeModel* TDM1::SkillBuyTree() const {
    return referenceLists->SkillTree();
}

int TDM1::FindAdvDisadCode(const QString& name, bool report) const {
    return lookups->FindAdvDisadCode(name, report);
}

int TDM1::FindSkillCode(const QString& name, bool report) const {
    return lookups->FindSkillCode(name, report);
}

int TDM1::FindPossessionCode(const QString& name) const {
    return lookups->FindPossessionCode(name);
}

QString TDM1::GetSkillName(int code) const {
    return lookups->GetSkillName(code);
}

QString TDM1::GetQuirkName(int code) const {
    return lookups->GetQuirkName(code);
}

QString TDM1::GetPossessionCategoryName(int code, int itemType) const {
    return lookups->GetPossessionCategoryName(code, itemType);
}

std::shared_ptr<const TAdvDisad> TDM1::GetAdvDisad(const QString& codeText) const {
    return referenceLists->GetAdvDisad(codeText);
}

std::shared_ptr<const TSkill> TDM1::GetSkill(const QString& codeText) const {
    return referenceLists->GetSkill(codeText);
}

QList<NamedCode> TDM1::GetSkillGroupSkills(const QString& groupDescription) const {
    return lookups->GetSkillGroupSkills(groupDescription);
}

QList<NamedCode> TDM1::GetAdvDisadGroupItems(const QString& groupDescription) const {
    return lookups->GetAdvDisadGroupItems(groupDescription);
}

QList<NamedCode> TDM1::GetSkillsInCategory(const QString& categoryName) const {
    return lookups->GetSkillsInCategory(categoryName);
}

QString TDM1::CategoryName(const TAdvDisad& entry) const {
    return lookups->CategoryName(entry);
}

QString TDM1::CategoryName(const TSkill& entry) const {
    return lookups->CategoryName(entry);
}

QString TDM1::DescriptionText(const TAdvDisad& entry) const {
    return lookups->DescriptionText(entry);
}

QString TDM1::DescriptionText(const TSkill& entry) const {
    return lookups->DescriptionText(entry);
}

QString TDM1::SourcesText(const TAdvDisad& entry) const {
    return lookups->SourcesText(entry);
}

QString TDM1::SourcesText(const TSkill& entry) const {
    return lookups->SourcesText(entry);
}

bool TDM1::InGroup(const TSkill& entry, const QString& groupDescription) const {
    return lookups->InGroup(entry, groupDescription);
}

void TDM1::LoadPossession(int code, PossessionRecord& record) const {
    lookups->LoadPossession(code, record);
}

QString TDM1::PossessionSourcesText(int possessionCode) const {
    return lookups->PossessionSourcesText(possessionCode);
}

void TDM1::GetBoxUserValues(const QStringList& userValueLines, QString& box1Label, QString& box1Value,
                            QString& box2Label, QString& box2Value) const {
    userValueBoxes->GetBoxUserValues(userValueLines, box1Label, box1Value, box2Label, box2Value);
}

QString TDM1::PickLabel(const QString& first, const QString& second) {
    return UserValueBoxes::PickLabel(first, second);
}

QStringList TDM1::SkillInfoLines(const QString& codeText) const {
    return infoLines->SkillInfoLines(codeText);
}

QStringList TDM1::AdvDisadInfoLines(const QString& codeText) const {
    return infoLines->AdvDisadInfoLines(codeText);
}

QStringList TDM1::PossessionInfoLines(int code) const {
    return infoLines->PossessionInfoLines(code);
}
