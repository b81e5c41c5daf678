/*
 * Loads the catalog's advantages, skills, sources and quirks from the database into in-memory
 * lists keyed by code and into category tree models, then answers lookups on them. Each list load
 * reads its table in one query and collects a fresh list and tree entries in a ListFill. These
 * replace the old ones only after the last row is read, and then loadGeneration is bumped and any
 * set loaded callback is called. A flag for each list, held by a LoadingMark, makes a load started
 * while the same list is loading return at once. The skill load also builds the spell and eidetic
 * code sets and the name index that the query methods read.
 */
#include "datastore/catalog/CatalogLists.h"

#include "datastore/catalog/CategoryTreeModel.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/QueryColumns.h"
#include "datastore/text/Clipper.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>
#include <vector>

namespace {

// Marks a list as loading for the life of the object, and clears the mark however the load ends.
class LoadingMark {
public:
    // The flag is set in the constructor and cleared in the destructor, so an exception thrown
    // during the load still clears it.
    explicit LoadingMark(bool& flag) : mark(flag) { mark = true; }
    ~LoadingMark() { mark = false; }
    // Copying is not allowed, so exactly one object clears the flag.
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;

private:
    bool& mark;
};

int rowCount(const Database& db, const QString& table) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)).toInt();
}

// A list being filled, with the entries of its tree: room for every row of the table, entries added unsorted.
template <typename Entry> struct ListFill {
    CodeTextList<Entry> list;
    std::vector<CategoryTreeModel::Entry> tree;
    int rows = 0; // of the table, as counted before the fill

    // The row count is only a capacity hint; the fill takes whatever rows the later query returns,
    // more or fewer.
    ListFill(const Database& db, const QString& table) : rows(rowCount(db, table)) {
        const int count = rows;
        list.Reserve(count);
        tree.reserve(size_t(std::max(count, 0)));
    }
    // The code is read before the move, since entry no longer points to anything after std::move.
    void add(std::shared_ptr<Entry> entry, const QString& category, const QString& text) {
        const int code = entry->Code;
        tree.push_back({category, text, code});
        list.Add(code, std::move(entry));
    }
};

// The tree of a list, created by the list's first load.
CategoryTreeModel& treeOf(std::unique_ptr<CategoryTreeModel>& tree, const QString& caption) {
    // The model is created once and kept, so the returned reference stays the same object and
    // later loads only refill it.
    if (!tree)
        tree = std::make_unique<CategoryTreeModel>(caption);
    return *tree;
}

// The codes as decimal texts in text order.
QStringList codeTexts(const std::vector<int>& codes) {
    QStringList texts;
    texts.reserve(qsizetype(codes.size()));
    for (const int code : codes)
        texts << QString::number(code);
    // Codes are sorted as text, so 9, 10 and 100 give "10", "100", "9".
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The names of a category table by code.
QHash<int, QString> categoryNames(const Database& db, const QString& table) {
    QHash<int, QString> names;
    QSqlQuery row = db.select(QStringLiteral("SELECT \"Code\", \"Name\" FROM \"%1\"").arg(table));
    const QueryColumns column(row);
    const int code = column[QStringLiteral("Code")];
    const int name = column[QStringLiteral("Name")];
    // If a code appears in two rows, the name from the later row is kept.
    while (row.next())
        names.insert(row.value(code).toInt(), row.value(name).toString());
    return names;
}

// What the skill list needs of a skill category: the root text of its tree node and whether its skills are spells
// or psionic powers (by the name's prefix, letter case ignored).
struct SkillCategory {
    QString rootText = CatalogLists::kUnknownCategory;
    bool spells = false;
    bool psionic = false;
};

QHash<int, SkillCategory> skillCategories(const Database& db) {
    QHash<int, SkillCategory> categories;
    const QHash<int, QString> names = categoryNames(db, QStringLiteral("skillcategories"));
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        // The name is upper-cased only for the prefix test; the root text keeps the name as
        // stored. So "Spells: Fire" sets spells, and "psi: Telepathy" sets psionic.
        const QString name = it.value().toUpper();
        categories.insert(
            it.key(), {it.value(), name.left(7) == QLatin1String("SPELLS:"), name.left(4) == QLatin1String("PSI:")});
    }
    return categories;
}

} // namespace

