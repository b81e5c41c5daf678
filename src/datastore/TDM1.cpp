/*
 * Builds and runs the data module. The constructor reads the remembered start setting, selects its
 * folder, loads the cost tables, opens every table and then fills the category and reference
 * lists, advancing the splash on the way. It keeps two connections: the settings list, connected
 * once and kept, and the current setting, replaced whenever SelectSettingFolder picks a folder.
 * The catalog bases reach the setting through a getter that calls dbQIRO on every use, so they
 * follow reconnections and raise a DatabaseError while nothing is connected. Database errors while
 * opening become an error box and the DatabaseOpenFailed flag rather than escaping.
 */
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

#include <QDir>

TDM1* DM1 = nullptr;

namespace {

constexpr int kDefaultTechLevel = 7;

// The integer a text starts with (after blanks, with an optional sign); the default when it starts with none.
int leadingInteger(const QString& text, int defaultValue) {
    // Examples: " +16 TL" reads "+16" as 16. A lone sign or no digits gives the default, as does a
    // digit run too long for an int, since toInt then fails.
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

// Bases are built in declaration order, so CatalogLists exists before CatalogLookups and
// CatalogInfoLines receive references to it. The `this` captured by currentSetting is only used
// later, when a getter is called.
TDM1::TDM1()
    : CatalogLists(currentSetting(this)), CatalogLookups(currentSetting(this), static_cast<const CatalogLists&>(*this)),
      CatalogInfoLines(static_cast<const CatalogLists&>(*this), static_cast<const CatalogLookups&>(*this)),
      UserValueBoxes(currentSetting(this)) {
    setObjectName(QStringLiteral("DM1"));
    DatabaseOpenFailed = false;
    // Read with an empty default so that "nothing remembered" differs from a remembered name;
    // StartSetting's default is used only for the selection.
    const QString remembered = SettingSelection::StartSetting.read(IniFile::forBasePath(IniBasePath), QString());
    // Tables are not opened here; they are opened below with startingUp set.
    SelectSettingFolder(remembered.isEmpty() ? SettingSelection::StartSetting.defaultValue : remembered, false);
    // Only a remembered name can have dropped out of the list.
    if (!remembered.isEmpty())
        tellStartOnAnotherSetting(remembered);
    LoadAttributeCostTables();
    splashStep();
    // The reference lists and the category name lists start empty; they are filled once the tables are open.
    splashStep();
    // Set only around this call, so checkSettingFile runs at start and not on later selections.
    startingUp = true;
    OpenTables();
    startingUp = false;
    // After a failed opening, no category names or lists are loaded.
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
    // The global is cleared only when it points at this instance.
    if (DM1 == this)
        DM1 = nullptr;
    // Setting cursors go before the settings list cursors; the connections are released after this
    // body, when the members are destroyed.
    destroySettingCursors();
    destroySettingsListCursors();
}

void TDM1::SelectSettingFolder(const QString& settingName, bool openTables) {
    SettingSelection::Choice choice;
    // An unreadable list is swallowed, leaving `choice` default-built; OpenTables then meets the
    // same error on the list and reports it.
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
    // With a bad folder name the path stays empty. OpenTables throws selectionError before
    // connectSetting would use it.
    settingFolderPath = selectionError.isEmpty() ? SettingSelection::settingFolder(choice.directory) : QString();
    selectedSettingId = choice.settingId;
    if (openTables)
        OpenTables();
    // Set even after a failed opening, since CurrentSettingName always takes the name asked for.
    CurrentSettingName = settingName;
    CurrentSettingDirectory = selectionError.isEmpty() ? choice.directory : QString();
    selectedSettingName = choice.found ? choice.name : settingName;
}

// A start setting no longer listed: the user learns which setting is open instead, and the start remembers it, so the
// next start opens it again and finds its characters.
void TDM1::tellStartOnAnotherSetting(const QString& startSetting) {
    // True only when a row was chosen and its name differs, ignoring case, from the remembered
    // one.
    startedOnAnotherSetting =
        selectedSettingId >= 0 && selectedSettingName.compare(startSetting, Qt::CaseInsensitive) != 0;
    if (!startedOnAnotherSetting)
        return;
    IniFile ini = IniFile::forBasePath(IniBasePath);
    QString message = QStringLiteral("The setting \"%1\" that QIRO opened last is no longer in the settings list, so "
                                     "QIRO opened the setting \"%2\" instead.")
                          .arg(QuotedInput(startSetting), QuotedInput(selectedSettingName));
    // Whether the new start setting was written decides the second half of the message.
    if (SettingSelection::StartSetting.write(ini, selectedSettingName))
        message += QStringLiteral("  It opens that setting from now on; to choose another, use Settings > Select...");
    else
        message += QStringLiteral("  This could not be written to \"%1\": choose the setting with Settings > Select...")
                       .arg(QDir::toNativeSeparators(ini.fileName()));
    Services::instance().messageBox(message, Services::MessageKind::Information, Services::Button::Ok);
}

void TDM1::checkSettingFile() const {
    QString damage;
    try {
        // SQLite's quick_check returns the single text "ok" when it finds nothing wrong. Any other
        // text is the report, cut to 200 characters for the message.
        const QString check = setting->scalar(QStringLiteral("PRAGMA quick_check")).toString();
        if (check != QLatin1String("ok"))
            damage = QStringLiteral("its database file \"%1\" is damaged (%2).")
                         .arg(QDir::toNativeSeparators(setting->filePath()), check.left(200));
    } catch (const DatabaseError& error) {
        // A check that cannot even run is reported like a damaged file.
        damage = error.message();
    }
    if (!damage.isEmpty())
        throw DatabaseError(QStringLiteral("The setting \"%1\" cannot be opened: %2  Nothing was changed; restore the "
                                           "setting's folder from a backup, or start on another setting ([Settings] "
                                           "Start in QIRO.INI).")
                                .arg(QuotedInput(selectedSettingName), damage));
}

void TDM1::OpenTables() {
    try {
        connectSettingsList();
        // Missing fields are added before the required ones are checked, so a list from an older
        // layout can still open.
        SchemaUpgrade::AddMissingFields(*settingsList, {SchemaRegistry::settingsTable()});
        SchemaUpgrade::RequireFields(*settingsList, {SchemaRegistry::settingsTable()});
        tblSettings->open();
        workSettings->open();
        // Thrown inside the try, so a bad folder name gets the same error box; the two settings
        // list cursors are already open by then.
        if (!selectionError.isEmpty())
            throw DatabaseError(selectionError);
        connectSetting();
        // At start a damaged file is found before anything reads or writes it, not when a character is loaded.
        if (startingUp)
            checkSettingFile();
        // The upgrade comes before the check, so a setting from an older layout is brought up to
        // date rather than refused.
        SchemaUpgrade::UpgradeDatabase(*setting);
        SchemaUpgrade::RequireFields(*setting, SchemaRegistry::settingTables());
        splashStep();
        // The cursors read their rows under one read transaction: the file is locked and checked once for all of
        // them rather than once for every statement.
        Transaction reading(*setting);
        for (const OpeningStep& step : openingOrder()) {
            step.cursor->openDeferred();
            if (step.splashStep)
                splashStep();
        }
        reading.commit();
    } catch (const DatabaseError& error) {
        // Every database error of the opening ends here; other exceptions leave OpenTables.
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
    // No list connection or no chosen row gives 7.
    if (!settingsList || selectedSettingId < 0)
        return kDefaultTechLevel;
    const QVariant text =
        settingsList->scalar(QStringLiteral("SELECT \"default_tl\" FROM ") +
                                 SqlSyntax::quote(settingsList->storedTableName(SchemaRegistry::settingsTable().name)) +
                                 QStringLiteral(" WHERE \"setting_id\" = ?"),
                             {selectedSettingId});
    // For example, "16+" gives 16, while a NULL or empty `default_tl` gives 7.
    return leadingInteger(text.toString(), kDefaultTechLevel);
}

QString TDM1::GetUserValueFormula(const QString& userValueName) const {
    if (!tblUserValues)
        throw DatabaseError(QStringLiteral("The setting database is not connected"));
    // The search ignores letter case; a negative row means no such user value.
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
    // Connected once per run, so the list hooks are installed only once.
    if (settingsList)
        return;
    settingsList = std::make_unique<Database>(Database::settingsListPath(SettingSelection::settingsFolder()));
    createSettingsListCursors(*settingsList);
    // The third argument runs after the setting in use is renamed: it stores the new name and
    // emits selectedSettingRenamed.
    SettingsListEvents::install(*tblSettings, *workSettings, [this](const QString& name) {
        selectedSettingName = name;
        Q_EMIT selectedSettingRenamed(name);
    });
}

void TDM1::connectSetting() {
    // Reconnection happens only after disconnectSetting has reset `setting`.
    if (setting)
        return;
    setting = std::make_unique<Database>(Database::settingFilePath(settingFolderPath));
    createSettingCursors(*setting);
    // The cursors are new on each connection, so their record events and the catalog watch are
    // installed again.
    RecordEvents::install(*this, categoryOrders);
    RecordEvents::watchCatalog(*this, [this] { DropCatalogRows(); });
}

void TDM1::disconnectSetting() {
    // The cursors are destroyed before the connection they read from.
    destroySettingCursors();
    setting.reset();
}
