/*
 * The lengths of the skill and advantage lists are recorded when the object is made, and every
 * entry past those lengths is later treated as added by prerequisite fulfilment. Report names
 * those entries from their catalog records, then marks the character modified and notifies its
 * list listener.
 */
#include "model/PrerequisiteAdditions.h"

#include "datastore/catalog/TAdvDisad.h"
#include "datastore/catalog/TSkill.h"
#include "datastore/platform/Services.h"
#include "model/TPC.h"

namespace {

// "The following pre-requisite <what> was automatically added: a" or "... <what>s were ...: a, b".
void reportAdded(const QString& what, const QStringList& names) {
    // An empty list shows no box, so only a list that grew is reported.
    if (names.isEmpty())
        return;
    Services::information(QStringLiteral("The following pre-requisite ") + what +
                          (names.size() > 1 ? QStringLiteral("s were") : QStringLiteral(" was")) +
                          QStringLiteral(" automatically added: ") + names.join(QStringLiteral(", ")));
}

} // namespace

PrerequisiteAdditions::PrerequisiteAdditions(TPC& pc)
    : pc(pc), skillCount(pc.Skills.Count()), advDisadCount(pc.AdvDisads.Count()) {}

bool PrerequisiteAdditions::Any() const {
    return pc.Skills.Count() > skillCount || pc.AdvDisads.Count() > advDisadCount;
}

void PrerequisiteAdditions::Report() const {
    if (!Any())
        return;
    if (pc.Preferences().WarnPreReqs) {
        QStringList skills;
        // The loop reads from the recorded length to the end, since additions are appended. An
        // entry with no catalog record is listed as an empty name.
        for (int i = skillCount; i < pc.Skills.Count(); ++i) {
            const std::shared_ptr<const TSkill> skill = pc.Skills.CatalogSkill(i);
            skills << (skill ? skill->Name : QString());
        }
        reportAdded(QStringLiteral("skill"), skills);
        QStringList advDisads;
        for (int i = advDisadCount; i < pc.AdvDisads.Count(); ++i) {
            const std::shared_ptr<const TAdvDisad> advDisad = pc.AdvDisads.CatalogAdvDisad(i);
            advDisads << (advDisad ? advDisad->Name : QString());
        }
        reportAdded(QStringLiteral("adv./disad"), advDisads);
    }
    // The character is marked modified whether or not the boxes were shown.
    pc.SetModified(true);
    if (pc.OnListsChanged)
        pc.OnListsChanged(pc);
}
