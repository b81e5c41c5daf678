/*
 * Shows the character's advantages and disadvantages (pc.AdvDisads) in a grid, with one in-memory
 * table row per entry. loadRowFields fills a row from its entry. After an edit is posted,
 * rowPosted writes the row back, recalculates costs and reloads the row so computed values show.
 * Buying adds catalog items and may then run a wizard that sets the description and a custom cost.
 * The wizard runner is a single object for the whole process, set through InstallWizardRunner. The
 * constructor registers callbacks with pc and dm, and the destructor clears them again.
 */
#include "pages/TfrmPageADs.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/CatalogLists.h"
#include "datastore/catalog/TAdvDisad.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Services.h"
#include "datastore/platform/TextFileLines.h"
#include "datastore/sql/MemTable.h"
#include "datastore/text/UDFs.h"
#include "model/MemoLines.h"
#include "model/RuleError.h"
#include "model/TPC.h"
#include "pages/ListPageDelegate.h"
#include "pages/ListPageGrid.h"
#include "pages/ListPageModel.h"
#include "pages/QuickPickChooser.h"
#include "pages/TfrmBuyItems.h"
#include "shell/MainPreferences.h"
#include "shell/TfrmMain.h"

#include <QDialog>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>
#include <QStyle>
#include <QToolButton>

namespace {

const QString kRow = QStringLiteral("Row");
const QString kLevel = QStringLiteral("Level");
const QString kMultiLevel = QStringLiteral("MultiLevel");
const QString kWizardFile = QStringLiteral("AdvDisad.Wizards");

// As wide as the stored column, so a save keeps every character the grid took.
constexpr int DescriptionSize = 80;

// The cost as the grid shows it: at most three decimals, cut.
double shownCost(float cost) {
    // The cost goes to dot text and is parsed with the C locale, so the result does not depend on
    // the user's decimal separator.
    return QLocale::c().toDouble(FloatToTextDot(cost));
}

// A function-local static, so there is one runner for the whole process, made on first use. It
// stays empty until installed, and an empty runner converts to false, which turns wizards off.
AdvDisadWizardRunner& installedRunner() {
    static AdvDisadWizardRunner runner;
    return runner;
}

} // namespace

// The columns of the in-memory table. SaveInMemDataToPC does not write Row, MultiLevel or
// ActualCost back to the entry; ActualCost is computed and reloaded.
QList<FieldDef> TfrmPageADs::InMemFields() {
    return {
        {QStringLiteral("Code"), FieldKind::AutoInc},
        {QStringLiteral("PCcode"), FieldKind::Int32},
        {QStringLiteral("AdvDisadCode"), FieldKind::Int32},
        {QStringLiteral("Description"), FieldKind::String, DescriptionSize},
        {kLevel, FieldKind::Int16},
        {QStringLiteral("UsesCustomCost"), FieldKind::Boolean},
        {QStringLiteral("CustomCost"), FieldKind::Float64},
        {QStringLiteral("EnhancementsLimitations"), FieldKind::Memo},
        {QStringLiteral("AdvDisadName"), FieldKind::String, 80},
        {QStringLiteral("ActualCost"), FieldKind::Float64},
        {kRow, FieldKind::Int32},
        {kMultiLevel, FieldKind::Boolean},
        {QStringLiteral("CustomSortValue"), FieldKind::Int32},
    };
}

// Replaces the runner for every page. Each page reads sbWizard's enabled state only in its
// constructor, so installing a runner later does not enable the button on pages that already
// exist.
void TfrmPageADs::InstallWizardRunner(AdvDisadWizardRunner runner) {
    installedRunner() = std::move(runner);
}

const AdvDisadWizardRunner& TfrmPageADs::WizardRunner() {
    return installedRunner();
}

QString TfrmPageADs::WizardFileName() {
    // The copy in the data folder wins. Otherwise the program-folder path is returned even if that
    // file does not exist, and reading it then gives no names.
    const QString own = AppPaths::dataFolder() + kWizardFile;
    return QFileInfo::exists(own) ? own : AppPaths::programFolder() + kWizardFile;
}

