/*
 * Builds a modal, read-only tree for one character or race and keeps the dialog's placement in a
 * named settings section. The constructor lays out the tree and three buttons and centres the
 * dialog on the primary screen. RestoreStateAs may then move it to a stored placement, and the
 * destructor saves the placement under the same section. Showing the dialog calls Fill while the
 * tree is empty. Fill builds the general and derived-value branches directly and the two list
 * branches through addEntries, which looks each entry's code up in the data module's catalogs.
 */
#include "shell/TfrmFullSummary.h"

#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Services.h"
#include "datastore/text/UDFs.h"
#include "datastore/ui/FormPlacement.h"
#include "model/TPC.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmFullSummary::TfrmFullSummary(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmFullSummary"));
    setWindowTitle(QStringLiteral("Quick View"));
    setSizeGripEnabled(true);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Long lines scroll sideways instead of being cut.
    TreeView1->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    TreeView1->header()->setStretchLastSection(false);

    btnExpandAll = new QPushButton(QStringLiteral("&Expand All"), this);
    btnExpandAll->setObjectName(QStringLiteral("btnExpandAll"));
    btnCollapseAll = new QPushButton(QStringLiteral("&Collapse All"), this);
    btnCollapseAll->setObjectName(QStringLiteral("btnCollapseAll"));
    btnClose = new QPushButton(QStringLiteral("&Close"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    connect(btnExpandAll, &QPushButton::clicked, TreeView1, &QTreeWidget::expandAll);
    connect(btnCollapseAll, &QPushButton::clicked, TreeView1, &QTreeWidget::collapseAll);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnExpandAll);
    buttons->addWidget(btnCollapseAll);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TreeView1, 1);
    layout->addLayout(buttons);

    // The dialog is centred using this default size; a placement restored later by RestoreStateAs
    // replaces both size and position.
    resize(420, 480);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

TfrmFullSummary::~TfrmFullSummary() {
    // Writes under whatever section RestoreStateAs last set, so a dialog never given one saves
    // under the default section.
    SaveFormPlacementSection(IniBasePath, this, stateSection);
}

void TfrmFullSummary::RestoreStateAs(const QString& section) {
    stateSection = section;
    // The section is stored before restoring so the destructor saves to the same place that was
    // read.
    RestoreFormPlacementSection(IniBasePath, this, section);
}

void TfrmFullSummary::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A tree that is already filled is kept when the dialog is shown again; with no character set
    // nothing is built, and Fill can still be called directly later.
    if (pc && TreeView1->topLevelItemCount() == 0)
        Fill();
}

void TfrmFullSummary::reject() {
    accept();
}

QString TfrmFullSummary::LevelPart(int level) {
    if (level == 0)
        return {};
    // QString::arg writes the minus sign of a negative level itself, so only positive levels get
    // an explicit plus.
    return level > 0 ? QStringLiteral(" (+%1)").arg(level) : QStringLiteral(" (%1)").arg(level);
}

QString TfrmFullSummary::DescriptionPart(const QString& description) {
    // Blank means empty after trimming, but the description is appended untrimmed: "  rock " gives
    // " (  rock )", while "   " gives nothing.
    return description.trimmed().isEmpty() ? QString() : QStringLiteral(" (") + description + QStringLiteral(")");
}

QTreeWidgetItem* TfrmFullSummary::addRoot(const QString& text) {
    auto* root = new QTreeWidgetItem(TreeView1, QStringList{text});
    return root;
}

