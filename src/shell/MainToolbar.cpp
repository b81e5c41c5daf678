/*
 * Builds the whole toolbar in its constructor, adding buttons, spacers, the points panel and the
 * version label in the order they appear, and records the buttons and spacers in two lists.
 * applyStyle restyles everything in those lists and keeps its two switches, so changeEvent can
 * apply them again when the font or style changes. resizeEvent hides the version label on a narrow
 * toolbar. Captions come from one table keyed by object name, for the buttons and for any action
 * that showAction connects.
 */
#include "shell/MainToolbar.h"

#include "shell/DeferredIcon.h"
#include "shell/ToolbarButtons.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>

namespace {

// The least sizes handed to FitToolbarButtons, with captions and without.
constexpr int labelledButtonWidth = 38;
constexpr int labelledButtonHeight = 39;
constexpr int plainButtonWidth = 25;
constexpr int plainButtonHeight = 24;
constexpr int spacerWidth = 8;

// The caption each button shows while captions are on.
QString captionOf(const QString& buttonName) {
    // A name missing from the table gives an empty caption, so a button renamed without its entry
    // here shows no text.
    static const QHash<QString, QString> captions = {
        {QStringLiteral("sbNew"), QStringLiteral("New")},
        {QStringLiteral("sbSave"), QStringLiteral("Save")},
        {QStringLiteral("btnOpen"), QStringLiteral("Open")},
        {QStringLiteral("sbPrint"), QStringLiteral("Print")},
        {QStringLiteral("ebSummary"), QStringLiteral("Summary")},
        {QStringLiteral("ebAddInfo"), QStringLiteral("Info+")},
        {QStringLiteral("ebQuickRoll"), QStringLiteral("Roll")},
        {QStringLiteral("sbQuickView"), QStringLiteral("View")},
        {QStringLiteral("rtbRecalculate"), QStringLiteral("Refresh")},
        {QStringLiteral("sbAnnotatedCostBreakdown"), QStringLiteral("Cost")},
        {QStringLiteral("sbPreferences"), QStringLiteral("Pref.")},
        {QStringLiteral("sbClose"), QStringLiteral("Close")},
    };
    return captions.value(buttonName);
}

} // namespace

MainToolbar::MainToolbar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("RzToolbar1"));
    // The toolbar stays where the window put it, and a right-click on it opens no menu.
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);

    // The order of these calls is the order of the buttons in buttonList and on the toolbar; the
    // seven addSpacer calls name the spacers rs1 to rs7 in turn.
    sbNew = addButton(QStringLiteral("sbNew"), QStringLiteral("New..."), "new");
    btnOpen = addButton(QStringLiteral("btnOpen"), QStringLiteral("Open (Ctrl+O)"), "open");
    sbSave = addButton(QStringLiteral("sbSave"), QStringLiteral("Save (Ctrl-S)"), "save");
    addSpacer();
    sbPrint =
        addButton(QStringLiteral("sbPrint"), QStringLiteral("Print / Preview"), "print");
    addSpacer();
    ebSummary = addButton(QStringLiteral("ebSummary"), QStringLiteral("Summary"), "summary");
    ebAddInfo = addButton(QStringLiteral("ebAddInfo"), QStringLiteral("Additional Information"),
                          "addinfo");
    ebQuickRoll = addButton(QStringLiteral("ebQuickRoll"), QStringLiteral("Quick Roll"), "roll");
    for (QToolButton* toggle : {ebSummary, ebAddInfo, ebQuickRoll}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }
    addSpacer();
    sbQuickView = addButton(QStringLiteral("sbQuickView"), QStringLiteral("Quick View"), "view");
    sbAnnotatedCostBreakdown = addButton(QStringLiteral("sbAnnotatedCostBreakdown"),
                                         QStringLiteral("Annotated Cost Breakdown"), "cost");
    addSpacer();
    rtbRecalculate =
        addButton(QStringLiteral("rtbRecalculate"), QStringLiteral("Refresh Calculations"), "refresh");
    addSpacer();
    sbPreferences = addButton(QStringLiteral("sbPreferences"), QStringLiteral("Preferences"), "preferences");
    addSpacer();
    sbClose = addButton(QStringLiteral("sbClose"), QStringLiteral("Exit"), "close");
    addSpacer();
    addPointsPanel();

    rlVersion = new QLabel(this);
    rlVersion->setObjectName(QStringLiteral("rlVersion"));
    rlVersion->setFixedWidth(versionWidth);
    rlVersion->setAlignment(Qt::AlignCenter);
    // The version label goes in through the action that addWidget returns, which is kept so
    // placeVersion can hide the label by hiding the action.
    versionAction = addWidget(rlVersion);

    // No captions and flat buttons until the owner applies the user's preferences, matching the
    // initial values of labelsShown and flatButtons.
    applyStyle(false, true);
}