// Keeps the value of each "Name = value" line: the keyword is matched ignoring case, and spaces
// around "=" are allowed. For example "  name =  Allies " gives "Allies". "Names=X" is skipped
// because "s=X" does not start with "=". A file that cannot be read gives an empty list, and the
// error text is dropped.
QStringList TfrmPageADs::ReadWizardNames(const QString& fileName) {
    QStringList names;
    QStringList lines;
    QString error;
    if (!TextFileLines::read(fileName, lines, error))
        return names;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.left(4).compare(QStringLiteral("Name"), Qt::CaseInsensitive) != 0)
            continue;
        const QString rest = line.mid(4).trimmed();
        if (!rest.startsWith(QLatin1Char('=')))
            continue;
        const QString name = rest.mid(1).trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

TfrmPageADs::TfrmPageADs(TfrmMain& mainWindow, QWidget* parent)
    : TfrmListPage(mainWindow, TfrmMain::AdvDisadsPage, parent) {
    Design d;
    d.formName = QStringLiteral("frmPageADs");
    d.gridSection = QStringLiteral("AdvDisadPageGrid");
    d.availableLabel = QStringLiteral("Available Adv/Disads");
    d.currentLabel = QStringLiteral("Current Adv/Disads");
    d.nameField = QStringLiteral("AdvDisadName");
    d.fields = InMemFields();
    d.columns = {
        {QStringLiteral("AdvDisadName"), 20, QStringLiteral("AdvDisadName")},
        {QStringLiteral("Description"), 20, QStringLiteral("Description")},
        {kLevel, 7, QStringLiteral("Level")},
        {QStringLiteral("ActualCost"), 7, QStringLiteral("Cost")},
        {QStringLiteral("CustomCost"), 10, QStringLiteral("CustomCost")},
        {QStringLiteral("EnhLimSTR"), 20, QStringLiteral("Enh./Limit.")},
        {QStringLiteral("CustomSortValue"), 10, QStringLiteral("Sort")},
    };
    d.readOnlyFields = {QStringLiteral("ActualCost")};
    d.dialogFields = {QStringLiteral("EnhLimSTR")};
    d.catalog = {QStringLiteral("advdisad"), QStringLiteral("InitCost, MultiLevel"),
                 QStringLiteral("advdisadcategories"), QStringLiteral("advdisadsources"),
                 QStringLiteral("AdvDisadCode")};
    // The catalog row's values 3 and 4 as text. For example 5 and true give "{5,...}", and 5 and
    // false give "{5}".
    d.availableDetail = [](const QSqlQuery& row) -> QString {
        return QStringLiteral("{") + row.value(3).toString() +
               (row.value(4).toBool() ? QStringLiteral(",...}") : QStringLiteral("}"));
    };
    d.buyHint = QStringLiteral("Buy Selected Adv/Disad (Ins)");
    d.specsSection = QStringLiteral("AdvDisadSpecs");
    d.postsEachEdit = true;
    addEnhLimitsColumn(d);
    buildPage(d);

    // Items that are not multi-level show no level: the cell takes the read-only background as text colour too.
    const int multiLevelField = tblInMemItems->fieldIndex(kMultiLevel);
    // The row < recordCount check keeps rows past the last record from being read.
    dsInMemItems->setBlankCells([this, multiLevelField](int row, int column) {
        return dsInMemItems->fieldName(column) == kLevel && row < tblInMemItems->recordCount() &&
               !tblInMemItems->valueAt(row, multiLevelField).toBool();
    });

    auto* delegate = static_cast<ListPageDelegate*>(dbgCurrentItems->itemDelegate());
    // Each click on the level's arrows posts the row, so the costs follow at once.
    delegate->addSpinField(kLevel, QStringLiteral("wwedLevel"), 0, 10000, [this] { tblInMemItems->checkBrowseMode(); });
    addCostAndEnhLimitEditors();

    addBuyManyButtons(QStringLiteral("Buy Many Adv/Disads (F9)"), sbQuickPick, tbBuyManyByCategory);
    addToolbarSpacer();
    sbWizard = addToolButton(QStringLiteral("sbWizard"),
                             QStringLiteral("Create Custom Advantages or Disadvantages (F8)"), QStringLiteral("Wizard"),
                             QStyle::SP_FileDialogContentsView);
    // Read only here, so the button keeps the state the runner had when the page was built.
    sbWizard->setEnabled(WizardEnabled());
    sbViewSpecs = addToolButton(QStringLiteral("sbViewSpecs"), QString(), QStringLiteral("Details"),
                                QStyle::SP_FileDialogInfoView);
    addToolbarSpacer();
    connect(sbWizard, &QToolButton::clicked, this, [this] { sbWizardClick(); });
    connect(sbViewSpecs, &QToolButton::clicked, this, [this] { ViewSpecifications(); });

    // Both callbacks capture this, so the destructor resets them before the page is gone.
    pc.SetADsPageCallback([this](TPC&) { RebuildPCListFromGrid(); });
    LoadWizardNames();
    finishCreation();
    dm.AdvDisadListLoaded = [this] { cboViewDetailChange(); };
}

