/*
 * Edits the armour, weapon and possession catalog. One cursor on possessions feeds the grid and
 * the detail panel, a second holds the current possession's source links, and two more supply
 * category and source names. followRow refilters the category list and shows or hides field groups
 * when the item type differs from the one shown, then sets the TL combo. Pending link rows are
 * posted when focus leaves the link grid, on Save and when the window is asked to close. The
 * window reopens on the possession shown last, kept in an ini key.
 */
#include "catalogs/TfrmCtlgPossessions.h"

#include "catalogs/CatalogEntryCopy.h"
#include "catalogs/CatalogMenu.h"
#include "catalogs/CurrentCharacter.h"
#include "catalogs/NamedCodeModel.h"
#include "catalogs/SourceLinkDelegate.h"
#include "catalogs/SourceLinkRows.h"
#include "catalogs/TfrmBodyParts.h"
#include "datastore/CatalogReferences.h"
#include "datastore/TDM1.h"
#include "datastore/catalog/TechLevelLines.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Choosers.h"
#include "datastore/platform/IniKey.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/RecordSetModel.h"
#include "datastore/sql/TableCursor.h"
#include "datastore/ui/ComboListWidth.h"
#include "datastore/ui/FieldBinding.h"
#include "shell/ColorScheme.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace {

const QString kCode = QStringLiteral("Code");
const QString kItemType = QStringLiteral("ItemType");
const QString kLastModified = QStringLiteral("LastModified");
// The code of the possession shown last; -1 for none.
const IniKey<int> kLastCode{QStringLiteral("PossessionCtlg"), QStringLiteral("LastCode"), -1};

// One import window for the whole program, built empty on first use. setImportWindow replaces it,
// and each editor enables its Import button from the hook as it stands when its toolbar is built.
TfrmCtlgPossessions::ImportWindow& importWindowHook() {
    static TfrmCtlgPossessions::ImportWindow hook;
    return hook;
}

// One field group of the detail panel: its caption, the field its control shows, the control's name, and where it
// sits in the panel's grid.
struct Group {
    const char* caption;
    const char* field;
    const char* control;
    // Only hideable groups can be hidden by UpdateFieldVisibility, and only they are listed in
    // groupOrder. Name, ItemType, Category, TL, Cost and Weight stay in view.
    bool hideable;
    // Cells of the Panel3 grid. Rows 0 to 4 hold these groups, and row 5 holds the description,
    // links and column-order box that createDetails adds after them.
    int row;
    int column;
    int columnSpan;
};

// The plain edits and the special controls (combos, the Covers edit) in panel order.
const Group kGroups[] = {
    {"Name", "Name", "dbeName", false, 0, 0, 3},
    {"ItemType", "ItemTypeName", "dblcItemType", false, 0, 3, 1},
    {"Category", "Category", "dblcCategory", false, 0, 4, 2},
    {"TL", "TechLevel", "icTechLevel", false, 0, 6, 2},
    {"Cost", "Cost", "dbeCost", false, 1, 0, 1},
    {" Weight", "Weight", "dbeWeight", false, 1, 1, 1},
    {"$/Shot", "CostPerShot", "dbeCostPerShot", true, 1, 2, 1},
    {"PointCost", "PointCost", "dbePointCost", true, 1, 3, 1},
    {"PD", "PD", "dbePD", true, 1, 4, 1},
    {"PD/Imp.", "PD vs Impaling", "dbePDvsImpaling", true, 1, 5, 1},
    {"DR", "DR", "dbeDR", true, 1, 6, 1},
    {"DR/Imp.", "DR vs Impaling", "dbeDRvsImpaling", true, 1, 7, 1},
    {"Related Skill", "RelatedSkillName", "dblcRelatedSkill", true, 2, 0, 2},
    {"Throwing Skill", "ThrowingSkillName", "dblcThrowingSkill", true, 2, 2, 2},
    {"Damage", "DmgType", "dbeDmgType", true, 2, 4, 1},
    {"Malf ", "MALF", "dbeMALF", true, 2, 5, 1},
    {"Parry/Dmg Mod", "ParryModifier", "dbeParryModifier", true, 2, 6, 1},
    {"Reach/Fuse", "Reach", "dbeReach", true, 2, 7, 1},
    {"SS", "SnapShot", "dbeSnapShot", true, 3, 0, 1},
    {"Acc", "Accuracy", "dbeAccuracy", true, 3, 1, 1},
    {"½Dmg", "HalfDamage", "dbeHalfDamage", true, 3, 2, 1},
    {"MaxR", "MaxRange", "dbeMaxRange", true, 3, 3, 1},
    {"RoF", "RateOfFire", "dbeRateOfFire", true, 3, 4, 1},
    {"Shots", "Shots", "dbeShots", true, 3, 5, 1},
    {"Strength", "MinimumStrengthRequired", "dbeMinimumStrengthRequired", true, 3, 6, 1},
    {"Recoil", "RecoilPenalty", "dbeRecoilPenalty", true, 3, 7, 1},
    {"Covers", "Covers", "dbeCovers", true, 4, 0, 2},
    {"Modifiers", "Modifiers", "dbeModifiers", true, 4, 2, 3},
    {"Pre-requisites", "PreRequisites", "dbePreRequisites", true, 4, 5, 3},
};

