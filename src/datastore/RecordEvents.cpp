/*
 * Installs the record hooks on the data module's setting cursors: fixed defaults for new rows, a
 * LastModified stamp and checks before posts, deletion of source rows before a catalog row goes,
 * and the calculated fields of the character cursors. install must run on existing cursors;
 * watchCatalog then wraps the afterPost and beforeDelete hooks already present so that a change
 * callback runs after them. The hooks hold cursor pointers and a reference to the category orders,
 * so both must outlive any post or delete made through these cursors.
 */
#include "datastore/RecordEvents.h"

#include "datastore/CategoryOrders.h"
#include "datastore/DataModuleCursors.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCursor.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

namespace {

const QString kLastModified = QStringLiteral("LastModified");

// Sets the named table's defaults in the order newRowValues gives them; an unknown table name sets
// nothing.
void setNewRowValues(RecordSet& row, const QString& table) {
    for (const auto& [field, value] : RecordEvents::newRowValues(table))
        row.setValue(field, value);
}

// Attributes of a character row stay within 1 .. 99.
void checkAttributes(const RecordSet& character) {
    for (const char* field : {"ST", "DX", "IQ", "HT"}) {
        const QVariant value = character.value(QString::fromLatin1(field));
        if (value.isNull())
            continue;
        // A value that does not convert to a number becomes 0 and is rejected, as are 0 and 100; 1
        // and 99 pass.
        const int number = value.toInt();
        if (number < 1 || number > 99)
            throw DatabaseError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is 1 to 99")
                                    .arg(number)
                                    .arg(QString::fromLatin1(field)));
    }
}

// The calculated fields of a character row: its kind and its creation date in the cursor's short form.
RecordSet::CalcHandler characterCalcFields(const QString& dateFormat) {
    return [dateFormat](const RecordSet& row, QVariantHash& values) {
        // A template flag wins over a race flag, so a row with both set is "T"; a row with neither
        // is "P".
        const QString kind = row.asBool(QStringLiteral("UseAsTemplate")) ? QStringLiteral("T")
                             : row.asBool(QStringLiteral("UseAsRace"))   ? QStringLiteral("R")
                                                                         : QStringLiteral("P");
        values.insert(QStringLiteral("RecordType"), kind);
        const QDateTime created = row.asDateTime(QStringLiteral("DateCreated"));
        // An invalid or missing creation date gives an empty short date instead of a formatted
        // one.
        values.insert(QStringLiteral("ShortDateCreated"),
                      created.isValid() ? QLocale().toString(created.date(), dateFormat) : QString());
    };
}

// Deletes every row the detail cursor shows: the source rows of the catalog row being deleted.
void deleteAllRows(TableCursor& detail) {
    // Always deletes the first remaining row and rechecks emptiness, so the loop does not depend
    // on where the cursor stands after a delete; an already empty cursor deletes nothing.
    while (!detail.isEmpty()) {
        detail.first();
        detail.deleteRecord();
    }
}

} // namespace

void RecordEvents::stampLastModified(RecordSet& row) {
    row.setValue(kLastModified, QDateTime::currentDateTime());
}

bool RecordEvents::complexCostsApply(bool useComplexCosts, const QString& complexCosts) {
    // A single cost without "|" leaves the level fields as entered, even with the flag set.
    return useComplexCosts && complexCosts.contains(u'|');
}

void RecordEvents::applyComplexCosts(RecordSet& advDisad) {
    const QString costs = advDisad.asString(QStringLiteral("ComplexCosts"));
    if (!complexCostsApply(advDisad.asBool(QStringLiteral("UseComplexCosts")), costs))
        return;
    advDisad.setValue(QStringLiteral("MultiLevel"), true);
    // Example: "10|20|30" has two bars, so MaxLevel becomes "3"; "10|20|.." ends with "..", so
    // MaxLevel becomes empty.
    if (costs.trimmed().endsWith(QLatin1String("..")))
        advDisad.setValue(QStringLiteral("MaxLevel"), QString());
    else
        advDisad.setValue(QStringLiteral("MaxLevel"), QString::number(costs.count(u'|') + 1));
}

QList<QPair<QString, QVariant>> RecordEvents::newRowValues(const QString& table) {
    using S = QString;
    // Built once, on the first call; keys are lower case and the lookup lowers the name, so
    // "PCinfo" finds the "pcinfo" list, and an unknown table gives an empty list.
    static const QHash<QString, QList<QPair<QString, QVariant>>> values = {
        {S("pcinfo"),
         {{S("PointTotal"), 100},
          {S("UseAsTemplate"), false},
          {S("UseEnhancedST"), false},
          {S("Money"), 15000},
          {S("TechLevel"), 17},
          {S("ST"), 10},
          {S("DX"), 10},
          {S("IQ"), 10},
          {S("HT"), 10}}},
        {S("advdisad"),
         {{S("SupportEnhancementsLimits"), false}, {S("MultiLevel"), false}, {S("UseComplexCosts"), false}}},
        {S("uservalues"),
         {{S("DefaultValue"), 1.0}, {S("CustomizePerCharacter"), true}, {S("Box1"), false}, {S("Box2"), false}}},
    };
    return values.value(table.toLower());
}