CatalogLists::CatalogLists(DatabaseGetter database) : connection(std::move(database)) {}

CatalogLists::~CatalogLists() = default;

void CatalogLists::LoadAdvDisadList() {
    // A call made while this list is already loading does nothing and returns.
    if (loadingAdvDisads)
        return;
    LoadingMark mark(loadingAdvDisads);
    Database& db = connection();
    CategoryTreeModel& tree = treeOf(advDisadTree, QStringLiteral("Advantages/Disadvantages by Category"));

    ListFill<TAdvDisad> fill(db, QStringLiteral("advdisad"));
    const QHash<int, QString> categories = categoryNames(db, QStringLiteral("advdisadcategories"));
    QSqlQuery row = db.select(
        QStringLiteral("SELECT \"Code\", \"Name\", \"CategoryCode\", \"InitCost\", \"MultiLevel\", \"CostPerLevel\", "
                       "\"UseComplexCosts\", \"ComplexCosts\", \"MinLevel\", \"MaxLevel\", \"PreRequisites\", "
                       "\"Modifiers\", \"ReactionModifier\", \"Visible\", \"SupportEnhancementsLimits\" "
                       "FROM \"advdisad\" ORDER BY \"Code\""));
    const QueryColumns column(row);
    const int code = column[QStringLiteral("Code")];
    const int name = column[QStringLiteral("Name")];
    const int categoryCode = column[QStringLiteral("CategoryCode")];
    const int initCost = column[QStringLiteral("InitCost")];
    const int multiLevel = column[QStringLiteral("MultiLevel")];
    const int costPerLevel = column[QStringLiteral("CostPerLevel")];
    const int useComplexCosts = column[QStringLiteral("UseComplexCosts")];
    const int complexCosts = column[QStringLiteral("ComplexCosts")];
    const int minLevel = column[QStringLiteral("MinLevel")];
    const int maxLevel = column[QStringLiteral("MaxLevel")];
    const int preRequisites = column[QStringLiteral("PreRequisites")];
    const int modifiers = column[QStringLiteral("Modifiers")];
    const int reactionModifier = column[QStringLiteral("ReactionModifier")];
    const int visible = column[QStringLiteral("Visible")];
    const int supportEnhancementsLimits = column[QStringLiteral("SupportEnhancementsLimits")];
    while (row.next()) {
        // The row's values go straight into the new entry, which then derives its items and level costs from them.
        auto entry = std::make_shared<TAdvDisad>();
        entry->Code = row.value(code).toInt();
        entry->Name = row.value(name).toString();
        entry->CategoryCode = row.value(categoryCode).toInt();
        entry->InitCost = row.value(initCost).toInt();
        entry->MultiLevel = row.value(multiLevel).toBool();
        entry->CostPerLevel = row.value(costPerLevel).toInt();
        entry->UseComplexCosts = row.value(useComplexCosts).toBool();
        entry->MinLevel = row.value(minLevel).toString();
        entry->MaxLevel = row.value(maxLevel).toString();
        entry->PreRequisites = row.value(preRequisites).toString();
        entry->Modifiers = row.value(modifiers).toString();
        entry->ReactionModifier = row.value(reactionModifier).toString();
        entry->Visible = row.value(visible).toBool();
        entry->SupportEnhancementsLimits = row.value(supportEnhancementsLimits).toBool();
        entry->Assign(*entry, row.value(complexCosts).toString());
        // An advantage whose category code has no row goes under kUnknownCategory.
        const QString category = categories.value(entry->CategoryCode, kUnknownCategory);
        const QString text = entry->Name;
        fill.add(std::move(entry), category, text);
    }
    // Everything from here runs only after every row is read, so a load that throws partway leaves
    // the previous list and tree in place.
    fill.list.Sort();

    advDisads = std::move(fill.list);
    tree.Refill(std::move(fill.tree));
    // loadGeneration counts every completed load of any of the lists.
    ++loadGeneration;
    if (AdvDisadListLoaded)
        AdvDisadListLoaded();
}