// The groups each item type does without (by their captions without surrounding blanks).
QStringList hiddenGroupsOf(const QVariant& itemType) {
    // A row with no item type hides nothing, as does an unknown code.
    if (itemType.isNull())
        return {};
    switch (itemType.toInt()) {
    // Captions are matched after trimming, so "Malf" here meets the "Malf " group. Type 1, which
    // "Quick Add" Armor sets, keeps six groups: PD, PD/Imp., DR, DR/Imp., Parry/Dmg Mod and
    // Covers.
    case 1:
        return {"$/Shot",     "PointCost", "Related Skill", "Throwing Skill", "Damage",        "Malf",
                "Reach/Fuse", "SS",        "Acc",           "½Dmg",           "MaxR",          "RoF",
                "Shots",      "Strength",  "Recoil",        "Modifiers",      "Pre-requisites"};
    case 2:
        return {"PointCost", "PD", "PD/Imp.", "DR", "DR/Imp.", "Covers", "Modifiers", "Pre-requisites"};
    // Type 3, which "Quick Add" Shield sets, keeps PD, PD/Imp., DR, DR/Imp., Related Skill,
    // Throwing Skill and Covers.
    case 3:
        return {"$/Shot", "PointCost", "Damage", "Malf",  "SS",       "Acc",    "Parry/Dmg Mod", "Reach/Fuse",
                "½Dmg",   "MaxR",      "RoF",    "Shots", "Strength", "Recoil", "Modifiers",     "Pre-requisites"};
    case 4: {
        // Type 4 hides every hideable group. The list is built from kGroups, so it grows with the
        // table.
        QStringList all;
        for (const Group& g : kGroups)
            if (g.hideable)
                all << QString::fromUtf8(g.caption).trimmed();
        return all;
    }
    default:
        return {};
    }
}

// The fields Add Copy copies (not the name, PointCost, Modifiers, PreRequisites or LegalityClass).
const QStringList& copiedFields() {
    // Stored field names only, with no lookup or calculated fields. The copy carries codes such as
    // ItemType, RelatedSkillCode and ThrowingSkillCode, and the cursor's lookups show their names.
    static const QStringList fields = {"ItemType",
                                       "Category",
                                       "TechLevel",
                                       "Cost",
                                       "CostPerShot",
                                       "Weight",
                                       "DmgType",
                                       "ParryModifier",
                                       "PD",
                                       "PD vs Impaling",
                                       "DR",
                                       "DR vs Impaling",
                                       "RelatedSkillCode",
                                       "ThrowingSkillCode",
                                       "SnapShot",
                                       "MALF",
                                       "Reach",
                                       "Accuracy",
                                       "HalfDamage",
                                       "MaxRange",
                                       "RateOfFire",
                                       "Shots",
                                       "MinimumStrengthRequired",
                                       "RecoilPenalty",
                                       "Covers",
                                       "Description"};
    return fields;
}

// The TL line a stored level shows as: "0" to "16", and "16+" as the last line; -1 for anything else.
int techLevelLine(const QString& stored) {
    // Blanks are ignored. " 7 " gives 7, "16+" gives 16, and "17", "-1", "7a" or an empty value
    // give -1, which showTechLevel turns into an empty combo.
    const QString level = stored.trimmed();
    if (level == QLatin1String("16+"))
        return 16;
    bool ok = false;
    const int number = level.toInt(&ok);
    return ok && number >= 0 && number <= 16 ? number : -1;
}

// Both cursors' beforePost use this, so each posted possession or link gets the current time in
// LastModified.
void stamp(RecordSet& row) {
    row.setValue(kLastModified, QDateTime::currentDateTime());
}

} // namespace

void TfrmCtlgPossessions::setImportWindow(ImportWindow window) {
    importWindowHook() = std::move(window);
}

// The column order for the Weapon choice; columnOrder rearranges a copy of it for Armor. The names
// include the lookup fields and the CategoryNameCalc field that openCursors defines.
const QStringList& TfrmCtlgPossessions::gridColumns() {
    static const QStringList columns = {"Name",
                                        "ItemTypeName",
                                        "MALF",
                                        "DmgType",
                                        "CategoryNameCalc",
                                        "SnapShot",
                                        "Accuracy",
                                        "HalfDamage",
                                        "MaxRange",
                                        "Weight",
                                        "RateOfFire",
                                        "Shots",
                                        "MinimumStrengthRequired",
                                        "RecoilPenalty",
                                        "Cost",
                                        "TechLevel",
                                        "RelatedSkillName",
                                        "ThrowingSkillName",
                                        "Reach",
                                        "PD",
                                        "PD vs Impaling",
                                        "DR",
                                        "DR vs Impaling",
                                        "Covers",
                                        "Description"};
    return columns;
}

QStringList TfrmCtlgPossessions::columnOrder(bool armor) {
    QStringList order = gridColumns();
    if (!armor)
        return order;
    // The protection columns right after Name and ItemTypeName.
    const QList<std::pair<QString, int>> moves = {
        {"Reach", 2},         {"PD", 3},       {"PD vs Impaling", 4}, {"DR", 5},
        {"RecoilPenalty", 6}, {"MaxRange", 7}, {"DR vs Impaling", 8}};
    // Each field is removed from behind its target before being inserted, so the fields already
    // placed keep their places. The Armor order begins Name, ItemTypeName, Reach, PD, PD vs
    // Impaling, DR, RecoilPenalty, MaxRange, DR vs Impaling, and the other columns follow in their
    // Weapon order.
    for (const auto& [field, position] : moves) {
        order.removeOne(field);
        order.insert(position, field);
    }
    return order;
}

