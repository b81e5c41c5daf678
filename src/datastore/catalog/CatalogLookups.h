#pragma once

#include "datastore/catalog/NamedCode.h"
#include "datastore/sql/DatabaseGetter.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class CatalogLists;
class TAdvDisad;
class TSkill;
struct PossessionRecord;

// Catalog rows reached by name or code on the open setting: codes by name, names by code, the members of a group or
// category, a possession's full record, and the texts of a reference entry that are not held in memory (category
// name, description, sources). Every lookup is a read-only query with bound values; none moves a cursor that another
// part of the program relies on.
//
// Names are matched without regard to letter case, except possession names and skill-category names, which must
// match exactly.
class CatalogLookups {
public:
    static constexpr int kNotFound = -1;
    // The name given for a code that is not in the catalog.
    static inline const QString kUnknownName = QStringLiteral("<<unknown>>");

    // The lists supply the source books (for the sources texts) and the entries of the group members.
    CatalogLookups(DatabaseGetter database, const CatalogLists& lists);
    ~CatalogLookups();

    // The code of the advantage, disadvantage or quirk of that name; kNotFound when there is none, and then, with
    // report, the error box "Internal error: could not find Adv/Disad/Quirk code for [<name>]".
    int FindAdvDisadCode(const QString& name, bool report) const;
    // The code of the skill of that name, or of the name with "/TL" appended; kNotFound when there is neither, and
    // then, with report, the error box "Could not find Skill code for [<name>]".
    int FindSkillCode(const QString& name, bool report) const;
    // The code of the possession of exactly that name (letter case counts); kNotFound, silently, when there is none.
    int FindPossessionCode(const QString& name) const;

    // Names by code; kUnknownName when the row is missing.
    QString GetSkillName(int code) const;
    QString GetQuirkName(int code) const;
    // The name of the possession category of that code among the categories of the item type.
    QString GetPossessionCategoryName(int code, int itemType) const;

    // The members of the skill group of that description, in the order they were added: each skill's name (empty
    // for a member whose skill is not in the list) with the member's skill code. A missing group gives none.
    QList<NamedCode> GetSkillGroupSkills(const QString& groupDescription) const;
    // The same for an advantage group.
    QList<NamedCode> GetAdvDisadGroupItems(const QString& groupDescription) const;
    // The skills of the category of exactly that name, by code.
    QList<NamedCode> GetSkillsInCategory(const QString& categoryName) const;

    // The category name of an entry; "<<unknown category>>" when its category row is missing.
    QString CategoryName(const TAdvDisad& entry) const;
    QString CategoryName(const TSkill& entry) const;
    // The description memo of an entry's row; empty when the row is missing.
    QString DescriptionText(const TAdvDisad& entry) const;
    QString DescriptionText(const TSkill& entry) const;
    // The sources text of an entry's source rows ("Book (p.12), Other book."); "<<error: skill code <code> not
    // found!>>" when the entry's row is missing.
    QString SourcesText(const TAdvDisad& entry) const;
    QString SourcesText(const TSkill& entry) const;
    // Whether the skill is a member of the skill group of that description; false for a missing group.
    bool InGroup(const TSkill& entry, const QString& groupDescription) const;
    // Reads the description and sources texts of the skills and advantages of those codes at once (one query per
    // table) and keeps them until ReleaseEntryTexts or the next DropCatalogRows: meanwhile DescriptionText and
    // SourcesText of those entries come from memory, the same texts the queries give. For a run that asks for the
    // detail lines of many entries.
    void HoldEntryTexts(const QSet<int>& skillCodes, const QSet<int>& advDisadCodes) const;
    void ReleaseEntryTexts() const;
    bool EntryTextsHeld() const { return heldTexts != nullptr; }

    // Forgets the catalog rows read for the lookups above (codes by name, groups and their members, categories), so
    // the next lookup reads them again. The data module calls it whenever a row of the catalog's skills, advantages,
    // groups, group members or categories is posted or deleted through its cursors.
    void DropCatalogRows() const;

