#include "datastore/RecordEvents.h"

#include "datastore/CategoryOrders.h"
#include "datastore/DataModuleCursors.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/sql/TableCursor.h"

#include <QDateTime>
#include <QLocale>

namespace {

const QString kLastModified = QStringLiteral("LastModified");

void stampLastModified(RecordSet& row) {
    RecordEvents::stampLastModified(row);
}

// Attributes of a character row stay within 1 .. 99.
void checkAttributes(const RecordSet& character) {
    for (const char* field : {"ST", "DX", "IQ", "HT"}) {
        const QVariant value = character.value(QString::fromLatin1(field));
        if (value.isNull())
            continue;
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
        const QString kind = row.asBool(QStringLiteral("UseAsTemplate")) ? QStringLiteral("T")
                             : row.asBool(QStringLiteral("UseAsRace"))   ? QStringLiteral("R")
                                                                         : QStringLiteral("P");
        values.insert(QStringLiteral("RecordType"), kind);
        const QDateTime created = row.asDateTime(QStringLiteral("DateCreated"));
        values.insert(QStringLiteral("ShortDateCreated"),
                      created.isValid() ? QLocale().toString(created.date(), dateFormat) : QString());
    };
}

// Deletes every row the detail cursor shows: the source rows of the catalog row being deleted.
void deleteAllRows(TableCursor& detail) {
    while (!detail.isEmpty()) {
        detail.first();
        detail.deleteRecord();
    }
}

} // namespace

void RecordEvents::stampLastModified(RecordSet& row) {
    row.setValue(kLastModified, QDateTime::currentDateTime());
}

void RecordEvents::applyComplexCosts(RecordSet& advDisad) {
    if (!advDisad.asBool(QStringLiteral("UseComplexCosts")))
        return;
    const QString costs = advDisad.asString(QStringLiteral("ComplexCosts"));
    if (!costs.contains(u'|'))
        return;
    advDisad.setValue(QStringLiteral("MultiLevel"), true);
    if (costs.trimmed().endsWith(QLatin1String("..")))
        advDisad.setValue(QStringLiteral("MaxLevel"), QString());
    else
        advDisad.setValue(QStringLiteral("MaxLevel"), QString::number(costs.count(u'|') + 1));
}

void RecordEvents::install(const DataModuleCursors& c, const CategoryOrders& orders) {
    // Characters.
    c.tblPCinfo->onNewRecord = [](RecordSet& row) {
        const QDateTime now = QDateTime::currentDateTime();
        row.setValue(QStringLiteral("DateCreated"), now);
        row.setValue(QStringLiteral("PointTotal"), 100);
        row.setValue(QStringLiteral("UseAsTemplate"), false);
        row.setValue(QStringLiteral("UseEnhancedST"), false);
        row.setValue(QStringLiteral("Money"), 15000);
        row.setValue(QStringLiteral("TechLevel"), 17);
        for (const char* attribute : {"ST", "DX", "IQ", "HT"})
            row.setValue(QString::fromLatin1(attribute), 10);
        row.setValue(kLastModified, now);
    };
    c.tblPCinfo->beforePost = [](RecordSet& row) {
        stampLastModified(row);
        checkAttributes(row);
    };
    const QStringList calculated = {QStringLiteral("RecordType"), QStringLiteral("ShortDateCreated")};
    c.tblPCinfo->setCalcFields(calculated, characterCalcFields(QStringLiteral("d-M-yy")));
    c.workPCinfo->setCalcFields(calculated, characterCalcFields(QStringLiteral("d MMM yy")));

    // A skill or advantage of a character being created stores the character first.
    TableCursor* characters = c.tblPCinfo;
    const auto characterEntryBeforePost = [characters](RecordSet& row) {
        stampLastModified(row);
        if (characters->state() == RecordSet::State::Insert)
            characters->post();
    };
    c.tblPCskills->beforePost = characterEntryBeforePost;
    c.tblPCadvDisad->beforePost = characterEntryBeforePost;
    c.tblPCpossessions->beforePost = stampLastModified;

    // Catalog advantages.
    c.tblAdvDisad->onNewRecord = [](RecordSet& row) {
        row.setValue(QStringLiteral("SupportEnhancementsLimits"), false);
        row.setValue(QStringLiteral("MultiLevel"), false);
        row.setValue(QStringLiteral("UseComplexCosts"), false);
    };
    c.tblAdvDisad->beforePost = [&orders](RecordSet& row) {
        stampLastModified(row);
        row.setValue(QStringLiteral("CategorySort"), orders.AdvDisadCategorySortValue());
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
    c.tblUserValues->onNewRecord = [](RecordSet& row) {
        row.setValue(QStringLiteral("DefaultValue"), 1.0);
        row.setValue(QStringLiteral("CustomizePerCharacter"), true);
        row.setValue(QStringLiteral("Box1"), false);
        row.setValue(QStringLiteral("Box2"), false);
    };

    // A new member of a skill group joins the group the group cursor stands on.
    TableCursor* skillGroups = c.tblSkillGroups;
    c.tblSkillGroupsItems->beforePost = [skillGroups](RecordSet& row) {
        if (row.state() == RecordSet::State::Insert)
            row.setValue(QStringLiteral("GroupCode"), skillGroups->value(QStringLiteral("Code")));
        stampLastModified(row);
    };

    for (TableCursor* cursor : {c.tblAdvDisadCategories, c.tblSkillCategories, c.tblSources,
                                c.tblEnhancementsLimitations, c.tblSkillGroups, c.tblSkillSources, c.tblSkillAllSources,
                                c.tblPossessionCategories, c.tblPossessionTypes, c.workPossessionCategories})
        cursor->beforePost = stampLastModified;
}

void RecordEvents::watchCatalog(const DataModuleCursors& c, std::function<void()> changed) {
    const auto chained = [&changed](const RecordSet::Hook& hook) -> RecordSet::Hook {
        if (!hook)
            return [changed](RecordSet&) { changed(); };
        return [hook, changed](RecordSet& row) {
            hook(row);
            changed();
        };
    };
    for (TableCursor* cursor :
         {c.tblSkills, c.tblQuickSkills, c.tblAdvDisad, c.tblQuickAdvDisad, c.tblSkillGroups, c.tblSkillGroupsItems,
          c.tblAdvDisadGroups, c.tblAdvDisadGroupsItems, c.tblSkillCategories, c.tblAdvDisadCategories}) {
        cursor->afterPost = chained(cursor->afterPost);
        cursor->beforeDelete = chained(cursor->beforeDelete);
    }
}