void CatalogLists::LoadSkillList() {
    if (loadingSkills)
        return;
    LoadingMark mark(loadingSkills);
    Database& db = connection();
    CategoryTreeModel& tree = treeOf(skillTree, QStringLiteral("Skills by Category"));

    ListFill<TSkill> fill(db, QStringLiteral("skills"));
    std::vector<int> spells;
    std::vector<int> eidetic;
    QHash<QString, QVarLengthArray<int, 1>> codesByName;
    // Room for one distinct name per row of the table.
    codesByName.reserve(fill.rows);
    const QHash<int, SkillCategory> categories = skillCategories(db);
    const SkillCategory missingCategory;
    QSqlQuery row = db.select(QStringLiteral(
        "SELECT \"Code\", \"Name\", \"CategoryCode\", \"Type\", \"MinLevel\", \"LevelLimit\", \"Defaults\", "
        "\"PreRequisites\", \"Modifiers\" FROM \"skills\" ORDER BY \"Code\""));
    const QueryColumns column(row);
    const int code = column[QStringLiteral("Code")];
    const int name = column[QStringLiteral("Name")];
    const int categoryCode = column[QStringLiteral("CategoryCode")];
    const int type = column[QStringLiteral("Type")];
    const int minLevel = column[QStringLiteral("MinLevel")];
    const int levelLimit = column[QStringLiteral("LevelLimit")];
    const int defaults = column[QStringLiteral("Defaults")];
    const int preRequisites = column[QStringLiteral("PreRequisites")];
    const int modifiers = column[QStringLiteral("Modifiers")];
    while (row.next()) {
        auto entry = std::make_shared<TSkill>();
        entry->Assign(row.value(code).toInt(), row.value(name).toString(), row.value(categoryCode).toInt(),
                      row.value(type).toString(), row.value(minLevel).toString(), row.value(levelLimit).toString(),
                      row.value(defaults).toString(), row.value(preRequisites).toString(),
                      row.value(modifiers).toString());
        // A skill whose category row is missing counts as one of a category with an empty name.
        const auto found = categories.constFind(entry->CategoryCode);
        const SkillCategory& category = found == categories.cend() ? missingCategory : *found;
        if (category.spells)
            spells.push_back(entry->Code);
        // A type of exactly two characters starting with 'M', such as "MA", counts, as long as the
        // category is neither spells nor psionic and the prerequisites do not mention "trained by
        // a master" in any letter case. A type "M" or "MAX" does not count.
        if (entry->Type.size() == 2 && entry->Type.startsWith(u'M') && !category.psionic && !category.spells &&
            !entry->PreRequisites.contains(QLatin1String("TRAINED BY A MASTER"), Qt::CaseInsensitive))
            eidetic.push_back(entry->Code);

        // The key is the case-folded name, so names that differ only in case share one entry. That
        // entry holds all their codes in code order.
        codesByName[entry->Name.toCaseFolded()].append(entry->Code);
        // For a skill "Climbing" of type "PE", the tree shows "Climbing [PE]".
        const QString text = entry->Name + QStringLiteral(" [") + entry->Type + u']';
        fill.add(std::move(entry), category.rootText, text);
    }
    fill.list.Sort();
    // Read in code order, so already ascending.

    skills = std::move(fill.list);
    // The name index and the code sets are replaced together with the list, so lookups never mix
    // two loads.
    skillCodesByName = std::move(codesByName);
    spellSkillCodes = std::move(spells);
    eideticAffectedSkillCodes = std::move(eidetic);
    tree.Refill(std::move(fill.tree));
    ++loadGeneration;
    if (SkillListLoaded)
        SkillListLoaded();
}

