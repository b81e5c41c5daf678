#pragma once

#include <QList>
#include <QStringList>
#include <memory>
#include <vector>

class Database;
class TableCursor;

// The named table cursors of the data module with their tables, orders, master links, lookup fields, required fields
// and read-only flags. The cursors of a database exist while it is connected (nullptr otherwise); the record events
// are installed on them separately.
class DataModuleCursors {
public:
    // The fields a row of the table (by base name, as "skills") must have a value in, as its editors require them;
    // empty for a table without any. "Code" is named where the cursor requires it although the store assigns it.
    static QStringList requiredFields(const QString& table);

    // On the setting database.
    TableCursor* tblAdvDisadCategories = nullptr;
    TableCursor* tblAdvDisad = nullptr;
    TableCursor* tblPCadvDisad = nullptr;
    TableCursor* tblPCinfo = nullptr;
    TableCursor* tblSources = nullptr;
    TableCursor* tblPCskills = nullptr;
    TableCursor* tblSkillCategories = nullptr;
    TableCursor* tblSkills = nullptr;
    TableCursor* workPCinfo = nullptr;
    TableCursor* tblEnhancementsLimitations = nullptr;
    TableCursor* tblPossessions = nullptr;
    TableCursor* tblPCpossessions = nullptr;
    TableCursor* tblPossessionCategories = nullptr;
    TableCursor* tblSkillGroups = nullptr;
    TableCursor* tblSkillGroupsItems = nullptr;
    TableCursor* tblPossessionTypes = nullptr;
    TableCursor* tblSkillSources = nullptr;
    TableCursor* tblSkillAllSources = nullptr;
    TableCursor* tblAdvDisadSources = nullptr;
    TableCursor* tblAdvDisadAllSources = nullptr;
    TableCursor* tblPossessionSources = nullptr;
    TableCursor* tblPossessionAllSources = nullptr;
    TableCursor* tblQuickAdvDisad = nullptr;
    TableCursor* tblQuickSkills = nullptr;
    TableCursor* tblPCTemplateInfo = nullptr;
    TableCursor* tblUserValues = nullptr;
    TableCursor* tblAdvDisadGroups = nullptr;
    TableCursor* tblAdvDisadGroupsItems = nullptr;
    TableCursor* workPossessionCategories = nullptr;
    TableCursor* tblQuirks = nullptr;
    TableCursor* tblQuirkCategories = nullptr;
    TableCursor* tblPCquirks = nullptr;

    // On the settings list.
    TableCursor* tblSettings = nullptr;
    TableCursor* workSettings = nullptr;

    // A cursor opened by OpenTables and whether a splash step follows its opening.
    struct OpeningStep {
        TableCursor* cursor;
        bool splashStep;
    };
    // The setting cursors in the order OpenTables opens them (every one but tblPossessionTypes).
    QList<OpeningStep> openingOrder() const;
    // The cursors in the order CloseTables closes them: the setting cursors but the four source-row cursors of
    // advantages and possessions, then the two cursors of the settings list.
    QList<TableCursor*> closingOrder() const;

protected:
    DataModuleCursors();
    ~DataModuleCursors();
    DataModuleCursors(const DataModuleCursors&) = delete;
    DataModuleCursors& operator=(const DataModuleCursors&) = delete;

    void createSettingCursors(Database& setting);
    void destroySettingCursors();
    void createSettingsListCursors(Database& settingsList);
    void destroySettingsListCursors();

private:
    std::vector<std::unique_ptr<TableCursor>> settingCursors;
    std::vector<std::unique_ptr<TableCursor>> settingsListCursors;
};