TfrmCtlgPossessions::TfrmCtlgPossessions(TDM1& dataModule, CurrentCharacter& character, bool autoHideItems,
                                         QWidget* parent)
    : TfrmAttributes(parent), dm(dataModule), currentCharacter(character), autoHide(autoHideItems) {
    setObjectName(QStringLiteral("frmCtlgPossessions"));
    setWindowTitle(QStringLiteral("Catalog of available Armors/Weapons/Possessions"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(1000, 720);

    // The order matters. The controls need the cursors, the bindings need both, and goToLastCode
    // and followRow need bound controls to show the chosen row.
    openCursors();
    createDetails();
    createToolbarAndMenus();
    setDataSet(possessions.get(), gridColumns());
    const QList<std::pair<QString, QString>> titles = {
        {"ItemTypeName", "ItemType"}, {"MALF", "Malf"},        {"DmgType", "Damage"}, {"CategoryNameCalc", "Category"},
        {"Accuracy", "Acc"},          {"HalfDamage", "½ dmg"}, {"RateOfFire", "RoF"}, {"MinimumStrengthRequired", "ST"},
        {"RecoilPenalty", "Rcl"}};
    for (const auto& [field, title] : titles)
        gridModel()->setHeaderTitle(field, title);
    // The grid will not edit the item type name; the type is changed through the dblcItemType
    // combo.
    gridModel()->setReadOnly({"ItemTypeName"});
    bindControls();
    goToLastCode();
    // Deletes run the in-use checks listed for possessions, with an empty runner until
    // setDeleteChoicesRunner replaces it.
    setInUseChecks(CatalogReferences::checksOf(QStringLiteral("possessions")), InUseContext{dm, currentCharacter, {}});
    possessions->addListener(this);
    followRow();
    ColorScheme::current().ApplyColorScheme(*this);
    // Focus changes anywhere in the application reach linkFocusChanged, which looks only at moves
    // into or out of the link grid.
    connect(qApp, &QApplication::focusChanged, this, &TfrmCtlgPossessions::linkFocusChanged);
}

TfrmCtlgPossessions::~TfrmCtlgPossessions() {
    // Focus moves while the window goes: the link grid's handler must not run on closed cursors.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    possessions->removeListener(this);
    delete std::exchange(linkRows, nullptr);
    // The link navigator and grid let go of the links cursor and linkModel before the model is
    // freed.
    DBNavigator2->setRecordSet(nullptr);
    DBGrid2->setModel(nullptr);
    linkModel.reset();
    // The grid and its bindings leave the cursors before they close.
    setDataSet(nullptr);
    // The bindings are children of the window, which QObject would delete only after the members,
    // cursors included, are gone. Deleting them here keeps each binding's cursor alive while it
    // goes.
    for (FieldBinding* binding : findChildren<FieldBinding*>())
        delete binding;
}

void TfrmCtlgPossessions::openCursors() {
    Database& db = dm.dbQIRO();
    possessions = std::make_unique<TableCursor>(db, QStringLiteral("possessions"));
    possessions->addLookupField("RelatedSkillName", "RelatedSkillCode", "skills", "Code", "Name");
    possessions->addLookupField("ThrowingSkillName", "ThrowingSkillCode", "skills", "Code", "Name");
    possessions->addLookupField("ItemTypeName", "ItemType", "possessiontypes", "Code", "Name");
    // The category name comes from the data module's workPossessionCategories, whose pointer is
    // taken once here. A missing or closed cursor, a null Category or a code it lacks all give an
    // empty name.
    TableCursor* workCategories = dm.workPossessionCategories;
    possessions->setCalcFields({"CategoryNameCalc"}, [workCategories](const RecordSet& row, QVariantHash& values) {
        QString name;
        const QVariant category = row.value(QStringLiteral("Category"));
        if (workCategories && workCategories->isOpen() && !category.isNull()) {
            const int found = workCategories->findRow({kCode}, {category});
            if (found >= 0)
                name = workCategories->valueAt(found, workCategories->fieldIndex(QStringLiteral("Name"))).toString();
        }
        values.insert(QStringLiteral("CategoryNameCalc"), name);
    });
    possessions->beforePost = stamp;
    // A possession's source links go with it, in the same transaction as the row.
    possessions->beforeDelete = [&db](RecordSet& row) {
        // Runs through the database rather than the links cursor, so the source rows of any
        // possession are removed, not only the ones the link cursor has in view.
        db.exec(QStringLiteral("DELETE FROM possessionsources WHERE PossessionCode = ?"), {row.value(kCode)});
    };
    // Opened in name order at once (another order would read every row again).
    possessions->setIndexFieldNames(QStringLiteral("Name"));
    possessions->open();

    links = std::make_unique<TableCursor>(db, QStringLiteral("possessionsources"));
    links->addLookupField("SourceName", "SourceCode", "sources", "Code", "Name");
    links->setIndexName(QStringLiteral("idxPossessionCode"));
    // Only links whose PossessionCode equals the current possession's Code are in view, and the
    // set follows the possession cursor from row to row.
    links->setMasterLink(possessions.get(), QStringLiteral("PossessionCode"), kCode);
    links->beforePost = [this](RecordSet& link) {
        // Hands the link, its key field name and the possession cursor to SourceLinkRows::belongTo
        // before the time stamp, each time a link is posted.
        SourceLinkRows::belongTo(link, QStringLiteral("PossessionCode"), *possessions);
        stamp(link);
    };
    links->open();

    categories = std::make_unique<TableCursor>(db, QStringLiteral("possessioncategories"));
    categories->setIndexName(QStringLiteral("idxTypeName"));
    // Filtered on -1 until readCategories filters on the shown item type.
    categories->setFilter({QStringLiteral("Type")}, {-1});
    categories->open();

    sources = std::make_unique<TableCursor>(db, QStringLiteral("sources"));
    sources->setIndexName(QStringLiteral("idxName"));
    // Read by name into the link grid's source chooser in bindControls.
    sources->open();
}

void TfrmCtlgPossessions::createDetails() {
    auto* layout = new QGridLayout(Panel3);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(2);
    for (const Group& g : kGroups) {
        const QString caption = QString::fromUtf8(g.caption);
        const QString controlName = QString::fromLatin1(g.control);
        auto* frame = new QFrame(Panel3);
        // Frame names come from control names. "dbeCost" drops "dbe" to give "grpCost",
        // "icTechLevel" drops "ic" to give "grpTechLevel", and "dblcItemType" drops three letters
        // to give "grpcItemType". The label then takes "lbl" plus the same part, as in "lblCost".
        frame->setObjectName(QStringLiteral("grp") + controlName.mid(controlName.startsWith(u'i') ? 2 : 3));
        frame->setFrameShape(QFrame::StyledPanel);
        auto* inner = new QVBoxLayout(frame);
        inner->setContentsMargins(3, 2, 3, 3);
        inner->setSpacing(1);
        auto* label = new QLabel(caption, frame);
        label->setObjectName(QStringLiteral("lbl") + frame->objectName().mid(3));
        QWidget* control = nullptr;
        // Controls named "dblc" or "ic" become combos and the rest line edits. Only the "dbe" ones
        // are bound by name in bindControls.
        if (controlName.startsWith(QLatin1String("dblc")) || controlName.startsWith(QLatin1String("ic"))) {
            auto* combo = new QComboBox(frame);
            combo->setMinimumContentsLength(8);
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            control = combo;
        } else {
            control = new QLineEdit(frame);
        }
        control->setObjectName(controlName);
        label->setBuddy(control);
        inner->addWidget(label);
        if (controlName == QLatin1String("dbeCovers")) {
            // "..." stays with the Covers edit but outside its group, so it is shown whatever the item type.
            auto* row = new QHBoxLayout;
            row->setSpacing(2);
            row->addWidget(frame, 1);
            btnCovers = new QToolButton(Panel3);
            btnCovers->setObjectName(QStringLiteral("btnCovers"));
            btnCovers->setText(QStringLiteral("..."));
            btnCovers->setToolTip(QStringLiteral("Covers"));
            row->addWidget(btnCovers, 0, Qt::AlignBottom);
            layout->addLayout(row, g.row, g.column, 1, g.columnSpan);
        } else {
            layout->addWidget(frame, g.row, g.column, 1, g.columnSpan);
        }
        inner->addWidget(control);
        // Keyed by trimmed caption, so " Weight" and "Malf " are found as "Weight" and "Malf", the
        // names hiddenGroupsOf uses.
        groups.insert(caption.trimmed(), frame);
        if (g.hideable)
            groupOrder << caption.trimmed();
    }
    // The loop creates controls only by name, so the ones used directly are fetched back here.
    dbeName = Panel3->findChild<QLineEdit*>(QStringLiteral("dbeName"));
    dblcItemType = Panel3->findChild<QComboBox*>(QStringLiteral("dblcItemType"));
    dblcCategory = Panel3->findChild<QComboBox*>(QStringLiteral("dblcCategory"));
    icTechLevel = Panel3->findChild<QComboBox*>(QStringLiteral("icTechLevel"));
    dblcRelatedSkill = Panel3->findChild<QComboBox*>(QStringLiteral("dblcRelatedSkill"));
    dblcThrowingSkill = Panel3->findChild<QComboBox*>(QStringLiteral("dblcThrowingSkill"));
    dbeCovers = Panel3->findChild<QLineEdit*>(QStringLiteral("dbeCovers"));
    // The TL combo's lines are fixed here. Its row index is what techLevelLine and
    // icTechLevelChange work with.
    icTechLevel->addItems(TechLevelLines::lines());
    ComboListWidth::fitToLines(*icTechLevel);

    // The description, the source links and the column order.
    auto* description = new QFrame(Panel3);
    description->setObjectName(QStringLiteral("grpDescription"));
    description->setFrameShape(QFrame::StyledPanel);
    auto* descriptionLayout = new QVBoxLayout(description);
    descriptionLayout->setContentsMargins(3, 2, 3, 3);
    auto* descriptionLabel = new QLabel(QStringLiteral("Description/Special Notes"), description);
    DBMemo1 = new QPlainTextEdit(description);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setTabChangesFocus(true);
    DBMemo1->setMaximumHeight(110);
    descriptionLabel->setBuddy(DBMemo1);
    descriptionLayout->addWidget(descriptionLabel);
    descriptionLayout->addWidget(DBMemo1);
    // Row 5 holds the description in columns 0 to 3, the link navigator and grid in 4 to 6, and
    // the column-order box in 7.
    layout->addWidget(description, 5, 0, 1, 4);

    auto* linkBox = new QWidget(Panel3);
    auto* linkLayout = new QVBoxLayout(linkBox);
    linkLayout->setContentsMargins(0, 0, 0, 0);
    linkLayout->setSpacing(1);
    DBNavigator2 = new RecordNavigator(
        {RecordNavigator::Insert, RecordNavigator::Delete, RecordNavigator::Post, RecordNavigator::Cancel}, linkBox);
    DBNavigator2->setObjectName(QStringLiteral("DBNavigator2"));
    DBGrid2 = new QTableView(linkBox);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setMaximumHeight(110);
    DBGrid2->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    DBGrid2->verticalHeader()->setDefaultSectionSize(DBGrid2->fontMetrics().height() + 6);
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    linkLayout->addWidget(DBNavigator2, 0, Qt::AlignLeft);
    linkLayout->addWidget(DBGrid2);
    layout->addWidget(linkBox, 5, 4, 1, 3);

    auto* order = new QGroupBox(QStringLiteral("Change columns order:"), Panel3);
    order->setObjectName(QStringLiteral("gbColumnsOrder"));
    auto* orderLayout = new QVBoxLayout(order);
    rbWeapon = new QRadioButton(QStringLiteral(" &Weapon"), order);
    rbWeapon->setObjectName(QStringLiteral("rbWeapon"));
    rbArmor = new QRadioButton(QStringLiteral("A&rmor"), order);
    rbArmor->setObjectName(QStringLiteral("rbArmor"));
    // Weapon is checked at start, matching the order setDataSet is given in the constructor.
    rbWeapon->setChecked(true);
    orderLayout->addWidget(rbWeapon);
    orderLayout->addWidget(rbArmor);
    orderLayout->addStretch();
    layout->addWidget(order, 5, 7, 1, 1);
    connect(rbWeapon, &QRadioButton::clicked, this, &TfrmCtlgPossessions::ChangeColumnOrder);
    connect(rbArmor, &QRadioButton::clicked, this, &TfrmCtlgPossessions::ChangeColumnOrder);
    connect(btnCovers, &QToolButton::clicked, this, &TfrmCtlgPossessions::btnCoversClick);
}

void TfrmCtlgPossessions::createToolbarAndMenus() {
    auto toolButton = [this](const char* name, const QString& text, const QString& hint) {
        auto* button = new QToolButton(Panel1);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setToolTip(hint);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        Panel1->addWidget(button);
        return button;
    };
    ebAddCopy = toolButton("ebAddCopy", QStringLiteral("Add Copy"), QStringLiteral("Add Copy"));
    sbImportMC = toolButton("sbImportMC", QStringLiteral("Import"),
                            QStringLiteral("Import Equipment from MAKECHAR (Ctrl+Shft+F5)"));
    // Enabled only if an import window is set when the toolbar is built; a window set later does
    // not enable this button.
    sbImportMC->setEnabled(bool(importWindowHook()));
    Panel1->addSeparator();
    auto* orderLabel = new QLabel(QStringLiteral(" Order: "), Panel1);
    Panel1->addWidget(orderLabel);
    cbOrder = new QComboBox(Panel1);
    cbOrder->setObjectName(QStringLiteral("cbOrder"));
    // The four items match the index orders in cbOrderChange by position.
    cbOrder->addItems({"<none>", "Name", "Type", "Category"});
    orderLabel->setBuddy(cbOrder);
    Panel1->addWidget(cbOrder);
    Panel1->addSeparator();
    sbClose = toolButton("sbClose", QStringLiteral("Exit"), QStringLiteral("Exit"));
    connect(ebAddCopy, &QToolButton::clicked, this, &TfrmCtlgPossessions::ebAddCopyClick);
    connect(sbImportMC, &QToolButton::clicked, this, &TfrmCtlgPossessions::sbImportMCClick);
    connect(sbClose, &QToolButton::clicked, this, &QDialog::close);

    // "Add Copy" and "Import from MAKECHAR..." follow "&Add".
    const int addPosition = int(Action1->actions().indexOf(Add1));
    QAction* before = Action1->actions().value(addPosition + 1);
    AddCopy1 = new QAction(QStringLiteral("Add Copy"), this);
    AddCopy1->setObjectName(QStringLiteral("AddCopy1"));
    AddCopy1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    ImportfromMAKECHAR1 = new QAction(QStringLiteral("Import from MAKECHAR..."), this);
    ImportfromMAKECHAR1->setObjectName(QStringLiteral("ImportfromMAKECHAR1"));
    ImportfromMAKECHAR1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F5));
    Action1->insertAction(before, AddCopy1);
    Action1->insertAction(before, ImportfromMAKECHAR1);
    // The window owns the shortcut too, so Ctrl+Insert works while the menu is closed.
    addAction(AddCopy1);
    connect(AddCopy1, &QAction::triggered, this, &TfrmCtlgPossessions::ebAddCopyClick);

    Special1 = MainMenu1->addMenu(QStringLiteral("&Special"));
    Special1->setObjectName(QStringLiteral("Special1"));
    // Each item is also added to the window, so its shortcut fires while the menu is closed, and
    // it calls QuickAdd with its item type, 1 to 4.
    auto quickAdd = [this](const char* name, const QString& caption, const QKeySequence& shortcut, int itemType) {
        QAction* a = Special1->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(shortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, itemType] { QuickAdd(itemType); });
        return a;
    };
    QuickAddArmor1 =
        quickAdd("QuickAddArmor1", QStringLiteral("\"Quick Add\" &Armor"), QKeySequence(Qt::CTRL | Qt::Key_A), 1);
    QuickAddWeapon1 =
        quickAdd("QuickAddWeapon1", QStringLiteral("\"Quick Add\" &Weapon"), QKeySequence(Qt::CTRL | Qt::Key_W), 2);
    // Ctrl+S belongs to "&Save"; here it is shown only, and the item is reached through the menu.
    QuickAddShield1 = quickAdd("QuickAddShield1", QStringLiteral("\"Quick Add\" &Shield\tCtrl+S"), QKeySequence(), 3);
    QuickAddOtherEquipment1 = quickAdd("QuickAddOtherEquipment1", QStringLiteral("\"Quick Add\" &Other Equipment"),
                                       QKeySequence(Qt::CTRL | Qt::Key_O), 4);

    // The menu's items also follow the link navigator.
    connect(DBNavigator2, &RecordNavigator::buttonsChanged, this, &TfrmCtlgPossessions::Action1Click);
}

