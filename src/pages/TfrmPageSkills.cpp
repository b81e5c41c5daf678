/*
 * Keeps the list page's in-memory grid and the character's skill list in step, and costs skills
 * again after every change. loadRowFields copies one entry into the current table record and
 * SaveInMemDataToPC copies it back. rowPosted joins the two: it saves the row, costs that skill,
 * reloads the row, optionally re-levels the skills that default from it, runs the page's
 * recalculation, finds the row again and reloads any other rows whose level, cost or default
 * changed. Buying one code, many codes or a copy of the current row adds entries to pc.Skills and
 * then sets the minimum level on each. Catalog trees, info lines and sources come from dm, and the
 * callbacks the constructor gives to pc and dm are cleared again in the destructor.
 */
#include "pages/TfrmPageSkills.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/CatalogLists.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/MemTable.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/text/UDFs.h"
#include "model/MemoLines.h"
#include "model/RuleError.h"
#include "model/TPC.h"
#include "pages/AdjustDependentSkills.h"
#include "pages/ListPageDelegate.h"
#include "pages/ListPageGrid.h"
#include "pages/ListPageModel.h"
#include "pages/ListPageRules.h"
#include "pages/QuickPickChooser.h"
#include "pages/TfrmBuyItems.h"
#include "pages/TfrmEnhLimitEditor.h"
#include "shell/MainPreferences.h"
#include "shell/TfrmMain.h"

#include <QDialog>
#include <QLocale>
#include <QStyle>
#include <QToolButton>

namespace {

// The field that holds, for each grid record, the index of the pc.Skills entry it shows;
// reloadChangedRows reads it to map a record back to its entry.
const QString kRow = QStringLiteral("Row");

// The text fields keep the sizes of the character's stored skill rows, so a row never holds more than a save keeps.
constexpr int DescriptionSize = 60;

// The cost as the grid shows it: at most three decimals, cut.
double shownCost(float cost) {
    // The text is parsed in the C locale because FloatToTextDot writes a dot; a locale with a
    // decimal comma would misread it. Both loadRowFields and reloadChangedRows pass costs through
    // this, so a stored ActualCost compares equal to a freshly computed one.
    return QLocale::c().toDouble(FloatToTextDot(cost));
}

} // namespace

// The names here must match the names used by the setValue and asString calls below and by the
// columns in the constructor. The string sizes cap what a record can hold; CurrentDefault's 200 is
// why reloadChangedRows compares only the first 200 characters.
QList<FieldDef> TfrmPageSkills::InMemFields() {
    return {
        {QStringLiteral("Code"), FieldKind::AutoInc},
        {QStringLiteral("PCcode"), FieldKind::Int32},
        {QStringLiteral("SkillCode"), FieldKind::Int32},
        {QStringLiteral("Description"), FieldKind::String, DescriptionSize},
        {QStringLiteral("Level"), FieldKind::Int16},
        {QStringLiteral("RacialSkillBonus"), FieldKind::Boolean},
        {QStringLiteral("FrozenLevel"), FieldKind::Int16},
        {QStringLiteral("UsesCustomCost"), FieldKind::Boolean},
        {QStringLiteral("CustomCost"), FieldKind::Float64},
        {QStringLiteral("SuperPowerLevel"), FieldKind::Int16},
        {QStringLiteral("EnhancementsLimitations"), FieldKind::Memo},
        {QStringLiteral("CustomDefault"), FieldKind::String, 100},
        {QStringLiteral("CustomModifier"), FieldKind::String, 100},
        {QStringLiteral("IgnoreDefaults"), FieldKind::Boolean},
        {QStringLiteral("IgnoreModifiers"), FieldKind::Boolean},
        {QStringLiteral("IgnorePreRequisites"), FieldKind::Boolean},
        {QStringLiteral("LastModified"), FieldKind::DateTime},
        {QStringLiteral("SkillName"), FieldKind::String, 80},
        {QStringLiteral("ActualCost"), FieldKind::Float64},
        {QStringLiteral("Row"), FieldKind::Int32},
        {QStringLiteral("CustomSortValue"), FieldKind::Int32},
        {QStringLiteral("CurrentDefault"), FieldKind::String, 200},
    };
}

