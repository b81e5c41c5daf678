/*
 * Maps the character's possessions to rows of the list page's in-memory table and back, with each
 * row's total cost and weight calculated from its quantity and its custom or catalog price and
 * weight, and shows the carried totals in a toolbar panel. A reload collects every possession's
 * catalog code, reads those catalog headings in one query into loadCatalog, and rows loaded while
 * it is set read from it; the codes it lacks are gathered and reported afterwards. An edited row
 * passes through beforeRowPost (the custom flags), rowPosted (the quantity check) and
 * SaveInMemDataToPC, is reloaded from the entry, and is followed by a recalculation. Purchases add
 * possessions that are in use and carried, at quantity 1 and Good quality.
 */
#include "pages/TfrmPageEquip.h"

#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/FieldValue.h"
#include "datastore/sql/MemTable.h"
#include "datastore/text/ConversionError.h"
#include "datastore/text/NumberFormat.h"
#include "datastore/text/UDFs.h"
#include "model/RuleError.h"
#include "model/TPC.h"
#include "pages/ListPageDelegate.h"
#include "pages/ListPageGrid.h"
#include "pages/ListPageModel.h"
#include "pages/ListPageRules.h"
#include "pages/QuickPickChooser.h"
#include "shell/MainPreferences.h"
#include "shell/TfrmMain.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSet>
#include <QSqlQuery>
#include <QStyle>
#include <QToolButton>

namespace {

// The field names are shared by the table definition, the columns, the calculated fields and every
// row read and write, so a name changed here changes all of them together.
const QString kRow = QStringLiteral("Row");
const QString kPossessionCode = QStringLiteral("PossessionCode");
const QString kUsesCustomCost = QStringLiteral("UsesCustomCost");
const QString kCustomCost = QStringLiteral("CustomCostPerItem");
const QString kUseCustomWeight = QStringLiteral("UseCustomWeight");
const QString kCustomWeight = QStringLiteral("CustomWeightPerItem");
const QString kQuantity = QStringLiteral("Quantity");
const QString kQuality = QStringLiteral("Quality");
const QString kCostPerItem = QStringLiteral("CostPerItem");
const QString kWeightPerItem = QStringLiteral("WeightPerITem");
const QString kName = QStringLiteral("PossessionName");

// The quality a purchase starts with: "Good".
constexpr qint16 GoodQuality = 1;

// Money is kept to the ten-thousandth.
double roundedMoney(double value) {
    // The value is turned into a whole count of the currency's units and back, so no digits finer
    // than one unit survive.
    return FieldValue::currencyFromUnits(FieldValue::currencyToUnits(value));
}

// A product as the grid shows it: fifteen significant digits, so 3 x 0.1 shows 0.3.
double shownNumber(double value) {
    // A product such as 0.30000000000000004 has seventeen significant digits; printed with fifteen
    // it becomes "0.3", and reading it back with the C locale keeps the decimal point independent
    // of the user's locale.
    return QLocale::c().toDouble(QString::number(value, 'g', 15));
}

// The categories with their type's name before their own ("Weapon-Swords"), joined by `separator` (our own literal).
QString typedCategoriesSql(const QString& separator) {
    // The separator is pasted between single quotes in the SQL text, so it must not contain a
    // quote; a category with no matching type gets an empty type name, so "Swords" with "-"
    // becomes "-Swords".
    return QStringLiteral("SELECT c.Code, COALESCE(t.Name, '') || '") + separator +
           QStringLiteral("' || c.Name FROM possessioncategories c LEFT JOIN possessiontypes t ON t.Code = c.Type");
}

// The carried money and weight that UpdateTotals shows in the panel.
struct Totals {
    double cost = 0;
    double weight = 0;
};

// The carried possessions' money (summed in ten-thousandths, rounded at each step) and weight; a possession missing
// from the catalog counts its catalog cost and weight as 0.
Totals carriedTotals(const TPossessions& possessions, const QHash<int, CatalogLookups::PossessionHeading>& catalog) {
    Totals totals;
    for (int i = 0; i < possessions.Count(); ++i) {
        const TPossession& p = *possessions.Items(i);
        // Only carried possessions count toward either total; one that is in use but not carried
        // adds nothing.
        if (!p.Carried)
            continue;
        const CatalogLookups::PossessionHeading record = catalog.value(p.PossessionCode);
        // The custom price replaces the catalog's only while its flag is set; a custom value left
        // in the entry with the flag off is ignored.
        const double price = p.UsesCustomCost ? p.CustomCostPerItem : record.Cost;
        // Rounding after each addition keeps the running sum in whole money units, so many small
        // items cannot build up digits finer than a unit; the weight is summed without rounding.
        totals.cost = roundedMoney(p.Quantity * price + totals.cost);
        totals.weight += p.Quantity * (p.UsesCustomWeight ? p.CustomWeightPerItem : record.Weight);
    }
    return totals;
}

} // namespace