void CatalogLists::LoadSourceList() {
    if (loadingSources)
        return;
    LoadingMark mark(loadingSources);
    Database& db = connection();
    TSources loaded;
    // The count only sets the capacity; the list takes every row the query returns.
    loaded.Reserve(rowCount(db, QStringLiteral("sources")));
    QSqlQuery row = db.select(
        QStringLiteral("SELECT \"Code\", \"Name\" FROM \"sources\" ORDER BY \"Name\" COLLATE NOCASE, \"Code\""));
    const QueryColumns column(row);
    const int code = column[QStringLiteral("Code")];
    const int name = column[QStringLiteral("Name")];
    while (row.next()) {
        auto entry = std::make_shared<TSource>();
        entry->Assign(row.value(code).toInt(), row.value(name).toString());
        const int entryCode = entry->Code;
        loaded.Add(entryCode, std::move(entry));
    }
    loaded.Sort();
    sources = std::move(loaded);
    // Unlike the other lists, sources have no tree and no loaded callback.
    ++loadGeneration;
}

CategoryTreeModel& CatalogLists::LoadQuirkTree() {
    // There is no loading flag and no kept list here: each call reads the quirk table again and
    // refills the tree.
    Database& db = connection();
    std::vector<CategoryTreeModel::Entry> entries;
    const QHash<int, QString> categories = categoryNames(db, QStringLiteral("quirkcategories"));
    QSqlQuery row =
        db.select(QStringLiteral("SELECT \"Code\", \"Name\", \"CategoryCode\" FROM \"quirks\" ORDER BY \"Code\""));
    const QueryColumns column(row);
    const int code = column[QStringLiteral("Code")];
    const int name = column[QStringLiteral("Name")];
    const int categoryCode = column[QStringLiteral("CategoryCode")];
    while (row.next())
        entries.push_back({categories.value(row.value(categoryCode).toInt(), kUnknownCategory),
                           row.value(name).toString(), row.value(code).toInt()});
    // The tree is created on the first call, after the query, and this object owns it, so the
    // returned reference lives as long as the CatalogLists.
    CategoryTreeModel& tree = treeOf(quirkTree, QStringLiteral("Quirks by Category"));
    tree.Refill(std::move(entries));
    return tree;
}

std::shared_ptr<const TAdvDisad> CatalogLists::GetAdvDisad(const QString& codeText) const {
    // Every code that is not found gets the same shared empty entry instead of null, so callers
    // can read its fields without a check.
    static const auto empty = std::make_shared<const TAdvDisad>();
    auto entry = advDisads.Find(Trim(codeText));
    return entry ? entry : empty;
}

std::shared_ptr<const TSkill> CatalogLists::GetSkill(const QString& codeText) const {
    static const auto empty = std::make_shared<const TSkill>();
    auto entry = skills.Find(Trim(codeText));
    return entry ? entry : empty;
}

QList<int> CatalogLists::SkillCodesNamed(const QString& name) const {
    const auto found = skillCodesByName.constFind(name.toCaseFolded());
    // The stored codes are copied into a QList, and a name that is not indexed gives an empty
    // list.
    return found == skillCodesByName.cend() ? QList<int>() : QList<int>(found->cbegin(), found->cend());
}

std::shared_ptr<const TSource> CatalogLists::GetSource(int code) const {
    // Unlike GetAdvDisad and GetSkill, this returns whatever Find gives for a missing code, with
    // no empty fallback.
    return sources.Find(QString::number(code));
}

QStringList CatalogLists::SpellSkillCodes() const {
    return codeTexts(spellSkillCodes);
}

QStringList CatalogLists::EideticAffectedSkillCodes() const {
    return codeTexts(eideticAffectedSkillCodes);
}

bool CatalogLists::IsSpellSkill(int code) const {
    // binary_search needs the codes in ascending order, which holds because LoadSkillList reads
    // the rows in code order.
    return std::binary_search(spellSkillCodes.cbegin(), spellSkillCodes.cend(), code);
}

bool CatalogLists::IsEideticAffectedSkill(int code) const {
    return std::binary_search(eideticAffectedSkillCodes.cbegin(), eideticAffectedSkillCodes.cend(), code);
}
