/*
 * Checks that a PrerequisiteAdditions built before entries are added reports only the later skills
 * and advantages. Any() says whether anything came after it, and Report() sends the messages. The
 * character ends up modified, and OnListsChanged fires once, exactly when something was added.
 * Each row clears the recorded service calls and builds a fresh character, whose WarnPreReqs
 * decides whether messages appear at all.
 */
#include "model/PrerequisiteAdditions.h"
#include "CostCatalogFixture.h"

using namespace CostCatalog;

TEST_F(CostCatalogFixture, PrerequisiteAdditionsReportWhatWasAdded) {
    const struct {
        const char* what;
        bool warn;
        int skills;
        QList<int> advDisads;
        QStringList messages;
    } cases[] = {
        {"nothing added", true, 0, {}, {}},
        {"one skill, two advantages",
         true,
         1,
         {kPlain, kVictim},
         {"The following pre-requisite skill was automatically added: Fencing",
          "The following pre-requisite adv./disads were automatically added: Plain, Victim"}},
        {"two skills", true, 2, {}, {"The following pre-requisite skills were automatically added: Fencing, Fencing"}},
        {"without the warning", false, 1, {kPlain}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        services.calls.clear();
        ModelPreferences preferences;
        preferences.WarnPreReqs = c.warn;
        auto pc = newCharacter(preferences);
        // kSmall exists when the snapshot is taken, so no expected message names it.
        addAdvDisad(*pc, kSmall); // there before the pass
        int listsChanged = 0;
        pc->OnListsChanged = [&](TPC&) { ++listsChanged; };

        // Built here, before the loops, so that only what the loops add counts as added.
        const PrerequisiteAdditions additions(*pc);
        // The two-skill row adds the same code twice, which is why its message is plural and names
        // Fencing twice.
        for (int i = 0; i < c.skills; ++i)
            pc->Skills.Add({.code = QString::number(kSkill), .level = 12});
        for (int code : c.advDisads)
            addAdvDisad(*pc, code);
        const bool added = c.skills > 0 || !c.advDisads.isEmpty();
        EXPECT_EQ(additions.Any(), added);
        additions.Report();

        EXPECT_EQ(services.messages(), c.messages);
        EXPECT_EQ(pc->Modified(), added);
        EXPECT_EQ(listsChanged, added ? 1 : 0);
    }
}