// CostPerItem and WeightPerITem hold the catalog's values for display, while CustomCostPerItem and
// CustomWeightPerItem hold the user's overrides and are empty when no override is set.
QList<FieldDef> TfrmPageEquip::InMemFields() {
    return {
        {QStringLiteral("Code"), FieldKind::AutoInc},
        {QStringLiteral("PCcode"), FieldKind::Int32},
        {kPossessionCode, FieldKind::Int32},
        // A memo, as the stored column: descriptions are kept whole.
        {QStringLiteral("Description"), FieldKind::Memo},
        {kUsesCustomCost, FieldKind::Boolean},
        {kCustomCost, FieldKind::Float64},
        {kName, FieldKind::String, 80},
        {kRow, FieldKind::Int32},
        {QStringLiteral("CustomSortValue"), FieldKind::Int32},
        {QStringLiteral("InUse"), FieldKind::Boolean},
        {QStringLiteral("Carried"), FieldKind::Boolean},
        {kUseCustomWeight, FieldKind::Boolean},
        {kCustomWeight, FieldKind::Float64},
        {kQuantity, FieldKind::Float64},
        {kQuality, FieldKind::Int32},
        {kCostPerItem, FieldKind::Float64},
        {kWeightPerItem, FieldKind::Float64},
    };
}

// Built once on first use; a text's position is the stored Quality value, so reordering this list
// would change what every stored quality means.
const QStringList& TfrmPageEquip::QualityTexts() {
    static const QStringList texts = {QStringLiteral("Cheap"), QStringLiteral("Good"), QStringLiteral("Fine"),
                                      QStringLiteral("Very Fine")};
    return texts;
}