TfrmPageADs::~TfrmPageADs() {
    pc.SetADsPageCallback({});
    dm.AdvDisadListLoaded = {};
}

bool TfrmPageADs::WizardEnabled() const {
    return bool(WizardRunner());
}

int TfrmPageADs::ListCount() const {
    return pc.AdvDisads.Count();
}

// An index with no entry leaves the row as it was. For the name, a custom name wins; otherwise the
// trimmed catalog name is used. A code with no catalog name gives an empty name and MultiLevel
// false, so its level cell shows blank. CustomCost is null unless a custom cost is in use.
void TfrmPageADs::loadRowFields(int index) {
    const TAbility* entry = pc.AdvDisads.Items(index);
    if (!entry)
        return;
    MemTable& row = *tblInMemItems;
    const auto item = dm.GetAdvDisad(entry->Code);
    const bool known = !item->Name.trimmed().isEmpty();
    row.setValue(QStringLiteral("PCcode"), pc.Code);
    row.setValue(QStringLiteral("AdvDisadCode"), entry->Code.toInt());
    row.setValue(QStringLiteral("Description"), entry->Description);
    row.setValue(kLevel, entry->Level);
    row.setValue(QStringLiteral("UsesCustomCost"), entry->UsesCustomCost);
    row.setValue(QStringLiteral("CustomCost"),
                 entry->UsesCustomCost ? QVariant(double(entry->CustomCost)) : QVariant());
    row.setValue(QStringLiteral("EnhancementsLimitations"), MemoText(entry->EnhancementsLimitations));
    row.setValue(QStringLiteral("AdvDisadName"),
                 entry->CustomName.isEmpty() ? (known ? item->Name.trimmed() : QString()) : entry->CustomName);
    row.setValue(QStringLiteral("ActualCost"), shownCost(entry->Cost));
    row.setValue(kMultiLevel, known && item->MultiLevel);
    row.setValue(QStringLiteral("CustomSortValue"), entry->CustomSortValue);
}

void TfrmPageADs::beforeRowPost() {
    // A non-multi-level row is posted with a null level.
    if (!tblInMemItems->asBool(kMultiLevel) && !tblInMemItems->value(kLevel).isNull())
        tblInMemItems->setValue(kLevel, QVariant());
}

// Throws RuleError for an index with no entry. When no custom cost is used, the entry's CustomCost
// is left as it was.
void TfrmPageADs::SaveInMemDataToPC(int index) {
    TAbility* entry = pc.AdvDisads.Items(index);
    if (!entry)
        throw RuleError(QStringLiteral("Invalid row in \"SaveInMemDataToPC\""));
    const MemTable& row = *tblInMemItems;
    entry->SetCode(row.asString(QStringLiteral("AdvDisadCode")));
    entry->Description = row.asString(QStringLiteral("Description"));
    entry->Level = row.asInt(kLevel);
    entry->UsesCustomCost = row.asBool(QStringLiteral("UsesCustomCost"));
    if (entry->UsesCustomCost)
        entry->CustomCost = float(row.asFloat(QStringLiteral("CustomCost")));
    entry->EnhancementsLimitations = MemoLines(row.asString(QStringLiteral("EnhancementsLimitations")));
    entry->CustomSortValue = row.asInt(QStringLiteral("CustomSortValue"));
    entry->CustomName = row.asString(QStringLiteral("AdvDisadName"));
}