void TfrmCtlgPossessions::bindControls() {
    RecordSet& set = *possessions;
    for (const Group& g : kGroups) {
        const QString controlName = QString::fromLatin1(g.control);
        // Combos and the TL combo are bound separately below; this loop binds only the plain
        // edits.
        if (controlName.startsWith(QLatin1String("dbe")))
            FieldBinding::bind(Panel3->findChild<QLineEdit*>(controlName), set, QString::fromLatin1(g.field));
    }
    FieldBinding::bind(DBMemo1, set, QStringLiteral("Description"));
    Database& db = dm.dbQIRO();
    FieldBinding::bindLookup(
        dblcItemType, set, kItemType,
        NamedCodeModel::read(db, QStringLiteral("SELECT Code, Name FROM possessiontypes ORDER BY Code")));
    // Starts with no entries; readCategories fills them with the shown item type's categories.
    categoryBinding = FieldBinding::bindLookup(dblcCategory, set, QStringLiteral("Category"), {});

    // Both skill combos show one list of the skill names, read once.
    skillNames = new NamedCodeModel(this);
    // Case-insensitive name order, with Code breaking ties between equal names.
    skillNames->setEntries(
        NamedCodeModel::read(db, QStringLiteral("SELECT Code, Name FROM skills ORDER BY Name COLLATE NOCASE, Code")));
    for (auto [combo, field] :
         {std::pair{dblcRelatedSkill, "RelatedSkillCode"}, std::pair{dblcThrowingSkill, "ThrowingSkillCode"}}) {
        FieldBinding* binding = FieldBinding::bindLookup(combo, set, QString::fromLatin1(field), {});
        // The shared model replaces the empty list the binding set up, and showValue then shows
        // the row's skill in it.
        combo->setModel(skillNames);
        binding->showValue();
    }
    // activated fires only on a user choice, so setCurrentIndex in showTechLevel never writes back
    // to the row.
    connect(icTechLevel, &QComboBox::activated, this, &TfrmCtlgPossessions::icTechLevelChange);

    linkModel = std::make_unique<RecordSetModel>(*links, QStringList{"SourceName", "SourcePage"});
    linkModel->setHeaderTitle("SourceName", "Source Name");
    linkModel->setHeaderTitle("SourcePage", "Page");
    // The name column chooses the book by name and stores its code.
    linkModel->setLookupKey("SourceName", "SourceCode");
    auto* sourceNames = new SourceLinkDelegate(linkModel->columnOf(QStringLiteral("SourceName")), DBGrid2);
    // The books by name, from the editor's own source cursor.
    sourceNames->setSources(NamedCodeModel::read(*sources, QStringLiteral("Name")));
    DBGrid2->setItemDelegate(sourceNames);
    DBGrid2->setModel(linkModel.get());
    linkRows = new SourceLinkRows(*links, *DBGrid2, this);
    DBNavigator2->setRecordSet(links.get());
    // Returns false when the pending possession cannot be posted, after the error has been shown.
    DBNavigator2->setBeforeAction([this](RecordNavigator::Button) {
        // The link navigator acts on a stored possession.
        if (!Services::runShowingErrors([&] { possessions->checkBrowseMode(); }))
            return false;
        return true;
    });
    connect(cbOrder, &QComboBox::activated, this, &TfrmCtlgPossessions::cbOrderChange);
}