void RecordEvents::install(const DataModuleCursors& c, const CategoryOrders& orders) {
    // Characters.
    c.tblPCinfo->onNewRecord = [](RecordSet& row) {
        // One timestamp serves both DateCreated and LastModified, so a new character's two dates
        // are equal.
        const QDateTime now = QDateTime::currentDateTime();
        row.setValue(QStringLiteral("DateCreated"), now);
        setNewRowValues(row, QStringLiteral("pcinfo"));
        row.setValue(kLastModified, now);
    };
    c.tblPCinfo->beforePost = [](RecordSet& row) {
        stampLastModified(row);
        checkAttributes(row);
    };
    const QStringList calculated = {QStringLiteral("RecordType"), QStringLiteral("ShortDateCreated")};
    // Both character cursors compute the same fields; they differ only in the date format of
    // ShortDateCreated.
    c.tblPCinfo->setCalcFields(calculated, characterCalcFields(QStringLiteral("d-M-yy")));
    c.workPCinfo->setCalcFields(calculated, characterCalcFields(QStringLiteral("d MMM yy")));

    // A skill or advantage of a character being created stores the character first.
    TableCursor* characters = c.tblPCinfo;
    // A character still being inserted is posted before the skill or advantage row that belongs to
    // it; possession rows only get the stamp.
    const auto characterEntryBeforePost = [characters](RecordSet& row) {
        stampLastModified(row);
        if (characters->state() == RecordSet::State::Insert)
            characters->post();
    };
    c.tblPCskills->beforePost = characterEntryBeforePost;
    c.tblPCadvDisad->beforePost = characterEntryBeforePost;
    c.tblPCpossessions->beforePost = stampLastModified;

    // Catalog advantages.
    c.tblAdvDisad->onNewRecord = [](RecordSet& row) { setNewRowValues(row, QStringLiteral("advdisad")); };
    c.tblAdvDisad->beforePost = [&orders](RecordSet& row) {
        stampLastModified(row);
        // CategorySort is rewritten on every post from the current category order, not only when
        // the category changes.
        row.setValue(QStringLiteral("CategorySort"), orders.AdvDisadCategorySortValue());
        // Runs last, so the derived MultiLevel and MaxLevel replace whatever the editor set.
        applyComplexCosts(row);
    };

    // Catalog skills.
    c.tblSkills->beforePost = [&orders](RecordSet& row) {
        stampLastModified(row);
        row.setValue(QStringLiteral("CategorySort"), orders.SkillCategorySortValue());
    };

    // A catalog row takes its source rows with it.
    TableCursor* advDisadSources = c.tblAdvDisadSources;
    TableCursor* skillSources = c.tblSkillSources;
    TableCursor* possessionSources = c.tblPossessionSources;
    c.tblAdvDisad->beforeDelete = [advDisadSources](RecordSet&) { deleteAllRows(*advDisadSources); };
    c.tblSkills->beforeDelete = [skillSources](RecordSet&) { deleteAllRows(*skillSources); };
    c.tblPossessions->beforeDelete = [possessionSources](RecordSet&) { deleteAllRows(*possessionSources); };
    c.tblPossessions->beforePost = stampLastModified;

    // User values.
    c.tblUserValues->onNewRecord = [](RecordSet& row) { setNewRowValues(row, QStringLiteral("uservalues")); };

    // A new member of a skill group joins the group the group cursor stands on.
    TableCursor* skillGroups = c.tblSkillGroups;
    // GroupCode is set only on insert, from the group the group cursor stands on at post time; an
    // edited member keeps its group.
    c.tblSkillGroupsItems->beforePost = [skillGroups](RecordSet& row) {
        if (row.state() == RecordSet::State::Insert)
            row.setValue(QStringLiteral("GroupCode"), skillGroups->value(QStringLiteral("Code")));
        stampLastModified(row);
    };

    // These cursors need only the stamp; a cursor named in none of the assignments above, such as
    // tblQuickSkills, gets no before-post hook here.
    for (TableCursor* cursor : {c.tblAdvDisadCategories, c.tblSkillCategories, c.tblSources,
                                c.tblEnhancementsLimitations, c.tblSkillGroups, c.tblSkillSources, c.tblSkillAllSources,
                                c.tblPossessionCategories, c.tblPossessionTypes, c.workPossessionCategories})
        cursor->beforePost = stampLastModified;
}

void RecordEvents::watchCatalog(const DataModuleCursors& c, std::function<void()> changed) {
    // changed is captured by reference here, but each returned hook holds its own copy, so the
    // hooks stay valid after watchCatalog returns.
    const auto chained = [&changed](const RecordSet::Hook& hook) -> RecordSet::Hook {
        if (!hook)
            return [changed](RecordSet&) { changed(); };
        // The old hook runs first, so a throw from it, such as a failed attribute check, skips the
        // callback.
        return [hook, changed](RecordSet& row) {
            hook(row);
            changed();
        };
    };
    for (TableCursor* cursor :
         {c.tblSkills, c.tblQuickSkills, c.tblAdvDisad, c.tblQuickAdvDisad, c.tblSkillGroups, c.tblSkillGroupsItems,
          c.tblAdvDisadGroups, c.tblAdvDisadGroupsItems, c.tblSkillCategories, c.tblAdvDisadCategories}) {
        // Running install after this would replace the wrapped hooks and lose the callback;
        // calling watchCatalog twice runs changed twice for each event.
        cursor->afterPost = chained(cursor->afterPost);
        cursor->beforeDelete = chained(cursor->beforeDelete);
    }
}
