#include "shell/MainToolbar.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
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

// An icon drawn at whatever size is asked for, so that every button's icon takes the same room and the captions under
// the icons sit on one line (the standard icons come in a few sizes, and a small one is not enlarged otherwise).
class FullSizeIconEngine : public QIconEngine {
public:
    explicit FullSizeIconEngine(const QIcon& icon) : icon(icon) {}

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Sizes here are in device pixels: the icon's own pixmaps are taken at a ratio of 1.
        QPixmap drawn = icon.pixmap(size, 1.0, mode, state);
        if (drawn.size() == size || drawn.isNull())
            return drawn;
        // A smaller (or not square) image: the next larger one scaled down, centred on a clear pixmap of the size.
        const QPixmap larger =
            icon.pixmap(size * 2, 1.0, mode, state).scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPixmap fitted(size);
        fitted.fill(Qt::transparent);
        QPainter painter(&fitted);
        painter.drawPixmap((size.width() - larger.width()) / 2, (size.height() - larger.height()) / 2, larger);
        return fitted;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QIconEngine* clone() const override { return new FullSizeIconEngine(icon); }

private:
    QIcon icon;
};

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
    rtbRecalculate =
        addButton(QStringLiteral("rtbRecalculate"), QStringLiteral("Refresh Calculations"), QStyle::SP_BrowserReload);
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
    button->setIcon(QIcon(new FullSizeIconEngine(style()->standardIcon(QStyle::StandardPixmap(icon)))));
    button->setFocusPolicy(Qt::NoFocus);
    addWidget(button);
    buttonList << button;
    return button;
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
    layout->addStretch(1);
    // The panel takes the room left, so the version stands at the toolbar's end, apart from the points.
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(panel);
}

void MainToolbar::applyStyle(bool showLabels, bool flat) {
    labelsShown = showLabels;
    flatButtons = flat;
    for (QToolButton* button : buttonList) {
        button->setText(showLabels ? captionOf(button->objectName()) : QString());
        button->setToolButtonStyle(showLabels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        button->setAutoRaise(flat);
        // The size the font and the style ask for is measured afresh.
        button->setMinimumSize(0, 0);
        button->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    // The classic sizes are the least; a larger font or screen resolution makes the buttons as large as their icons
    // and captions need. All buttons share one height, so the captions sit on one line.
    int height = showLabels ? labelledButtonHeight : plainButtonHeight;
    for (const QToolButton* button : buttonList)
        height = qMax(height, button->sizeHint().height());
    const int leastWidth = showLabels ? labelledButtonWidth : plainButtonWidth;
    for (QToolButton* button : buttonList) {
        const int width = qMax(leastWidth, button->sizeHint().width());
        if (showLabels) {
            button->setMinimumSize(width, height);
            button->setMaximumSize(QWIDGETSIZE_MAX, height);
        } else {
            button->setFixedSize(width, height);
        }
    }
    for (QFrame* spacer : spacerList) {
        spacer->setFixedHeight(height);
        spacer->setFrameShape(flat ? QFrame::VLine : QFrame::NoFrame);
        spacer->setFrameShadow(QFrame::Sunken);
    }
    setMinimumHeight(qMax(showLabels ? labelledRowHeight : plainRowHeight, height + 1));
}

void MainToolbar::changeEvent(QEvent* event) {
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
    versionAction->setVisible(width() >= versionMinimumToolbarWidth);
}
