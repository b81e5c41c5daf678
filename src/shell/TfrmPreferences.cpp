/*
 * Runs the preferences dialog. It builds four tabbed pages for interface, rules, performance and
 * colours, wraps each page in a ScrollingPage, and FormCreate then fills the controls from the
 * main window's current preferences and from the ini file. The seven shape colours live in
 * shapeColors and their SchemeShape widgets. The twelve list colours live in an in-memory table,
 * shown read-only through a model whose colour column a delegate paints, and a double-click on a
 * row changes that row's colour. On OK, the ini settings are written first; only when that write
 * succeeds are the preferences read back from the controls handed to the main window, the colour
 * scheme reloaded, and costs or the summary recalculated.
 */
#include "shell/TfrmPreferences.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Choosers.h"
#include "datastore/platform/IniFile.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/MemTable.h"
#include "datastore/sql/MemTableModel.h"
#include "datastore/ui/ScrollingPage.h"
#include "shell/SchemeShape.h"
#include "shell/TfrmHelp.h"
#include "shell/TfrmMain.h"
#include "shell/TfrmTipOfTheDay.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

// Index i ties these roles to shapeCaptions[i], colorButtons[i], colorShapes[i] and
// shapeColors[i], so all four must keep the same order.
const std::array<ColorScheme::Role, TfrmPreferences::ShapeCount> TfrmPreferences::shapeRoles = {
    ColorScheme::EditBoxBackground, ColorScheme::EditBoxText,      ColorScheme::ReadOnlyBackground,
    ColorScheme::ReadOnlyText,      ColorScheme::TitleBackground1, ColorScheme::TitleBackground2,
    ColorScheme::TitleText,
};

namespace {

// The Name field holds each list row's caption; listColor finds rows by it, so every caption must
// differ.
const QString fieldName = QStringLiteral("Name");
// Holds a colour as the int32 that ColorScheme::toQColor and fromQColor convert to and from
// QColor.
const QString fieldColor = QStringLiteral("ItemColor");

// The captions of the seven colour buttons, in the order of shapeRoles.
const char* const shapeCaptions[TfrmPreferences::ShapeCount] = {
    "Edit Box: Background", "Edit Box: Text",      "Read-Only: Background", "Read-Only: Text",
    "Title: Background 1",  "Title: Background 2", "Title: Text",
};

// The rows of the list colours, one per list role in declared order.
const char* const listColorNames[ColorScheme::RoleCount - ColorScheme::FirstListRole] = {
    "Available Items: Normal Text",         "Available Items: Normal Background",
    "Available Items: Shaded Background",   "Available Items: Normal Extra Info 1",
    "Available Items: Bright Extra Info 1", "Available Items: Normal Extra Info 2",
    "Available Items: Bright Extra Info 2", "Current Items: Normal Text",
    "Current Items: Normal Background",     "Current Items: Shaded Background",
    "Current Items: Read-Only Text",        "Current Items: Read-Only Background",
};

// Indexes by the role's offset from FirstListRole, so FirstListRole gives "Available Items: Normal
// Text". It is only valid for roles from FirstListRole up to RoleCount - 1.
QString listColorName(ColorScheme::Role role) {
    return QString::fromLatin1(listColorNames[role - ColorScheme::FirstListRole]);
}

// The combo's item index is the stored attribute value: ST is 0, DX 1, IQ 2, HT 3.
const QStringList attributeNames = {QStringLiteral("ST"), QStringLiteral("DX"), QStringLiteral("IQ"),
                                    QStringLiteral("HT")};
// Each modifier spin box accepts -100 to 100.
constexpr int modifierLimit = 100;

// Paints each colour cell in its own colour, fill and text alike; the other cells as usual.
class ColorCellDelegate : public QStyledItemDelegate {
public:
    // colorColumn is the model column of the ItemColor field; every other column is painted
    // normally.
    ColorCellDelegate(int colorColumn, QObject* parent) : QStyledItemDelegate(parent), column(colorColumn) {}

    // The fill covers the whole cell rect and no base painting runs for this column, so selection
    // highlighting does not show there. The text is inset by 2 pixels on each side.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (index.column() != column) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QColor color = ColorScheme::toQColor(index.data().toInt());
        painter->fillRect(option.rect, color);
        painter->setPen(color);
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    }

private:
    int column;
};

// Creates the box, gives it the member's name as its object name, and adds it to the given layout.
QCheckBox* checkBox(QWidget* parent, QLayout* layout, const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    return box;
}