// Fills in the page design and builds the grid from it. The delegate is read from dbgCurrentItems
// only after buildPage(d), and the spin and cost editors are added to that delegate.
TfrmPageSkills::TfrmPageSkills(TfrmMain& mainWindow, QWidget* parent)
    : TfrmListPage(mainWindow, TfrmMain::SkillsPage, parent) {
    Design d;
    d.formName = QStringLiteral("frmPageSkills");
    d.gridSection = QStringLiteral("SkillPageGrid");
    d.currentLabel = QStringLiteral("Current Skills");
    d.nameField = QStringLiteral("SkillName");
    d.fields = InMemFields();
    d.columns = {
        {QStringLiteral("SkillName"), 20, QStringLiteral("SkillName")},
        {QStringLiteral("Description"), 20, QStringLiteral("Description")},
        {QStringLiteral("Level"), 7, QStringLiteral("Level")},
        {QStringLiteral("ActualCost"), 7, QStringLiteral("Cost")},
        {QStringLiteral("CustomCost"), 10, QStringLiteral("CustomCost")},
        {QStringLiteral("SuperPowerLevel"), 14, QStringLiteral("SuperPowerLevel")},
        {QStringLiteral("EnhLimSTR"), 20, QStringLiteral("Enh./Limit.")},
        {QStringLiteral("CustomDefault"), 20, QStringLiteral("CustomDefault")},
        {QStringLiteral("CustomModifier"), 20, QStringLiteral("CustomModifier")},
        {QStringLiteral("IgnoreDefaults"), 11, QStringLiteral("IgnoreDefaults")},
        {QStringLiteral("IgnoreModifiers"), 12, QStringLiteral("IgnoreModifiers")},
        {QStringLiteral("IgnorePreRequisites"), 16, QStringLiteral("IgnorePreRequisites")},
        {QStringLiteral("RacialSkillBonus"), 13, QStringLiteral("RacialSkillBonus")},
        {QStringLiteral("CustomSortValue"), 10, QStringLiteral("Sort")},
        {QStringLiteral("CurrentDefault"), 30, QStringLiteral("Uses Default")},
    };
    // Both values come from the cost run, not from the user; loadRowFields rewrites them after
    // each post, and SaveInMemDataToPC never reads them back.
    d.readOnlyFields = {QStringLiteral("ActualCost"), QStringLiteral("CurrentDefault")};
    // EnhLimSTR is not among InMemFields; it is a column edited through a dialog rather than in
    // the cell.
    d.dialogFields = {QStringLiteral("EnhLimSTR")};
    // SkillCode is the grid field that links a record to its catalog skill; rowShowsEntry compares
    // it with the entry's code.
    d.catalog = {QStringLiteral("skills"), QStringLiteral("Type"), QStringLiteral("skillcategories"),
                 QStringLiteral("skillsources"), QStringLiteral("SkillCode")};
    d.buyHint = QStringLiteral("Buy Selected Skill (Ins)");
    d.specsSection = QStringLiteral("SkillSpecs");
    addEnhLimitsColumn(d);
    buildPage(d);

    auto* delegate = static_cast<ListPageDelegate*>(dbgCurrentItems->itemDelegate());
    // Each click on the level's arrows posts the row, so the costs follow at once.
    delegate->addSpinField(QStringLiteral("Level"), QStringLiteral("wwedLevel"), 1, 10000,
                           [this] { tblInMemItems->checkBrowseMode(); });
    // The super power level spins from 0, while the skill level spins from 1. It has no callback,
    // so it is posted only when the row is.
    delegate->addSpinField(QStringLiteral("SuperPowerLevel"), QStringLiteral("wwedSuperPowerLevel"), 0, 10000, {});
    addCostAndEnhLimitEditors();

    addBuyManyButtons(QStringLiteral("Buy Many Skills (F9)"), sbQuickPick, tbBuyManyByCategory);
    addToolbarSpacer();
    sbSetToDefault = addToolButton(QStringLiteral("sbSetToDefault"), QStringLiteral("Set to best default"),
                                   QStringLiteral("Default"), QStyle::SP_BrowserReload);
    sbViewSpecs = addToolButton(QStringLiteral("sbViewSpecs"), QString(), QStringLiteral("Details"),
                                QStyle::SP_FileDialogInfoView);
    addToolbarSpacer();
    connect(sbSetToDefault, &QToolButton::clicked, this, [this] { sbSetToDefaultClick(); });
    connect(sbViewSpecs, &QToolButton::clicked, this, [this] { ViewSpecifications(); });

    finishCreation();
    // pc calls this page to rebuild its skill list from the grid, and a reload of dm's skill list
    // refreshes the catalog view. Both lambdas capture this, which is why the destructor resets
    // them.
    pc.SetSkillsPageCallback([this](TPC&) { RebuildPCListFromGrid(); });
    dm.SkillListLoaded = [this] { cboViewDetailChange(); };
}

