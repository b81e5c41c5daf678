#pragma once

#include "datastore/CategoryOrders.h"
#include "datastore/DataModuleCursors.h"
#include "datastore/NamedCode.h"
#include "datastore/TAdvDisad.h"
#include "datastore/TSkill.h"
#include "datastore/TSource.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class CatalogInfoLines;
class CatalogLists;
class CatalogLookups;
class CategoryTreeModel;
class Database;
class UserValueBoxes;
struct PossessionRecord;

// The data module: the connections to the settings list and to the current setting, the named cursors with their
// record events, the category orders, and (joining with the catalog's reference lists) the lists loaded at start.
// One instance, DM1, lives from the program start to its end; its setting folder is fixed for the whole run. It is a
// QObject named "DM1" so that the program start can own it among the objects it creates.
class TDM1 : public QObject, public DataModuleCursors {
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
    // CurrentSettingDirectory to the folder name of the chosen row.
    void SelectSettingFolder(const QString& settingName, bool openTables);
    // Opens the settings list cursors, upgrades the setting (SchemaUpgrade::UpgradeDatabase) and opens the setting
    // cursors. A database error ends it with an error box ("<message>", CR LF LF, "Please contact vendor.", CR LF LF,
    // "APPLICATION WILL TERMINATE!") and sets DatabaseOpenFailed; the cursors opened before stay open.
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

    // The catalog's reference lists (see CatalogLists): rebuilt at start and by the catalog editors and the package
    // import; empty until first loaded. The lists' owner also holds the buy-by-category trees and the hooks the
    // pages use to refresh their lists after a load.
    void LoadAdvDisadList();
    void LoadSkillList();
    void LoadSourceList();
    const TAdvDisads& AdvDisads() const;
    const TSkills& Skills() const;
    const TSources& Sources() const;
    const QStringList& SpellSkillCodes() const;
    const QStringList& EideticAffectedSkillCodes() const;
    CategoryTreeModel* AdvDisadBuyTree() const;
    CategoryTreeModel* SkillBuyTree() const;
    CatalogLists& ReferenceLists() const { return *referenceLists; }

    // Lookups by name and code, group and category members, the texts of reference entries and the possession
    // record (see CatalogLookups); each raises a DatabaseError while the setting is not connected.
    int FindAdvDisadCode(const QString& name, bool report) const;
    int FindSkillCode(const QString& name, bool report) const;
    int FindPossessionCode(const QString& name) const;
    QString GetSkillName(int code) const;
    QString GetQuirkName(int code) const;
    QString GetPossessionCategoryName(int code, int itemType) const;
    std::shared_ptr<const TAdvDisad> GetAdvDisad(const QString& codeText) const;
    std::shared_ptr<const TSkill> GetSkill(const QString& codeText) const;
    QList<NamedCode> GetSkillGroupSkills(const QString& groupDescription) const;
    QList<NamedCode> GetAdvDisadGroupItems(const QString& groupDescription) const;
    QList<NamedCode> GetSkillsInCategory(const QString& categoryName) const;
    QString CategoryName(const TAdvDisad& entry) const;
    QString CategoryName(const TSkill& entry) const;
    QString DescriptionText(const TAdvDisad& entry) const;
    QString DescriptionText(const TSkill& entry) const;
    QString SourcesText(const TAdvDisad& entry) const;
    QString SourcesText(const TSkill& entry) const;
    bool InGroup(const TSkill& entry, const QString& groupDescription) const;
    void LoadPossession(int code, PossessionRecord& record) const;
    QString PossessionSourcesText(int possessionCode) const;

    // The two user values shown in boxes, from the character's "name=value" user-value lines (see UserValueBoxes).
    void GetBoxUserValues(const QStringList& userValueLines, QString& box1Label, QString& box1Value, QString& box2Label,
                          QString& box2Value) const;
    static QString PickLabel(const QString& first, const QString& second);

    // The information lines of a skill, an advantage and a possession (see CatalogInfoLines).
    QStringList SkillInfoLines(const QString& codeText) const;
    QStringList AdvDisadInfoLines(const QString& codeText) const;
    QStringList PossessionInfoLines(int code) const;

    // The connections: the current setting and the settings list. Each raises a DatabaseError while not connected.
    Database& dbQIRO() const;
    Database& dbQIROSettings() const;
    // The folder of the current setting, as SelectSettingFolder chose it.
    QString settingFolder() const { return settingFolderPath; }

private:
    void connectSettingsList();
    void connectSetting();
    void disconnectSetting();

    std::unique_ptr<Database> settingsList;
    std::unique_ptr<Database> setting;
    QString settingFolderPath;
    qint64 selectedSettingId = -1;
    CategoryOrders categoryOrders{*this};
    // Created with the module (empty) and kept for its whole life; they reach the setting through dbQIRO().
    std::unique_ptr<CatalogLists> referenceLists;
    std::unique_ptr<CatalogLookups> lookups;
    std::unique_ptr<CatalogInfoLines> infoLines;
    std::unique_ptr<UserValueBoxes> userValueBoxes;
};

// The one data module, set by the program start.
extern TDM1* DM1;