void TfrmCtlgPossessions::goToLastCode() {
    const IniFile ini = IniFile::forBasePath(IniBasePath);
    const int lastCode = kLastCode.read(ini);
    // A missing key gives -1. If that or a stored code no longer present, the lowest Code is used,
    // and an empty table or a failed locate falls back to the cursor's first row.
    if (lastCode == -1 || !possessions->locate(kCode, lastCode)) {
        // The first row by code.
        const QVariant first = dm.dbQIRO().scalar(QStringLiteral("SELECT MIN(Code) FROM possessions"));
        if (first.isNull() || !possessions->locate(kCode, first.toInt()))
            possessions->first();
    }
    // setCurrentIndex does not emit activated, so the cursor is not resorted; "Name" matches the
    // order openCursors set.
    cbOrder->setCurrentIndex(1);
}

void TfrmCtlgPossessions::setDeleteChoicesRunner(const DeleteChoicesRunner& runner) {
    setInUseChecks(CatalogReferences::checksOf(QStringLiteral("possessions")),
                   InUseContext{dm, currentCharacter, runner});
}

void TfrmCtlgPossessions::showEvent(QShowEvent* event) {
    TfrmAttributes::showEvent(event);
    // Focus goes to the name each time the window is shown, after the base class has handled the
    // event.
    dbeName->setFocus(Qt::OtherFocusReason);
}

