// The wizard script that ships with the program, against the shipped Default catalog.
#include "FakeServices.h"
#include "TempDataFolder.h"
#include "creation/TWizards.h"
#include "creation/WizardResult.h"
#include "creation/WizardScriptReader.h"
#include "datastore/TDM1.h"
#include "datastore/catalog/CatalogLookups.h"
#include "datastore/platform/AppPaths.h"
#include "pages/TfrmPageADs.h"

#include <gtest/gtest.h>

namespace {

TEST(ShippedWizards, EveryWizardMakesACatalogEntryWithCostsThatAreNumbers) {
    TempDataFolder home;
    FakeServices services;
    AppPaths::seedSettings(home.path());
    TDM1 dm;
    ASSERT_FALSE(dm.DatabaseOpenFailed);

    // The script comes from the program folder, and the catalog from settings seeded into the
    // temporary data folder.
    const QString script = AppPaths::programFolder() + "AdvDisad.Wizards";
    TWizards wizards;
    QString error;
    ASSERT_TRUE(WizardScriptReader::readFile(script, wizards, error)) << error.toStdString();
    ASSERT_GE(wizards.Count(), 3);

    QStringList names;
    bool twoPages = false;
    bool percentage = false;
    bool extraCost = false;
    for (int w = 0; w < wizards.Count(); ++w) {
        const TWizard& wizard = *wizards.Items(w);
        SCOPED_TRACE(wizard.Title.toStdString());
        names << wizard.Name;
        // Each wizard's Name must be an advantage name in the shipped catalog.
        EXPECT_NE(dm.FindAdvDisadCode(wizard.Name, false), CatalogLookups::kNotFound);
        ASSERT_GT(wizard.Count(), 0);
        // These flags only need to be set by some wizard, so the script as a whole uses several
        // pages, an extra cost and a percentage cost.
        twoPages = twoPages || wizard.Count() > 1;
        extraCost = extraCost || wizard.ExtraCost != 0;
        int groups = 0;
        for (int p = 0; p < wizard.Count(); ++p) {
            const TWizPage& page = *wizard.Pages(p);
            for (int g = 0; g < page.Count(); ++g, ++groups) {
                const TWizRadioGroup& group = *page.Groups(g);
                // A radio group needs at least two options to offer a choice.
                EXPECT_GT(group.Count(), 1) << group.Caption.toStdString();
                for (int i = 0; i < group.Count(); ++i) {
                    bool percent = false;
                    int number = 0;
                    // Every option's cost text must parse as a whole number or a percentage.
                    EXPECT_TRUE(WizardResult::readCost(group.Items(i)->CostText, percent, number))
                        << group.Items(i)->CostText.toStdString();
                    percentage = percentage || percent;
                }
            }
        }
        // Every last option of every group: the result is made without an error, and is a disadvantage's cost.
        QList<int> chosen;
        // chosen holds one index per group, page by page and then group by group, picking each
        // group's last option.
        for (int p = 0; p < wizard.Count(); ++p)
            for (int g = 0; g < wizard.Pages(p)->Count(); ++g)
                chosen << wizard.Pages(p)->Groups(g)->Count() - 1;
        const WizardResult result = WizardResult::compute(wizard, chosen);
        // The last options must give a negative cost, that of a disadvantage.
        EXPECT_LT(result.Cost, 0);
        EXPECT_FALSE(result.Description.isEmpty());
    }
    EXPECT_TRUE(twoPages);
    EXPECT_TRUE(percentage);
    EXPECT_TRUE(extraCost);
    // The advantages page offers the same wizards.
    names.sort(Qt::CaseInsensitive);
    // The page reads the names on its own path. Both lists are sorted case-blind because only the
    // set of names must match.
    QStringList offered = TfrmPageADs::ReadWizardNames(script);
    offered.sort(Qt::CaseInsensitive);
    EXPECT_EQ(offered, names);
    EXPECT_TRUE(names.contains("Enemy") && names.contains("Sense of Duty") && names.contains("Code of Honor"));
}

} // namespace
