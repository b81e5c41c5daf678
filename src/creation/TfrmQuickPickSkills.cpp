/*
 * Builds the skills quick pick and its category shortcuts. Each of the seven Ctrl-key items in the
 * hidden Action menu runs ShowOnly with its filter, which checks exactly the categories whose
 * names Passes accepts and then refreshes the item list. Passes decides from the category's name
 * text alone.
 */
#include "creation/TfrmQuickPickSkills.h"

#include <QAction>
#include <QListWidget>

TfrmQuickPickSkills::TfrmQuickPickSkills(TDM1& dm, int prevSelectionOption, QWidget* parent)
    : TfrmQuickPick(dm, Catalog::Skills, prevSelectionOption, parent) {
    setObjectName(QStringLiteral("frmQuickPickSkills"));
    setWindowTitle(QStringLiteral("Quick Pick - Skills"));
    // Each shortcut is Ctrl plus its key. The filter is captured by value, so each action keeps
    // its own.
    const auto filterItem = [this](const char* name, const QString& text, Qt::Key key, CategoryFilter filter) {
        QAction* action = addActionItem(name, text, QKeySequence(Qt::CTRL | key));
        connect(action, &QAction::triggered, this, [this, filter] { ShowOnly(filter); });
        return action;
    };
    ShowSpellsOnly1 = filterItem("ShowSpellsOnly1", QStringLiteral("Show &Spells Only"), Qt::Key_S,
                                 CategoryFilter::Spells);
    ShowPsionicsOnly1 = filterItem("ShowPsionicsOnly1", QStringLiteral("Show &Psionics Only"), Qt::Key_P,
                                   CategoryFilter::Psionics);
    ShowManeuversOnly1 = filterItem("ShowManeuversOnly1", QStringLiteral("Show &Maneuvers Only"), Qt::Key_M,
                                    CategoryFilter::Maneuvers);
    ShowElixirsOnly1 = filterItem("ShowElixirsOnly1", QStringLiteral("Show &Elixirs Only"), Qt::Key_E,
                                  CategoryFilter::Elixirs);
    ShowSuperPowersOnly1 = filterItem("ShowSuperPowersOnly1", QStringLiteral("Show Super Po&wers Only"), Qt::Key_W,
                                      CategoryFilter::SuperPowers);
    ShowVoodooOnly1 = filterItem("ShowVoodooOnly1", QStringLiteral("Show &Voodoo Only"), Qt::Key_V,
                                 CategoryFilter::Voodoo);
    ShowOrdinaryNonPsionicsandNonSpellsskillsonly1 =
        filterItem("ShowOrdinaryNonPsionicsandNonSpellsskillsonly1",
                   QStringLiteral("Show &Ordinary (Non-Psionics and Non-Spells) skills only"), Qt::Key_O,
                   CategoryFilter::Ordinary);
    finishCreation();
}

QString TfrmQuickPickSkills::GetFileFilter() const {
    return QStringLiteral("Skills Quick Pick (*.qps)|*.qps");
}

// Spells and psionics match their marker anywhere in the name, with case. Voodoo matches only at
// the start, in any case. Maneuvers, elixirs and super powers need the whole name in any case.
// Ordinary takes whatever none of these pass, and also leaves out "Esoteric" and "Magical". For
// example, "Spells: Fire" passes only Spells, and "maneuver" passes only Maneuvers.
bool TfrmQuickPickSkills::Passes(CategoryFilter filter, const QString& name) {
    const auto is = [&name](const char* text) { return name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0; };
    const bool spells = name.contains(QLatin1String("Spells:"));
    const bool psionics = name.contains(QLatin1String("Psi:"));
    const bool voodoo = name.startsWith(QLatin1String("Voodoo"), Qt::CaseInsensitive);
    switch (filter) {
    case CategoryFilter::Spells:
        return spells;
    case CategoryFilter::Psionics:
        return psionics;
    case CategoryFilter::Maneuvers:
        return is("Maneuver");
    case CategoryFilter::Elixirs:
        return is("Elixir");
    case CategoryFilter::SuperPowers:
        return is("Super Power");
    case CategoryFilter::Voodoo:
        return voodoo;
    case CategoryFilter::Ordinary:
        break;
    }
    return !spells && !psionics && !voodoo && !is("Maneuver") && !is("Super Power") && !is("Elixir") &&
           !is("Esoteric") && !is("Magical");
}

void TfrmQuickPickSkills::ShowOnly(CategoryFilter filter) {
    // Every category is set either way, so an earlier check pattern is replaced rather than added
    // to. The refresh then lists only items of the passing categories.
    for (int row = 0; row < lbCategories->count(); ++row) {
        QListWidgetItem* item = lbCategories->item(row);
        item->setCheckState(Passes(filter, item->text()) ? Qt::Checked : Qt::Unchecked);
    }
    sbRefreshClick();
}
