#pragma once

#include "datastore/catalog/TAdvDisad.h"
#include "datastore/catalog/TSkill.h"
#include "datastore/catalog/TSource.h"
#include "datastore/sql/DatabaseGetter.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <functional>
#include <memory>

class CategoryTreeModel;

// The in-memory copies of the catalog that the model costs and checks against: the advantages, skills and source
// books by code text, the skill codes of spells and of the skills that eidetic memory affects, and the three trees of
// the buy-by-category dialog. Each loader rebuilds its list whole from the open setting; entries handed out before a
// rebuild stay valid (they are shared and immutable) but no longer belong to the lists.
class CatalogLists {
public:
    explicit CatalogLists(DatabaseGetter database);
    ~CatalogLists();
    CatalogLists(const CatalogLists&) = delete;
    CatalogLists& operator=(const CatalogLists&) = delete;

    // Rebuild the advantages and their tree / the skills, their tree and the spell and eidetic codes / the sources.
    // A load started while the same list is loading (say from a page's refresh) returns at once. A database error
    // passes to the caller and leaves the list as it was; the next load runs normally.
    void LoadAdvDisadList();
    void LoadSkillList();
    void LoadSourceList();

    const TAdvDisads& AdvDisads() const { return advDisads; }
    const TSkills& Skills() const { return skills; }
    const TSources& Sources() const { return sources; }

    // The entry of a code written in decimal (the text is trimmed first). A code not in the list gives a shared empty
    // entry that belongs to no list: code -1 for an advantage, 0 for a skill. Never nullptr.
    std::shared_ptr<const TAdvDisad> GetAdvDisad(const QString& codeText) const;
    std::shared_ptr<const TSkill> GetSkill(const QString& codeText) const;
    // The codes of the skills of that name, letter case ignored, in code order; none for a name not in the list.
    QList<int> SkillCodesNamed(const QString& name) const;
    // The source book of a code, or nullptr.
    std::shared_ptr<const TSource> GetSource(int code) const;

    // The code texts of the spells (skills of a category whose name starts with "Spells:") and of the skills that
    // eidetic memory affects (mental skills outside the spell and psionic categories that need no master), sorted.
    QStringList SpellSkillCodes() const;
    QStringList EideticAffectedSkillCodes() const;
    bool IsSpellSkill(int code) const;
    bool IsEideticAffectedSkill(int code) const;

    // The trees of the buy-by-category dialog, created by the first load of their list (nullptr before it) and kept
    // until the lists go; every load refills them.
    CategoryTreeModel* AdvDisadTree() const { return advDisadTree.get(); }
    CategoryTreeModel* SkillTree() const { return skillTree.get(); }
    // The tree of quirks by category, filled anew from the quirk catalog at every call (no list of quirks is kept, so
    // each use sees the catalog as it is now). A database error passes to the caller and leaves the tree as it was.
    CategoryTreeModel& LoadQuirkTree();

    // Called at the end of every load of the list, while it still counts as loading (the pages refresh their lists
    // of available entries here).
    std::function<void()> AdvDisadListLoaded;
    std::function<void()> SkillListLoaded;

    // Counts the completed loads of any list. Whoever keeps catalog rows beside the lists (the lookups' cache of group
    // members and category names) drops them when it changes.
    int LoadGeneration() const { return loadGeneration; }

    // The root text of an entry whose category row is missing.
    static inline const QString kUnknownCategory = QStringLiteral("<<unknown category>>");

private:
    DatabaseGetter connection;
    TAdvDisads advDisads;
    TSkills skills;
    TSources sources;
    QHash<QString, QVarLengthArray<int, 1>> skillCodesByName; // by the case-folded name; codes in code order
    std::vector<int> spellSkillCodes;                          // ascending
    std::vector<int> eideticAffectedSkillCodes;
    std::unique_ptr<CategoryTreeModel> advDisadTree;
    std::unique_ptr<CategoryTreeModel> skillTree;
    std::unique_ptr<CategoryTreeModel> quirkTree;
    bool loadingAdvDisads = false;
    bool loadingSkills = false;
    bool loadingSources = false;
    int loadGeneration = 0;
};