// buildPage creates the table and the grid from the design, so every step that touches
// dsInMemItems, the delegate or the toolbar has to come after it.
TfrmPageEquip::TfrmPageEquip(TfrmMain& mainWindow, QWidget* parent)
    : TfrmListPage(mainWindow, TfrmMain::PossessionsPage, parent) {
    Design d;
    d.formName = QStringLiteral("frmPageEquip");
    d.gridSection = QStringLiteral("PossessionPageGrid");
    d.availableLabel = QStringLiteral("Available Possessions");
    d.currentLabel = QStringLiteral("Current Possessions");
    d.nameField = kName;
    d.fields = InMemFields();
    d.calcFields = {QStringLiteral("TotalCost"), QStringLiteral("TotalWeight")};
    // Worked example: quantity 2 with the custom-cost flag set, New Cost 12.5 and catalog cost 10
    // gives TotalCost 25; if the flag is cleared, the same row gives 20.
    d.calculate = [](const RecordSet& row, QVariantHash& values) {
        const double quantity = row.value(kQuantity).toDouble();
        const double price =
            row.value(kUsesCustomCost).toBool() ? row.value(kCustomCost).toDouble() : row.value(kCostPerItem).toDouble();
        const double weight = row.value(kUseCustomWeight).toBool() ? row.value(kCustomWeight).toDouble()
                                                                    : row.value(kWeightPerItem).toDouble();
        values.insert(QStringLiteral("TotalCost"), shownNumber(quantity * price));
        values.insert(QStringLiteral("TotalWeight"), shownNumber(quantity * weight));
    };
    // The grid columns in display order with their headings; each New column sits after the
    // catalog column it overrides, and the two total columns show calculated fields.
    d.columns = {
        {kName, 20, QStringLiteral("PossessionName")},
        {QStringLiteral("Description"), 20, QStringLiteral("Description")},
        {kQuantity, 10, QStringLiteral("Quantity")},
        {QStringLiteral("InUse"), 5, QStringLiteral("In Use?")},
        {QStringLiteral("Carried"), 5, QStringLiteral("Carried?")},
        {kQuality, 10, QStringLiteral("Quality")},
        {kCostPerItem, 10, QStringLiteral("Cost/Item")},
        {kCustomCost, 10, QStringLiteral("New Cost")},
        {QStringLiteral("TotalCost"), 10, QStringLiteral("TotalCost")},
        {kWeightPerItem, 10, QStringLiteral("Weight/Item")},
        {kCustomWeight, 10, QStringLiteral("New Weight")},
        {QStringLiteral("TotalWeight"), 10, QStringLiteral("TotalWeight")},
        {QStringLiteral("CustomSortValue"), 10, QStringLiteral("Sort")},
    };
    // Catalog values and computed totals cannot be typed into; a different price or weight goes
    // into the New Cost or New Weight cell instead.
    d.readOnlyFields = {kCostPerItem, kWeightPerItem, QStringLiteral("TotalCost"), QStringLiteral("TotalWeight")};
    d.catalog.table = QStringLiteral("possessions");
    d.catalog.detailField = QStringLiteral("''"); // the available line has an empty detail
    d.catalog.categoryTable = QStringLiteral("possessioncategories");
    d.catalog.sourceLinkTable = QStringLiteral("possessionsources");
    d.catalog.sourceLinkField = kPossessionCode;
    d.catalog.categoryField = QStringLiteral("Category");
    // The available list names each category after its type, joined with "-"; the quick pick joins
    // the same names with " / ".
    d.catalog.categoryNames = typedCategoriesSql(QStringLiteral("-"));
    d.buyHint = QStringLiteral("Buy Selected Possession (Ins)");
    d.specsSection = QStringLiteral("PossessionSpecs");
    buildPage(d);

    // Quality is stored as an index into QualityTexts; the table shows it as text and the delegate
    // edits it with a combo of the same texts, so a stored 2 reads "Fine".
    dsInMemItems->setValueTexts(kQuality, QualityTexts());
    auto* delegate = static_cast<ListPageDelegate*>(dbgCurrentItems->itemDelegate());
    delegate->addChoiceField(kQuality, QStringLiteral("cboQuality"), QualityTexts());
    // An empty new cost or weight is the catalog's; an empty quantity is none.
    delegate->addNullableNumberField(kCustomCost);
    delegate->addNullableNumberField(kCustomWeight);
    delegate->addNullableNumberField(kQuantity);

    sbQuickPick = addQuickPickButton(QStringLiteral("Buy Many Possessions (F9)"));
    addToolbarSpacer();
    sbViewSpecs = addToolButton(QStringLiteral("sbViewSpecs"), QString(), QStringLiteral("Details"),
                                QStyle::SP_FileDialogInfoView);
    connect(sbViewSpecs, &QToolButton::clicked, this, [this] { ViewSpecifications(); });
    addToolbarSpacer();
    addToolbarWidget(buildTotalsPanel());

    // The character uses this callback to have its possession list rebuilt from the grid; the
    // destructor clears it, so no call can reach a page that has been destroyed.
    pc.SetEquipPageCallback([this](TPC&) { RebuildPCListFromGrid(); });
    finishCreation();
}

TfrmPageEquip::~TfrmPageEquip() {
    pc.SetEquipPageCallback({});
}