// The group is not added to any layout; each caller adds it or fills it first.
QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

// A radio group: a titled box of buttons whose ids are their positions.
QButtonGroup* radioGroup(QWidget* parent, QLayout* layout, const char* name, const QString& caption,
                         const QStringList& items) {
    // The group box is added to the caller's layout, while the buttons go into the box's own
    // vertical layout.
    QGroupBox* box = groupBox(parent, name, caption);
    auto* boxLayout = new QVBoxLayout(box);
    // The QButtonGroup is a child of the box, so it is deleted with it.
    auto* group = new QButtonGroup(box);
    group->setObjectName(QString::fromLatin1(name));
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), box);
        // Button names are the group name followed by the position, for example "rgNameChange0".
        button->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(i));
        boxLayout->addWidget(button);
        // The id equals the button's position, so checkedId gives back the same integer that the
        // preference stores.
        group->addButton(button, i);
    }
    // No button is checked here, so a group is left unchecked when the stored value has no button.
    layout->addWidget(box);
    return group;
}

// Checks the button of a value; a value without one leaves the group as it is.
void checkById(QButtonGroup* group, int id) {
    if (QAbstractButton* button = group->button(id))
        button->setChecked(true);
}

// The checked button's value; the current value when none is checked.
int checkedOr(const QButtonGroup* group, int current) {
    // checkedId is -1 when no button in the group is checked.
    const int id = group->checkedId();
    return id >= 0 ? id : current;
}

// Values outside the combo's items leave it on its current item, which is the first one after
// addItems.
void showAttribute(QComboBox* box, qint16 attribute) {
    if (attribute >= 0 && attribute < box->count())
        box->setCurrentIndex(attribute);
}

// currentIndex is -1 only for an empty combo, so with the four attributes the fallback is not
// taken.
qint16 attributeOr(const QComboBox* box, qint16 current) {
    return box->currentIndex() >= 0 ? qint16(box->currentIndex()) : current;
}

// Word wrap lets long intro text break to the page width instead of widening the dialog.
QLabel* introLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

// What the window's frame and title bar may take beyond the dialog's own size.
constexpr int titleBarRoom = 64;

} // namespace

// The colour table must exist before the tabs are built, because createColorsTab puts a model on
// it. FormCreate runs only once every control exists.
TfrmPreferences::TfrmPreferences(TfrmMain& mainWindow) : QDialog(&mainWindow), main(mainWindow) {
    setObjectName(QStringLiteral("frmPreferences"));
    setWindowTitle(QStringLiteral("Preferences"));
    // Drops the title bar's context help button; help is reached through bbHelp instead.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Code numbers the rows, Name has room for 60 characters (the longest caption has 36), and
    // ItemColor holds the colour.
    colorTable = std::make_unique<MemTable>(QList<FieldDef>{{QStringLiteral("Code"), FieldKind::AutoInc},
                                                            {fieldName, FieldKind::String, 60},
                                                            {fieldColor, FieldKind::Int32}});

    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Each page scrolls where the screen leaves the window less room than the page needs: OK and Cancel stay on it.
    const std::pair<QWidget*, QString> tabs[] = {{createInterfaceTab(), QStringLiteral("Interface")},
                                                 {createRulesTab(), QStringLiteral("Rules")},
                                                 {createPerformanceTab(), QStringLiteral("Performance")},
                                                 {createColorsTab(), QStringLiteral("Colors")}};
    // Each page is wrapped under the name "sbx" plus the page's object name, for example
    // "sbxtsInterface".
    for (const auto& [tab, caption] : tabs)
        PageControl1->addTab(new ScrollingPage(QStringLiteral("sbx") + tab->objectName(), tab), caption);
    // Stretch 1 gives the tabs all spare height, keeping the button box at the bottom.
    layout->addWidget(PageControl1, 1);

    auto* buttons = new QDialogButtonBox(this);
    // OK is wired through its clicked signal below rather than the box's accepted signal, so the
    // dialog can refuse to close.
    bbOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    bbOk->setObjectName(QStringLiteral("bbOk"));
    bbOk->setDefault(true);
    bbCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    bbCancel->setObjectName(QStringLiteral("bbCancel"));
    bbHelp = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
    bbHelp->setObjectName(QStringLiteral("bbHelp"));
    connect(bbHelp, &QPushButton::clicked, this, [this] { TfrmHelp::ShowWindowHelp(*this); });
    layout->addWidget(buttons);
    // The dialog closes only when bbOkClick succeeds; after a failed write it stays open with the
    // user's choices intact.
    connect(bbOk, &QPushButton::clicked, this, [this] {
        if (bbOkClick())
            accept();
    });
    connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Filling the controls first matters for sizing: FormCreate sets the colour grid's minimum
    // size, which feeds sizeHint.
    FormCreate();
    // Whole where the screen allows, else as tall as its available area less room for the title bar.
    if (const QScreen* shownOn = mainWindow.screen()) {
        // The available area excludes task bars and docks, unlike the screen's full geometry.
        const QRect available = shownOn->availableGeometry();
        // For example, an area of 1920x1040 bounds the size to 1856x976, so a hint of 700x1100
        // becomes 700x976.
        resize(sizeHint().boundedTo(available.size() - QSize(titleBarRoom, titleBarRoom)));
    }
}