TfrmPageSkills::~TfrmPageSkills() {
    pc.SetSkillsPageCallback({});
    dm.SkillListLoaded = {};
}

// The grid shows one record for each entry of the character's skill list.
int TfrmPageSkills::ListCount() const {
    return pc.Skills.Count();
}

// Does nothing for an index without an entry. The catalog name is trimmed and shown only when the
// entry has no custom name of its own.
void TfrmPageSkills::loadRowFields(int index) {
    const TAbility* entry = pc.Skills.Items(index);
    if (!entry)
        return;
    MemTable& row = *tblInMemItems;
    const QString catalogName = dm.GetSkill(entry->Code)->Name.trimmed();
    row.setValue(QStringLiteral("PCcode"), pc.Code);
    row.setValue(QStringLiteral("SkillCode"), entry->Code.toInt());
    row.setValue(QStringLiteral("Description"), entry->Description);
    row.setValue(QStringLiteral("Level"), entry->Level);
    row.setValue(QStringLiteral("RacialSkillBonus"), entry->RacialSkillBonus);
    row.setValue(QStringLiteral("UsesCustomCost"), entry->UsesCustomCost);
    // A null value leaves the custom cost cell empty whenever the entry does not use a custom
    // cost, instead of showing an unused number.
    row.setValue(QStringLiteral("CustomCost"),
                 entry->UsesCustomCost ? QVariant(double(entry->CustomCost)) : QVariant());
    row.setValue(QStringLiteral("SuperPowerLevel"), entry->SuperPowerLevel);
    row.setValue(QStringLiteral("EnhancementsLimitations"), MemoText(entry->EnhancementsLimitations));
    row.setValue(QStringLiteral("CustomDefault"), entry->CustomDefault);
    row.setValue(QStringLiteral("CustomModifier"), entry->CustomModifier);
    row.setValue(QStringLiteral("IgnoreDefaults"), entry->IgnoreDefaults);
    row.setValue(QStringLiteral("IgnoreModifiers"), entry->IgnoreModifiers);
    row.setValue(QStringLiteral("IgnorePreRequisites"), entry->IgnorePreRequisites);
    row.setValue(QStringLiteral("SkillName"), entry->CustomName.isEmpty() ? catalogName : entry->CustomName);
    row.setValue(QStringLiteral("ActualCost"), shownCost(entry->Cost));
    row.setValue(QStringLiteral("CustomSortValue"), entry->CustomSortValue);
    row.setValue(QStringLiteral("CurrentDefault"), entry->CurrentDefault);
}