// The labels belong to the panel and the panel to the toolbar, so Qt frees them together; only
// lblCost and lblWeight are kept, since they are the labels UpdateTotals rewrites, and "$0.00" and
// "0.0" show until it first runs.
QWidget* TfrmPageEquip::buildTotalsPanel() {
    auto* panel = new QFrame(pnlToolbar);
    panel->setObjectName(QStringLiteral("pnlTotals"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 0, 8, 0);
    layout->setSpacing(4);
    const auto label = [panel, layout](const QString& name, const QString& text) {
        auto* l = new QLabel(text, panel);
        l->setObjectName(name);
        layout->addWidget(l);
        return l;
    };
    label(QStringLiteral("lblInUse"), QStringLiteral("In Use:"));
    label(QStringLiteral("lblTotalCost"), QStringLiteral("Total Cost:"));
    lblCost = label(QStringLiteral("lblCost"), QStringLiteral("$0.00"));
    layout->addSpacing(6);
    label(QStringLiteral("lblTotalWeight"), QStringLiteral("Total Weight:"));
    lblWeight = label(QStringLiteral("lblWeight"), QStringLiteral("0.0"));
    return panel;
}

int TfrmPageEquip::ListCount() const {
    return pc.Possessions.Count();
}

void TfrmPageEquip::RefreshPage(bool recalculate) {
    // An edit still open is handed over before the catalog rows of the load are read.
    postPendingEdit();
    // A set, so a code shared by several rows is queried only once.
    QSet<int> codes;
    for (int i = 0; i < pc.Possessions.Count(); ++i)
        codes.insert(pc.Possessions.Items(i)->PossessionCode);
    // Cleared before the load so only this reload's misses are reported.
    missingCodes.clear();
    // If the batch read throws, its error is shown and loadCatalog stays unset, so every row is
    // then read on its own by loadRowFields.
    Services::runShowingErrors<std::exception>([&] { loadCatalog = dm.PossessionHeadings(codes); });
    // With the flag the summary, and with it the totals, the encumbrance and Move, are brought up to date first.
    TfrmListPage::RefreshPage(recalculate);
    // Dropped once the rows are built, so later single-row loads read the catalog afresh instead
    // of using this batch.
    loadCatalog.reset();
    // Takes the gathered codes and leaves the member empty in a single step.
    const QList<int> missing = std::exchange(missingCodes, {});
    // Reloads made while another tab is shown (recalculations) stay quiet.
    if (isShownTab())
        for (const int code : missing)
            Services::error(QStringLiteral("Could not find possession code ") + QString::number(code));
    // Runs whether or not the tab is shown, so the panel always matches the reloaded list.
    UpdateTotals();
}

void TfrmPageEquip::loadRowFields(int index) {
    const TPossession* possession = pc.Possessions.Items(index);
    if (!possession)
        return;
    const int code = possession->PossessionCode;
    // Outside a load the one row's catalog possession is read alone.
    const QHash<int, CatalogLookups::PossessionHeading> single =
        loadCatalog ? QHash<int, CatalogLookups::PossessionHeading>() : dm.PossessionHeadings({code});
    const QHash<int, CatalogLookups::PossessionHeading>& catalog = loadCatalog ? *loadCatalog : single;
    const auto found = catalog.constFind(code);
    // A catalog row with a blank name is treated as missing, just like a code the catalog does not
    // have at all.
    const bool known = found != catalog.cend() && !found->Name.trimmed().isEmpty();
    // Misses are collected only during a reload; a single-row load that finds nothing stays silent
    // and simply shows zeros.
    if (!known && loadCatalog)
        missingCodes << code;

    MemTable& row = *tblInMemItems;
    row.setValue(QStringLiteral("PCcode"), pc.Code);
    row.setValue(kPossessionCode, code);
    row.setValue(QStringLiteral("Description"), possession->Description);
    row.setValue(kUsesCustomCost, possession->UsesCustomCost);
    // With no override the cell is left null, so New Cost shows blank instead of a stale custom
    // value.
    row.setValue(kCustomCost, possession->UsesCustomCost ? QVariant(possession->CustomCostPerItem) : QVariant());
    // The custom name takes priority, then the trimmed catalog name, then an empty name when the
    // catalog lacks the possession.
    row.setValue(kName, !possession->CustomName.isEmpty() ? possession->CustomName
                        : known                           ? found->Name.trimmed()
                                                          : QString());
    row.setValue(QStringLiteral("CustomSortValue"), possession->CustomSortValue);
    row.setValue(QStringLiteral("InUse"), possession->InUse);
    row.setValue(QStringLiteral("Carried"), possession->Carried);
    row.setValue(kUseCustomWeight, possession->UsesCustomWeight);
    row.setValue(kCustomWeight,
                 possession->UsesCustomWeight ? QVariant(possession->CustomWeightPerItem) : QVariant());
    row.setValue(kQuantity, possession->Quantity);
    row.setValue(kQuality, int(possession->Quality));
    row.setValue(kCostPerItem, known ? found->Cost : 0.0);
    row.setValue(kWeightPerItem, known ? found->Weight : 0.0);
}

void TfrmPageEquip::beforeRowPost() {
    // The flags are derived from the override cells, so clearing New Cost or New Weight switches
    // the row back to the catalog's value; the custom-cost rule decides both flags.
    tblInMemItems->setValue(kUsesCustomCost, ListPageRules::UsesCustomCost(tblInMemItems->value(kCustomCost)));
    tblInMemItems->setValue(kUseCustomWeight, ListPageRules::UsesCustomCost(tblInMemItems->value(kCustomWeight)));
}

void TfrmPageEquip::rowPosted(int index) {
    const TPossession* possession = pc.Possessions.Items(index);
    if (!possession)
        throw RuleError(QStringLiteral("Invalid row in \"SaveInMemDataToPC\""));
    // The row is reopened so that a refused quantity can be put back before the write-back.
    tblInMemItems->edit();
    // A quantity below 1 is refused: the cell shows the entry's quantity again and the rest of the row is kept; the
    // message follows once the row is written back.
    std::optional<ConversionError> refused;
    try {
        ListPageRules::PossessionQuantity(tblInMemItems->value(kQuantity));
    } catch (const ConversionError& e) {
        refused = e;
        tblInMemItems->setValue(kQuantity, possession->Quantity);
    }
    // The entry is saved and the row reloaded from it before recalculating, so the grid shows the
    // stored values, such as the rounded custom cost.
    SaveInMemDataToPC(index);
    pc.SetModified(true);
    LoadRowFromPC(index);
    // Possessions cost no points, but their money and weight change the totals, the encumbrance and Move.
    recalculate();
    // The error is raised only after the recalculation, so the row and the totals are already up
    // to date when the message appears.
    if (refused)
        throw *refused;
}

void TfrmPageEquip::SaveInMemDataToPC(int index) {
    TPossession* possession = pc.Possessions.Items(index);
    if (!possession)
        throw RuleError(QStringLiteral("Invalid row in \"SaveInMemDataToPC\""));
    const MemTable& row = *tblInMemItems;
    possession->PossessionCode = row.asInt(kPossessionCode);
    possession->Description = row.asString(QStringLiteral("Description"));
    possession->UsesCustomCost = row.asBool(kUsesCustomCost);
    // A custom cost is rounded to money units on saving; when the flag is off, the entry's earlier
    // custom values are left as they were.
    if (possession->UsesCustomCost)
        possession->CustomCostPerItem = roundedMoney(row.asFloat(kCustomCost));
    possession->UsesCustomWeight = row.asBool(kUseCustomWeight);
    if (possession->UsesCustomWeight)
        possession->CustomWeightPerItem = row.asFloat(kCustomWeight);
    possession->InUse = row.asBool(QStringLiteral("InUse"));
    possession->Carried = row.asBool(QStringLiteral("Carried"));
    possession->Quantity = row.asFloat(kQuantity);
    possession->Quality = qint16(row.asInt(kQuality));
    possession->CustomSortValue = row.asInt(QStringLiteral("CustomSortValue"));
    // The entry takes whatever the name cell holds, so after a post a catalog name that was only
    // being displayed is stored as the custom name as well.
    possession->CustomName = row.asString(kName);
}

bool TfrmPageEquip::reorderEntries(const std::vector<int>& order) {
    return pc.Possessions.Reorder(order);
}

bool TfrmPageEquip::rowShowsEntry(int row, int index) const {
    const TPossession* possession = pc.Possessions.Items(index);
    // Rows and entries are matched by catalog code, so two possessions with the same code each
    // match either row.
    return possession &&
           tblInMemItems->valueAt(row, tblInMemItems->fieldIndex(kPossessionCode)).toInt() == possession->PossessionCode;
}

QString TfrmPageEquip::statusText(int index) const {
    const TPossession* possession = pc.Possessions.Items(index);
    // An entry with code 0 has no catalog sources to cite, so the status line stays empty.
    if (!possession || possession->PossessionCode == 0)
        return {};
    return QStringLiteral("For more information, see %1").arg(dm.PossessionSourcesText(possession->PossessionCode));
}

QStringList TfrmPageEquip::catalogInfoLines(int code) const {
    return dm.PossessionInfoLines(code);
}

QStringList TfrmPageEquip::entryInfoLines(int index) const {
    return pc.Possessions.InfoLines(index);
}

void TfrmPageEquip::BuyCatalogItem(int code) {
    // An open edit is written back first, so it lands on its own entry before the list grows.
    postPendingEdit();
    // The arguments follow the order AddCopyOfRow spells out: in use, carried, no custom cost or
    // weight, quantity 1, Good quality and an empty description.
    const int index = pc.Possessions.Add(code, true, true, false, 0, false, 0, 1, GoodQuality, QString());
    pc.SetModified(true);
    AppendPCRow(index);
    showTableRow();
    recalculate();
}

void TfrmPageEquip::copyCurrentRow() {
    AddCopyOfRow();
}

void TfrmPageEquip::AddCopyOfRow() {
    const MemTable& row = *tblInMemItems;
    const int index = pc.Possessions.Add(row.asInt(kPossessionCode), row.asBool(QStringLiteral("InUse")),
                                         row.asBool(QStringLiteral("Carried")), row.asBool(kUsesCustomCost),
                                         roundedMoney(row.asFloat(kCustomCost)), row.asBool(kUseCustomWeight),
                                         row.asFloat(kCustomWeight), row.asFloat(kQuantity),
                                         qint16(row.asInt(kQuality)), row.asString(QStringLiteral("Description")));
    TPossession* copy = pc.Possessions.Items(index);
    // Add takes no sort value or name, so the copy gets them afterwards.
    copy->CustomSortValue = row.asInt(QStringLiteral("CustomSortValue"));
    copy->CustomName = row.asString(kName);
}

void TfrmPageEquip::deleteEntry(int index) {
    pc.Possessions.Delete(index);
}

std::optional<TfrmListPage::QuickPickSource> TfrmPageEquip::quickPickSource() {
    QuickPickSource source{QuickPickChooser::Catalog::Possessions, {}, pc.TechLevel};
    Services::runShowingErrors<std::exception>([&] {
        // ORDER BY 1 sorts the categories by their code, not by name; a failed query is shown and
        // leaves only the categories read so far.
        QSqlQuery rows = dm.dbQIRO().select(typedCategoriesSql(QStringLiteral(" / ")) + QStringLiteral(" ORDER BY 1"));
        while (rows.next())
            source.categories.append({rows.value(1).toString(), rows.value(0).toInt(), true});
    });
    return source;
}

void TfrmPageEquip::buyAll(const QList<int>& codes) {
    for (const int code : codes) {
        // A possession the character has already gets one more instead of a second row.
        const int owned = pc.Possessions.IndexOfCode(code);
        if (owned >= 0)
            pc.Possessions.Items(owned)->Quantity += 1;
        else
            pc.Possessions.Add(code, true, true, false, 0, false, 0, 1, GoodQuality, QString());
        pc.SetModified(true);
    }
}

void TfrmPageEquip::UpdateTotals() {
    // Only carried possessions are looked up, since only they count toward the totals.
    QSet<int> codes;
    for (int i = 0; i < pc.Possessions.Count(); ++i)
        if (pc.Possessions.Items(i)->Carried)
            codes.insert(pc.Possessions.Items(i)->PossessionCode);
    QHash<int, CatalogLookups::PossessionHeading> catalog;
    // If the read fails, the catalog stays empty and every catalog price and weight counts as 0,
    // while custom ones still count.
    Services::runShowingErrors<std::exception>([&] { catalog = dm.PossessionHeadings(codes); });
    const Totals totals = carriedTotals(pc.Possessions, catalog);
    lblCost->setText(FormatText(QStringLiteral("$%.2n"), {totals.cost}));
    lblWeight->setText(FloatToText(totals.weight));
}
