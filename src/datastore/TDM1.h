#pragma once

#include "datastore/CategoryOrders.h"
#include "datastore/DataModuleCursors.h"
#include "datastore/catalog/CatalogInfoLines.h"
#include "datastore/catalog/CatalogLists.h"
#include "datastore/catalog/CatalogLookups.h"
#include "datastore/catalog/UserValueBoxes.h"

#include <QObject>
#include <QString>
#include <memory>

class Database;

// The data module: the connections to the settings list and to the current setting, the named cursors with their
// record events, the category orders, the catalog's reference lists with the buy-by-category trees (CatalogLists),
// and the lookups, information lines and user-value boxes on the current setting (CatalogLookups, CatalogInfoLines,
// UserValueBoxes); their operations are the module's own (DM1->FindSkillCode, DM1->LoadSkillList, ...).
// One instance, DM1, lives from the program start to its end; its setting folder is fixed for the whole run. It is a
// QObject named "DM1" so that the program start can own it among the objects it creates.
class TDM1 : public QObject,
             public DataModuleCursors,
             public CatalogLists,
             public CatalogLookups,
             public CatalogInfoLines,
             public UserValueBoxes {
    Q_OBJECT

public:
    // The start-up sequence: the setting named by key "Start" of section "Settings" of QIRO.INI (default "Default")
    // is selected, the attribute cost tables are read, the tables are opened (the setting upgraded on the way), the
    // category name lists rebuilt and the reference lists loaded; the splash advances 5 times here and 28 times in
    // OpenTables. A database error while opening is reported by OpenTables and sets DatabaseOpenFailed; nothing
    // further is loaded then. Any other error (an unreadable cost file, say) leaves the constructor, so no half-built
    // module is ever used.
    TDM1();
    ~TDM1() override;
    TDM1(const TDM1&) = delete;
    TDM1& operator=(const TDM1&) = delete;

    // Set when opening the tables raised a database error; the main window then closes the program.
    bool DatabaseOpenFailed = false;

    // Chooses the setting folder: the settings list row named as asked (any letter case), else the row "Default",
    // else the first row (an empty list gives the settings folder itself). Closes and disconnects the current setting
    // first, and opens the tables when asked. Sets CurrentSettingName to the name asked for and
    // CurrentSettingDirectory to the folder name of the chosen row. A folder name that is not one plain name (see
    // SettingsListEvents::checkFolderName) opens nothing: OpenTables reports it, naming the setting.
    void SelectSettingFolder(const QString& settingName, bool openTables);
    // Adds to the settings list the fields of its layout that it lacks (SchemaUpgrade::AddMissingFields), opens the
    // settings list cursors, upgrades the setting (SchemaUpgrade::UpgradeDatabase) and opens the setting cursors, each
    // reading its rows when first needed (at once when something listens to it). A database error ends it with an
    // error box ("<message>", CR LF LF, "Please contact vendor.", CR LF LF, "APPLICATION WILL TERMINATE!") and sets
    // DatabaseOpenFailed; the cursors opened before stay open.
    void OpenTables();
    // Closes the cursors (all but the four source-row cursors of advantages and possessions, which close with the
    // setting's connection), then the two settings list cursors.
    void CloseTables();

    // The default tech level of new characters: the leading integer of `default_tl` of the chosen setting ("16+"
    // gives 16); 7 when it starts with no number or there is no such setting.
    int DefaultTechLevel() const;
    // The formula (`CALC`) of the user value of that name (any letter case) as tblUserValues holds it; empty when
    // there is none. tblUserValues does not move.
    QString GetUserValueFormula(const QString& userValueName) const;

    // The category orders (see CategoryOrders).
    void RebuildAdvDisadCategoryNames() { categoryOrders.RebuildAdvDisadCategoryNames(); }
    void RebuildSkillCategoryNames() { categoryOrders.RebuildSkillCategoryNames(); }
    int AdvDisadCategorySortValue() const { return categoryOrders.AdvDisadCategorySortValue(); }
    int SkillCategorySortValue() const { return categoryOrders.SkillCategorySortValue(); }
    void ResortAdvDisads() { categoryOrders.ResortAdvDisads(); }
    void ResortSkills() { categoryOrders.ResortSkills(); }
    const CategoryNameList& AdvDisadCategoryNames() const { return categoryOrders.advDisadCategoryNames(); }
    const CategoryNameList& SkillCategoryNames() const { return categoryOrders.skillCategoryNames(); }

    // The connections: the current setting and the settings list. Each raises a DatabaseError while not connected.
    Database& dbQIRO() const;
    Database& dbQIROSettings() const;
    // The folder of the current setting, as SelectSettingFolder chose it.
    QString settingFolder() const { return settingFolderPath; }
    // The name of the setting SelectSettingFolder actually chose (CurrentSettingName keeps the name asked for, which
    // may name no setting); the name asked for when the settings list could not be read or is empty.
    QString SelectedSettingName() const { return selectedSettingName; }
    // Whether the start opened another setting than the one [Settings] Start remembered (no longer listed); the user
    // was told, and the setting opened is remembered from then on.
    bool StartedOnAnotherSetting() const { return startedOnAnotherSetting; }

Q_SIGNALS:
    // The setting in use was renamed in the settings list; SelectedSettingName() is the new name.
    void selectedSettingRenamed(const QString& name);

private:
    void tellStartOnAnotherSetting(const QString& startSetting);
    // Raises a DatabaseError naming the setting and its file when the file is damaged.
    void checkSettingFile() const;
    // A database error of the opening: the error box, and DatabaseOpenFailed.
    void reportOpenFailure(const QString& message);
    void connectSettingsList();
    void connectSetting();
    void disconnectSetting();

    std::unique_ptr<Database> settingsList;
    std::unique_ptr<Database> setting;
    QString settingFolderPath;
    QString selectedSettingName;
    // Why the chosen row's setting cannot be opened (a bad folder name); empty when it can.
    QString selectionError;
    qint64 selectedSettingId = -1;
    bool startedOnAnotherSetting = false;
    // While the constructor opens the tables: a damaged setting file is found before anything reads it.
    bool startingUp = false;
    CategoryOrders categoryOrders{*this};
};

// The one data module, set by the program start.
extern TDM1* DM1;
