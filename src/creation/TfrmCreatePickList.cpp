/*
 * Lets the user build a pick line by moving items and group names from two source lists into the
 * selected list, and by choosing a count or a total cost. Sub-pick lists can be built in a nested
 * copy of the same dialog. Items carry their catalog code under Qt::UserRole while groups carry
 * nothing, and that is how entries sent back find their list and how BuildPickLine writes them.
 * Sub-pick lines made so far are kept in SubPickLines and appear in the selected list as numbered
 * "SubPick" entries until the line is built. As bbCreateSubPickClick does, the lists are filled
 * with addItem and addGroup, then UpdateButtons is called.
 */
#include "creation/TfrmCreatePickList.h"

#include "creation/TemplatePickLine.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Services.h"
#include "datastore/ui/FormPlacement.h"
#include "pages/DialogParts.h"
#include "shell/ColorScheme.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

const QString TfrmCreatePickList::subCaption = QStringLiteral("Create/Modify Sub-Pick List");

namespace {

const QString subPickPrefix = QStringLiteral("SUBPICK");

bool isSubPick(const QString& text) {
    // Compared without regard to case, so the "SubPick3" entries this dialog shows match the
    // "SUBPICK" prefix.
    return text.left(subPickPrefix.size()).compare(subPickPrefix, Qt::CaseInsensitive) == 0;
}

QListWidget* pickList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    // Extended selection allows several entries at once with Shift and Ctrl, and choose and
    // putBack move all selected ones.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

} // namespace

