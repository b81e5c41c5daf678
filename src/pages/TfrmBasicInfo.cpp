/*
 * Turns the base form into the basic information page. The listing and the base buttons are
 * hidden. The top panel gets the names, the template and race flags, the race, the four attributes
 * with their costs and custom costs, the point total, the unspent points and the money, and the
 * toolbar gets the page's own controls. User edits write straight into the main window's character
 * and mark it modified; most also ask the main window for a summary recalculation, and
 * SummaryRecalculated brings back the cost texts and renews the race list. ShowPC copies the
 * character into the controls without changing its modified flag. Race changes, and the adjustment
 * of dependent skills after an attribute edit, run queued once the handler that asked for them has
 * returned.
 */
#include "pages/TfrmBasicInfo.h"

#include "datastore/TDM1.h"
#include "datastore/catalog/TechLevelLines.h"
#include "datastore/platform/Choosers.h"
#include "datastore/platform/Services.h"
#include "datastore/sql/DatabaseError.h"
#include "datastore/text/ConversionError.h"
#include "datastore/text/NumberFormat.h"
#include "datastore/text/UDFs.h"
#include "model/CharacterRows.h"
#include "model/TPC.h"
#include "pages/AdjustDependentSkills.h"
#include "pages/TTmEdit.h"
#include "pages/UpDownButtons.h"
#include "shell/ColorScheme.h"
#include "shell/MainToolbar.h"
#include "shell/SchemeShape.h"
#include "shell/TfrmMain.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Indexed by AttrST to AttrHT. The names build the object names "ed", "ud", "lbl", "edNewCost",
// "edInPlay" and "udInPlay" plus the attribute, and createControls later finds some of these again
// by name.
const char* const attributeNames[TfrmBasicInfo::AttributeCount] = {"ST", "DX", "IQ", "HT"};

// The era of each tech level, the item index being the level.
const char* const eraLabels[] = {"Stone Age",
                                 "Bronze Age (Athens)",
                                 "Iron Age (Rome)",
                                 "Medieval",
                                 "Renaissance/Colonial",
                                 "Industrial Revolution",
                                 "World War I/World War II",
                                 "Modern",
                                 "Spacefaring",
                                 "Startfaring",
                                 "Antimatter",
                                 "Force",
                                 "Gravitic",
                                 "Worldbuilding",
                                 "Dysonian",
                                 "MT",
                                 "As you wish"};

// Each of these four helpers maps an attribute index to the character's field by reference; any
// index other than ST, DX or IQ gives the HT field.
qint16& attributeOf(TPC& pc, int attribute) {
    switch (attribute) {
    case TfrmBasicInfo::AttrST: return pc.ST;
    case TfrmBasicInfo::AttrDX: return pc.DX;
    case TfrmBasicInfo::AttrIQ: return pc.IQ;
    default: return pc.HT;
    }
}

qint16& inPlayOf(TPC& pc, int attribute) {
    switch (attribute) {
    case TfrmBasicInfo::AttrST: return pc.InPlayST;
    case TfrmBasicInfo::AttrDX: return pc.InPlayDX;
    case TfrmBasicInfo::AttrIQ: return pc.InPlayIQ;
    default: return pc.InPlayHT;
    }
}

float& customCostOf(TPC& pc, int attribute) {
    switch (attribute) {
    case TfrmBasicInfo::AttrST: return pc.CustomSTcost;
    case TfrmBasicInfo::AttrDX: return pc.CustomDXcost;
    case TfrmBasicInfo::AttrIQ: return pc.CustomIQcost;
    default: return pc.CustomHTcost;
    }
}

bool& hasCustomCostOf(TPC& pc, int attribute) {
    switch (attribute) {
    case TfrmBasicInfo::AttrST: return pc.HasCustomSTcost;
    case TfrmBasicInfo::AttrDX: return pc.HasCustomDXcost;
    case TfrmBasicInfo::AttrIQ: return pc.HasCustomIQcost;
    default: return pc.HasCustomHTcost;
    }
}

// The point cost of one attribute at the character's current values.
float attributeCost(TPC& pc, int attribute) {
    // AttributeCosts fills all four costs at once, so one is picked by index; the index must be 0
    // to 3.
    float costs[TfrmBasicInfo::AttributeCount] = {};
    pc.AttributeCosts(costs[0], costs[1], costs[2], costs[3], false);
    return costs[attribute];
}

// Plain fixed-point money for typing ("1234.50"); the shown amount is MoneyText ("$1,234.50").
QString moneyForEditing(double money) {
    QLocale locale;
    // Without group separators the text can be typed back as shown; the decimal separator is still
    // the default locale's, as in "1234,50".
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(money, 'f', 2);
}

// Sets a control's text and its background and text colours.
void paint(QWidget& control, const QColor& background, const QColor& text) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    control.setPalette(palette);
}

// Shows a value in an edit. An unchanged text is left alone, so the cursor of an edit being typed in stays where it
// is; an edit without the focus shows the start of a long text.
void showText(QLineEdit* edit, const QString& text) {
    if (edit->text() == text)
        return;
    edit->setText(text);
    if (!edit->hasFocus())
        edit->setCursorPosition(0);
}

QLabel* caption(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}

// Focus colouring is off, so these edits show whatever colours the colour scheme gives them.
TTmEdit* plainEdit(QWidget* parent, const QString& name) {
    auto* edit = new TTmEdit(parent);
    edit->setObjectName(name);
    edit->SetUseFocusColor(false);
    return edit;
}

QToolButton* toolbarButton(QWidget* parent, const char* name, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // Starts disabled; bindToItem enables it when its main window item allows.
    button->setEnabled(false);
    return button;
}

// The main window's command of the template options, which has no menu item of its own.
const QString templateOptionsCommand = QStringLiteral("SetTemplateOptions1");

// Toolbar row heights for buttons with labels under their icons and for icon-only buttons;
// ApplyToolbarStyle makes the buttons one pixel shorter than the row.
constexpr int labelledRowHeight = 40;
constexpr int plainRowHeight = 25;

} // namespace