bool TfrmCtlgPossessions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && isVisible()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // Only keys in this window count. Returning true keeps the focused widget from claiming
        // the key, so a Special menu shortcut that leavesToMenu accepts can still fire.
        if (widget && widget->window() == this &&
            CatalogMenu::leavesToMenu(*Special1, widget, key->key(), key->modifiers()))
            return true; // left unaccepted: the item's shortcut runs
    }
    return TfrmAttributes::eventFilter(watched, event);
}

void TfrmCtlgPossessions::FormClose() {
    IniFile ini = IniFile::forBasePath(IniBasePath);
    // -1, the key's default, is stored when there is no row, so the next opening falls back to the
    // lowest Code.
    const int code = possessions->isOpen() && !possessions->isEmpty() ? possessions->asInt(kCode) : -1;
    kLastCode.write(ini, code);
    // The data module's cursors read the links this editor changed.
    Services::runShowingErrors([&] { dm.dbQIRO().refreshCursors({QStringLiteral("possessionsources")}, links.get()); });
}

bool TfrmCtlgPossessions::DBNavigator1BeforeAction(RecordNavigator::Button button) {
    // The link rows are asked first and can refuse a main-navigator action before the base class
    // sees it.
    if (linkRows && !linkRows->beforeEntryAction(button))
        return false;
    return TfrmAttributes::DBNavigator1BeforeAction(button);
}