QToolButton* MainToolbar::addButton(const QString& name, const QString& hint, const char* icon) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(hint);
    // Drawn from its outline at the size asked for: every icon takes the same room at any screen resolution, so the
    // captions under them sit on one line, and nothing is read before the toolbar is first drawn.
    button->setIcon(DeferredIcon::fromFile(QStringLiteral(":/icons/") + QLatin1String(icon) + QStringLiteral(".svg")));
    // The button never takes the keyboard focus, so a click leaves it in the widget that had it.
    button->setFocusPolicy(Qt::NoFocus);
    addWidget(button);
    buttonList << button;
    return button;
}

void MainToolbar::showAction(QToolButton* button, QAction* action) {
    // setDefaultAction makes the button take its icon, hint and text from the action, so these are
    // copied to the action first. The caption comes from the table even while captions are off.
    action->setIcon(button->icon());
    action->setToolTip(button->toolTip());
    action->setIconText(captionOf(button->objectName()));
    // The menu shows the check mark, not the icon.
    action->setIconVisibleInMenu(false);
    button->setDefaultAction(action);
}

void MainToolbar::addSpacer() {
    auto* spacer = new QFrame(this);
    // The name comes from the count before the spacer is added: the first spacer is rs1, the
    // seventh rs7.
    spacer->setObjectName(QStringLiteral("rs%1").arg(spacerList.size() + 1));
    spacer->setFixedWidth(spacerWidth);
    addWidget(spacer);
    spacerList << spacer;
}

void MainToolbar::addPointsPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlPoints"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(0);
    layout->addWidget(new QLabel(QStringLiteral("Avail. Points: "), panel));
    lblAvailPoints = new QLabel(panel);
    lblAvailPoints->setObjectName(QStringLiteral("lblAvailPoints"));
    layout->addWidget(lblAvailPoints);
    // The stretch keeps the caption and the points together at the panel's left.
    layout->addStretch(1);
    // The panel takes the room left, so the version stands at the toolbar's end, apart from the points.
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(panel);
}

void MainToolbar::applyStyle(bool showLabels, bool flat) {
    labelsShown = showLabels;
    flatButtons = flat;
    for (QToolButton* button : buttonList) {
        // Without captions the text is cleared, not only hidden by the button style.
        button->setText(showLabels ? captionOf(button->objectName()) : QString());
        button->setToolButtonStyle(showLabels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        button->setAutoRaise(flat);
    }
    // The classic sizes are the least; a larger font or screen resolution makes the buttons as large as their icons
    // and captions need.
    const int height = FitToolbarButtons(buttonList, showLabels,
                                         showLabels ? QSize(labelledButtonWidth, labelledButtonHeight)
                                                    : QSize(plainButtonWidth, plainButtonHeight));
    for (QFrame* spacer : spacerList) {
        spacer->setFixedHeight(height);
        spacer->setFrameShape(flat ? QFrame::VLine : QFrame::NoFrame);
        spacer->setFrameShadow(QFrame::Sunken);
    }
    // The row is at least its classic height and one pixel taller than the buttons. With captions
    // and buttons fitted 39 high, the minimum is max(40, 40) = 40; a font that needs 46 gives 47.
    setMinimumHeight(qMax(showLabels ? labelledRowHeight : plainRowHeight, height + 1));
}

void MainToolbar::changeEvent(QEvent* event) {
    // The base class handles the event first, so the new font or style is in place when the sizes
    // are measured again.
    QToolBar::changeEvent(event);
    // A new font or style changes what the captions need.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        applyStyle(labelsShown, flatButtons);
}

void MainToolbar::resizeEvent(QResizeEvent* event) {
    QToolBar::resizeEvent(event);
    placeVersion();
}

void MainToolbar::placeVersion() {
    // A toolbar 649 wide hides the version, and one 650 wide shows it; each resize decides again.
    versionAction->setVisible(width() >= versionMinimumToolbarWidth);
}