QStringList TfrmBasicInfo::techLevelItems() {
    // The page names each era in its own words; the typical inventions after the colon are the shared lines'.
    QStringList items;
    const QStringList& lines = TechLevelLines::lines();
    // There is one item per era label, so the combo index equals the tech level, 0 to 16. The
    // level is padded to four characters: level 3 gives "3   Medieval" and level 16 gives "16+ As
    // you wish". Each is followed by the shared line from its colon on, or by nothing when that
    // line has no colon or does not exist.
    for (int level = 0; level < int(std::size(eraLabels)); ++level) {
        const QString number = level == 16 ? QStringLiteral("16+") : QString::number(level);
        QString item = number.leftJustified(4) + QString::fromLatin1(eraLabels[level]);
        const QString line = lines.value(level);
        const qsizetype colon = line.indexOf(u':');
        if (colon >= 0)
            item += line.mid(colon);
        items << item;
    }
    return items;
}

QStringList TfrmBasicInfo::literacyItems() {
    // The index of each item is the value stored as SocietyLiteracy.
    return {QStringLiteral("Illiterate Society"), QStringLiteral("Semi-literate Society"),
            QStringLiteral("Literate Society")};
}

TfrmBasicInfo::TfrmBasicInfo(TfrmMain& mainWindow, QWidget* parent) : TfrmBaseAbility(mainWindow, parent) {
    setObjectName(QStringLiteral("frmBasicInfo"));
    // The listing and the base form's Add, Copy and Delete buttons are kept out of sight, though
    // they are still bound to their items below.
    pnlListing->hide();
    sgList->hide();
    for (QToolButton* hidden : {sbAdd, sbAddCopy, sbDelete})
        hidden->hide();

    // The order matters: connectEdits and bindToItem use widgets made by both create steps, and
    // followItem reads cbTemplate for the template options button.
    createControls();
    createToolbar();
    connectEdits();

    TPC& pc = main.PC();
    // The character calls back into the page after it is inserted and after it is saved; the
    // destructor clears both callbacks.
    pc.OnInserted = [this](TPC&) { PCInserted(); };
    pc.OnSaved = [this](TPC&) { PCSaved(); };

    // The buttons run the main window's items, with the main window's own steps around them, and are enabled as
    // their items are.
    bindToItem(sbAdd, QStringLiteral("Add1"));
    bindToItem(sbAddCopy, QStringLiteral("Copy1"));
    bindToItem(sbDelete, QStringLiteral("Delete1"));
    bindToItem(sbUserValues, QStringLiteral("ManageUserValues1"));
    bindToItem(sbPicture, QStringLiteral("Picture1"));
    bindToItem(sbShowRaceInfo, QStringLiteral("QuickViewRace1"));
    bindToItem(mbTemplateOptions, templateOptionsCommand);

    // The keyboard goes down the names, across the flags and the race, down the attributes and then their custom
    // costs, to the points and the money, then along the toolbar.
    QList<QWidget*> order = {edName, edPlayerName, edAppearance, edGameName, cbTemplate, cbRace, icRace,
                             sbShowRaceInfo};
    order << edST << edDX << edIQ << edHT << edNewCostST << edNewCostDX << edNewCostIQ << edNewCostHT << edPointTotal
          << btnChangeUnspent << edMoney << mbTemplateOptions << sbUserValues << sbPicture << icTL << icLiteracy
          << cbUseEnhancedST << cbUseInPlay;
    // Each widget is chained to the next, so the list gives the whole Tab order.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The scheme is applied once every control exists. applyInPlayDisplay then takes the point
    // edits' colours from it for the unchecked In Play box.
    ColorScheme::current().ApplyColorScheme(*this);
    applyInPlayDisplay();
}

