/*
 * Edits a skill's prerequisite text. The full text lives in rlFinal; PreRequisiteText::Groups
 * splits it into the groups listed as Group1, Group2 and so on, and PreRequisiteText::Items splits
 * the selected group into the items listed beside it. Each activation of the window rebuilds the
 * groups from rlFinal. The Skills button appends a picked item to the current group and rewrites
 * rlFinal from all groups through composeText. List rows index straight into the groups field, so
 * the two must keep the same length and order.
 */
#include "catalogs/TfrmWizardSkillPrerequisites.h"

#include "catalogs/TfrmPreReqSkills.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/ui/FormPlacement.h"
#include "model/PreRequisiteText.h"
#include "pages/DialogParts.h"
#include "shell/ColorScheme.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Turns a zero-based index into a one-based caption: 0 gives "Group1".
QString groupName(int index) {
    return QStringLiteral("Group") + QString::number(index + 1);
}

} // namespace

TfrmWizardSkillPrerequisites::TfrmWizardSkillPrerequisites(const Database& db, const QString& preRequisites,
                                                           QWidget* parent)
    : QDialog(parent), database(db) {
    setObjectName(QStringLiteral("frmWizardSkillPrerequisites"));
    setWindowTitle(QStringLiteral("Skill Prerequisites Wizard"));
    auto* layout = new QVBoxLayout(this);

    // The whole text, scrolled when it is long.
    rlFinal = new QLabel(preRequisites, this);
    rlFinal->setObjectName(QStringLiteral("rlFinal"));
    rlFinal->setTextFormat(Qt::PlainText);
    rlFinal->setWordWrap(true);
    rlFinal->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    rlFinal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* finalArea = new QScrollArea(this);
    finalArea->setObjectName(QStringLiteral("sbFinal"));
    finalArea->setWidget(rlFinal);
    finalArea->setWidgetResizable(true);
    finalArea->setFixedHeight(rlFinal->fontMetrics().lineSpacing() * 3 + 12);
    layout->addWidget(finalArea);

    auto makeButton = [this](const QString& caption, const char* name) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        // autoDefault is off so that pressing Enter while one of these buttons has focus does not
        // press it.
        button->setAutoDefault(false);
        return button;
    };
    auto* body = new QHBoxLayout;
    auto* groupColumn = new QVBoxLayout;
    auto* groupsLabel = new QLabel(QStringLiteral("Groups"), this);
    rlbGroups = new QListWidget(this);
    rlbGroups->setObjectName(QStringLiteral("rlbGroups"));
    // A placeholder entry that the first activation replaces with the groups read from the text.
    rlbGroups->addItem(groupName(0));
    groupsLabel->setBuddy(rlbGroups);
    groupColumn->addWidget(groupsLabel);
    groupColumn->addWidget(rlbGroups, 1);
    auto* groupButtons = new QHBoxLayout;
    sbAddGroup = makeButton(QStringLiteral("&Add"), "sbAddGroup");
    sbDeleteGroup = makeButton(QStringLiteral("D&elete"), "sbDeleteGroup");
    groupButtons->addWidget(sbAddGroup);
    groupButtons->addWidget(sbDeleteGroup);
    groupColumn->addLayout(groupButtons);
    body->addLayout(groupColumn, 1);

    auto* itemColumn = new QVBoxLayout;
    rlGroup = new QLabel(this);
    rlGroup->setObjectName(QStringLiteral("rlGroup"));
    rlGroup->setTextFormat(Qt::PlainText);
    rlGroup->setWordWrap(true);
    rlGroup->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    rlGroup->setMinimumHeight(rlGroup->fontMetrics().lineSpacing() * 2 + 8);
    itemColumn->addWidget(rlGroup);
    auto* itemsLabel = new QLabel(QStringLiteral("Pre-requisite"), this);
    rlbPreReqs = new QListWidget(this);
    rlbPreReqs->setObjectName(QStringLiteral("rlbPreReqs"));
    itemsLabel->setBuddy(rlbPreReqs);
    itemColumn->addWidget(itemsLabel);
    auto* items = new QHBoxLayout;
    items->addWidget(rlbPreReqs, 1);
    auto* itemButtons = new QVBoxLayout;
    sbDeleteItem = makeButton(QStringLiteral("&Delete"), "sbDeleteItem");
    SpeedButton3 = makeButton(QStringLiteral("&Skills"), "SpeedButton3");
    sbAdvDisad = makeButton(QStringLiteral("Ad&v/Disad"), "sbAdvDisad");
    sbPickList = makeButton(QStringLiteral("&Pick List"), "sbPickList");
    sbAttribute = makeButton(QStringLiteral("A&ttribute"), "sbAttribute");
    for (QPushButton* button : {sbDeleteItem, SpeedButton3, sbAdvDisad, sbPickList, sbAttribute})
        itemButtons->addWidget(button);
    itemButtons->addStretch(1);
    items->addLayout(itemButtons);
    itemColumn->addLayout(items, 1);
    body->addLayout(itemColumn, 2);
    layout->addLayout(body, 1);

    // The commands that have no action yet are shown disabled.
    for (QPushButton* button : {sbAddGroup, sbDeleteGroup, sbDeleteItem, sbAdvDisad, sbPickList, sbAttribute})
        button->setEnabled(false);
    layout->addWidget(OkCancelHelpButtons(*this, QStringLiteral("Help")));

    // Selecting a group, by mouse or keys, shows its items. FormActivate and SpeedButton3Click
    // block this signal while they rebuild the list and call rlbGroupsClick themselves.
    connect(rlbGroups, &QListWidget::currentRowChanged, this, &TfrmWizardSkillPrerequisites::rlbGroupsClick);
    connect(SpeedButton3, &QPushButton::clicked, this, &TfrmWizardSkillPrerequisites::SpeedButton3Click);

    resize(560, 400);
    CentreOnScreen(*this);
    // The restored placement overrides the default size and centring above; the destructor saves
    // it again.
    RestoreFormPlacement(IniBasePath, this);
    ColorScheme::current().ApplyColorScheme(*this);
}