TfrmCreatePickList::TfrmCreatePickList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCreatePickList"));
    setWindowTitle(QStringLiteral("Create/Modify Pick List"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lbItems = pickList(this, "lbItems");
    lbGroups = pickList(this, "lbGroups");
    lbSelectedItems = pickList(this, "lbSelectedItems");

    const auto button = [this](const char* name, const QString& hint, const QString& text) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setText(text);
        b->setMinimumWidth(36);
        // Every arrow button starts disabled; UpdateButtons enables those whose lists have
        // entries.
        b->setEnabled(false);
        return b;
    };
    sbItemAddSelected = button("sbItemAddSelected", QStringLiteral("Add Selected"), QStringLiteral(">"));
    sbItemRemoveSelected = button("sbItemRemoveSelected", QStringLiteral("Remove Selected"), QStringLiteral("<"));
    sbItemAddAll = button("sbItemAddAll", QStringLiteral("Add All"), QStringLiteral(">>"));
    sbItemRemoveAll = button("sbItemRemoveAll", QStringLiteral("Remove All"), QStringLiteral("<<"));
    sbGroupAddSelected = button("sbGroupAddSelected", QStringLiteral("Add Selected"), QStringLiteral(">"));
    sbGroupAddAll = button("sbGroupAddAll", QStringLiteral("Add All"), QStringLiteral(">>"));

    bbCreateSubPick = new QPushButton(QStringLiteral("Create sub-pick list"), this);
    bbCreateSubPick->setObjectName(QStringLiteral("bbCreateSubPick"));
    bbCreateSubPick->setEnabled(false);

    rbCount = new QRadioButton(QStringLiteral("Count = "), this);
    rbCount->setObjectName(QStringLiteral("rbCount"));
    rbCount->setChecked(true);
    edCount = new QLineEdit(QStringLiteral("1"), this);
    edCount->setObjectName(QStringLiteral("edCount"));
    rbCost = new QRadioButton(QStringLiteral("Total Cost ="), this);
    rbCost->setObjectName(QStringLiteral("rbCost"));
    edCost = new QLineEdit(QStringLiteral("25"), this);
    edCost->setObjectName(QStringLiteral("edCost"));
    for (QLineEdit* edit : {edCount, edCost})
        edit->setMaximumWidth(80);
    for (QRadioButton* radio : {rbCount, rbCost})
        radio->installEventFilter(this);

    QDialogButtonBox* buttons = OkCancelHelpButtons(*this, QStringLiteral("&Help"));
    btnOK = buttons->findChild<QPushButton*>(QStringLiteral("btnOK"));
    btnCancel = buttons->findChild<QPushButton*>(QStringLiteral("btnCancel"));
    btnHelp = buttons->findChild<QPushButton*>(QStringLiteral("btnHelp"));
    // OK checks the condition before it closes.
    disconnect(buttons, &QDialogButtonBox::accepted, nullptr, nullptr);
    connect(btnOK, &QPushButton::clicked, this, &TfrmCreatePickList::okClicked);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Available Items"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Currently Selected Items"), this), 0, 2);
    grid->addWidget(lbItems, 1, 0);
    auto* itemButtons = new QVBoxLayout;
    itemButtons->addStretch(1);
    for (QToolButton* b : {sbItemAddSelected, sbItemRemoveSelected, sbItemAddAll, sbItemRemoveAll})
        itemButtons->addWidget(b);
    itemButtons->addStretch(1);
    grid->addLayout(itemButtons, 1, 1);
    // The selected list spans three grid rows, beside both source lists and their buttons.
    grid->addWidget(lbSelectedItems, 1, 2, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Available Groups/Pick Lists"), this), 2, 0);
    grid->addWidget(lbGroups, 3, 0);
    auto* groupButtons = new QVBoxLayout;
    groupButtons->addStretch(1);
    groupButtons->addWidget(sbGroupAddSelected);
    groupButtons->addWidget(sbGroupAddAll);
    groupButtons->addStretch(1);
    grid->addLayout(groupButtons, 3, 1);

    auto* condition = new QGridLayout;
    condition->addWidget(rbCount, 0, 0);
    condition->addWidget(edCount, 0, 1);
    condition->addWidget(rbCost, 1, 0);
    condition->addWidget(edCost, 1, 1);
    condition->setColumnStretch(2, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(condition, 1);
    bottom->addWidget(bbCreateSubPick, 0, Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(bottom);
    layout->addWidget(buttons);

    connect(sbItemAddSelected, &QToolButton::clicked, this, [this] { choose(lbItems, false); });
    connect(sbItemAddAll, &QToolButton::clicked, this, [this] { choose(lbItems, true); });
    connect(sbGroupAddSelected, &QToolButton::clicked, this, [this] { choose(lbGroups, false); });
    connect(sbGroupAddAll, &QToolButton::clicked, this, [this] { choose(lbGroups, true); });
    connect(sbItemRemoveSelected, &QToolButton::clicked, this, [this] { putBack(false); });
    connect(sbItemRemoveAll, &QToolButton::clicked, this, [this] { putBack(true); });
    connect(lbItems, &QListWidget::itemDoubleClicked, this, [this] { choose(lbItems, false); });
    connect(lbGroups, &QListWidget::itemDoubleClicked, this, [this] { choose(lbGroups, false); });
    connect(lbSelectedItems, &QListWidget::itemDoubleClicked, this, [this] { putBack(false); });
    for (QListWidget* list : {lbItems, lbGroups, lbSelectedItems})
        connect(list, &QListWidget::currentRowChanged, this, &TfrmCreatePickList::UpdateButtons);
    connect(bbCreateSubPick, &QPushButton::clicked, this, &TfrmCreatePickList::bbCreateSubPickClick);

    ColorScheme::current().ApplyColorScheme(*this);
    resize(560, 440);
    CentreOnScreen(*this);
    RestoreFormPlacement(IniBasePath, this);
    // Placement is saved on destruction only once it has been restored here.
    restored = true;
}

TfrmCreatePickList::~TfrmCreatePickList() {
    if (restored)
        SaveFormPlacement(IniBasePath, this);
}

void TfrmCreatePickList::addItem(const QString& text, int code) {
    auto* item = new QListWidgetItem(text, lbItems);
    // The code under Qt::UserRole marks the entry as an item, and elementText writes that code in
    // place of the shown text.
    item->setData(Qt::UserRole, code);
}

void TfrmCreatePickList::addGroup(const QString& name) {
    // Groups get no data, so putBack sends them, and any "SubPick" entry, back to lbGroups.
    new QListWidgetItem(name, lbGroups);
}

bool TfrmCreatePickList::eventFilter(QObject* watched, QEvent* event) {
    // Entering a condition's radio button chooses it.
    if (event->type() == QEvent::FocusIn)
        if (auto* radio = qobject_cast<QRadioButton*>(watched))
            radio->setChecked(true);
    return QDialog::eventFilter(watched, event);
}

void TfrmCreatePickList::UpdateButtons() {
    // Needs a current entry, not just a selection, matching choose, which selects the current
    // entry when nothing is selected.
    const auto hasCurrent = [](const QListWidget* list) { return list->count() > 0 && list->currentItem(); };
    sbItemAddSelected->setEnabled(hasCurrent(lbItems));
    sbItemRemoveSelected->setEnabled(hasCurrent(lbSelectedItems));
    sbItemAddAll->setEnabled(lbItems->count() > 0);
    sbItemRemoveAll->setEnabled(lbSelectedItems->count() > 0);
    sbGroupAddSelected->setEnabled(hasCurrent(lbGroups));
    sbGroupAddAll->setEnabled(lbGroups->count() > 0);
}

void TfrmCreatePickList::choose(QListWidget* from, bool all) {
    // With nothing selected, the current entry is the one meant.
    if (!all && from->selectedItems().isEmpty() && from->currentItem())
        from->currentItem()->setSelected(true);
    // The row moves on only when nothing was taken, because takeItem shifts the later rows up by
    // one.
    for (int row = 0; row < from->count();) {
        QListWidgetItem* item = from->item(row);
        if (all || item->isSelected())
            lbSelectedItems->addItem(from->takeItem(row));
        else
            ++row;
    }
    // Moved entries keep their selected flag; clearing it stops a following "<" from sending them
    // straight back.
    lbSelectedItems->clearSelection();
    UpdateButtons();
}

void TfrmCreatePickList::putBack(bool all) {
    if (!all && lbSelectedItems->selectedItems().isEmpty() && lbSelectedItems->currentItem())
        lbSelectedItems->currentItem()->setSelected(true);
    for (int row = 0; row < lbSelectedItems->count();) {
        QListWidgetItem* item = lbSelectedItems->item(row);
        if (!all && !item->isSelected()) {
            ++row;
            continue;
        }
        // Entries with a code return to lbItems; all others return to lbGroups.
        item = lbSelectedItems->takeItem(row);
        (item->data(Qt::UserRole).isValid() ? lbItems : lbGroups)->addItem(item);
        // Deselected so that entries sent back are not moved again by the next ">".
        item->setSelected(false);
    }
    UpdateButtons();
}

void TfrmCreatePickList::bbCreateSubPickClick() {
    // The sub-dialog gets copies of only what is still available here, not what is already in this
    // dialog's selected list.
    TfrmCreatePickList sub(this);
    sub.setWindowTitle(subCaption);
    for (int row = 0; row < lbItems->count(); ++row)
        sub.addItem(lbItems->item(row)->text(), lbItems->item(row)->data(Qt::UserRole).toInt());
    // Group names only: a sub-pick line cannot hold another.
    for (int row = 0; row < lbGroups->count(); ++row)
        if (!isSubPick(lbGroups->item(row)->text()))
            sub.addGroup(lbGroups->item(row)->text());
    sub.UpdateButtons();
    // Unless the sub-dialog is accepted with a non-empty line, nothing here changes.
    if (showSubEditor(sub) != QDialog::Accepted)
        return;
    const QString line = sub.BuildPickLine();
    if (line.isEmpty())
        return;
    // The number shown is the list's size after the append: the first sub-pick becomes "SubPick1",
    // which elementText maps back to index 0.
    SubPickLines << line;
    lbSelectedItems->addItem(QStringLiteral("SubPick") + QString::number(SubPickLines.size()));
    UpdateButtons();
}

QString TfrmCreatePickList::elementText(const QString& shown, const QVariant& code) const {
    if (code.isValid()) {
        // Keeps the first braced part of the shown text: shown "Gun{Pistol}" with code 12 gives
        // "12{Pistol}", and without both braces the code stands alone.
        const int open = shown.indexOf(u'{');
        const int close = shown.indexOf(u'}');
        return code.toString() + (open >= 0 && close > open ? shown.mid(open, close - open + 1) : QString());
    }
    if (isSubPick(shown)) {
        bool ok = false;
        // "SubPick2" gives 2 and so SubPickLines[1]. A number that does not read or is out of
        // range falls through, and the shown text is used as it is.
        const int number = shown.mid(subPickPrefix.size()).trimmed().toInt(&ok);
        if (ok && number >= 1 && number <= SubPickLines.size())
            return SubPickLines.at(number - 1);
    }
    // Group names are written exactly as shown.
    return shown;
}

QString TfrmCreatePickList::BuildPickLine() const {
    if (lbSelectedItems->count() == 0)
        return {};
    QStringList elements;
    for (int row = 0; row < lbSelectedItems->count(); ++row)
        elements << elementText(lbSelectedItems->item(row)->text(), lbSelectedItems->item(row)->data(Qt::UserRole));
    // A points condition whenever the count button is not checked.
    const bool cost = !rbCount->isChecked();
    const QString number = (cost ? edCost->text() : edCount->text()).trimmed();
    // While the sub-pick button is enabled, a full line with kind and "|" separators is written;
    // otherwise KindKey goes in front of a nested list joined by middle dots.
    if (bbCreateSubPick->isEnabled())
        return TemplatePickLine::Write(KindKey, cost, number, elements);
    return KindKey + TemplatePickLine::WriteNested(cost, number, elements);
}

void TfrmCreatePickList::okClicked() {
    // Only the condition that is chosen is checked; the other box may hold anything.
    QLineEdit* edit = rbCount->isChecked() ? edCount : edCost;
    int value = 0;
    if (!TemplatePickLine::ReadWholeNumber(edit->text().trimmed(), value)) {
        Services::error((rbCount->isChecked() ? QStringLiteral("The count \"%1\" is not a whole number.")
                                              : QStringLiteral("The total cost \"%1\" is not a whole number."))
                            .arg(edit->text()));
        // The dialog stays open with the faulty text selected, ready to be typed over.
        edit->setFocus();
        edit->selectAll();
        return;
    }
    accept();
}