void TfrmBasicInfo::createControls() {
    // Grid rows: 0 to 3 hold the names, 4 the date and flags, 5 the race panel, 6 the cost titles,
    // 7 to 10 the attributes, 11 the point total and unspent points, and 12 the money. Column 6
    // and the row below the money take the spare space.
    auto* grid = new QGridLayout(pnlMainInfo);
    grid->setHorizontalSpacing(8);

    edName = plainEdit(pnlMainInfo, QStringLiteral("edName"));
    edPlayerName = plainEdit(pnlMainInfo, QStringLiteral("edPlayerName"));
    edAppearance = plainEdit(pnlMainInfo, QStringLiteral("edAppearance"));
    edGameName = plainEdit(pnlMainInfo, QStringLiteral("edGameName"));
    const std::pair<const char*, TTmEdit*> names[] = {
        {"Name", edName}, {"Player Name", edPlayerName}, {"Description", edAppearance}, {"Game", edGameName}};
    int row = 0;
    for (const auto& [label, edit] : names) {
        QLabel* title = caption(QString::fromLatin1(label), pnlMainInfo);
        title->setBuddy(edit);
        grid->addWidget(title, row, 0);
        // Each name edit spans columns 1 to 5.
        grid->addWidget(edit, row, 1, 1, 5);
        ++row;
    }

    grid->addWidget(caption(QStringLiteral("Date Created:"), pnlMainInfo), row, 0);
    lblDateCreated = new QLabel(pnlMainInfo);
    lblDateCreated->setObjectName(QStringLiteral("lblDateCreated"));
    grid->addWidget(lblDateCreated, row, 1, 1, 2);
    cbTemplate = new QCheckBox(QStringLiteral("Template (T)"), pnlMainInfo);
    cbTemplate->setObjectName(QStringLiteral("cbTemplate"));
    cbRace = new QCheckBox(QStringLiteral("Race (R)"), pnlMainInfo);
    cbRace->setObjectName(QStringLiteral("cbRace"));
    grid->addWidget(cbTemplate, row, 3);
    grid->addWidget(cbRace, row, 4);
    ++row;

    pnlRace = new QFrame(pnlMainInfo);
    pnlRace->setObjectName(QStringLiteral("pnlRace"));
    auto* race = new QHBoxLayout(pnlRace);
    race->setContentsMargins(0, 0, 0, 0);
    QLabel* raceTitle = caption(QStringLiteral("Race"), pnlRace);
    icRace = new QComboBox(pnlRace);
    icRace->setObjectName(QStringLiteral("icRace"));
    // The combo is editable so a race can be typed. NoInsert keeps typed text out of the item
    // list, and chosenRaceCode matches that text against the items.
    icRace->setEditable(true);
    icRace->setInsertPolicy(QComboBox::NoInsert);
    icRace->setMinimumContentsLength(24);
    raceTitle->setBuddy(icRace);
    lblRaceCost = new QLabel(QStringLiteral("0"), pnlRace);
    lblRaceCost->setObjectName(QStringLiteral("lblRaceCost"));
    lblRaceCost->setMinimumWidth(50);
    sbShowRaceInfo = new QToolButton(pnlRace);
    sbShowRaceInfo->setObjectName(QStringLiteral("sbShowRaceInfo"));
    sbShowRaceInfo->setText(QStringLiteral("?"));
    race->addWidget(raceTitle);
    race->addWidget(icRace, 1);
    race->addWidget(caption(QStringLiteral("Cost"), pnlRace));
    race->addWidget(lblRaceCost);
    race->addWidget(sbShowRaceInfo);
    // The race panel spans the whole row; applyFlagRules hides it for a race.
    grid->addWidget(pnlRace, row, 0, 1, 6);
    ++row;

    // The attributes: value with its arrows, the cost the summary writes, a custom cost, and the hidden in-play value.
    grid->addWidget(caption(QStringLiteral("Cost"), pnlMainInfo), row, 3);
    grid->addWidget(caption(QStringLiteral("New"), pnlMainInfo), row, 4);
    lblTemp = caption(QStringLiteral("Temp."), pnlMainInfo);
    lblTemp->setObjectName(QStringLiteral("lblTemp"));
    lblTemp->hide();
    grid->addWidget(lblTemp, row, 5);
    ++row;
    shpCosts = new SchemeShape(pnlMainInfo);
    shpCosts->setObjectName(QStringLiteral("shpCosts"));
    shpCosts->setProperty(ColorScheme::TagProperty, 2);
    // The scheme shape spans column 3 of the four attribute rows, the cells that hold the cost
    // labels, and the shape and the labels carry the same scheme tag.
    grid->addWidget(shpCosts, row, 3, AttributeCount, 1);
    for (int a = 0; a < AttributeCount; ++a) {
        const QString name = QString::fromLatin1(attributeNames[a]);
        TTmEdit* edit = plainEdit(pnlMainInfo, QStringLiteral("ed") + name);
        edit->setMaximumWidth(70);
        // The arrows work on the edit with the limits 1 and 10000, and their steps reach
        // attributeEdited through the stepped signal.
        auto* updown = new UpDownButtons(*edit, 1, 10000, pnlMainInfo);
        updown->setObjectName(QStringLiteral("ud") + name);
        QLabel* title = caption(name + QStringLiteral(":"), pnlMainInfo);
        title->setBuddy(edit);
        auto* value = new QHBoxLayout;
        value->setSpacing(0);
        value->addWidget(edit);
        value->addWidget(updown);
        value->addStretch();
        auto* cost = new QLabel(shpCosts);
        cost->setObjectName(QStringLiteral("lbl") + name);
        cost->setProperty(ColorScheme::TagProperty, 2);
        cost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cost->setMinimumWidth(50);
        TTmEdit* custom = plainEdit(pnlMainInfo, QStringLiteral("edNewCost") + name);
        custom->setMaximumWidth(70);
        TTmEdit* inPlay = plainEdit(pnlMainInfo, QStringLiteral("edInPlay") + name);
        inPlay->setMaximumWidth(60);
        auto* inPlayUpdown = new UpDownButtons(*inPlay, 1, 1000, pnlMainInfo);
        inPlayUpdown->setObjectName(QStringLiteral("udInPlay") + name);
        // The in-play edit and its arrows start hidden, like the "Temp." title over their column.
        inPlay->hide();
        inPlayUpdown->hide();
        auto* temp = new QHBoxLayout;
        temp->setSpacing(0);
        temp->addWidget(inPlay);
        temp->addWidget(inPlayUpdown);
        temp->addStretch();

        grid->addWidget(title, row + a, 0);
        grid->addLayout(value, row + a, 1, 1, 2);
        grid->addWidget(cost, row + a, 3);
        grid->addWidget(custom, row + a, 4);
        grid->addLayout(temp, row + a, 5);
        // The arrays serve the loops by attribute index; the named members below point at the same
        // widgets.
        attributeEdits[a] = edit;
        inPlayEdits[a] = inPlay;
        customCostEdits[a] = custom;
        costLabels[a] = cost;
    }
    edST = attributeEdits[AttrST];
    edDX = attributeEdits[AttrDX];
    edIQ = attributeEdits[AttrIQ];
    edHT = attributeEdits[AttrHT];
    // The arrows were not stored, so they are found again through the object names given in the
    // loop; findChild gives null for a name it does not find.
    udST = findChild<UpDownButtons*>(QStringLiteral("udST"));
    udDX = findChild<UpDownButtons*>(QStringLiteral("udDX"));
    udIQ = findChild<UpDownButtons*>(QStringLiteral("udIQ"));
    udHT = findChild<UpDownButtons*>(QStringLiteral("udHT"));
    lblST = costLabels[AttrST];
    lblDX = costLabels[AttrDX];
    lblIQ = costLabels[AttrIQ];
    lblHT = costLabels[AttrHT];
    edNewCostST = customCostEdits[AttrST];
    edNewCostDX = customCostEdits[AttrDX];
    edNewCostIQ = customCostEdits[AttrIQ];
    edNewCostHT = customCostEdits[AttrHT];
    edInPlayST = inPlayEdits[AttrST];
    edInPlayDX = inPlayEdits[AttrDX];
    edInPlayIQ = inPlayEdits[AttrIQ];
    edInPlayHT = inPlayEdits[AttrHT];
    udInPlayST = findChild<UpDownButtons*>(QStringLiteral("udInPlayST"));
    udInPlayDX = findChild<UpDownButtons*>(QStringLiteral("udInPlayDX"));
    udInPlayIQ = findChild<UpDownButtons*>(QStringLiteral("udInPlayIQ"));
    udInPlayHT = findChild<UpDownButtons*>(QStringLiteral("udInPlayHT"));
    row += AttributeCount;

    QLabel* totalTitle = caption(QStringLiteral("Point Total:"), pnlMainInfo);
    edPointTotal = plainEdit(pnlMainInfo, QStringLiteral("edPointTotal"));
    edPointTotal->setMaximumWidth(70);
    totalTitle->setBuddy(edPointTotal);
    udPointTotal = new UpDownButtons(*edPointTotal, 1, 1000, pnlMainInfo);
    udPointTotal->setObjectName(QStringLiteral("udPointTotal"));
    auto* total = new QHBoxLayout;
    total->setSpacing(0);
    total->addWidget(edPointTotal);
    total->addWidget(udPointTotal);
    total->addStretch();
    grid->addWidget(totalTitle, row, 0);
    grid->addLayout(total, row, 1, 1, 2);

    pnlUnspent = new QFrame(pnlMainInfo);
    pnlUnspent->setObjectName(QStringLiteral("pnlUnspent"));
    auto* unspent = new QHBoxLayout(pnlUnspent);
    unspent->setContentsMargins(0, 0, 0, 0);
    edUnspent = plainEdit(pnlUnspent, QStringLiteral("edUnspent"));
    // Not typed into; the unspent points change through the dialog of changeUnspentClick.
    edUnspent->setReadOnly(true);
    edUnspent->setMaximumWidth(70);
    btnChangeUnspent = new QPushButton(QStringLiteral("±"), pnlUnspent);
    btnChangeUnspent->setObjectName(QStringLiteral("btnChangeUnspent"));
    btnChangeUnspent->setFixedWidth(btnChangeUnspent->fontMetrics().horizontalAdvance(QStringLiteral("±")) + 16);
    unspent->addWidget(caption(QStringLiteral("Unspent:"), pnlUnspent));
    unspent->addWidget(edUnspent);
    unspent->addWidget(btnChangeUnspent);
    unspent->addStretch();
    grid->addWidget(pnlUnspent, row, 3, 1, 3);
    ++row;

    QLabel* moneyTitle = caption(QStringLiteral("Money:"), pnlMainInfo);
    edMoney = plainEdit(pnlMainInfo, QStringLiteral("edMoney"));
    edMoney->setMaximumWidth(140);
    moneyTitle->setBuddy(edMoney);
    // The filter swaps the money between its formatted and its plain form as the focus comes and
    // goes.
    edMoney->installEventFilter(this);
    grid->addWidget(moneyTitle, row, 0);
    grid->addWidget(edMoney, row, 1, 1, 2);

    grid->setColumnStretch(6, 1);
    grid->setRowStretch(row + 1, 1);
    // The toolbar leads the page; the page's own area takes the room the hidden listing leaves.
    if (auto* layout = qobject_cast<QBoxLayout*>(this->layout())) {
        // Removed and put back at index 0, the toolbar comes before pnlMainInfo in the vertical
        // layout.
        layout->removeWidget(pnlToolbar);
        layout->insertWidget(0, pnlToolbar);
        layout->setStretchFactor(pnlMainInfo, 1);
    }
}