void TfrmCtlgPossessions::followRow() {
    // following stops re-entry while categories or controls change in response.
    if (following || !possessions->isOpen())
        return;
    following = true;
    const bool hasRow = possessions->isEditing() || !possessions->isEmpty();
    const QVariant itemType = hasRow ? possessions->value(kItemType) : QVariant();
    // typeShown forces the first call through. The initial shownItemType is null, so a first row
    // with no item type would otherwise match it and never read categories.
    if (!typeShown || itemType != shownItemType) {
        typeShown = true;
        shownItemType = itemType;
        readCategories();
        UpdateFieldVisibility();
    }
    showTechLevel();
    following = false;
}

void TfrmCtlgPossessions::readCategories() {
    if (!Services::runShowingErrors([&] {
            // A null type filters on -1, as at opening.
            categories->setFilter({QStringLiteral("Type")}, {shownItemType.isNull() ? QVariant(-1) : shownItemType});
        }))
        return;
    categoryBinding->setLookupEntries(NamedCodeModel::read(*categories, QStringLiteral("Name")));
}

void TfrmCtlgPossessions::showTechLevel() {
    const bool hasRow = possessions->isEditing() || !possessions->isEmpty();
    const int line = hasRow ? techLevelLine(possessions->asString(QStringLiteral("TechLevel"))) : -1;
    // Index -1 clears the combo, which shows no level for a missing or unreadable TechLevel.
    if (icTechLevel->currentIndex() != line)
        icTechLevel->setCurrentIndex(line);
}

void TfrmCtlgPossessions::icTechLevelChange(int index) {
    // Index -1 comes from a cleared combo and writes nothing.
    if (index < 0)
        return;
    if (!Services::runShowingErrors([&] {
            if (!possessions->isEditing())
                possessions->edit();
            // "16+" is stored as the number 16.
            possessions->setValue(QStringLiteral("TechLevel"), QString::number(index));
        })) {
        // On failure the combo goes back to the stored level.
        showTechLevel();
    }
}

void TfrmCtlgPossessions::UpdateFieldVisibility(bool showAll) {
    // With autoHide off every group stays as built, whatever the type.
    if (!autoHide)
        return;
    // Updates are held off so the group changes repaint once.
    setUpdatesEnabled(false);
    const QStringList hidden = showAll ? QStringList() : hiddenGroupsOf(shownItemType);
    for (const QString& caption : groupOrder) {
        QWidget* group = groups.value(caption);
        const bool shown = !hidden.contains(caption);
        group->setVisible(shown);
        // Hidden groups are disabled too, so their controls drop out of the tab chain even if
        // shown again by another path.
        group->setEnabled(shown);
    }
    setUpdatesEnabled(true);
}

// isHidden reports an explicit hide, so the answer is right even before the window is shown.
QStringList TfrmCtlgPossessions::visibleGroups() const {
    QStringList shown;
    for (const QString& caption : groupOrder)
        if (!groups.value(caption)->isHidden())
            shown << caption;
    return shown;
}