// The view goes first, then the parentless model, and only afterwards does the unique_ptr release
// the table the model reads.
TfrmPreferences::~TfrmPreferences() {
    // The grid's model reads the table until the window's children go.
    delete tblColors;
    tblColors = nullptr;
    // colorModel was created without a parent, so nothing else deletes it.
    delete colorModel;
}

// Two vertical columns of equal stretch share the page width.
QWidget* TfrmPreferences::createInterfaceTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tsInterface"));
    auto* columns = new QHBoxLayout(tab);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    QGroupBox* general = groupBox(tab, "gbGeneral", QStringLiteral("General"));
    auto* generalLayout = new QVBoxLayout(general);
    cbAutoAdjustLevels = checkBox(general, generalLayout, "cbAutoAdjustLevels", QStringLiteral("Auto-adjust levels"));
    cbShowTips = checkBox(general, generalLayout, "cbShowTips", QStringLiteral("Show Tips at Startup"));
    cbWarnPreReqs = checkBox(general, generalLayout, "cbWarnPreReqs", QStringLiteral("Warn when pre-reqs added"));
    cbAutoSave = checkBox(general, generalLayout, "cbAutoSave", QStringLiteral("Auto-Save Changes"));
    cbShowClock = checkBox(general, generalLayout, "cbShowClock", QStringLiteral("Show Clock"));
    cbShowBtnLabels = checkBox(general, generalLayout, "cbShowBtnLabels", QStringLiteral("Buttons: show labels"));
    cbShowFlatButtons = checkBox(general, generalLayout, "cbShowFlatButtons", QStringLiteral("Buttons: \"flat\" look"));
    cbUseDeleteKey = checkBox(general, generalLayout, "cbUseDeleteKey", QStringLiteral("DELete key removes items"));
    cbAutoUseADWizards =
        checkBox(general, generalLayout, "cbAutoUseADWizards", QStringLiteral("Auto Adv./Disad. Wizards"));
    cbShowDefaultBlock = checkBox(general, generalLayout, "cbShowDefaultBlock", QStringLiteral("Show Default Block"));
    cbAlwaysUseEnhLimits =
        checkBox(general, generalLayout, "cbAlwaysUseEnhLimits", QStringLiteral("Always Use Enh./Limit."));
    left->addWidget(general);
    // Ids are 0 for ask, 1 for buy and 2 for rename, matching nameChange.
    rgNameChange =
        radioGroup(tab, left, "rgNameChange", QStringLiteral("Name change behaviour"),
                   {QStringLiteral("Always ask"), QStringLiteral("Always buy"), QStringLiteral("Always rename")});
    // The stretch keeps the left column's groups at the top.
    left->addStretch(1);

    QGroupBox* buyMany = groupBox(tab, "gbBuyMany", QStringLiteral("Buy Many Options"));
    auto* buyManyLayout = new QVBoxLayout(buyMany);
    cbAutoQPSelect = checkBox(buyMany, buyManyLayout, "cbAutoQPSelect", QStringLiteral("Auto-select all categories"));
    // This group is built by hand because its buttons are kept in named members and share a box
    // with cbAutoQPSelect.
    prevSelectionGroup = new QButtonGroup(buyMany);
    prevSelectionGroup->setObjectName(QStringLiteral("prevSelectionGroup"));
    const struct {
        QRadioButton** button;
        const char* name;
        const char* caption;
    } remembering[] = {{&rbDontRemember, "rbDontRemember", "Don't Remember Previous Selections"},
                       {&rbRememberSession, "rbRememberSession", "Remember Selections (Session Only)"},
                       {&rbRememberAlways, "rbRememberAlways", "Remember Selections (Always)"}};
    // The three ids 0 to 2 are the only prevSelectionOption values that FormCreate accepts.
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(QString::fromLatin1(remembering[i].caption), buyMany);
        button->setObjectName(QString::fromLatin1(remembering[i].name));
        buyManyLayout->addWidget(button);
        prevSelectionGroup->addButton(button, i);
        *remembering[i].button = button;
    }
    // As designed: nothing remembered.
    rbDontRemember->setChecked(true);
    right->addWidget(buyMany);

    QGroupBox* import = groupBox(tab, "gbImport", QStringLiteral("Import"));
    auto* importLayout = new QVBoxLayout(import);
    cbImportConfirmAction =
        checkBox(import, importLayout, "cbImportConfirmAction", QStringLiteral("Confirm action for duplicates"));
    cbShowImportErrors = checkBox(import, importLayout, "cbShowImportErrors", QStringLiteral("View errors"));
    right->addWidget(import);

    // Ids are 0 for dropdown list, 1 for buy many and 2 for buy by category, matching addBehavior.
    rgAddBehavior =
        radioGroup(tab, right, "rgAddBehavior", QStringLiteral("Buy Automatic Behavior"),
                   {QStringLiteral("Dropdown List"), QStringLiteral("Buy Many"), QStringLiteral("Buy by Category")});

    QGroupBox* possessions = groupBox(tab, "gbPossessionsCatalog", QStringLiteral("Possessions Catalog Screen"));
    auto* possessionsLayout = new QVBoxLayout(possessions);
    cbAutoHidePossessionItems = checkBox(possessions, possessionsLayout, "cbAutoHidePossessionItems",
                                         QStringLiteral("Auto-hide inappropriate items?"));
    right->addWidget(possessions);
    right->addStretch(1);
    return tab;
}

