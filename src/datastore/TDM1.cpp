#include "datastore/TDM1.h"

#include "datastore/RecordEvents.h"
#include "datastore/SettingSelection.h"
#include "datastore/SettingsListEvents.h"
#include "datastore/catalog/AttributeCostTables.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/SchemaRegistry.h"
#include "datastore/sql/SchemaUpgrade.h"
#include "datastore/sql/SqlSyntax.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/sql/Transaction.h"
#include "datastore/text/InputQuote.h"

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

// The current setting's connection as the catalog operations reach it: a DatabaseError while none is connected.
DatabaseGetter currentSetting(const TDM1* dm) {
    return [dm]() -> Database& { return dm->dbQIRO(); };
}

} // namespace

TDM1::TDM1()
    : CatalogLists(currentSetting(this)), CatalogLookups(currentSetting(this), static_cast<const CatalogLists&>(*this)),
      CatalogInfoLines(static_cast<const CatalogLists&>(*this), static_cast<const CatalogLookups&>(*this)),
      UserValueBoxes(currentSetting(this)) {
    setObjectName(QStringLiteral("DM1"));
    DatabaseOpenFailed = false;
    SelectSettingFolder(SettingSelection::StartSetting.read(IniFile::forBasePath(IniBasePath)), false);
    LoadAttributeCostTables();
    splashStep();
    // The reference lists and the category name lists start empty; they are filled once the tables are open.
    splashStep();
    deferReading = true;
    OpenTables();
    deferReading = false;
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
    // A folder name from the list is checked as when it is written, so that no setting opens outside the settings
    // folder; a bad one is the database error of the opening.
    selectionError.clear();
    if (choice.found) {
        try {
            SettingsListEvents::checkFolderName(choice.directory);
        } catch (const DatabaseError& error) {
            selectionError =
                QStringLiteral("The setting \"%1\" cannot be opened. %2").arg(QuotedInput(choice.name), error.message());
        }
    }
    settingFolderPath = selectionError.isEmpty() ? SettingSelection::settingFolder(choice.directory) : QString();
    selectedSettingId = choice.settingId;
    if (openTables)
        OpenTables();
    CurrentSettingName = settingName;
    CurrentSettingDirectory = selectionError.isEmpty() ? choice.directory : QString();
    selectedSettingName = choice.found ? choice.name : settingName;
}

void TDM1::OpenTables() {
    try {
        connectSettingsList();
        SchemaUpgrade::RequireFields(*settingsList, {SchemaRegistry::settingsTable()});
        tblSettings->open();
        workSettings->open();
        if (!selectionError.isEmpty())
            throw DatabaseError(selectionError);
        connectSetting();
        SchemaUpgrade::UpgradeDatabase(*setting);
        SchemaUpgrade::RequireFields(*setting, SchemaRegistry::settingTables());
        splashStep();
        // The cursors read their rows under one read transaction: the file is locked and checked once for all of
        // them rather than once for every statement.
        Transaction reading(*setting);
        for (const OpeningStep& step : openingOrder()) {
            if (deferReading)
                step.cursor->openDeferred();
            else
                step.cursor->open();
            if (step.splashStep)
                splashStep();
        }
        reading.commit();
    } catch (const DatabaseError& error) {
        reportOpenFailure(error.message());
    }
}

void TDM1::reportOpenFailure(const QString& message) {
    Services::instance().messageBox(message +
                                        QStringLiteral("\r\n\nPlease contact vendor.\r\n\nAPPLICATION WILL TERMINATE!"),
                                    Services::MessageKind::Error, Services::Button::Ok);
    DatabaseOpenFailed = true;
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
    RecordEvents::watchCatalog(*this, [this] { DropCatalogRows(); });
}

void TDM1::disconnectSetting() {
    destroySettingCursors();
    setting.reset();
}