// Throws RuleError for an index with no entry. Only editable fields are written back; Cost and
// CurrentDefault are left for the cost run.
void TfrmPageSkills::SaveInMemDataToPC(int index) {
    TAbility* entry = pc.Skills.Items(index);
    if (!entry)
        throw RuleError(QStringLiteral("Invalid row in \"SaveInMemDataToPC\""));
    const MemTable& row = *tblInMemItems;
    entry->SetCode(row.asString(QStringLiteral("SkillCode")));
    entry->Description = row.asString(QStringLiteral("Description"));
    entry->Level = row.asInt(QStringLiteral("Level"));
    entry->UsesCustomCost = row.asBool(QStringLiteral("UsesCustomCost"));
    // While UsesCustomCost is off, the entry keeps its earlier CustomCost, because the cell then
    // holds null.
    if (entry->UsesCustomCost)
        entry->CustomCost = float(row.asFloat(QStringLiteral("CustomCost")));
    entry->SuperPowerLevel = row.asInt(QStringLiteral("SuperPowerLevel"));
    entry->EnhancementsLimitations = MemoLines(row.asString(QStringLiteral("EnhancementsLimitations")));
    entry->CustomDefault = row.asString(QStringLiteral("CustomDefault"));
    entry->CustomModifier = row.asString(QStringLiteral("CustomModifier"));
    entry->IgnoreDefaults = row.asBool(QStringLiteral("IgnoreDefaults"));
    entry->IgnoreModifiers = row.asBool(QStringLiteral("IgnoreModifiers"));
    entry->IgnorePreRequisites = row.asBool(QStringLiteral("IgnorePreRequisites"));
    entry->RacialSkillBonus = row.asBool(QStringLiteral("RacialSkillBonus"));
    entry->CustomSortValue = row.asInt(QStringLiteral("CustomSortValue"));
    // SkillName goes back as CustomName, whichever of the two names loadRowFields had shown.
    entry->CustomName = row.asString(QStringLiteral("SkillName"));
}

// Called after the user posts a row. The order matters: the old cost and the level comparison are
// read before SaveInMemDataToPC overwrites the entry. The skill is costed alone so its own row is
// right at once. The full recalculation then follows, and finally the record is located again and
// the other rows are reloaded.
void TfrmPageSkills::rowPosted(int index) {
    const TAbility* entry = pc.Skills.Items(index);
    if (!entry)
        throw RuleError(QStringLiteral("Invalid row in \"SaveInMemDataToPC\""));
    const float oldCost = entry->Cost;
    // The grid level is compared with the entry's stored level before saving. For example, a grid
    // value of 12 against a stored 11 marks a level change, which is what may trigger re-levelling
    // below.
    const bool levelChanged = tblInMemItems->asInt(QStringLiteral("Level")) != entry->Level;

    // The record is put into edit mode because LoadRowFromPC writes fields into it.
    tblInMemItems->edit();
    SaveInMemDataToPC(index);
    // Costs only this skill, so the row reloaded next already shows its new cost before the whole
    // list is recalculated.
    pc.SkillCost(index);
    LoadRowFromPC(index);

    // A level change re-levels the skills defaulting from this one; the grid then shows this skill's row again.
    if (levelChanged && main.Preferences().AutoAdjustLevels) {
        AdjustDependentSkills(main, index);
        returnToEntry(index);
    }

    pc.SetModified(true);
    recalculate();
    // The cost run may have reloaded the table (prerequisites added entries): the row is found again by its entry.
    if (locateRow(index)) {
        tblInMemItems->edit();
        LoadRowFromPC(index);
    }
    // The cost run changes the costs and defaults of other skills too (those defaulting from this one); their rows
    // show them at once.
    reloadChangedRows();
    // reloadChangedRows moves the current record with setRecNo, so the edited entry's row is
    // located once more.
    locateRow(index);

    // The entry is fetched again after the recalculation rather than reusing the earlier pointer.
    const TAbility* costed = pc.Skills.Items(index);
    // Warns only when a spell's cost crosses below one point with this edit. A change from 1.0 to
    // 0.5 warns, but a change from 0.5 to 0.25 does not, because the old cost was already below
    // one.
    if (costed && pc.Preferences().SpellCostLessThan1 && oldCost >= 1.0f && costed->Cost < 1.0f &&
        pc.Skills.IsSpell(index))
        Services::instance().messageBox(ListPageRules::SpellCostWarning(QLocale().decimalPoint().at(0)),
                                        Services::MessageKind::Warning, Services::Button::Ok);
}