QWidget* TfrmPreferences::createRulesTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tsRules"));
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(introLabel(tab, "lblRulesIntro",
                                 QStringLiteral("The following affect how certain rules of VEXAL are used by QIRO.")));
    cbSpellCostLessThan1 =
        checkBox(tab, layout, "cbSpellCostLessThan1", QStringLiteral("Warn if [spell cost] is less than 1"));
    cbDoubleInPlayAttributeCost =
        checkBox(tab, layout, "cbDoubleInPlayAttributeCost", QStringLiteral("Double \"in-play\" attribute costs"));
    cbLimitMax75 = checkBox(tab, layout, "cbLimitMax75", QStringLiteral("Enforce the -75% on limitations"));
    cbRacialAttributeBonuses =
        checkBox(tab, layout, "cbRacialAttributeBonuses", QStringLiteral("Use racial attribute bonuses (p.CI175)"));

    QGroupBox* calculated = groupBox(tab, "gbCalculatedAttributes", QStringLiteral("Calculated attributes"));
    auto* grid = new QGridLayout(calculated);
    // Row 0 holds the column headings; column 0 holds each row's caption.
    grid->addWidget(new QLabel(QStringLiteral("based on"), calculated), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("modifier"), calculated), 0, 2);
    const struct {
        const char* caption;
        const char* attributeName;
        const char* modifierName;
        QComboBox** attribute;
        QSpinBox** modifier;
    } rows[] = {
        {"WILL:", "cbWillAttribute", "seWillModifier", &cbWillAttribute, &seWillModifier},
        {"FATIGUE:", "cbFatigueAttribute", "seFatigueModifier", &cbFatigueAttribute, &seFatigueModifier},
        {"HIT POINTS:", "cbHitPointsAttribute", "seHitPointsModifier", &cbHitPointsAttribute, &seHitPointsModifier},
    };
    // Data rows start under the headings, at rows 1 to 3.
    int row = 1;
    for (const auto& r : rows) {
        auto* attribute = new QComboBox(calculated);
        attribute->setObjectName(QString::fromLatin1(r.attributeName));
        attribute->addItems(attributeNames);
        auto* modifier = new QSpinBox(calculated);
        modifier->setObjectName(QString::fromLatin1(r.modifierName));
        // Limits the modifier to ±100, which also keeps the qint16 casts in shownPreferences
        // within range.
        modifier->setRange(-modifierLimit, modifierLimit);
        auto* caption = new QLabel(QString::fromLatin1(r.caption), calculated);
        // The caption is tied to its combo as the combo's label.
        caption->setBuddy(attribute);
        grid->addWidget(caption, row, 0);
        grid->addWidget(attribute, row, 1);
        grid->addWidget(modifier, row, 2);
        *r.attribute = attribute;
        *r.modifier = modifier;
        ++row;
    }
    // The empty fourth column takes the extra width, so the three used columns keep their natural
    // widths.
    grid->setColumnStretch(3, 1);
    layout->addWidget(calculated);
    layout->addStretch(1);
    return tab;
}

