#pragma once

#include "datastore/DatabaseSource.h"
#include "datastore/NamedCode.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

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
    CatalogLookups(DatabaseSource database, const CatalogLists& lists);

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

    // Fills the record from the possession of that code. The record is emptied first, so a code that is not in the
    // catalog leaves it empty (Code -1); that case also shows the error box "Could not find possession with code
    // <code>".
    void LoadPossession(int code, PossessionRecord& record) const;
    // Whether the catalog holds a possession of that code; never shows a message.
    bool PossessionExists(int code) const;
    // The catalog weight of each possession of the codes that the catalog holds, read at once; a code missing from
    // the catalog has no entry. Never shows a message.
    QHash<int, double> PossessionWeights(const QSet<int>& codes) const;
    // The sources text of a possession's source rows.
    QString PossessionSourcesText(int possessionCode) const;

private:
    int findCodeIgnoringCase(const QString& table, const QString& name) const;
    QString nameByCode(const QString& table, int code, const QString& missing) const;
    QString textOfRow(const QString& table, const QString& field, int code) const;
    bool rowExists(const QString& table, int code) const;
    int groupCode(const QString& groupTable, const QString& description) const;
    QList<NamedCode> groupMembers(const QString& groupTable, const QString& itemsTable, const QString& memberField,
                                  const QString& groupDescription, const std::function<QString(int)>& nameOf) const;
    QString sourcesText(const QString& sourcesTable, const QString& ownerField, int ownerCode) const;
    QString entrySourcesText(const QString& table, const QString& sourcesTable, const QString& ownerField,
                             int code) const;

    Database& db() const { return connection(); }

    // The cost rules ask for group membership and category names of every skill at every recalculation; these rows
    // are read once and kept until the next load of a catalog list (the catalog editors reload the lists after
    // changes).
    struct RowCache {
        int generation = -1;
        QHash<QString, int> skillGroupCodes;     // description as asked -> group code or kNotFound
        QHash<int, QSet<int>> skillGroupMembers; // group code -> skill codes
        QHash<int, QString> skillCategoryNames;  // category code -> name
        QHash<int, QString> advDisadCategoryNames;
    };
    RowCache& cache() const;

    DatabaseSource connection;
    const CatalogLists& lists;
    mutable RowCache rowCache;
};