    // Fills the record from the possession of that code, as LoadPossessions reads it. A code that is not in the
    // catalog leaves the record empty (Code -1) and shows the error box "Could not find possession with code <code>".
    void LoadPossession(int code, PossessionRecord& record) const;
    // Whether the catalog holds a possession of that code; never shows a message.
    bool PossessionExists(int code) const;
    // The records of the possessions of the codes that the catalog holds, with their skill names, category name and
    // sources text, read at once (one query per table); a code missing from the catalog has no entry. Never shows a
    // message.
    QHash<int, PossessionRecord> LoadPossessions(const QSet<int>& codes) const;
    // The catalog weight of each possession of the codes that the catalog holds, read at once; a code missing from
    // the catalog has no entry. Never shows a message.
    QHash<int, double> PossessionWeights(const QSet<int>& codes) const;
    // The name, item type, cost and weight of each possession of the codes that the catalog holds, read at once; a
    // code missing from the catalog has no entry. Never shows a message.
    struct PossessionHeading {
        QString Name;
        int ItemType = 0;
        double Cost = 0; // currency
        double Weight = 0;
    };
    QHash<int, PossessionHeading> PossessionHeadings(const QSet<int>& codes) const;
    // The sources text of a possession's source rows.
    QString PossessionSourcesText(int possessionCode) const;

private:
    QString nameByCode(const QString& table, int code, const QString& missing) const;
    QString textOfRow(const QString& table, const QString& field, int code) const;
    bool rowExists(const QString& table, int code) const;
    QString sourcesText(const QString& sourcesTable, const QString& ownerField, int ownerCode) const;
    QString entrySourcesText(const QString& table, const QString& sourcesTable, const QString& ownerField,
                             int code) const;

    Database& db() const { return connection(); }

    // The cost rules ask for codes by name, group members and category names of every skill at every
    // recalculation. These rows are read once into hashes and kept until the next load of a catalog list or until
    // the catalog tables they come from are edited through the data module's cursors (DropCatalogRows).
    struct RowCache {
        int generation = -1;
        // Names (and group descriptions) as the case-blind SQL comparison sees them -> the lowest code.
        std::optional<QHash<QString, int>> skillCodes;
        std::optional<QHash<QString, int>> advDisadCodes;
        std::optional<QHash<QString, int>> skillGroupCodes;
        std::optional<QHash<QString, int>> advDisadGroupCodes;
        // Exact skill category name -> the lowest code.
        std::optional<QHash<QString, int>> skillCategoryCodes;
        QHash<int, QList<NamedCode>> skillGroupMembers;    // group code -> members in the order they were added
        QHash<int, QList<NamedCode>> advDisadGroupMembers; // likewise
        QHash<QString, QSet<int>> skillGroupMemberSets;    // group description as asked -> skill codes
        QHash<int, QList<NamedCode>> skillsOfCategory;     // category code -> skills by code
        QHash<int, QString> skillCategoryNames;            // category code -> name
        QHash<int, QString> advDisadCategoryNames;
    };
    RowCache& cache() const;
    // A hash of a table's names (folded as the case-blind comparison folds them, unless exact) to the lowest code.
    QHash<QString, int> codesByName(const QString& table, const QString& nameField, bool exact) const;
    static QString foldedName(const QString& name);
    static int codeIn(const QHash<QString, int>& codes, const QString& name);
    const QList<NamedCode>& cachedGroupMembers(bool skills, const QString& groupDescription) const;

    // The texts HoldEntryTexts read for one code asked: found is false when the entry's row is missing.
    struct EntryText {
        bool found = false;
        QString description;
        QString sources;
    };
    struct HeldTexts;
    // The held texts of the entry when texts are held and its code was asked, else null.
    const EntryText* heldText(bool skill, int code) const;
    // The texts of the entries of those codes, one query per table; every code asked has an entry.
    QHash<int, EntryText> readEntryTexts(bool skills, const QSet<int>& codes) const;

    DatabaseGetter connection;
    const CatalogLists& lists;
    mutable RowCache rowCache;
    mutable std::unique_ptr<const HeldTexts> heldTexts;
};