// One intro label and three checkboxes, all of which fill model preferences.
QWidget* TfrmPreferences::createPerformanceTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tsPerformance"));
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(introLabel(
        tab, "lblPerformanceIntro",
        QStringLiteral("Disabling any of the following options should improve performance, but it will prevent the "
                       "system from being able to find the best cost for a specific adv/disad/skill should other "
                       "adv/disad/skills or defaults help out.")));
    cbCheckDefaults = checkBox(tab, layout, "cbCheckDefaults",
                               QStringLiteral("Search for best defaults (p. B44-45) (except for maneuvers)"));
    cbCheckManeuverDefaults =
        checkBox(tab, layout, "cbCheckManeuverDefaults", QStringLiteral("Search for best defaults for maneuvers"));
    cbCheckModifiers = checkBox(tab, layout, "cbCheckModifiers", QStringLiteral("Apply modifiers"));
    layout->addStretch(1);
    return tab;
}

QWidget* TfrmPreferences::createColorsTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("tsColors"));
    auto* layout = new QVBoxLayout(tab);

    auto* predefined = new QHBoxLayout;
    // The two scheme radios share the tab as their parent and are auto-exclusive, so checking one
    // unchecks the other without a button group.
    rbUsePredefined = new QRadioButton(QStringLiteral("Use Predefined Color Scheme:"), tab);
    rbUsePredefined->setObjectName(QStringLiteral("rbUsePredefined"));
    cbPredefinedScheme = new QComboBox(tab);
    cbPredefinedScheme->setObjectName(QStringLiteral("cbPredefinedScheme"));
    // The combo's index is the value stored under PredefinedSchemeKey.
    cbPredefinedScheme->addItems(ColorScheme::predefinedSchemeNames());
    predefined->addWidget(rbUsePredefined);
    predefined->addWidget(cbPredefinedScheme);
    predefined->addStretch(1);
    layout->addLayout(predefined);

    rbUseCustom = new QRadioButton(QStringLiteral("Use Custom Color Scheme:"), tab);
    rbUseCustom->setObjectName(QStringLiteral("rbUseCustom"));
    layout->addWidget(rbUseCustom);

    auto* custom = new QHBoxLayout;
    auto* shapes = new QGridLayout;
    // Each pair is named after the role, as "btn" or "shp" followed by ColorScheme::roleName.
    for (int i = 0; i < ShapeCount; ++i) {
        const QString role = ColorScheme::roleName(shapeRoles[i]);
        auto* button = new QPushButton(QString::fromLatin1(shapeCaptions[i]), tab);
        button->setObjectName(QStringLiteral("btn") + role);
        auto* shape = new SchemeShape(tab);
        shape->setObjectName(QStringLiteral("shp") + role);
        // The shapes show the dialog's own choices: the scheme leaves them alone.
        shape->setProperty(ColorScheme::TagProperty, -1);
        // Each shape is at least 40 pixels wide and as tall as its button.
        shape->setMinimumSize(40, button->sizeHint().height());
        shapes->addWidget(button, i, 0);
        shapes->addWidget(shape, i, 1);
        colorButtons[i] = button;
        colorShapes[i] = shape;
        // i is captured by value, so each button edits its own shape.
        connect(button, &QPushButton::clicked, this, [this, i] { chooseShapeColor(i); });
    }
    // The extra row below the last pair takes the spare height, keeping the pairs together at the
    // top.
    shapes->setRowStretch(ShapeCount, 1);
    custom->addLayout(shapes);

    tblColors = new QTableView(tab);
    tblColors->setObjectName(QStringLiteral("tblColors"));
    // Shows only Name and ItemColor, leaving Code out.
    colorModel = new MemTableModel(*colorTable, {fieldName, fieldColor});
    // Cells are never edited in place; colours change only through tblColorsDblClick.
    colorModel->setReadOnly({fieldName, fieldColor});
    tblColors->setModel(colorModel);
    // The delegate is a child of the view, so it is deleted with it.
    tblColors->setItemDelegate(new ColorCellDelegate(colorModel->columnOf(fieldColor), tblColors));
    tblColors->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblColors->setSelectionMode(QAbstractItemView::SingleSelection);
    tblColors->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblColors->verticalHeader()->hide();
    // Row height is the font height plus 6; FormCreate uses it to size the grid for all its rows.
    tblColors->verticalHeader()->setDefaultSectionSize(tblColors->fontMetrics().height() + 6);
    tblColors->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tblColors->horizontalHeader()->setStretchLastSection(true);
    // The colour column stays wide enough for its "ItemColor" heading plus 16 pixels.
    tblColors->horizontalHeader()->setMinimumSectionSize(tblColors->fontMetrics().horizontalAdvance(fieldColor) + 16);
    tblColors->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A double-click on either cell of a row opens the colour chooser for that row.
    connect(tblColors, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { tblColorsDblClick(index.row()); });
    custom->addWidget(tblColors, 1);
    layout->addLayout(custom, 1);
    return tab;
}

