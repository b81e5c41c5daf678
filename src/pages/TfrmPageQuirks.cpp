/*
 * Maps the character's quirks to grid rows holding a description, the cost the rules gave the
 * quirk, an optional whole-number custom cost and a sort value, and writes edited rows back.
 * Quirks are added from the catalog, from the "To Be Determined" button with code -1, or as copies
 * of rows; their costing is shared with advantages and disadvantages through
 * costAdvDisadsAndQuirks. A posted row has its custom cost checked, is saved to its entry, is
 * recalculated and is then reloaded, and the page hides the views and tools that need catalog
 * details, sources or a quick pick.
 */
#include "pages/TfrmPageQuirks.h"

#include "datastore/TDM1.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/MemTable.h"
#include "datastore/text/ConversionError.h"
#include "model/RuleError.h"
#include "model/TPC.h"
#include "pages/ListPageDelegate.h"
#include "pages/ListPageGrid.h"
#include "pages/ListPageRules.h"
#include "pages/TfrmBuyItems.h"
#include "shell/TfrmMain.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <optional>

namespace {

const QString kDescription = QStringLiteral("Description");
const QString kUsesCustomCost = QStringLiteral("UsesCustomCost");
const QString kCustomCost = QStringLiteral("CustomCost");
const QString kCustomSortValue = QStringLiteral("CustomSortValue");
const QString kActualCost = QStringLiteral("ActualCost");

// As wide as the stored column, so a save keeps every character the grid took (catalog texts reach 80).
constexpr int DescriptionSize = 100;

} // namespace

// ActualCost is a 16-bit field, matching the qint16 costs the entries hold.
QList<FieldDef> TfrmPageQuirks::InMemFields() {
    return {
        {QStringLiteral("Code"), FieldKind::AutoInc},
        {QStringLiteral("PCcode"), FieldKind::Int32},
        {kDescription, FieldKind::String, DescriptionSize},
        {kUsesCustomCost, FieldKind::Boolean},
        {kCustomCost, FieldKind::Float64},
        {kCustomSortValue, FieldKind::Int32},
        {kActualCost, FieldKind::Int16},
        {QStringLiteral("Row"), FieldKind::Int32},
    };
}

TfrmPageQuirks::TfrmPageQuirks(TfrmMain& mainWindow, QWidget* parent)
    : TfrmListPage(mainWindow, TfrmMain::QuirksPage, parent) {
    Design d;
    d.formName = QStringLiteral("frmPageQuirks");
    d.gridSection = QStringLiteral("QuirkPageGrid");
    d.availableLabel = QStringLiteral("Available Quirks");
    d.currentLabel = QStringLiteral("Current Quirks");
    d.nameField = kDescription;
    d.fields = InMemFields();
    d.columns = {
        {kDescription, 26, QStringLiteral("Description")},
        {kActualCost, 10, QStringLiteral("Actual Cost")},
        {kCustomCost, 10, QStringLiteral("New Cost")},
        {kCustomSortValue, 14, QStringLiteral("Sort")},
    };
    // ActualCost comes from the rules; a different cost is typed into New Cost.
    d.readOnlyFields = {kActualCost};
    // Quirks have no detail and no source books: an available line is the name, an empty detail and the category.
    d.catalog = {QStringLiteral("quirks"), QStringLiteral("NULL"), QStringLiteral("quirkcategories"), QString(),
                 QString()};
    d.buyHint = QStringLiteral("Buy Selected Quirk (Ins)");
    d.specsSection = QStringLiteral("QuirkSpecs");
    buildPage(d);

    // Two views only, and no catalog details.
    rbBySource->hide();
    btnViewDataDetails->hide();

    // An empty New Cost cell means no custom cost.
    static_cast<ListPageDelegate*>(dbgCurrentItems->itemDelegate())->addNullableNumberField(kCustomCost);

    // "Buy TBD" leads the toolbar.
    btnNew = addToolButton(QStringLiteral("btnNew"), QStringLiteral("Buy \"To Be Determined\" Quirk"),
                           QStringLiteral("TBD"), QStyle::SP_FileIcon);
    // The button is taken out of the toolbar layout and put back at position 0, so it comes before
    // every other tool.
    auto* tools = static_cast<QHBoxLayout*>(pnlToolbar->layout());
    tools->removeWidget(btnNew);
    tools->insertWidget(0, btnNew);
    // Errors raised while buying are shown instead of leaving the slot.
    connect(btnNew, &QToolButton::clicked, this,
            [this] { Services::runShowingErrors<std::exception>([this] { btnNewClick(); }); });

    addBuyManyButtons(QString(), sbQuickPick, tbBuyManyByCategory);
    // There is no quick pick of quirks.
    sbQuickPick->hide();
    addToolbarSpacer();

    // The character uses this callback to have its quirk list rebuilt from the grid; the
    // destructor clears it, so no call can reach a page that has been destroyed.
    pc.SetQuirksPageCallback([this](TPC&) { RebuildPCListFromGrid(); });
    finishCreation();
}

TfrmPageQuirks::~TfrmPageQuirks() {
    pc.SetQuirksPageCallback({});
}

int TfrmPageQuirks::ListCount() const {
    return pc.Quirks.Count();
}

void TfrmPageQuirks::loadRowFields(int index) {
    const TQuirk* entry = pc.Quirks.Items(index);
    if (!entry)
        return;
    MemTable& row = *tblInMemItems;
    row.setValue(QStringLiteral("PCcode"), pc.Code);
    row.setValue(kDescription, entry->Description);
    row.setValue(kUsesCustomCost, entry->UsesCustomCost);
    // The custom cost is shown as a whole number, or as a blank cell when none is set.
    row.setValue(kCustomCost, entry->UsesCustomCost ? QVariant(int(entry->CustomCost)) : QVariant());
    row.setValue(kActualCost, int(entry->Cost));
    row.setValue(kCustomSortValue, entry->CustomSortValue);
}