// Walks every record, with the field indexes looked up once before the loop. Records whose Row
// value no longer names an entry are skipped.
void TfrmPageSkills::reloadChangedRows() {
    const MemTable& rows = *tblInMemItems;
    const int rowField = rows.fieldIndex(kRow);
    const int levelField = rows.fieldIndex(QStringLiteral("Level"));
    const int costField = rows.fieldIndex(QStringLiteral("ActualCost"));
    const int defaultField = rows.fieldIndex(QStringLiteral("CurrentDefault"));
    for (int row = 0; row < rows.recordCount(); ++row) {
        const int index = rows.valueAt(row, rowField).toInt();
        const TAbility* entry = pc.Skills.Items(index);
        if (!entry)
            continue;
        // The cost is compared through shownCost because loadRowFields stored it that way. The
        // default is cut to 200 characters because that is the field's size; without the cut, a
        // longer default would never compare equal and its row would be reloaded on every post.
        if (rows.valueAt(row, levelField).toInt() == entry->Level &&
            rows.valueAt(row, costField).toDouble() == shownCost(entry->Cost) &&
            rows.valueAt(row, defaultField).toString() == entry->CurrentDefault.left(200))
            continue;
        // Record numbers start at one here, so loop row 0 is record 1.
        tblInMemItems->setRecNo(row + 1);
        tblInMemItems->edit();
        LoadRowFromPC(index);
    }
}

// Costs the character's whole skill list.
void TfrmPageSkills::costEntries() {
    pc.SkillsCost();
}

// The result tells the caller whether pc.Skills accepted the new order.
bool TfrmPageSkills::reorderEntries(const std::vector<int>& order) {
    return pc.Skills.Reorder(order);
}

// A record matches by skill code alone. Records for two entries of the same skill, such as a copy,
// both match either entry, and an index without an entry matches nothing.
bool TfrmPageSkills::rowShowsEntry(int row, int index) const {
    const TAbility* entry = pc.Skills.Items(index);
    return entry && tblInMemItems->valueAt(row, tblInMemItems->fieldIndex(QStringLiteral("SkillCode"))).toString() ==
                        entry->Code.trimmed();
}

// Returns an empty text for an index without an entry; otherwise names the catalog skill's
// sources.
QString TfrmPageSkills::statusText(int index) const {
    const TAbility* entry = pc.Skills.Items(index);
    if (!entry)
        return {};
    return QStringLiteral("For more information, see %1").arg(dm.SourcesText(*dm.GetSkill(entry->Code)));
}

// The integer catalog code is passed to dm as its decimal text.
QStringList TfrmPageSkills::catalogInfoLines(int code) const {
    return dm.SkillInfoLines(QString::number(code));
}

// Any half-edited row is posted first, so it is saved before the list grows. The new skill starts
// at level 1, which SetMinimumSkillLevel may raise.
void TfrmPageSkills::BuyCatalogItem(int code) {
    postPendingEdit();
    const int index = pc.Skills.Add({.code = QString::number(code), .level = 1});
    pc.SetMinimumSkillLevel(index);
    pc.SetModified(true);
    AppendPCRow(index);
    recalculate();
    // The cost run may have reloaded the table: the new entry's row is found again.
    if (!locateRow(index))
        return;
    tblInMemItems->edit();
    // Only the cost is written into the new record before it is posted and the pending posted rows
    // are run.
    tblInMemItems->setValue(QStringLiteral("ActualCost"), shownCost(pc.Skills.Items(index)->Cost));
    tblInMemItems->post();
    runPostedRows();
}


// The copy is the last entry, so the minimum level is applied to index Count() - 1.
void TfrmPageSkills::copyCurrentRow() {
    AddCopyOfRow();
    pc.SetMinimumSkillLevel(pc.Skills.Count() - 1);
}