// Emptying the table first keeps the list rows from being added twice if the form is filled again.
void TfrmPreferences::FormCreate() {
    colorTable->emptyTable();
    // The dialog always opens on the Interface page.
    PageControl1->setCurrentIndex(0);

    const MainPreferences& p = main.Preferences();
    cbAutoAdjustLevels->setChecked(p.AutoAdjustLevels);
    cbWarnPreReqs->setChecked(p.WarnPreReqs);
    cbAutoSave->setChecked(p.model.AutoSave);
    cbShowClock->setChecked(p.AutoShowClock);
    cbShowBtnLabels->setChecked(p.showBtnLabels);
    cbShowFlatButtons->setChecked(p.showFlatButtons);
    cbUseDeleteKey->setChecked(p.UseDeleteKey);
    cbAutoUseADWizards->setChecked(p.AutoUseADWizards);
    cbShowDefaultBlock->setChecked(p.model.ShowDefaultBlock);
    cbAlwaysUseEnhLimits->setChecked(p.model.AlwaysUseEnhLimits);
    // A stored value without a button leaves the group unchecked, and shownPreferences then keeps
    // the stored value.
    checkById(rgNameChange, p.nameChange);
    cbAutoQPSelect->setChecked(p.AutoQPSelect);
    // Values outside 0 to 2 are reported and leave "Don't Remember" checked as built.
    if (p.prevSelectionOption >= 0 && p.prevSelectionOption <= 2)
        checkById(prevSelectionGroup, p.prevSelectionOption);
    else
        Services::warning(QStringLiteral("Invalid value for prevSelectionOption!"));
    cbImportConfirmAction->setChecked(p.ImportConfirmAction);
    cbShowImportErrors->setChecked(p.ShowImportErrors);
    checkById(rgAddBehavior, p.addBehavior);
    cbAutoHidePossessionItems->setChecked(p.AutoHidePossessionItems);

    cbSpellCostLessThan1->setChecked(p.model.SpellCostLessThan1);
    cbDoubleInPlayAttributeCost->setChecked(p.DoubleInPlayAttributeCost);
    cbLimitMax75->setChecked(p.LimitMax75);
    cbRacialAttributeBonuses->setChecked(p.model.RacialAttributeBonuses);
    showAttribute(cbWillAttribute, p.model.WillAttribute);
    seWillModifier->setValue(p.model.WillModifier);
    showAttribute(cbFatigueAttribute, p.model.FatigueAttribute);
    seFatigueModifier->setValue(p.model.FatigueModifier);
    showAttribute(cbHitPointsAttribute, p.model.HitPointsAttribute);
    seHitPointsModifier->setValue(p.model.HitPointsModifier);

    cbCheckDefaults->setChecked(p.model.CheckDefaults);
    cbCheckManeuverDefaults->setChecked(p.model.CheckManeuverDefaults);
    cbCheckModifiers->setChecked(p.model.CheckModifiers);

    // Tip, scheme and colour settings come from the ini file rather than from MainPreferences.
    const IniFile ini = IniFile::forBasePath(IniBasePath);
    cbShowTips->setChecked(TfrmTipOfTheDay::ShowKey.read(ini));
    const int scheme = ColorScheme::PredefinedSchemeKey.read(ini);
    // An out-of-range index leaves the combo on its first scheme.
    if (scheme >= 0 && scheme < cbPredefinedScheme->count())
        cbPredefinedScheme->setCurrentIndex(scheme);
    rbUseCustom->setChecked(ColorScheme::UseCustomKey.read(ini));
    // UsePredefined falls back to the opposite of UseCustom. Since the radios are exclusive, this
    // later call wins when both keys are true.
    rbUsePredefined->setChecked(ColorScheme::UsePredefinedKey.read(ini, !rbUseCustom->isChecked()));

    // Reads one role's custom colour from the ini file opened above.
    auto customColor = [&ini](ColorScheme::Role role) { return ColorScheme::customColorKey(role).read(ini); };
    for (int i = 0; i < ShapeCount; ++i) {
        shapeColors[i] = customColor(shapeRoles[i]);
        colorShapes[i]->setBrushColor(ColorScheme::toQColor(shapeColors[i]));
    }
    // One row per list role, in role order, with Code filled in by the table.
    for (int r = ColorScheme::FirstListRole; r < ColorScheme::RoleCount; ++r) {
        const auto role = ColorScheme::Role(r);
        colorTable->append();
        colorTable->setValue(fieldName, listColorName(role));
        colorTable->setValue(fieldColor, customColor(role));
        colorTable->post();
    }
    // Leaves the table's current record on the first row.
    colorTable->first();
    // Both columns and all twelve rows in sight.
    tblColors->resizeColumnToContents(0);
    // The width is the caption column plus twice the colour column's minimum plus a vertical
    // scroll bar.
    tblColors->setMinimumWidth(tblColors->columnWidth(0) + tblColors->horizontalHeader()->minimumSectionSize() * 2 +
                               tblColors->verticalScrollBar()->sizeHint().width());
    // The height is the heading plus one row height per row plus the frame on both sides; with 12
    // rows and a 14-pixel font this gives heading + 240 + frames.
    tblColors->setMinimumHeight(tblColors->horizontalHeader()->sizeHint().height() +
                                colorModel->rowCount() * tblColors->verticalHeader()->defaultSectionSize() +
                                2 * tblColors->frameWidth());
}

