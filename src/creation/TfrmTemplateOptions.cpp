/*
 * Shows and edits a character's template grouping. A category list switches a stacked page between
 * the four attribute values and a table of the character's advantages, disadvantages or skills in
 * that category, with each row's group, pick-line mark and code. Grouping, ungrouping, moving
 * skills between primary, secondary and background, adding or deleting pick lists, and the raw
 * line editors all work on the character's TemplateGroups or TemplatePicks lines, and most then
 * rebuild the page through lbCategoriesClick. Each table row keeps its entry's index in the item
 * cell's user data, which entryOfRow resolves against the list the current category uses. Skills
 * move by the table's popup menu, or by dragging a row onto a category, handled in eventFilter.
 */
#include "creation/TfrmTemplateOptions.h"

#include "creation/TfrmCreatePickList.h"
#include "datastore/TDM1.h"
#include "datastore/catalog/TAdvDisad.h"
#include "datastore/catalog/TSkill.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Services.h"
#include "datastore/text/Clipper.h"
#include "datastore/ui/FormPlacement.h"
#include "datastore/ui/GridColumnWidths.h"
#include "model/MemoLines.h"
#include "model/NameValueLines.h"
#include "model/TPC.h"
#include "model/TemplateGroupRules.h"
#include "pages/DialogParts.h"
#include "shell/ColorScheme.h"
#include "shell/TfrmHelp.h"
#include "shell/TfrmViewText.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

// The format of a row drag's data: the dragged row's number as decimal text. dropOnCategory
// accepts only drags that carry it.
const QString TfrmTemplateOptions::dragMimeType = QStringLiteral("application/x-qiro-template-skill-row");