void TfrmBasicInfo::createToolbar() {
    auto* tools = qobject_cast<QHBoxLayout*>(pnlToolbar->layout());
    // The base form's buttons come first; the page's own follow them, before the closing stretch.
    int at = tools->count() - 1;
    // With the three base buttons and the stretch, count is 4, so at starts at 3, the stretch's
    // place. Each insertion moves the stretch on, so the page's controls follow in the order they
    // are added and the stretch stays last.
    auto add = [&](QWidget* widget) { tools->insertWidget(at++, widget); };

    mbTemplateOptions = toolbarButton(pnlToolbar, "mbTemplateOptions", QStringLiteral("Modify Template Options"));
    sbUserValues = toolbarButton(pnlToolbar, "sbUserValues", QStringLiteral("User-defined values"));
    // The picture frame holds the shape, shown as a border when the character has a picture, with
    // the button above it; ApplyToolbarStyle sets their sizes and positions.
    rpPicture = new QFrame(pnlToolbar);
    rpPicture->setObjectName(QStringLiteral("rpPicture"));
    shpPicture = new QFrame(rpPicture);
    shpPicture->setObjectName(QStringLiteral("shpPicture"));
    shpPicture->setFrameShape(QFrame::Box);
    shpPicture->setLineWidth(2);
    shpPicture->hide();
    sbPicture = toolbarButton(rpPicture, "sbPicture", QStringLiteral("Picture"));
    mbTemplateOptions->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    sbUserValues->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    sbPicture->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    add(mbTemplateOptions);
    add(sbUserValues);
    add(rpPicture);

    QLabel* tlTitle = caption(QStringLiteral("TL:"), pnlToolbar);
    icTL = new QComboBox(pnlToolbar);
    icTL->setObjectName(QStringLiteral("icTL"));
    icTL->addItems(techLevelItems());
    icTL->setMaxVisibleItems(12);
    icTL->setMinimumContentsLength(16);
    icTL->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The drop-down list is wider than the combo, so more of the long era lines shows.
    icTL->view()->setMinimumWidth(320);
    tlTitle->setBuddy(icTL);
    icLiteracy = new QComboBox(pnlToolbar);
    icLiteracy->setObjectName(QStringLiteral("icLiteracy"));
    icLiteracy->addItems(literacyItems());
    cbUseEnhancedST = new QCheckBox(QStringLiteral("Uses Enhanced ST"), pnlToolbar);
    cbUseEnhancedST->setObjectName(QStringLiteral("cbUseEnhancedST"));
    cbUseInPlay = new QCheckBox(QStringLiteral("In Play"), pnlToolbar);
    cbUseInPlay->setObjectName(QStringLiteral("cbUseInPlay"));
    add(tlTitle);
    add(icTL);
    add(icLiteracy);
    add(cbUseEnhancedST);
    add(cbUseInPlay);
}