void TfrmPageSkills::deleteEntry(int index) {
    pc.Skills.Delete(index);
}

QStringList TfrmPageSkills::entryInfoLines(int index) const {
    return pc.Skills.InfoLines(index);
}

// Builds the copy from the current record's values, not from the entry. Fields that Add does not
// take are set on the new entry afterwards. The cost is left for the next cost run.
void TfrmPageSkills::AddCopyOfRow() {
    const MemTable& row = *tblInMemItems;
    const bool usesCustomCost = row.asBool(QStringLiteral("UsesCustomCost"));
    const int index = pc.Skills.Add({.code = row.asString(QStringLiteral("SkillCode")),
                                     .description = row.asString(QStringLiteral("Description")),
                                     .level = row.asInt(QStringLiteral("Level")),
                                     .superPowerLevel = row.asInt(QStringLiteral("SuperPowerLevel")),
                                     .usesCustomCost = usesCustomCost,
                                     .customCost = float(row.asFloat(QStringLiteral("CustomCost"))),
                                     .customDefault = row.asString(QStringLiteral("CustomDefault")),
                                     .customModifier = row.asString(QStringLiteral("CustomModifier")),
                                     .ignoreDefaults = row.asBool(QStringLiteral("IgnoreDefaults")),
                                     .ignoreModifiers = row.asBool(QStringLiteral("IgnoreModifiers")),
                                     .ignorePreRequisites = row.asBool(QStringLiteral("IgnorePreRequisites"))});
    TAbility* entry = pc.Skills.Items(index);
    entry->EnhancementsLimitations = MemoLines(row.asString(QStringLiteral("EnhancementsLimitations")));
    entry->CustomSortValue = row.asInt(QStringLiteral("CustomSortValue"));
    entry->CustomName = row.asString(QStringLiteral("SkillName"));
    entry->CurrentDefault = row.asString(QStringLiteral("CurrentDefault"));
    entry->RacialSkillBonus = row.asBool(QStringLiteral("RacialSkillBonus"));
}



// Returns without change when the list is empty, when there is no current row, when the entry has
// no catalog skill, or when BestDefault gives 0 or less.
void TfrmPageSkills::sbSetToDefaultClick() {
    postPendingEdit();
    const int index = CurrentRow();
    if (pc.Skills.Count() == 0 || index < 0)
        return;
    const auto skill = pc.Skills.CatalogSkill(index);
    if (!skill)
        return;
    // The catalog skill's Type decides whether it is passed as a maneuver.
    const int level = pc.BestDefault(index, ListPageRules::IsManeuverType(skill->Type), *skill);
    if (level <= 0)
        return;
    // The level is set directly on the entry and the row is reloaded from it; the grid record is
    // not posted.
    pc.Skills.Items(index)->Level = level;
    pc.SetModified(true);
    recalculate();
    if (locateRow(index)) {
        tblInMemItems->edit();
        LoadRowFromPC(index);
    }
    showTableRow();
}

// The quick pick draws on the skills catalog, with its categories taken from dm's skill category
// table.
std::optional<TfrmListPage::QuickPickSource> TfrmPageSkills::quickPickSource() {
    return QuickPickSource{QuickPickChooser::Catalog::Skills,
                           QuickPickChooser::categoriesOf(*dm.tblSkillCategories, true)};
}

// The tree comes from dm, so it reflects the catalog as it is now.
CategoryTreeModel* TfrmPageSkills::buyTree() {
    return dm.SkillTree();
}

// An empty list returns before the busy cursor is shown. Each code is added at level 1 and then
// raised to its minimum; no grid rows are appended and nothing is recalculated here.
void TfrmPageSkills::buyAll(const QList<int>& codes) {
    if (codes.isEmpty())
        return;
    const BusyCursor busy;
    for (const int code : codes) {
        const int index = pc.Skills.Add({.code = QString::number(code), .level = 1});
        pc.SetMinimumSkillLevel(index);
        pc.SetModified(true);
    }
}