TfrmWizardSkillPrerequisites::~TfrmWizardSkillPrerequisites() {
    SaveFormPlacement(IniBasePath, this);
}

QString TfrmWizardSkillPrerequisites::finalText() const {
    return rlFinal->text();
}

QString TfrmWizardSkillPrerequisites::composeText(const QStringList& groups) {
    // A single group is written bare, and several are each wrapped in braces. For example, ["A|B"]
    // gives "A|B", ["A", "B|C"] gives "{A}{B|C}", and an empty list gives an empty string.
    if (groups.size() == 1)
        return groups.first();
    QString text;
    for (const QString& group : groups)
        text += u'{' + group + u'}';
    return text;
}

bool TfrmWizardSkillPrerequisites::event(QEvent* event) {
    // The base class handles every event first; only window activation then rebuilds the lists
    // from the text.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

void TfrmWizardSkillPrerequisites::FormActivate() {
    // The selection is remembered by its caption, so after the rebuild the group with the same
    // number stays selected if it still exists.
    const QString selected = rlbGroups->currentItem() ? rlbGroups->currentItem()->text() : QString();
    groups = PreRequisiteText::Groups(rlFinal->text());
    // Signals are blocked while the list is emptied and refilled, so rlbGroupsClick does not run
    // for each intermediate row change; it runs once at the end.
    const QSignalBlocker blocker(rlbGroups);
    rlbGroups->clear();
    for (int i = 0; i < groups.size(); ++i)
        rlbGroups->addItem(groupName(i));
    // If "Group3" was selected and the text now yields two groups, nothing matches, row stays 0
    // and Group1 is shown.
    int row = 0;
    for (int i = 0; i < rlbGroups->count(); ++i)
        if (rlbGroups->item(i)->text() == selected)
            row = i;
    rlbGroups->setCurrentRow(groups.isEmpty() ? -1 : row);
    rlbGroupsClick();
}

void TfrmWizardSkillPrerequisites::rlbGroupsClick() {
    const int row = rlbGroups->currentRow();
    rlbPreReqs->clear();
    // Covers an empty list (row -1) and any row beyond the groups held.
    if (row < 0 || row >= groups.size()) {
        rlGroup->clear();
        return;
    }
    rlGroup->setText(groups[row]);
    rlbPreReqs->addItems(PreRequisiteText::Items(groups[row]));
}

void TfrmWizardSkillPrerequisites::SpeedButton3Click() {
    TfrmPreReqSkills picker(database, this);
    if (picker.exec() != QDialog::Accepted)
        return;
    const QString item = picker.item();
    if (item.isEmpty())
        return;
    // With no groups yet, an empty first group is created and listed so the picked item has a
    // group to join.
    if (groups.isEmpty()) {
        groups << QString();
        const QSignalBlocker blocker(rlbGroups);
        rlbGroups->clear();
        rlbGroups->addItem(groupName(0));
        rlbGroups->setCurrentRow(0);
    }
    // When groups exist but none is selected, the item goes into Group1.
    if (rlbGroups->currentRow() < 0) {
        const QSignalBlocker blocker(rlbGroups);
        rlbGroups->setCurrentRow(0);
    }
    const int row = rlbGroups->currentRow();
    // For example, a group "A|B" with the picked item "C" gives the items A, B and C, which are
    // joined back into "A|B|C".
    QStringList items = PreRequisiteText::Items(groups[row]);
    items << item;
    groups[row] = items.join(u'|');
    // rlFinal is rewritten at once from every group, so finalText already includes the addition
    // before OK is pressed.
    rlFinal->setText(composeText(groups));
    // Refreshes the shown group text and items; the group list keeps its rows and selection.
    rlbGroupsClick();
}