void TfrmCtlgPossessions::QuickAdd(int itemType) {
    if (!Services::runShowingErrors([&] {
            // Posts any pending edit first, so the new row starts from a stored one.
            possessions->checkBrowseMode();
            possessions->append();
            QCoreApplication::processEvents();
            possessions->setValue(kItemType, itemType);
        }))
        return;
    // A value set on a row being inserted is not announced: the controls read the new row again.
    for (FieldBinding* binding : Panel3->findChildren<FieldBinding*>())
        binding->showValue();
    // Runs with the new type already set, so the categories and visible groups match it.
    followRow();
    dbeName->setFocus(Qt::OtherFocusReason);
}

void TfrmCtlgPossessions::ebAddCopyClick() {
    // The copy is left without a name, for the user to type.
    if (!Services::runShowingErrors([&] {
            CatalogEntryCopy::copy(dm.dbQIRO(), *possessions, *links,
                                   {copiedFields(), QStringLiteral("PossessionCode"), QString()});
        }))
        return;
    // On failure the error is shown and focus stays where it was.
    dbeName->setFocus(Qt::OtherFocusReason);
}

void TfrmCtlgPossessions::btnCoversClick() {
    // Needs a row, either being inserted or edited, or a stored one.
    if (!possessions->isEditing() && possessions->isEmpty())
        return;
    TfrmBodyParts picker(this);
    // A Covers range with non-numeric ends makes SetCovers raise; the error is shown and the
    // picker never opens.
    if (!Services::runShowingErrors([&] { picker.SetCovers(possessions->asString(QStringLiteral("Covers"))); }))
        return;
    // A set runBodyParts hook runs the picker in place of exec.
    const bool accepted = runBodyParts ? runBodyParts(picker) : picker.exec() == QDialog::Accepted;
    if (!accepted)
        return;
    Services::runShowingErrors([&] {
        if (!possessions->isEditing())
            possessions->edit();
        // The text is rewritten in box order. For example, a stored "7, 5" comes back as "5, 7"
        // after OK.
        possessions->setValue(QStringLiteral("Covers"), picker.GetCovers());
    });
}

void TfrmCtlgPossessions::sbImportMCClick() {
    const ImportWindow& window = importWindowHook();
    // Does nothing without an import window, although the menu item and shortcut may still reach
    // here.
    if (!window)
        return;
    Choosers::FileRequest request;
    request.title = QStringLiteral("Select MAKECHAR Data File");
    // Linux names keep their case: both spellings of the extension are data files.
    request.filters = QStringList{QStringLiteral("MAKECHAR Data Files (*.DTA *.dta)"), QStringLiteral("All Files (*)")};
    request.defaultSuffix = QStringLiteral("DTA");
    const Choosers::FileChoice choice = Choosers::instance().openFile(request);
    if (choice.cancelled())
        return;
    window(*this, choice.path);
}

void TfrmCtlgPossessions::cbOrderChange(int item) {
    static const QStringList orders = {"Code", "Name", "ItemType;Name", "Category"};
    if (item < 0 || item >= orders.size())
        return;
    Services::runShowingErrors([&] { possessions->setIndexFieldNames(orders[item]); });
}

void TfrmCtlgPossessions::ChangeColumnOrder() {
    QHeaderView* header = DBGrid1->horizontalHeader();
    const QStringList order = columnOrder(rbArmor->isChecked());
    // Positions before visual are already settled, so moving a section to visual only shifts the
    // ones after it. Fields the grid lacks are skipped.
    for (int visual = 0; visual < order.size(); ++visual) {
        const int logical = gridModel()->columnOf(order[visual]);
        if (logical >= 0 && header->visualIndex(logical) != visual)
            header->moveSection(header->visualIndex(logical), visual);
    }
}

void TfrmCtlgPossessions::Save1Click() {
    TfrmAttributes::Save1Click();
    // After the possession, any pending link row is posted too.
    postLink();
}

void TfrmCtlgPossessions::Action1Click() {
    // No link navigator yet during construction, so only the base class's enabling applies.
    if (!DBNavigator2) {
        TfrmAttributes::Action1Click();
        return;
    }
    const QList<std::pair<QAction*, RecordNavigator::Button>> items = {
        {First1, RecordNavigator::First}, {Previous1, RecordNavigator::Prior}, {Next1, RecordNavigator::Next},
        {Last1, RecordNavigator::Last},   {Add1, RecordNavigator::Insert},     {Delete1, RecordNavigator::Delete},
        {Save1, RecordNavigator::Post},   {Cancel1, RecordNavigator::Cancel}};
    for (const auto& [action, button] : items)
        action->setEnabled(DBNavigator1->isButtonEnabled(button) || DBNavigator2->isButtonEnabled(button));
}

void TfrmCtlgPossessions::linkFocusChanged(QWidget* old, QWidget* now) {
    if (!linkRows)
        return;
    const bool wasIn = linkRows->isInGrid(old);
    const bool isIn = linkRows->isInGrid(now);
    // Entering the link grid posts the possession first, so new links have a stored Code to belong
    // to.
    if (isIn && !wasIn) {
        // The links belong to a stored possession.
        Services::runShowingErrors([&] { possessions->checkBrowseMode(); });
    } else if (wasIn && !isIn) {
        postLink();
    }
}

bool TfrmCtlgPossessions::FormCloseQuery() {
    // The && means links are posted only after the base class allows the close, and a failed post
    // keeps the window open.
    return TfrmAttributes::FormCloseQuery() && postLink();
}

bool TfrmCtlgPossessions::postLink() {
    // Depends on bindControls having created linkRows.
    return linkRows->leavePendingRow();
}