// Finds the row by its caption. When no row matches, the role's default custom colour is returned.
qint32 TfrmPreferences::listColor(ColorScheme::Role role) const {
    const int row = colorTable->findRow({fieldName}, {listColorName(role)});
    return row < 0 ? ColorScheme::customDefault(role)
                   : colorTable->valueAt(row, colorTable->fieldIndex(fieldColor)).toInt();
}

// chooseColor reads the current colour from color and writes the pick back into it; it returns
// false on cancel, leaving the colour unchanged.
void TfrmPreferences::chooseShapeColor(int shape) {
    unsigned int color = ColorScheme::toQColor(shapeColors[shape]).rgba();
    if (!Choosers::instance().chooseColor(color))
        return;
    // The pick is kept in ColorScheme's int form, and the shape is repainted from that same value.
    shapeColors[shape] = ColorScheme::fromQColor(QColor::fromRgba(color));
    colorShapes[shape]->setBrushColor(ColorScheme::toQColor(shapeColors[shape]));
}

// The row comes from the view and is 0-based, while the table's record numbers start at 1, so row
// 0 is record 1.
void TfrmPreferences::tblColorsDblClick(int row) {
    if (row < 0 || row >= colorTable->recordCount())
        return;
    // The table's current record must be the clicked row before asInt and edit act on it.
    colorTable->setRecNo(row + 1);
    unsigned int color = ColorScheme::toQColor(colorTable->asInt(fieldColor)).rgba();
    if (!Choosers::instance().chooseColor(color))
        return;
    // Edit and post update only the current record; the model shows the new colour from the table.
    colorTable->edit();
    colorTable->setValue(fieldColor, ColorScheme::fromQColor(QColor::fromRgba(color)));
    colorTable->post();
}