// The order matters: the entry is saved, then costs are recalculated, and only then is the row
// reloaded, so it shows the new ActualCost.
void TfrmPageADs::rowPosted(int index) {
    tblInMemItems->edit();
    SaveInMemDataToPC(index);
    pc.SetModified(true);
    recalculate();
    LoadRowFromPC(index);
}

void TfrmPageADs::costEntries() {
    costAdvDisadsAndQuirks();
}

bool TfrmPageADs::reorderEntries(const std::vector<int>& order) {
    return pc.AdvDisads.Reorder(order);
}

// Compares the row's code text with the entry's trimmed code.
bool TfrmPageADs::rowShowsEntry(int row, int index) const {
    const TAbility* entry = pc.AdvDisads.Items(index);
    return entry &&
           tblInMemItems->valueAt(row, tblInMemItems->fieldIndex(QStringLiteral("AdvDisadCode"))).toString() ==
               entry->Code.trimmed();
}

QString TfrmPageADs::statusText(int index) const {
    const TAbility* entry = pc.AdvDisads.Items(index);
    if (!entry)
        return {};
    return QStringLiteral("For more information, see %1").arg(dm.SourcesText(*dm.GetAdvDisad(entry->Code)));
}

QStringList TfrmPageADs::catalogInfoLines(int code) const {
    return dm.AdvDisadInfoLines(QString::number(code));
}

// Multi-level items start at level 1, all others at level 0.
int TfrmPageADs::purchaseLevel(int code) const {
    return dm.GetAdvDisad(QString::number(code))->MultiLevel ? 1 : 0;
}

void TfrmPageADs::BuyCatalogItem(int code) {
    // Posts any open edit first, so it is saved before the new entry shifts the list.
    postPendingEdit();
    const int index = pc.AdvDisads.Add({.code = QString::number(code), .level = 1});
    pc.SetModified(true);
    AppendPCRow(index);
    recalculate();
    // When the new row cannot be found, no cost is written and no wizard is offered.
    if (!locateRow(index))
        return;
    tblInMemItems->edit();
    tblInMemItems->setValue(QStringLiteral("ActualCost"), shownCost(pc.AdvDisads.Items(index)->Cost));
    tblInMemItems->post();
    runPostedRows();
    OfferWizard(index);
}


void TfrmPageADs::copyCurrentRow() {
    AddCopyOfRow();
}

void TfrmPageADs::deleteEntry(int index) {
    pc.AdvDisads.Delete(index);
}

QStringList TfrmPageADs::entryInfoLines(int index) const {
    return pc.AdvDisads.InfoLines(index);
}

// Copies the current row's values into a new entry. The row's shown name is stored as the new
// entry's CustomName.
void TfrmPageADs::AddCopyOfRow() {
    const MemTable& row = *tblInMemItems;
    const int index = pc.AdvDisads.Add({.code = row.asString(QStringLiteral("AdvDisadCode")),
                                        .description = row.asString(QStringLiteral("Description")),
                                        .level = row.asInt(kLevel),
                                        .usesCustomCost = row.asBool(QStringLiteral("UsesCustomCost")),
                                        .customCost = float(row.asFloat(QStringLiteral("CustomCost")))});
    TAbility* entry = pc.AdvDisads.Items(index);
    entry->EnhancementsLimitations = MemoLines(row.asString(QStringLiteral("EnhancementsLimitations")));
    entry->CustomSortValue = row.asInt(QStringLiteral("CustomSortValue"));
    entry->CustomName = row.asString(QStringLiteral("AdvDisadName"));
}

std::optional<TfrmListPage::QuickPickSource> TfrmPageADs::quickPickSource() {
    return QuickPickSource{QuickPickChooser::Catalog::AdvDisads,
                           QuickPickChooser::categoriesOf(*dm.tblAdvDisadCategories, true)};
}

CategoryTreeModel* TfrmPageADs::buyTree() {
    return dm.AdvDisadTree();
}

// The busy cursor covers only the add, so any wizard dialog opens with the normal cursor. No grid
// rows are added here.
void TfrmPageADs::buyAll(const QList<int>& codes) {
    for (const int code : codes) {
        int index = -1;
        {
            const BusyCursor busy;
            index = pc.AdvDisads.Add({.code = QString::number(code), .level = purchaseLevel(code)});
            pc.SetModified(true);
        }
        OfferWizard(index);
    }
}