void TfrmPageQuirks::SaveInMemDataToPC(int index) {
    TQuirk* entry = pc.Quirks.Items(index);
    if (!entry)
        throw RuleError(QStringLiteral("Invalid row in \"SaveInMemDataToPC\""));
    const MemTable& row = *tblInMemItems;
    const bool usesCustomCost = row.asBool(kUsesCustomCost);
    // Converted first: a cost that is refused changes nothing.
    const qint16 customCost = usesCustomCost ? ListPageRules::WholeCustomCost(row.asFloat(kCustomCost)) : 0;
    entry->Description = row.asString(kDescription);
    entry->CustomSortValue = row.asInt(kCustomSortValue);
    entry->UsesCustomCost = usesCustomCost;
    if (usesCustomCost)
        entry->CustomCost = customCost;
}

void TfrmPageQuirks::rowPosted(int index) {
    const TQuirk* entry = pc.Quirks.Items(index);
    if (!entry)
        throw RuleError(QStringLiteral("Invalid row in \"SaveInMemDataToPC\""));
    tblInMemItems->edit();
    // A custom cost that no entry can hold is refused: the cell shows the entry's cost again and the rest of the row
    // is kept; the message follows once the row is written back.
    std::optional<ConversionError> refused;
    // Only a custom cost that is switched on is checked; an unused cell is ignored.
    if (tblInMemItems->asBool(kUsesCustomCost)) {
        try {
            ListPageRules::WholeCustomCost(tblInMemItems->asFloat(kCustomCost));
        } catch (const ConversionError& e) {
            refused = e;
            // Both the flag and the cost go back to the entry's own values, so a refused cost
            // cannot leave the flag switched on.
            tblInMemItems->setValue(kUsesCustomCost, entry->UsesCustomCost);
            tblInMemItems->setValue(kCustomCost,
                                    entry->UsesCustomCost ? QVariant(int(entry->CustomCost)) : QVariant());
        }
    }
    SaveInMemDataToPC(index);
    pc.SetModified(true);
    // Costing runs before the row is reloaded, so the ActualCost cell shows the cost that was just
    // computed.
    recalculate();
    LoadRowFromPC(index);
    if (refused)
        throw *refused;
}

void TfrmPageQuirks::costEntries() {
    costAdvDisadsAndQuirks();
}

bool TfrmPageQuirks::reorderEntries(const std::vector<int>& order) {
    return pc.Quirks.Reorder(order);
}

bool TfrmPageQuirks::rowShowsEntry(int, int index) const {
    // Rows carry no catalog code: any entry can be shown by any row.
    return pc.Quirks.Items(index) != nullptr;
}

QString TfrmPageQuirks::statusText(int) const {
    // The page has no status line; the status pane stays empty on its tab.
    return {};
}

QStringList TfrmPageQuirks::catalogInfoLines(int) const {
    return {};
}

QStringList TfrmPageQuirks::entryInfoLines(int) const {
    return {};
}

void TfrmPageQuirks::BuyCatalogItem(int code) {
    // The quirk takes the catalog's name as its description.
    BuyQuirk(code, dm.GetQuirkName(code));
}

void TfrmPageQuirks::btnNewClick() {
    // Code -1 ties the quirk to no catalog entry.
    BuyQuirk(-1, ToBeDetermined);
}

void TfrmPageQuirks::BuyQuirk(int code, const QString& text) {
    postPendingEdit();
    const int index = pc.Quirks.Add(code, text, false, 0);
    pc.SetModified(true);
    AppendPCRow(index);
    recalculate();
    // If the new entry's row cannot be found, the quirk stays bought but is not posted.
    if (!locateRow(index))
        return;
    // An ordinary post: the row is written back to its entry at once.
    tblInMemItems->edit();
    // The post takes the row through the usual write-back, so the entry and its row agree from the
    // start.
    tblInMemItems->setValue(kActualCost, int(pc.Quirks.Items(index)->Cost));
    tblInMemItems->post();
    runPostedRows();
}

void TfrmPageQuirks::copyCurrentRow() {
    AddCopyOfRow();
}

void TfrmPageQuirks::AddCopyOfRow() {
    const MemTable& row = *tblInMemItems;
    const bool usesCustomCost = row.asBool(kUsesCustomCost);
    // The cost is converted before anything is added, so a refused cost throws with the list
    // unchanged.
    const qint16 customCost = usesCustomCost ? ListPageRules::WholeCustomCost(row.asFloat(kCustomCost)) : 0;
    // The copy is given code -1, so it is linked to no catalog quirk.
    const int index = pc.Quirks.Add(-1, row.asString(kDescription), usesCustomCost, customCost);
    pc.Quirks.Items(index)->CustomSortValue = row.asInt(kCustomSortValue);
}

void TfrmPageQuirks::deleteEntry(int index) {
    pc.Quirks.Delete(index);
}

CategoryTreeModel* TfrmPageQuirks::buyTree() {
    return &dm.LoadQuirkTree();
}

void TfrmPageQuirks::buyAll(const QList<int>& codes) {
    // The busy cursor lasts for the whole loop and is released when the function returns, even if
    // an add throws.
    const BusyCursor busy;
    for (const int code : codes) {
        pc.Quirks.Add(code, dm.GetQuirkName(code), false, 0);
        pc.SetModified(true);
    }
}