void TfrmBasicInfo::bindToItem(QToolButton* button, const QString& itemName) {
    // The button only runs the item by name; what the item does and when it is allowed are decided
    // by the main window.
    connect(button, &QToolButton::clicked, this, [this, itemName] { main.RunItem(itemName); });
    // An item that exists now is followed through its changed signal; otherwise the button follows
    // every CommandsChanged of the main window. Both connections use the button as context, so
    // they end with it.
    if (QAction* item = main.Item(itemName))
        connect(item, &QAction::changed, button, [this, button, itemName] { followItem(button, itemName); });
    else
        connect(&main, &TfrmMain::CommandsChanged, button, [this, button, itemName] { followItem(button, itemName); });
    followItem(button, itemName);
}

void TfrmBasicInfo::followItem(QToolButton* button, const QString& itemName) {
    const QAction* item = main.Item(itemName);
    // With an action, its enabled state decides; without one, whether the main window has a
    // command of that name decides.
    bool enabled = item ? item->isEnabled() : main.HasCommand(itemName);
    // The template options belong to a template.
    if (button == mbTemplateOptions)
        enabled = enabled && cbTemplate->isChecked();
    button->setEnabled(enabled);
}

void TfrmBasicInfo::connectEdits() {
    TPC& pc = main.PC();
    // Each name edit writes its own member of the character, picked through a pointer to member.
    // textEdited fires only on the user's typing, so the setText calls in ShowPC leave the
    // character alone.
    const std::pair<TTmEdit*, QString TPC::*> names[] = {{edName, &TPC::Name},
                                                          {edPlayerName, &TPC::PlayerName},
                                                          {edAppearance, &TPC::Description},
                                                          {edGameName, &TPC::GameName}};
    for (const auto& [edit, field] : names)
        connect(edit, &QLineEdit::textEdited, this, [&pc, field](const QString& text) {
            pc.*field = text;
            pc.SetModified(true);
        });

    // clicked is used, not toggled, so only the user's click changes the flag and setChecked in
    // ShowPC does not.
    connect(cbTemplate, &QCheckBox::clicked, this, [this, &pc](bool checked) {
        pc.UseAsTemplate = checked;
        pc.SetModified(true);
        applyFlagRules();
    });
    connect(cbRace, &QCheckBox::clicked, this, [this, &pc](bool checked) {
        pc.UseAsRace = checked;
        pc.SetModified(true);
        applyFlagRules();
    });

    const std::array<UpDownButtons*, AttributeCount> updowns = {udST, udDX, udIQ, udHT};
    const std::array<UpDownButtons*, AttributeCount> inPlayUpdowns = {udInPlayST, udInPlayDX, udInPlayIQ, udInPlayHT};
    for (int a = 0; a < AttributeCount; ++a) {
        // Every attribute edit is filtered so that its loss of focus can end the attribute edit in
        // eventFilter.
        attributeEdits[a]->installEventFilter(this);
        connect(attributeEdits[a], &QLineEdit::textEdited, this, [this, a] { attributeEdited(a); });
        connect(updowns[a], &UpDownButtons::stepped, this, [this, a] { attributeEdited(a); });
        connect(inPlayEdits[a], &QLineEdit::textEdited, this, [this, a] { inPlayEdited(a); });
        connect(inPlayUpdowns[a], &UpDownButtons::stepped, this, [this, a] { inPlayEdited(a); });
        connect(customCostEdits[a], &QLineEdit::textEdited, this, [this, a] { customCostEdited(a); });
    }
    connect(edPointTotal, &QLineEdit::textEdited, this, &TfrmBasicInfo::pointTotalEdited);
    connect(udPointTotal, &UpDownButtons::stepped, this, &TfrmBasicInfo::pointTotalEdited);
    connect(edMoney, &QLineEdit::textEdited, this, &TfrmBasicInfo::moneyEdited);
    connect(btnChangeUnspent, &QPushButton::clicked, this, &TfrmBasicInfo::changeUnspentClick);

    // activated fires only on the user's choice; the item index is the tech level, and no
    // recalculation follows.
    connect(icTL, &QComboBox::activated, this, [&pc](int index) {
        pc.TechLevel = qint16(index);
        pc.SetModified(true);
    });
    // The society's literacy changes what literacy advantages and disadvantages cost.
    connect(icLiteracy, &QComboBox::activated, this, [this, &pc](int index) {
        pc.SocietyLiteracy = qint16(index);
        pc.SetModified(true);
        recalculate();
    });
    connect(cbUseEnhancedST, &QCheckBox::clicked, this, [this, &pc](bool checked) {
        pc.UseEnhancedST = checked;
        pc.SetModified(true);
        recalculate();
    });
    connect(cbUseInPlay, &QCheckBox::clicked, this, &TfrmBasicInfo::inPlayClick);

    // The race is applied once the user has chosen an item or leaves the combo; typing alone changes nothing.
    connect(icRace, &QComboBox::activated, this, [this] { requestRaceChange(); });
    // An editable combo's typing and focus pass through its line edit, so the combo and the line
    // edit are both filtered.
    icRace->installEventFilter(this);
    icRace->lineEdit()->installEventFilter(this);
}

// Watches the attribute edits, the money edit, the race combo and its line edit. Every event is
// then passed on to the base filter, so none is consumed here.
bool TfrmBasicInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut &&
        std::find(attributeEdits.cbegin(), attributeEdits.cend(), watched) != attributeEdits.cend()) {
        // A menu or another window opened over the box leaves the edit going on; the focus moving elsewhere in the
        // window ends it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            endAttributeEdit();
    }
    if (watched == edMoney && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // Typing works on the plain amount, the shown text is the formatted one; neither changes the character.
        const double money = ExtractCurrency(edMoney->text());
        // On focus-in "$1,234.50" becomes "1234.50" for typing, and on focus-out it goes back the
        // other way. setText does not emit textEdited, so moneyEdited does not run.
        edMoney->setText(event->type() == QEvent::FocusIn ? moneyForEditing(money) : MoneyText(money));
    } else if (watched == icRace || watched == icRace->lineEdit()) {
        // The combo and its line edit may both report one loss of focus, and requestRaceChange
        // queues only one change for them. A focus-out after which the combo still has the focus
        // asks for nothing.
        if (event->type() == QEvent::FocusOut && !icRace->hasFocus())
            requestRaceChange();
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Return or Enter applies the typed race without the user leaving the combo.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                requestRaceChange();
        }
    }
    return TfrmBaseAbility::eventFilter(watched, event);
}