// Starts from a copy of the main window's preferences, so fields with no control keep their values
// and the radio and combo helpers can fall back to them.
MainPreferences TfrmPreferences::shownPreferences() const {
    MainPreferences p = main.Preferences();
    p.AutoAdjustLevels = cbAutoAdjustLevels->isChecked();
    p.WarnPreReqs = cbWarnPreReqs->isChecked();
    p.model.AutoSave = cbAutoSave->isChecked();
    p.AutoShowClock = cbShowClock->isChecked();
    p.showBtnLabels = cbShowBtnLabels->isChecked();
    p.showFlatButtons = cbShowFlatButtons->isChecked();
    p.UseDeleteKey = cbUseDeleteKey->isChecked();
    p.AutoUseADWizards = cbAutoUseADWizards->isChecked();
    p.model.ShowDefaultBlock = cbShowDefaultBlock->isChecked();
    p.model.AlwaysUseEnhLimits = cbAlwaysUseEnhLimits->isChecked();
    p.nameChange = checkedOr(rgNameChange, p.nameChange);
    p.AutoQPSelect = cbAutoQPSelect->isChecked();
    p.prevSelectionOption = checkedOr(prevSelectionGroup, p.prevSelectionOption);
    p.ImportConfirmAction = cbImportConfirmAction->isChecked();
    p.ShowImportErrors = cbShowImportErrors->isChecked();
    p.addBehavior = checkedOr(rgAddBehavior, p.addBehavior);
    p.AutoHidePossessionItems = cbAutoHidePossessionItems->isChecked();

    p.model.SpellCostLessThan1 = cbSpellCostLessThan1->isChecked();
    p.DoubleInPlayAttributeCost = cbDoubleInPlayAttributeCost->isChecked();
    p.LimitMax75 = cbLimitMax75->isChecked();
    p.model.RacialAttributeBonuses = cbRacialAttributeBonuses->isChecked();
    p.model.WillAttribute = attributeOr(cbWillAttribute, p.model.WillAttribute);
    // The spin range of ±100 fits qint16.
    p.model.WillModifier = qint16(seWillModifier->value());
    p.model.FatigueAttribute = attributeOr(cbFatigueAttribute, p.model.FatigueAttribute);
    p.model.FatigueModifier = qint16(seFatigueModifier->value());
    p.model.HitPointsAttribute = attributeOr(cbHitPointsAttribute, p.model.HitPointsAttribute);
    p.model.HitPointsModifier = qint16(seHitPointsModifier->value());

    p.model.CheckDefaults = cbCheckDefaults->isChecked();
    p.model.CheckManeuverDefaults = cbCheckManeuverDefaults->isChecked();
    p.model.CheckModifiers = cbCheckModifiers->isChecked();
    return p;
}

// All writes happen between beginUpdate and endUpdate. It returns false when either fails, and
// bbOkClick then changes nothing.
bool TfrmPreferences::writeConfiguration() const {
    IniFile ini = IniFile::forBasePath(IniBasePath);
    if (!ini.beginUpdate())
        return false;
    TfrmTipOfTheDay::ShowKey.write(ini, cbShowTips->isChecked());
    ColorScheme::UsePredefinedKey.write(ini, rbUsePredefined->isChecked());
    ColorScheme::PredefinedSchemeKey.write(ini, cbPredefinedScheme->currentIndex());
    ColorScheme::UseCustomKey.write(ini, rbUseCustom->isChecked());
    for (int i = 0; i < ShapeCount; ++i)
        ColorScheme::customColorKey(shapeRoles[i]).write(ini, shapeColors[i]);
    // All twelve list colours are written, taken from the table through listColor.
    for (int r = ColorScheme::FirstListRole; r < ColorScheme::RoleCount; ++r) {
        const auto role = ColorScheme::Role(r);
        ColorScheme::customColorKey(role).write(ini, listColor(role));
    }
    return ini.endUpdate();
}

// The order matters: the ini file must be written before the main window gets new preferences, so
// a failed write leaves everything as it was.
bool TfrmPreferences::bbOkClick() {
    // Read once, before anything is written, so the same choices are both stored and compared.
    const MainPreferences chosen = shownPreferences();
    if (!writeConfiguration()) {
        // The message names the ini file that could not be written.
        Services::error(QStringLiteral("The preferences could not be stored in \"%1\". Nothing was changed.")
                            .arg(IniFile::forBasePath(IniBasePath).fileName()));
        return false;
    }
    // Compared before SetPreferences, because main.Preferences returns the new values afterwards.
    const bool costsChanged = !chosen.sameCostRules(main.Preferences());
    main.SetPreferences(chosen);
    // Reloads the scheme from the ini file just written, then applies it to the open windows.
    ColorScheme::current().LoadColorScheme();
    ColorScheme::current().ApplyToOpenWindows(this);
    // A change in cost rules triggers a full refresh; otherwise only the summary is recalculated.
    if (costsChanged)
        main.RefreshCalculations1Click();
    else
        main.RecalculateSummary();
    return true;
}