// ---- Wizards

void TfrmPageADs::LoadWizardNames() {
    // Sorted ignoring case; hasWizard also ignores case.
    const BusyCursor busy;
    WizardNames = ReadWizardNames(WizardFileName());
    WizardNames.sort(Qt::CaseInsensitive);
}

bool TfrmPageADs::hasWizard(const QString& name) const {
    return WizardNames.contains(name, Qt::CaseInsensitive);
}

// Returns false when there is no runner, the wizard was cancelled, or it returned a blank wizard
// name. The cost is parsed before description is set, so a failed parse leaves both outputs as
// they were.
bool TfrmPageADs::RunWizard(const QString& name, QString& description, float& cost) {
    if (!WizardRunner())
        return false;
    const AdvDisadWizardResult result = WizardRunner()(WizardFileName(), name);
    if (!result.accepted || result.wizardName.trimmed().isEmpty())
        return false;
    // The conversion raises for a cost that is no number, before anything is changed.
    cost = float(TextToFloat(result.costText.trimmed()));
    description = result.description;
    return true;
}

// Turns the custom cost on with the wizard's cost, marks the character modified and refreshes the
// page.
void TfrmPageADs::applyWizard(int index, const QString& description, float cost) {
    TAbility* entry = pc.AdvDisads.Items(index);
    if (!entry)
        return;
    entry->Description = description;
    entry->CustomCost = cost;
    entry->UsesCustomCost = true;
    pc.SetModified(true);
    RefreshPage(true);
}

void TfrmPageADs::OfferWizard(int index) {
    const TAbility* entry = pc.AdvDisads.Items(index);
    // Offers nothing unless a runner is installed and the AutoUseADWizards preference is on.
    if (!entry || !WizardRunner() || !main.Preferences().AutoUseADWizards)
        return;
    const QString name = dm.GetAdvDisad(entry->Code)->Name;
    // "QUIRKS" is matched ignoring case and never gets an automatic wizard.
    if (!hasWizard(name) || name.compare(QStringLiteral("QUIRKS"), Qt::CaseInsensitive) == 0)
        return;
    QString description;
    float cost = 0;
    bool done = false;
    // Errors from the wizard are shown to the user; done then stays false, so nothing is applied.
    Services::runShowingErrors<std::exception>([&] { done = RunWizard(name, description, cost); });
    if (done)
        applyWizard(index, description, cost);
}

void TfrmPageADs::sbWizardClick() {
    if (!WizardEnabled())
        return;
    postPendingEdit();
    Services::runShowingErrors<std::exception>([this] {
        const int index = CurrentRow();
        // With a current entry that has a wizard, the user can rework it. The branch returns even
        // if that wizard is cancelled.
        if (pc.AdvDisads.Count() > 0 && index >= 0) {
            const QString name = dm.GetAdvDisad(pc.AdvDisads.Items(index)->Code)->Name;
            if (hasWizard(name) &&
                Services::instance().messageBox(
                    QStringLiteral("Do you want to modify the current item (\"") + name + QStringLiteral("\")?"),
                    Services::MessageKind::Confirmation, Services::Button::Yes | Services::Button::No) ==
                    Services::Button::Yes) {
                QString description;
                float cost = 0;
                if (RunWizard(name, description, cost))
                    applyWizard(index, description, cost);
                return;
            }
        }
        // Reached when the user answers No or the current row has no wizard. The empty name lets
        // the user pick a wizard, and its result becomes a new entry.
        const AdvDisadWizardResult result = WizardRunner()(WizardFileName(), QString());
        const QString wizardName = result.wizardName.trimmed();
        if (!result.accepted || wizardName.isEmpty())
            return;
        // A wizard whose name is no catalog item adds nothing: the lookup has told the user.
        const int code = dm.FindAdvDisadCode(wizardName, true);
        if (code == CatalogLookups::kNotFound)
            return;
        // A cost that is not a number throws here, before anything is added, and the error is
        // shown to the user.
        const float cost = float(TextToFloat(result.costText.trimmed()));
        pc.AdvDisads.Add({.code = QString::number(code),
                          .description = result.description,
                          .usesCustomCost = true,
                          .customCost = cost});
        RefreshPage(true);
        pc.SetModified(true);
    });
}