void TfrmBasicInfo::ShowPC() {
    TPC& pc = main.PC();
    main.setWindowTitle(main.BaseCaption() + QStringLiteral(" - ") + pc.Name);
    // Showing the character is not a change: the modified flag is saved here and put back at the
    // end, whatever the control updates in between set it to.
    const bool wasModified = pc.Modified();

    showText(edName, pc.Name);
    showText(edPlayerName, pc.PlayerName);
    showText(edAppearance, pc.Description);
    showText(edGameName, pc.GameName);
    const QLocale locale;
    // Shown as "<created> (<last modified>)", both as dates in the locale's short format.
    lblDateCreated->setText(locale.toString(pc.DateCreated.date(), QLocale::ShortFormat) + QStringLiteral(" (") +
                            locale.toString(pc.LastModified.date(), QLocale::ShortFormat) + QStringLiteral(")"));
    selectRace();

    cbTemplate->setChecked(pc.UseAsTemplate);
    cbRace->setChecked(pc.UseAsRace);
    // applyFlagRules needs the new states of the flags: it enables each box from the other and
    // hides the race panel for a race.
    applyFlagRules();

    cbUseEnhancedST->setChecked(pc.UseEnhancedST);
    icLiteracy->setCurrentIndex(pc.SocietyLiteracy);
    cbUseInPlay->setChecked(pc.UseInPlay);

    for (int a = 0; a < AttributeCount; ++a) {
        showText(attributeEdits[a], QString::number(attributeOf(pc, a)));
        showText(inPlayEdits[a], QString::number(inPlayOf(pc, a)));
        // An unset custom cost shows as an empty edit, although the character keeps its number.
        showText(customCostEdits[a], hasCustomCostOf(pc, a) ? FormatNumber(FloatAsShown(customCostOf(pc, a)), 3)
                                                            : QString());
    }
    // A focused money edit shows the plain amount, as the focus-in filter would have left it.
    showText(edMoney, edMoney->hasFocus() ? moneyForEditing(pc.Money) : MoneyText(pc.Money));

    icTL->setCurrentIndex(pc.TechLevel);
    showText(edPointTotal, QString::number(pc.PointTotal));
    showText(edUnspent, FloatToStrGeneral(pc.UnspentPoints));
    showRaceCost();

    bool hasPicture = false;
    // An unsaved character (code -1), or a database that failed to open, gets no lookup and no
    // frame.
    if (pc.Code != -1 && !main.DataModule().DatabaseOpenFailed) {
        try {
            // Only whether a picture exists is read, not the picture itself.
            hasPicture = CharacterRows(main.DataModule().dbQIRO()).HasPicture(pc.Code);
        } catch (const DatabaseError&) {
            // A row that cannot be read shows no picture frame; the picture command reports the reason.
        }
    }
    shpPicture->setVisible(hasPicture);
    // The button stays above the frame shape, its sibling in rpPicture.
    sbPicture->raise();

    applyInPlayDisplay();
    pc.SetModified(wasModified);
}

void TfrmBasicInfo::applyFlagRules() {
    // Template and race exclude each other: a checked box disables the other.
    cbTemplate->setEnabled(!cbRace->isChecked());
    cbRace->setEnabled(!cbTemplate->isChecked());
    // The template options button also depends on cbTemplate, so it is checked again here.
    followItem(mbTemplateOptions, templateOptionsCommand);
    // A race has no race.
    pnlRace->setVisible(!cbRace->isChecked());
    pnlRace->setEnabled(!cbRace->isChecked());
}

void TfrmBasicInfo::applyInPlayDisplay() {
    const bool inPlay = cbUseInPlay->isChecked();
    const ColorScheme& scheme = ColorScheme::current();
    // In play the two point edits look like the cost labels: the read-only colours of the scheme.
    const QColor readOnlyBackground = scheme.qColor(ColorScheme::ReadOnlyBackground);
    const QColor readOnlyText = scheme.qColor(ColorScheme::ReadOnlyText);
    if (inPlay) {
        // In play the unspent edit copies the main toolbar's available points text, replacing the
        // character's figure that ShowPC wrote.
        edUnspent->setText(main.RzToolbar1->lblAvailPoints->text());
        paint(*edUnspent, readOnlyBackground, readOnlyText);
    }
    edUnspent->setEnabled(inPlay);
    // The unspent edit is enabled only in play. Out of play its panel is hidden, and the point
    // total is typed into, with its arrows and the edit box colours.
    pnlUnspent->setVisible(inPlay);
    edPointTotal->setReadOnly(inPlay);
    udPointTotal->setVisible(!inPlay);
    if (inPlay)
        paint(*edPointTotal, readOnlyBackground, readOnlyText);
    else
        paint(*edPointTotal, scheme.qColor(ColorScheme::EditBoxBackground), scheme.qColor(ColorScheme::EditBoxText));
}

void TfrmBasicInfo::showRaceCost() {
    TPC* race = main.PC().Race();
    lblRaceCost->setText(race ? FloatToText(race->GetTotalCost()) : QStringLiteral("0"));
}

void TfrmBasicInfo::selectRace() {
    // The blocker keeps the combo's index and text signals quiet while the page, not the user,
    // changes them. A race code that is not in the list leaves no item chosen and an empty text.
    const QSignalBlocker blocker(icRace);
    icRace->setCurrentIndex(icRace->findData(main.PC().RaceCode));
    if (icRace->currentIndex() < 0)
        icRace->setEditText(QString());
}

