#include "shell/MainToolbar.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int labelledButtonWidth = 38;
constexpr int labelledButtonHeight = 39;
constexpr int plainButtonWidth = 25;
constexpr int plainButtonHeight = 24;
constexpr int spacerWidth = 8;

// The caption each button shows while captions are on.
QString captionOf(const QString& buttonName) {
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
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);

    sbNew = addButton(QStringLiteral("sbNew"), QStringLiteral("New..."), QStyle::SP_FileIcon);
    btnOpen = addButton(QStringLiteral("btnOpen"), QStringLiteral("Open (Ctrl+O)"), QStyle::SP_DialogOpenButton);
    sbSave = addButton(QStringLiteral("sbSave"), QStringLiteral("Save (Ctrl-S)"), QStyle::SP_DialogSaveButton);
    addSpacer();
    sbPrint =
        addButton(QStringLiteral("sbPrint"), QStringLiteral("Print / Preview"), QStyle::SP_FileDialogDetailedView);
    addSpacer();
    ebSummary = addButton(QStringLiteral("ebSummary"), QStringLiteral("Summary"), QStyle::SP_FileDialogInfoView);
    ebAddInfo = addButton(QStringLiteral("ebAddInfo"), QStringLiteral("Additional Information"),
                          QStyle::SP_FileDialogContentsView);
    ebQuickRoll = addButton(QStringLiteral("ebQuickRoll"), QStringLiteral("Quick Roll"), QStyle::SP_MediaPlay);
    for (QToolButton* toggle : {ebSummary, ebAddInfo, ebQuickRoll}) {
        toggle->setCheckable(true);
        toggle->setChecked(true);
    }
    addSpacer();
    sbQuickView = addButton(QStringLiteral("sbQuickView"), QStringLiteral("Quick View"), QStyle::SP_FileDialogListView);
    sbAnnotatedCostBreakdown = addButton(QStringLiteral("sbAnnotatedCostBreakdown"),
                                         QStringLiteral("Annotated Cost Breakdown"), QStyle::SP_FileDialogStart);
    addSpacer();
    rtbRecalculate = addButton(QStringLiteral("rtbRecalculate"), QString(), QStyle::SP_BrowserReload);
    addSpacer();
    sbPreferences = addButton(QStringLiteral("sbPreferences"), QStringLiteral("Preferences"), QStyle::SP_ComputerIcon);
    addSpacer();
    sbClose = addButton(QStringLiteral("sbClose"), QStringLiteral("Exit"), QStyle::SP_DialogCloseButton);
    addSpacer();
    addPointsPanel();

    rlVersion = new QLabel(this);
    rlVersion->setObjectName(QStringLiteral("rlVersion"));
    rlVersion->setFixedWidth(versionWidth);
    rlVersion->setAlignment(Qt::AlignCenter);
    versionAction = addWidget(rlVersion);

    applyStyle(false, true);
}

QToolButton* MainToolbar::addButton(const QString& name, const QString& hint, int icon) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(style()->standardIcon(QStyle::StandardPixmap(icon)));
    button->setFocusPolicy(Qt::NoFocus);
    addWidget(button);
    buttonList << button;
    return button;
}

void MainToolbar::showAction(QToolButton* button, QAction* action) {
    action->setIcon(button->icon());
    action->setToolTip(button->toolTip());
    action->setIconText(captionOf(button->objectName()));
    // The menu shows the check mark, not the icon.
    action->setIconVisibleInMenu(false);
    button->setDefaultAction(action);
}

void MainToolbar::addSpacer() {
    auto* spacer = new QFrame(this);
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
    addWidget(panel);
}

void MainToolbar::applyStyle(bool showLabels, bool flat) {
    const int height = showLabels ? labelledButtonHeight : plainButtonHeight;
    for (QToolButton* button : buttonList) {
        button->setText(showLabels ? captionOf(button->objectName()) : QString());
        button->setToolButtonStyle(showLabels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        if (showLabels) {
            button->setMinimumSize(labelledButtonWidth, height);
            button->setMaximumSize(QWIDGETSIZE_MAX, height);
        } else {
            button->setFixedSize(plainButtonWidth, height);
        }
        button->setAutoRaise(flat);
    }
    for (QFrame* spacer : spacerList) {
        spacer->setFixedHeight(height);
        spacer->setFrameShape(flat ? QFrame::VLine : QFrame::NoFrame);
        spacer->setFrameShadow(QFrame::Sunken);
    }
    setMinimumHeight(showLabels ? labelledRowHeight : plainRowHeight);
}

void MainToolbar::resizeEvent(QResizeEvent* event) {
    QToolBar::resizeEvent(event);
    placeVersion();
}

void MainToolbar::placeVersion() {
    versionAction->setVisible(width() >= versionMinimumToolbarWidth);
}