namespace {

// These are the rows of lbCategories, in this order. Row numbers are compared with the class's
// category constants, and categoryKeys is indexed the same way.
const QStringList categoryNames = {
    QStringLiteral("Attributes"),       QStringLiteral("Advantages"),        QStringLiteral("Disadvantages"),
    QStringLiteral("Primary Skills"),   QStringLiteral("Secondary Skills"), QStringLiteral("Background Skills"),
    QStringLiteral("Psi Skills"),       QStringLiteral("Spells")};
// The key of each category; the attributes have none.
const QStringList categoryKeys = {QString(),          QStringLiteral("A"),  QStringLiteral("D"),
                                  QStringLiteral("PS"), QStringLiteral("SS"), QStringLiteral("BS"),
                                  QStringLiteral("P"),  QStringLiteral("S")};
const QString unknownCategory = QStringLiteral("Unknown category selected!");
// The grid's column widths are saved and restored under this key.
const QString gridKey = QStringLiteral("PCTemplateOptions");
const QString saveQuestion = QStringLiteral("Do you want to save any changes that you have made?");

// Only the three skill groups exchange entries by popup or drag; any other row, and -1 for no row,
// never qualifies.
bool movableCategory(int category) {
    return category == TfrmTemplateOptions::PrimarySkills || category == TfrmTemplateOptions::SecondarySkills ||
           category == TfrmTemplateOptions::BackgroundSkills;
}

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text = QString()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

QPushButton* pushButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so a focused button does not become the dialog's default for Enter.
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfrmTemplateOptions::TfrmTemplateOptions(TPC& character, QWidget* parent) : QDialog(parent), pc(character) {
    setObjectName(QStringLiteral("frmTemplateOptions"));
    setWindowTitle(QStringLiteral("Template Options"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    lblTemplateName = namedLabel(this, "lblTemplateName");
    QFont bold = lblTemplateName->font();
    bold.setBold(true);
    lblTemplateName->setFont(bold);

    lbCategories = new QListWidget(this);
    lbCategories->setObjectName(QStringLiteral("lbCategories"));
    lbCategories->addItems(categoryNames);
    lbCategories->setMaximumWidth(160);
    // Drops on the category list arrive at its viewport; the event filter installed there passes
    // drag events to dropOnCategory.
    lbCategories->viewport()->setAcceptDrops(true);
    lbCategories->viewport()->installEventFilter(this);

    nbPages = new QStackedWidget(this);
    nbPages->setObjectName(QStringLiteral("nbPages"));
    pgAttributes = new QWidget(nbPages);
    pgAttributes->setObjectName(QStringLiteral("pgAttributes"));
    auto* attributes = new QGridLayout(pgAttributes);
    lblST = namedLabel(pgAttributes, "lblST");
    lblDX = namedLabel(pgAttributes, "lblDX");
    lblIQ = namedLabel(pgAttributes, "lblIQ");
    lblHT = namedLabel(pgAttributes, "lblHT");
    int line = 0;
    // Each caption goes in column 0 and its value label in column 1, one line per attribute. The
    // stretch column and row after them keep the four lines packed at the top left.
    for (const auto& [caption, value] : {std::pair{"ST:", lblST}, std::pair{"DX:", lblDX}, std::pair{"IQ:", lblIQ},
                                         std::pair{"HT:", lblHT}}) {
        attributes->addWidget(new QLabel(QString::fromLatin1(caption), pgAttributes), line, 0);
        attributes->addWidget(value, line++, 1);
    }
    attributes->setColumnStretch(2, 1);
    attributes->setRowStretch(line, 1);

    pgItems = new QWidget(nbPages);
    pgItems->setObjectName(QStringLiteral("pgItems"));
    pnlAvailable = namedLabel(pgItems, "pnlAvailable");
    pnlAvailable->setFrameShape(QFrame::Panel);
    pnlAvailable->setFrameShadow(QFrame::Raised);
    pnlAvailable->setAlignment(Qt::AlignCenter);
    // Four columns in the order Group, Item, Pick, Code, matching the column constants used to
    // read rows back.
    sgItemList = new QTableWidget(0, 4, pgItems);
    sgItemList->setObjectName(QStringLiteral("sgItemList"));
    sgItemList->setHorizontalHeaderLabels(
        {QStringLiteral("Group"), QStringLiteral("Item"), QStringLiteral("Pick"), QStringLiteral("Code")});
    sgItemList->verticalHeader()->hide();
    sgItemList->verticalHeader()->setDefaultSectionSize(sgItemList->fontMetrics().height() + 6);
    sgItemList->setSelectionBehavior(QAbstractItemView::SelectRows);
    sgItemList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // No cell editing: all changes go through the buttons, the popup menu and drags.
    sgItemList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A custom context menu lets showPopup enable the moves before pmSkills is shown.
    sgItemList->setContextMenuPolicy(Qt::CustomContextMenu);
    sgItemList->setColumnWidth(GroupColumn, 70);
    sgItemList->setColumnWidth(ItemColumn, 260);
    sgItemList->setColumnWidth(PickColumn, 40);
    sgItemList->setColumnWidth(CodeColumn, 60);
    // The viewport filter selects a row on right press and arms or starts row drags.
    sgItemList->viewport()->installEventFilter(this);
    sbGroup = toolButton(pgItems, "sbGroup", QStringLiteral("Create Group"));
    sbUngroup = toolButton(pgItems, "sbUngroup", QStringLiteral("Ungroup"));
    lbPicks = new QListWidget(pgItems);
    lbPicks->setObjectName(QStringLiteral("lbPicks"));
    lbPicks->setMaximumHeight(110);
    sbAddPickList = toolButton(pgItems, "sbAddPickList", QStringLiteral("Add"));
    sbDelPickList = toolButton(pgItems, "sbDelPickList", QStringLiteral("Del"));
    auto* items = new QVBoxLayout(pgItems);
    items->setContentsMargins(0, 0, 0, 0);
    items->addWidget(pnlAvailable);
    items->addWidget(sgItemList, 1);
    auto* groupButtons = new QHBoxLayout;
    groupButtons->addWidget(sbGroup);
    groupButtons->addWidget(sbUngroup);
    groupButtons->addStretch(1);
    items->addLayout(groupButtons);
    items->addWidget(new QLabel(QStringLiteral("Pick Lists"), pgItems));
    auto* picks = new QHBoxLayout;
    picks->addWidget(lbPicks, 1);
    auto* pickButtons = new QVBoxLayout;
    pickButtons->addWidget(sbAddPickList);
    pickButtons->addWidget(sbDelPickList);
    pickButtons->addStretch(1);
    picks->addLayout(pickButtons);
    items->addLayout(picks);
    nbPages->addWidget(pgAttributes);
    nbPages->addWidget(pgItems);

    pmSkills = new QMenu(this);
    pmSkills->setObjectName(QStringLiteral("pmSkills"));
    PrimarySkill1 = pmSkills->addAction(QStringLiteral("Make this a &Primary Skill"));
    PrimarySkill1->setObjectName(QStringLiteral("PrimarySkill1"));
    SecondarySkill1 = pmSkills->addAction(QStringLiteral("Make this a &Secondary Skill"));
    SecondarySkill1->setObjectName(QStringLiteral("SecondarySkill1"));
    BackgroundSkill1 = pmSkills->addAction(QStringLiteral("Make this a &Background Skill"));
    BackgroundSkill1->setObjectName(QStringLiteral("BackgroundSkill1"));

    bbEditGroups = pushButton(this, "bbEditGroups", QStringLiteral("Groups"));
    bbPickLists = pushButton(this, "bbPickLists", QStringLiteral("Pick Lists"));
    btnClose = pushButton(this, "btnClose", QStringLiteral("&Close"));
    btnHelp = pushButton(this, "btnHelp", QStringLiteral("&Help"));

    auto* top = new QHBoxLayout;
    top->addWidget(lbCategories);
    top->addWidget(nbPages, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Expert options - modify:"), this));
    bottom->addWidget(bbEditGroups);
    bottom->addWidget(bbPickLists);
    bottom->addStretch(1);
    bottom->addWidget(btnClose);
    bottom->addWidget(btnHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblTemplateName);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    // A button's action shows the error that stops it.
    const auto showingErrors = [this](void (TfrmTemplateOptions::*action)()) {
        // Any std::exception the member throws is caught here and shown. An example is
        // CategoryKey's logic_error when no item category is shown.
        return [this, action] { Services::runShowingErrors<std::exception>([this, action] { (this->*action)(); }); };
    };
    // Changing the category row rebuilds the page; FormCreate blocks this signal while it selects
    // the first row.
    connect(lbCategories, &QListWidget::currentRowChanged, this,
            showingErrors(&TfrmTemplateOptions::lbCategoriesClick));
    connect(sbGroup, &QToolButton::clicked, this, showingErrors(&TfrmTemplateOptions::sbGroupClick));
    connect(sbUngroup, &QToolButton::clicked, this, showingErrors(&TfrmTemplateOptions::sbUngroupClick));
    connect(sbAddPickList, &QToolButton::clicked, this, showingErrors(&TfrmTemplateOptions::sbAddPickListClick));
    connect(sbDelPickList, &QToolButton::clicked, this, showingErrors(&TfrmTemplateOptions::sbDelPickListClick));
    connect(bbEditGroups, &QPushButton::clicked, this, showingErrors(&TfrmTemplateOptions::bbEditGroupsClick));
    connect(bbPickLists, &QPushButton::clicked, this, showingErrors(&TfrmTemplateOptions::bbPickListsClick));
    // Close only accepts: every change has already been made on pc.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnHelp, &QPushButton::clicked, this, [this] { TfrmHelp::ShowWindowHelp(*this); });
    connect(sgItemList, &QTableWidget::customContextMenuRequested, this, &TfrmTemplateOptions::showPopup);
    // Each popup item moves the current row's skill to that item's group key.
    const std::pair<QAction*, const char*> moves[] = {
        {PrimarySkill1, "PS"}, {SecondarySkill1, "SS"}, {BackgroundSkill1, "BS"}};
    for (const auto& [action, key] : moves)
        connect(action, &QAction::triggered, this, [this, key = QString::fromLatin1(key)] {
            Services::runShowingErrors<std::exception>(
                [this, key] { MoveSkillToGroup(key, sgItemList->currentRow()); });
        });

    FormCreate();
}

// Placement and column widths are saved when the dialog is destroyed, however it was closed.
TfrmTemplateOptions::~TfrmTemplateOptions() {
    SaveFormPlacement(IniBasePath, this);
    SaveGridColumnWidths(IniBasePath, gridKey, sgItemList);
}

void TfrmTemplateOptions::FormCreate() {
    // The groups are updated before any page fill reads pc.TemplateGroups.
    pc.UpdateTemplateGroups();
    lblTemplateName->setText(pc.Name);
    lblST->setText(QString::number(pc.ST));
    lblDX->setText(QString::number(pc.DX));
    lblIQ->setText(QString::number(pc.IQ));
    lblHT->setText(QString::number(pc.HT));
    {
        // Blocked so that selecting the attributes row does not run lbCategoriesClick during
        // setup; the attribute page is shown directly instead.
        const QSignalBlocker quiet(lbCategories);
        lbCategories->setCurrentRow(Attributes);
    }
    nbPages->setCurrentWidget(pgAttributes);
    ColorScheme::current().ApplyColorScheme(*this);
    // Size and centring come before the restore, so a saved placement overrides them. Without one,
    // the dialog is 680 by 520 and centred.
    resize(680, 520);
    CentreOnScreen(*this);
    RestoreFormPlacement(IniBasePath, this);
    RestoreGridColumnWidths(IniBasePath, gridKey, sgItemList);
}

QString TfrmTemplateOptions::CategoryKey() const {
    const int row = lbCategories->currentRow();
    // Row 0 (attributes), no row (-1) and any row past the keys all throw. Every action that needs
    // an item category therefore stops with the unknownCategory message.
    if (row <= Attributes || row >= categoryKeys.size())
        throw std::logic_error(unknownCategory.toStdString());
    return categoryKeys.at(row);
}

bool TfrmTemplateOptions::isAdvDisadCategory() const {
    const int row = lbCategories->currentRow();
    return row == Advantages || row == Disadvantages;
}

// The stored index picks from pc.AdvDisads on the advantage and disadvantage pages, and from
// pc.Skills otherwise. A missing item cell, no stored index or an index out of range yields null,
// so blank rows give no entry.
TAbility* TfrmTemplateOptions::entryOfRow(int row) const {
    const QTableWidgetItem* item = sgItemList->item(row, ItemColumn);
    if (!item || !item->data(Qt::UserRole).isValid())
        return nullptr;
    const int index = item->data(Qt::UserRole).toInt();
    const TAbilities& list = isAdvDisadCategory() ? static_cast<const TAbilities&>(pc.AdvDisads) : pc.Skills;
    return index >= 0 && index < list.Count() ? list.Items(index) : nullptr;
}

bool TfrmTemplateOptions::itemBlank(int row) const {
    const QTableWidgetItem* item = sgItemList->item(row, ItemColumn);
    return !item || item->text().trimmed().isEmpty();
}

// Rows are sorted ascending, whatever order they were selected in. With nothing selected the
// current row stands in; with neither, the list is empty.
QList<int> TfrmTemplateOptions::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : sgItemList->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty() && sgItemList->currentRow() >= 0)
        rows << sgItemList->currentRow();
    return rows;
}

// This is how a member is written in a group line: the code, then the trimmed description in
// braces if there is one. For example, code "12" with description " Fire " gives "12{Fire}".
QString TfrmTemplateOptions::memberText(const TAbility& entry) {
    const QString description = Trim(entry.Description);
    return entry.Code + (description.isEmpty() ? QString() : u'{' + description + u'}');
}

// The catalog name, then "+level" only for a multi-level entry above level 0, then the braced
// description. Level 2 of a multi-level entry gives "Name+2".
QString TfrmTemplateOptions::AdvDisadOptionText(const TAbility& entry) const {
    const auto catalog = pc.DataModule().GetAdvDisad(entry.Code);
    QString text = catalog->Name;
    if (catalog->MultiLevel && entry.Level > 0)
        text += u'+' + QString::number(entry.Level);
    const QString description = Trim(entry.Description);
    if (!description.isEmpty())
        text += u'{' + description + u'}';
    return text;
}

// The result reads "Name{description} (Type) level", for example "Name (Type) 3" when there is no
// description.
QString TfrmTemplateOptions::SkillOptionText(const TAbility& entry) const {
    const auto catalog = pc.DataModule().GetSkill(entry.Code);
    QString text = catalog->Name;
    const QString description = Trim(entry.Description);
    if (!description.isEmpty())
        text += u'{' + description + u'}';
    return text + QStringLiteral(" (") + catalog->Type + QStringLiteral(") ") + QString::number(entry.Level);
}

// Returns the name of the first group line that starts with the prefix in any case and whose value
// holds the entry. Prefixes are, for example, "AG" for advantages and "PSG" for primary skills.
// The value is the text after the name and the one separator character. When no line matches, the
// group is empty.
QString TfrmTemplateOptions::FindItemTemplateGroup(const QString& prefix, const TAbility& entry) const {
    for (const QString& line : pc.TemplateGroups) {
        const QString name = NameValueLines::NameOf(line);
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        int position = 0;
        if (TemplateGroupRules::IsInGroup(entry.Code, entry.Description, line.mid(name.size() + 1), position))
            return name;
    }
    return {};
}

bool TfrmTemplateOptions::inPickLine(const QString& key, const TAbility& entry) const {
    // Pick lines read key(...)=members. The "(" keeps key "P" from matching "PS(" lines, and the
    // match is case-sensitive.
    const QString start = key + u'(';
    for (const QString& line : pc.TemplatePicks) {
        if (!line.startsWith(start))
            continue;
        // Lines without ")=" are skipped; the members after it are tested for the entry.
        const int equals = line.indexOf(QLatin1String(")="));
        if (equals < 0)
            continue;
        int position = 0;
        if (TemplateGroupRules::IsInGroup(entry.Code, entry.Description, line.mid(equals + 2), position))
            return true;
    }
    return false;
}

void TfrmTemplateOptions::ListCategoryPicks(const QString& key) {
    lbPicks->clear();
    // The pick lines are listed raw, as stored, for the same key-and-"(" match.
    const QString start = key + u'(';
    for (const QString& line : pc.TemplatePicks)
        if (line.startsWith(start))
            lbPicks->addItem(line);
}

void TfrmTemplateOptions::clearGrid() {
    // One empty row remains after clearing, and addRow fills it first.
    sgItemList->clearContents();
    sgItemList->setRowCount(1);
}

void TfrmTemplateOptions::addRow(const QString& group, const QString& item, const QString& pick, const QString& code,
                                 int index) {
    // A single row with no item cell is reused, and otherwise a row is appended. After clearGrid,
    // the first entry goes to row 0 and the second to row 1.
    int row = sgItemList->rowCount();
    // The one empty row takes the first entry.
    if (row == 1 && !sgItemList->item(0, ItemColumn))
        row = 0;
    else
        sgItemList->setRowCount(row + 1);
    const QString texts[] = {group, item, pick, code};
    for (int column = 0; column < 4; ++column)
        sgItemList->setItem(row, column, new QTableWidgetItem(texts[column]));
    // This is the entry's index in its full list, read back by entryOfRow.
    sgItemList->item(row, ItemColumn)->setData(Qt::UserRole, index);
}

// Advantages and disadvantages are told apart by the sign of their cost, and zero counts as an
// advantage. Skills are those that the category's own group line lists, in pc.Skills order. The
// index passed is the entry's position in the full list, not in the table.
void TfrmTemplateOptions::fillGrid(Category category) {
    const QString key = categoryKeys.at(category);
    if (category == Advantages || category == Disadvantages) {
        const QString prefix = category == Advantages ? QStringLiteral("AG") : QStringLiteral("DG");
        for (int i = 0; i < pc.AdvDisads.Count(); ++i) {
            const TAbility& entry = *pc.AdvDisads.Items(i);
            if ((entry.Cost >= 0) != (category == Advantages))
                continue;
            addRow(FindItemTemplateGroup(prefix, entry), AdvDisadOptionText(entry),
                   inPickLine(key, entry) ? QStringLiteral("P") : QString(), entry.Code, i);
        }
        return;
    }
    // The category's own line, such as the "PS" line, names its skills; subgroups of it are named
    // with a trailing "G", such as "PSG1".
    const QString list = NameValueLines::Value(pc.TemplateGroups, key);
    const QString prefix = key + u'G';
    for (int i = 0; i < pc.Skills.Count(); ++i) {
        const TAbility& entry = *pc.Skills.Items(i);
        int position = 0;
        if (!TemplateGroupRules::IsInGroup(entry.Code, entry.Description, list, position))
            continue;
        addRow(FindItemTemplateGroup(prefix, entry), SkillOptionText(entry),
               inPickLine(key, entry) ? QStringLiteral("P") : QString(), entry.Code, i);
    }
}

// Rebuilds the current page from scratch; most change actions call it afterwards to show their
// result.
void TfrmTemplateOptions::lbCategoriesClick() {
    const BusyCursor busy;
    clearGrid();
    // Pending events, such as the repaint of the emptied grid, run before the fill.
    QApplication::processEvents();
    const int category = lbCategories->currentRow();
    // No row (-1) returns with the grid cleared and the page left as it was.
    if (category < Attributes || category >= categoryNames.size())
        return;
    const QString name = categoryNames.at(category);
    pnlAvailable->setText(QStringLiteral("Available ") + name);
    if (category == Attributes) {
        nbPages->setCurrentWidget(pgAttributes);
        return;
    }
    nbPages->setCurrentWidget(pgItems);
    // The pick lines are listed for every item category, psi skills included.
    ListCategoryPicks(categoryKeys.at(category));
    // No list holds psi skills: the page lists no entries, only the psi pick lines.
    if (category != PsiSkills)
        fillGrid(Category(category));
}

// Needs a non-blank current row. Every selected row must still be ungrouped, and rows without an
// entry add no member. The new line reads keyG<n>=m1|m2.
void TfrmTemplateOptions::sbGroupClick() {
    const QString key = CategoryKey();
    const int current = sgItemList->currentRow();
    if (current < 0 || itemBlank(current)) {
        Services::error(QStringLiteral("There is nothing to group here."));
        return;
    }
    const QList<int> rows = selectedRows();
    QStringList members;
    for (int row : rows) {
        const QTableWidgetItem* group = sgItemList->item(row, GroupColumn);
        if (group && !group->text().trimmed().isEmpty()) {
            // This is checked before anything is changed, so a selection that mixes grouped and
            // ungrouped rows adds no group.
            Services::error(QStringLiteral("Some of the selected items are already part of a group."));
            return;
        }
        if (const TAbility* entry = entryOfRow(row))
            members << memberText(*entry);
    }
    // The lowest number no line has; names are looked up without regard to case.
    int number = 1;
    // With PSG1 and PSG3 present, this stops at 2 and gives PSG2.
    while (NameValueLines::IndexOfName(pc.TemplateGroups, key + u'G' + QString::number(number)) >= 0)
        ++number;
    pc.TemplateGroups << key + u'G' + QString::number(number) + u'=' + members.join(u'|');
    pc.SetModified(true);
    lbCategoriesClick();
}

void TfrmTemplateOptions::sbUngroupClick() {
    // Called only for its throw, so the attributes page stops before any row is read.
    CategoryKey();
    for (int row : selectedRows()) {
        const QTableWidgetItem* group = sgItemList->item(row, GroupColumn);
        const TAbility* entry = entryOfRow(row);
        // Rows that are ungrouped, blank or without an entry are skipped. Each other selected row
        // leaves the group named in its Group cell.
        if (!group || group->text().trimmed().isEmpty() || !entry)
            continue;
        pc.RemoveFromTemplateGroup(group->text().trimmed(), entry->Code, entry->Description);
    }
    lbCategoriesClick();
}

// Adds the entry, with its braced description, to the target key's line, and removes it from the
// shown category's line. It then drops only that row rather than rebuilding the page. A row
// without an entry does nothing.
void TfrmTemplateOptions::MoveSkillToGroup(const QString& targetKey, int row) {
    const TAbility* entry = row >= 0 ? entryOfRow(row) : nullptr;
    if (!entry)
        return;
    const QString shownKey = CategoryKey();
    const QString description = Trim(entry->Description);
    pc.AddToTemplateGroup(targetKey, entry->Code, description.isEmpty() ? QString() : u'{' + description + u'}');
    pc.RemoveFromTemplateGroup(shownKey, entry->Code, entry->Description);
    // The last row is cleared instead of removed, so the grid always keeps one row.
    if (sgItemList->rowCount() > 1) {
        sgItemList->removeRow(row);
    } else {
        clearGrid();
    }
}

// The editor gets each distinct group once, and each ungrouped, non-blank row as an item with its
// code (0 when there is no code cell). Grouped rows appear only through their group.
void TfrmTemplateOptions::sbAddPickListClick() {
    const QString key = CategoryKey();
    TfrmCreatePickList editor(this);
    editor.KindKey = key;
    QStringList groups;
    for (int row = 0; row < sgItemList->rowCount(); ++row) {
        if (itemBlank(row))
            continue;
        const QString group = sgItemList->item(row, GroupColumn) ? sgItemList->item(row, GroupColumn)->text() : QString();
        if (!group.trimmed().isEmpty()) {
            if (!groups.contains(group)) {
                groups << group;
                editor.addGroup(group);
            }
            continue;
        }
        const QTableWidgetItem* code = sgItemList->item(row, CodeColumn);
        editor.addItem(sgItemList->item(row, ItemColumn)->text(), code ? code->text().trimmed().toInt() : 0);
    }
    editor.UpdateButtons();
    // A disadvantage pick list starts at a cost of -25.
    if (key == QLatin1String("D"))
        editor.edCost->setText(QStringLiteral("-25"));
    editor.bbCreateSubPick->setEnabled(true);
    // When showPickListEditor is set, it runs the editor instead of exec and supplies the result.
    const int result = showPickListEditor ? showPickListEditor(editor) : editor.exec();
    if (result == QDialog::Accepted) {
        const QString line = editor.BuildPickLine();
        // Only an accepted editor with a non-empty pick line appends a line; the page is rebuilt
        // either way.
        if (!line.isEmpty()) {
            pc.TemplatePicks << line;
            pc.SetModified(true);
        }
    }
    lbCategoriesClick();
}

void TfrmTemplateOptions::sbDelPickListClick() {
    const QListWidgetItem* chosen = lbPicks->currentItem();
    if (!chosen)
        return;
    // Only the first line equal to the chosen text, ignoring case, is removed; any duplicates
    // stay.
    for (int i = 0; i < pc.TemplatePicks.size(); ++i)
        if (pc.TemplatePicks.at(i).compare(chosen->text(), Qt::CaseInsensitive) == 0) {
            pc.TemplatePicks.removeAt(i);
            pc.SetModified(true);
            break;
        }
    lbCategoriesClick();
}

// Edits the lines in a text viewer whose state is kept under the section name. The lines are
// replaced, the character marked modified and the page rebuilt only when the text changed and the
// user confirms saving.
void TfrmTemplateOptions::editLines(QStringList& lines, const QString& section, const QString& caption) {
    TfrmViewText viewer(this);
    viewer.RestoreStateAs(section);
    viewer.setEditableLines(lines);
    viewer.moveCaretToStart();
    viewer.setWindowTitle(caption);
    viewer.exec();
    if (!viewer.textChanged() || !Services::confirm(saveQuestion))
        return;
    lines = MemoLines(viewer.text());
    pc.SetModified(true);
    lbCategoriesClick();
}

void TfrmTemplateOptions::bbEditGroupsClick() {
    editLines(pc.TemplateGroups, QStringLiteral("ViewEditTemplateGroups"), QStringLiteral("View/Edit Template Groups"));
}

void TfrmTemplateOptions::bbPickListsClick() {
    editLines(pc.TemplatePicks, QStringLiteral("ViewEditTemplatePicks"), QStringLiteral("View/Edit Template Pick Lists"));
}

void TfrmTemplateOptions::showPopup(const QPoint& position) {
    const int category = lbCategories->currentRow();
    // Moves are enabled only on a skill-group page with a non-blank current row, and never to the
    // group already shown.
    const bool movable = movableCategory(category) && sgItemList->currentRow() >= 0 &&
                         !itemBlank(sgItemList->currentRow());
    PrimarySkill1->setEnabled(movable && category != PrimarySkills);
    SecondarySkill1->setEnabled(movable && category != SecondarySkills);
    BackgroundSkill1->setEnabled(movable && category != BackgroundSkills);
    pmSkills->popup(sgItemList->viewport()->mapToGlobal(position));
}

void TfrmTemplateOptions::startDrag() {
    auto* data = new QMimeData;
    // The drag carries DragRow, which the left press armed; the drop and the button release return
    // it to -1.
    data->setData(dragMimeType, QByteArray::number(DragRow));
    auto* drag = new QDrag(sgItemList);
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction);
}

bool TfrmTemplateOptions::dropOnCategory(QEvent* event) {
    auto* drop = static_cast<QDropEvent*>(event);
    const QMimeData* data = drop->mimeData();
    const bool skillDragged = data && data->hasFormat(dragMimeType) && movableCategory(lbCategories->currentRow());
    // The drag is taken wherever it enters the list: only then do its moves and its drop reach the list, and the
    // pointer often enters over an entry that is no target on its way to one. Each move and the drop decide by the
    // entry under the pointer.
    if (event->type() == QEvent::DragEnter) {
        if (skillDragged)
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    // On a move or drop, the entry under the pointer must be a skill group other than the one
    // shown. Anything else is refused, but the event is still consumed.
    const QListWidgetItem* target = lbCategories->itemAt(drop->position().toPoint());
    const int category = target ? lbCategories->row(target) : -1;
    if (!skillDragged || !movableCategory(category) || category == lbCategories->currentRow()) {
        drop->ignore();
        return true;
    }
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
        bool ok = false;
        // The row number is read back from the drag data; a number that does not parse moves
        // nothing.
        const int row = data->data(dragMimeType).toInt(&ok);
        if (ok)
            Services::runShowingErrors<std::exception>(
                [this, category, row] { MoveSkillToGroup(categoryKeys.at(category), row); });
        DragRow = -1;
    }
    return true;
}

// Consumes every drag event on the category list, and a mouse move that starts a drag. All other
// events go on to the base filter.
bool TfrmTemplateOptions::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lbCategories->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return dropOnCategory(event);
        default:
            break;
        }
    } else if (watched == sgItemList->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<QMouseEvent*>(event);
            const QPoint at = press->position().toPoint();
            // A right press selects a row first, so the popup acts on that row.
            if (press->button() == Qt::RightButton && sgItemList->rowCount() > 0) {
                // The row under the pointer; above the rows the first, below them the last.
                int row = sgItemList->rowAt(at.y());
                if (row < 0)
                    row = at.y() < 0 ? 0 : sgItemList->rowCount() - 1;
                sgItemList->selectRow(row);
            } else if (press->button() == Qt::LeftButton) {
                const int row = sgItemList->rowAt(at.y());
                // A left press arms a drag only on a non-blank row of a skill-group page;
                // dragStart is where the drag distance is measured from.
                DragRow = row >= 0 && !itemBlank(row) && movableCategory(lbCategories->currentRow()) ? row : -1;
                dragStart = at;
            }
        } else if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            if (DragRow >= 0 && (move->buttons() & Qt::LeftButton) &&
                (move->position().toPoint() - dragStart).manhattanLength() >= QApplication::startDragDistance()) {
                startDrag();
                // Consumed, so the table's own mouse handling does not see this move.
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Releasing the button without dragging disarms the drag.
            DragRow = -1;
        }
    }
    return QDialog::eventFilter(watched, event);
}