void TfrmBasicInfo::SummaryRecalculated(const PointSummary& summary) {
    // The cost labels take the summary's texts as given.
    lblST->setText(summary.ST);
    lblDX->setText(summary.DX);
    lblIQ->setText(summary.IQ);
    lblHT->setText(summary.HT);

    // Without a database (a failed start) there is no race to offer.
    QList<NamedCode> races;
    if (!main.DataModule().DatabaseOpenFailed) {
        // A failed read is reported and leaves the list empty, so the combo then offers no race.
        Services::runShowingErrors([&] { races = CharacterRows(main.DataModule().dbQIRO()).RaceList(); });
    }
    {
        const QSignalBlocker blocker(icRace);
        // The text the user is typing stays while the list is renewed.
        const QString typed = icRace->currentText();
        // Only a focused combo whose text chooses no item counts as being typed in; its text is
        // put back over what selectRace shows.
        const bool editing = icRace->hasFocus() && icRace->currentIndex() < 0;
        // The list is rebuilt from the database after every summary.
        icRace->clear();
        for (const NamedCode& race : races)
            icRace->addItem(race.name, race.code);
        selectRace();
        if (editing)
            icRace->setEditText(typed);
    }
    // Refreshes the point edits; when in play, the unspent edit copies the toolbar's available
    // points.
    applyInPlayDisplay();
}

bool TfrmBasicInfo::chosenRaceCode(int& code) const {
    // An empty text means no race (-1). The current item counts when its text equals the typed
    // one, ignoring case; otherwise an exact match ignoring case is searched for, so "elf" chooses
    // an item "Elf". When nothing is found the result is false and code is left as it was.
    const QString text = icRace->currentText().trimmed();
    if (text.isEmpty()) {
        code = -1;
        return true;
    }
    int index = icRace->currentIndex();
    if (index < 0 || icRace->itemText(index).compare(text, Qt::CaseInsensitive) != 0)
        index = icRace->findText(text, Qt::MatchFixedString);
    if (index < 0)
        return false;
    code = icRace->itemData(index).toInt();
    return true;
}

void TfrmBasicInfo::requestRaceChange() {
    // Return, activation and loss of focus can all ask for the same change. Only the first request
    // queues ApplyRaceChange, which runs after the current events have been handled.
    if (raceChangePending)
        return;
    raceChangePending = true;
    QMetaObject::invokeMethod(this, &TfrmBasicInfo::ApplyRaceChange, Qt::QueuedConnection);
}

void TfrmBasicInfo::ApplyRaceChange() {
    // The flag is cleared first, so a request made while the change runs queues a new one.
    raceChangePending = false;
    TPC& pc = main.PC();
    int code = -1;
    if (!chosenRaceCode(code)) {
        // A text that names no race: the combo shows the character's race again.
        selectRace();
        return;
    }
    // The same race needs no change; the combo is chosen again so that a typed "elf" shows as the
    // item's own text.
    if (code == pc.RaceCode) {
        selectRace();
        return;
    }
    {
        const BusyCursor busy;
        // During SetRace the page neither repaints nor takes input, and the combo sends no
        // signals. Any std::exception is shown to the user, and the page is enabled again whether
        // or not SetRace threw. The character is marked modified only when SetRace returns.
        setUpdatesEnabled(false);
        setEnabled(false);
        const QSignalBlocker blocker(icRace);
        Services::runShowingErrors<std::exception>([&] {
            pc.SetRace(code);
            pc.SetModified(true);
        });
        setEnabled(true);
        setUpdatesEnabled(true);
    }
    // Afterwards the combo, the race cost and the summary show the race the character now has.
    selectRace();
    showRaceCost();
    recalculate();
}

void TfrmBasicInfo::FocusName() {
    edName->setFocus();
}

bool TfrmBasicInfo::readSmallInteger(const QString& text, qint16& value) {
    return Services::runShowingErrors([&] {
        // The trimmed text must be a whole number from -32768 to 32767: " 12 " gives 12, and
        // "40000" raises the invalid integer error. On an error, which runShowingErrors shows, the
        // result is false and value is left as it was.
        const int number = TextToInt(text.trimmed());
        if (number < SHRT_MIN || number > SHRT_MAX)
            throw ConversionError::invalidInteger(text.trimmed());
        value = qint16(number);
    });
}

void TfrmBasicInfo::recalculate() {
    main.RecalculateSummary();
}

void TfrmBasicInfo::attributeEdited(int attribute) {
    TPC& pc = main.PC();
    qint16 value = 0;
    // A text that is not a small integer changes nothing.
    if (!readSmallInteger(attributeEdits[attribute]->text(), value))
        return;
    // The recalculation below costs the skills at the new value; they are re-levelled from what they were before the
    // edit of the box began.
    if (!attributeEditStart || !attributeEditStart->TakenOf(pc))
        attributeEditStart = SkillLevelSnapshot::Of(pc);
    // The cost is taken before and after the change, for the in-play spending below.
    const float before = attributeCost(pc, attribute);
    qint16& field = attributeOf(pc, attribute);
    qint16& inPlay = inPlayOf(pc, attribute);
    // The in-play value follows only when it equalled the attribute. ST 10 with in-play 10, typed
    // to 11, makes both 11; an in-play 9 stays 9.
    if (field == inPlay)
        inPlay = value;
    field = value;
    pc.SetModified(true);
    const float after = attributeCost(pc, attribute);
    if (cbUseInPlay->isChecked()) {
        // In play the cost difference is spent: a cost going from 10 to 20 points spends 10, and
        // ShowPC then shows the new figures.
        pc.SpendPoints(after - before);
        ShowPC();
    }
    recalculate();
    // Edits made before the queued call runs reuse the call already queued.
    if (skillAdjustmentQueued)
        return;
    // The dependent skills follow once this handler has returned; their costs then change the summary again.
    skillAdjustmentQueued = true;
    QMetaObject::invokeMethod(this, &TfrmBasicInfo::runQueuedSkillAdjustment, Qt::QueuedConnection);
}

void TfrmBasicInfo::runQueuedSkillAdjustment() {
    // std::exchange clears the flag and returns its old value. So whichever comes first, the
    // queued call or a direct call from endAttributeEdit or CommitPendingEdit, runs the
    // adjustment, and the other does nothing.
    if (!std::exchange(skillAdjustmentQueued, false))
        return;
    // The snapshot, or null when none was taken, goes to AdjustDependentSkills.
    AdjustDependentSkills(main, -1, attributeEditStart ? &*attributeEditStart : nullptr);
    recalculate();
}

void TfrmBasicInfo::endAttributeEdit() {
    runQueuedSkillAdjustment();
    // The snapshot is dropped, so the next edit starts from the skills as they are at that time.
    attributeEditStart.reset();
}