void TfrmFullSummary::Fill() {
    // Clearing first lets Fill run more than once without doubling the branches.
    TreeView1->clear();
    if (!pc)
        return;
    TPC& character = *pc;
    // A race shows its name under Race, and omits player, game, template, point total and the
    // whole Additional Info branch.
    const bool race = character.UseAsRace;
    auto add = [](QTreeWidgetItem* parent, const QString& text) { new QTreeWidgetItem(parent, QStringList{text}); };

    QTreeWidgetItem* general = addRoot(QStringLiteral("General Info"));
    add(general, (race ? QStringLiteral("Race: ") : QStringLiteral("Name: ")) + character.Name);
    if (!race)
        add(general, QStringLiteral("Player: ") + character.PlayerName);
    add(general, QStringLiteral("Appearance: ") + character.Description);
    if (!race)
        add(general, QStringLiteral("Game: ") + character.GameName);
    // The creation date is written in the current locale's long date format; the time of day is
    // dropped.
    add(general, QStringLiteral("Creation Date: ") + QLocale().toString(character.DateCreated.date(), QLocale::LongFormat));
    if (!race)
        add(general, character.UseAsTemplate ? QStringLiteral("Use as Template") : QStringLiteral("Do not use as Template"));
    const std::pair<const char*, qint16> attributes[] = {
        {"ST", character.ST}, {"DX", character.DX}, {"IQ", character.IQ}, {"HT", character.HT}};
    if (race) {
        // Only the attributes that differ from 10, with their signed difference.
        for (const auto& [name, value] : attributes) {
            // For example ST 12 gives "ST+2" and DX 8 gives "DX-2", the minus sign coming from
            // QString::number.
            const int difference = value - 10;
            if (difference != 0)
                add(general, QString::fromLatin1(name) + (difference > 0 ? QStringLiteral("+") : QString()) +
                                 QString::number(difference));
        }
    } else {
        add(general, QStringLiteral("Total Points: ") + QString::number(character.PointTotal));
        for (const auto& [name, value] : attributes)
            add(general, QString::fromLatin1(name) + QStringLiteral(": ") + QString::number(value));
    }

    if (!race) {
        QTreeWidgetItem* additional = addRoot(QStringLiteral("Additional Info"));
        add(additional, QStringLiteral("Move: ") + QString::number(character.Move()));
        add(additional, QStringLiteral("Speed: ") + FloatToText(character.Speed()));
        add(additional, QStringLiteral("Dodge: ") + QString::number(character.Dodge()));
        add(additional, QStringLiteral("Swim: ") + QString::number(character.Swim()));
        add(additional, QStringLiteral("Fatigue: ") + FloatToText(character.Fatigue()));
        add(additional, QStringLiteral("Will: ") + QString::number(character.Will()));
        add(additional, QStringLiteral("Hearing: ") + QString::number(character.Hearing()));
        add(additional, QStringLiteral("Vision: ") + QString::number(character.Vision()));
        add(additional, QStringLiteral("Smelling: ") + QString::number(character.Smelling()));
        add(additional, QStringLiteral("Tasting: ") + QString::number(character.Tasting()));
    }

    QTreeWidgetItem* advantages = addRoot(QStringLiteral("Adv/Disad/Quirks"));
    // The race summary line goes first, above the character's own entries, and only when the
    // character has a race.
    if (!race && character.Race())
        add(advantages, character.RaceSummary());
    addEntries(advantages, false);
    addEntries(addRoot(QStringLiteral("Skills")), true);

    // A race's tree is opened out fully; a character's top-level branches stay collapsed.
    if (race)
        TreeView1->expandAll();
}

void TfrmFullSummary::addEntries(QTreeWidgetItem* root, bool skills) {
    const TDM1& dm = pc->DataModule();
    // Skills are read through their TAbilities base so that both lists share the loop below.
    const TAbilities& list = skills ? static_cast<const TAbilities&>(pc->Skills) : pc->AdvDisads;
    for (int i = 0; i < list.Count(); ++i) {
        const TAbility& entry = *list.Items(i);
        QString name;
        bool found = false;
        // Looked up in the reference lists themselves: a code they do not hold has no entry.
        if (skills) {
            // The code is trimmed for the lookup only; the warning below prints it as stored.
            if (const auto catalog = dm.Skills().Find(entry.Code.trimmed())) {
                name = catalog->Name;
                found = true;
            }
        } else if (const auto catalog = dm.AdvDisads().Find(entry.Code.trimmed())) {
            name = catalog->Name;
            found = true;
        }
        // An entry whose code the catalog lacks is reported once per Fill and left out of the
        // tree; the remaining entries are still listed.
        if (!found) {
            Services::error((skills ? QStringLiteral("Warning: skill code ") : QStringLiteral("Warning: adv/disad code ")) +
                            entry.Code + QStringLiteral(" not found."));
            continue;
        }
        // For example name "Climbing ", description "rock" and level 2 give "Climbing (rock)
        // (+2)".
        new QTreeWidgetItem(root, QStringList{name.trimmed() + DescriptionPart(entry.Description) +
                                              LevelPart(entry.Level)});
    }
}