void TfrmBasicInfo::CommitPendingEdit() {
    // A pending adjustment runs now; the snapshot is kept, as the edit of the box may go on.
    runQueuedSkillAdjustment();
}

void TfrmBasicInfo::inPlayEdited(int attribute) {
    qint16 value = 0;
    if (!readSmallInteger(inPlayEdits[attribute]->text(), value))
        return;
    // In-play values spend no points and adjust no skills; they only reach the character and the
    // summary.
    inPlayOf(main.PC(), attribute) = value;
    main.PC().SetModified(true);
    recalculate();
}

void TfrmBasicInfo::pointTotalEdited() {
    TPC& pc = main.PC();
    // The text is parsed straight into PointTotal; a text that does not convert is reported and
    // changes nothing.
    if (!Services::runShowingErrors([&] { pc.PointTotal = TextToInt(edPointTotal->text().trimmed()); }))
        return;
    pc.SetModified(true);
    recalculate();
}

void TfrmBasicInfo::customCostEdited(int attribute) {
    TPC& pc = main.PC();
    const QString text = customCostEdits[attribute]->text().trimmed();
    // A number that does not convert is reported and leaves both the cost and its flag as they
    // were.
    if (!text.isEmpty()) {
        if (!Services::runShowingErrors([&] { customCostOf(pc, attribute) = float(TextToFloat(text)); }))
            return;
    }
    // An empty edit switches the custom cost off and keeps its number.
    hasCustomCostOf(pc, attribute) = !text.isEmpty();
    pc.SetModified(true);
    recalculate();
}

void TfrmBasicInfo::moneyEdited() {
    TPC& pc = main.PC();
    // Each keystroke stores what ExtractCurrency reads from the text; no recalculation follows.
    pc.Money = ExtractCurrency(edMoney->text());
    pc.SetModified(true);
}

void TfrmBasicInfo::changeUnspentClick() {
    const QString old = edUnspent->text();
    QString answer = old;
    if (!Choosers::instance().inputText(QStringLiteral("Adjust total unspent/PC cost"), QStringLiteral("Enter new value:"),
                                        answer))
        return;
    // A cancelled dialog, or an answer that differs only in spaces, changes nothing; neither does
    // a text on either side that does not convert.
    if (answer.trimmed() == old.trimmed())
        return;
    float newNumber = 0;
    float oldNumber = 0;
    try {
        newNumber = float(TextToFloat(answer.trimmed()));
        oldNumber = float(TextToFloat(old.trimmed()));
    } catch (const ConversionError&) {
        return;
    }
    TPC& pc = main.PC();
    // The whole points of the change go to the total, truncated toward zero: going from 12.5 to
    // 20, the difference of 7.5 adds 7.
    const auto difference = static_cast<qint32>(std::trunc(newNumber - oldNumber));
    pc.PointTotal += difference;
    edPointTotal->setText(QString::number(pc.PointTotal));
    const QString shown = FloatToText(newNumber);
    // The stored unspent value is the shown text read back, so the two agree.
    pc.UnspentPoints = float(TextToFloat(shown));
    pc.SetModified(true);
    recalculate();
    // Set last, so the answer is what the edit shows when the handler ends, whatever the
    // recalculation displayed.
    edUnspent->setText(shown);
}

void TfrmBasicInfo::inPlayClick() {
    TPC& pc = main.PC();
    // The character switches mode first; the display then follows the checkbox, and the summary is
    // recalculated for the new mode.
    pc.SetInPlay(cbUseInPlay->isChecked());
    pc.SetModified(true);
    applyInPlayDisplay();
    recalculate();
}

void TfrmBasicInfo::ApplyToolbarStyle(bool showLabels, bool flat) {
    // The button height is the row height less one: 39 with labels, 24 without.
    const int height = showLabels ? labelledRowHeight - 1 : plainRowHeight - 1;
    const std::pair<QToolButton*, const char*> buttons[] = {
        {mbTemplateOptions, "Options"}, {sbUserValues, "Values"}, {sbPicture, "Picture"}};
    for (const auto& [button, text] : buttons) {
        button->setText(showLabels ? QString::fromLatin1(text) : QString());
        button->setToolButtonStyle(showLabels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        button->setAutoRaise(flat);
        if (showLabels) {
            button->setMinimumSize(38, height);
            button->setMaximumSize(QWIDGETSIZE_MAX, height);
        } else {
            button->setFixedSize(plainRowHeight, height);
        }
    }
    // The picture frame is a little larger than its button, which sits in its middle.
    const QSize frame = showLabels ? QSize(43, 45) : QSize(30, 29);
    // The fixed size the loop gave the picture button is lifted before it is sized again below.
    sbPicture->setMinimumSize(0, 0);
    sbPicture->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // With labels, a button whose hint is 50 wide becomes 50 by 39, in a frame of 56 by 45 at (3,
    // 3). Icon-only, a 24 by 23 button sits in a 30 by 29 frame.
    const QSize button = showLabels ? QSize(std::max(38, sbPicture->sizeHint().width()), frame.height() - 6)
                                    : QSize(frame.width() - 6, frame.height() - 6);
    rpPicture->setFixedSize(frame.expandedTo(button + QSize(6, 6)));
    shpPicture->setGeometry(rpPicture->rect());
    sbPicture->setFixedSize(button);
    sbPicture->move((rpPicture->width() - button.width()) / 2, (rpPicture->height() - button.height()) / 2);
    sbPicture->raise();
    // The toolbar is as high as its row or the frame plus 2, whichever is more: 47 with labels in
    // the example above, 31 icon-only.
    pnlToolbar->setFixedHeight(std::max(showLabels ? labelledRowHeight : plainRowHeight, rpPicture->height() + 2));
}

TfrmBasicInfo::~TfrmBasicInfo() {
    // The character outlives its pages.
    TPC& pc = main.PC();
    // Cleared so the character no longer calls into a destroyed page.
    pc.OnInserted = nullptr;
    pc.OnSaved = nullptr;
}

void TfrmBasicInfo::PCInserted() {
    ShowPC();
}

void TfrmBasicInfo::PCSaved() {
    // The save rebuilt the lists from the pages; every list page loads its rows again from them.
    main.RefreshCalculations1Click();
}
