#include "shell/SideWindow.h"

#include "datastore/platform/AppPaths.h"
#include "datastore/ui/FormPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QWindow>
#include <algorithm>

SideWindow::SideWindow(const QString& name, const QString& caption, QSize clientSize)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(clientSize);
}

SideWindow::~SideWindow() {
    SaveFormPlacement(IniBasePath, this);
}

void SideWindow::setToggle(QAction* toggle, QWidget* mainWindow) {
    toggleAction = toggle;
    owner = mainWindow;
    // A tool window of the main window: the window manager keeps it above the main window only, so the dialogs opened
    // over the main window come above it, and it goes and comes back with the main window when that is minimized. The
    // window system learns whose window it is when it is first shown, which may be before the main window is: the
    // main window's own window is made first.
    if (mainWindow) {
        mainWindow->winId();
        setParent(mainWindow, windowFlags());
        mainWindow->installEventFilter(this);
        // A click into the main window while it is already active raises it without activating it again, and some
        // window managers (openbox) then stack it over its tool windows: the window watches the main window's clicks
        // too. A modal dialog blocks those clicks, so this never brings the window above a dialog.
        if (QWindow* handle = mainWindow->windowHandle())
            handle->installEventFilter(this);
    }
}

void SideWindow::placeInStack(SideWindow* aboveWindow, QScreen* screen) {
    above = aboveWindow;
    if (above)
        above->below = this;
    stackScreen = screen ? screen : QGuiApplication::primaryScreen();
    inStack = !HasStoredFormPosition(IniBasePath, this);
    if (inStack)
        followMainWindow();
    moveToStackPlace();
    RestoreFormPlacement(IniBasePath, this);
    setVisible(toggleAction && toggleAction->isChecked());
}

QRect SideWindow::stackArea(QWidget* mainWindow, const QRect& available, int stackWidth) {
    const QRect besideMain = available.adjusted(0, StackTop, 0, 0);
    if (!mainWindow)
        return besideMain;
    if (available.right() - mainWindow->frameGeometry().right() >= stackWidth)
        return besideMain;
    // Inside the main window: its client area less the menu, the toolbars and the status bar, as the central widget
    // shows it. A main window not shown yet lays its parts out for its present size first (it is laid out on its own
    // only once shown).
    if (QLayout* layout = mainWindow->layout()) {
        layout->activate();
        if (!mainWindow->isVisible())
            layout->setGeometry(mainWindow->rect());
    }
    const auto* main = qobject_cast<const QMainWindow*>(mainWindow);
    const QWidget* client = main && main->centralWidget() ? main->centralWidget() : mainWindow;
    return QRect(client->mapToGlobal(QPoint(0, 0)), client->size()).intersected(available);
}

const SideWindow* SideWindow::stackFirst() const {
    const SideWindow* first = this;
    while (first->above)
        first = first->above;
    return first;
}

int SideWindow::stackWidth() const {
    int widest = 0;
    for (const SideWindow* window = stackFirst(); window; window = window->below)
        widest = std::max(widest, window->frameGeometry().width());
    return widest;
}

void SideWindow::moveToStackPlace() {
    if (stackScreen) {
        const QRect frame = frameGeometry();
        stackedFrameSize = frame.size();
        const QRect area = stackArea(owner, stackScreen->availableGeometry(), stackWidth());
        int right = area.right();
        int top = area.top();
        if (above) {
            const QRect aboveFrame = above->frameGeometry();
            right = aboveFrame.right();
            top = aboveFrame.bottom() + 1;
            // A window that would reach below the area starts a column of its own at the left of the one above.
            if (top + frame.height() - 1 > area.bottom()) {
                right = aboveFrame.left() - 1;
                top = area.top();
            }
        }
        move(right - frame.width() + 1, top);
    }
    if (below && below->inStack)
        below->moveToStackPlace();
}

void SideWindow::followMainWindow() {
    if (!owner)
        return;
    if (auto* main = qobject_cast<QMainWindow*>(owner.data()); main && main->centralWidget())
        main->centralWidget()->installEventFilter(this);
}

bool SideWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == owner && type == QEvent::WindowActivate) {
        mainWindowActivated = true;
        // A window manager may leave the window under the main window after a modal window of the main window (the
        // tip of the day) has gone: whenever the main window is activated, the window comes back above it.
        if (isVisible())
            QMetaObject::invokeMethod(this, &QWidget::raise, Qt::QueuedConnection);
    }
    if (type == QEvent::MouseButtonPress && owner && watched == owner->windowHandle() && isVisible())
        QMetaObject::invokeMethod(this, &QWidget::raise, Qt::QueuedConnection);
    // Each window of the stack watches for itself, and takes the windows below along.
    if (inStack && (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show))
        moveToStackPlace();
    return QWidget::eventFilter(watched, event);
}

void SideWindow::followFrame() {
    if (inStack && frameGeometry().size() != stackedFrameSize)
        moveToStackPlace();
}

void SideWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    followFrame();
}

void SideWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    followFrame();
}

// The window manager may tell the frame's size only after the window was placed; by the time the window is painted
// it is known, so the stack is checked once more then (after the paint).
void SideWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (inStack)
        QMetaObject::invokeMethod(this, &SideWindow::followFrame, Qt::QueuedConnection);
}

QLabel* SideWindow::addShapedLabel(const QRect& bounds, const QString& text, SchemeTag tag, Qt::Alignment alignment,
                                   const QString& labelName) {
    static const QColor titleShapeColor(0, 255, 255);
    static const QColor valueShapeColor(0, 255, 0);
    auto* shape = new QFrame(this);
    shape->setGeometry(bounds);
    shape->setProperty(SchemeTagProperty, int(tag));
    shape->setAutoFillBackground(true);
    QPalette colours = shape->palette();
    colours.setColor(QPalette::Window, tag == TitleTag ? titleShapeColor : valueShapeColor);
    shape->setPalette(colours);

    auto* label = new QLabel(text, shape);
    if (!labelName.isEmpty())
        label->setObjectName(labelName);
    label->setGeometry(shape->rect().adjusted(2, 0, -1, 0));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setProperty(SchemeTagProperty, int(tag));
    return label;
}

void SideWindow::fitFont(const QList<std::pair<QString, int>>& textWidths) {
    constexpr double smallestPoints = 7.0;
    QFont shown = font();
    if (shown.pointSizeF() <= 0)
        return;
    auto fits = [&shown, &textWidths] {
        const QFontMetrics metrics(shown);
        for (const auto& [text, width] : textWidths)
            if (metrics.horizontalAdvance(text) > width)
                return false;
        return true;
    };
    // The largest size in half-point steps down from the window's own, no smaller than the smallest, at which every
    // text fits (the smallest when none does). Each size tried loads a font of its own: the sizes are halved rather
    // than walked one by one, as a text never grows wider at a smaller size.
    const double start = shown.pointSizeF();
    if (!fits()) {
        const int smallestStep = std::max(0, int((start - smallestPoints) / 0.5));
        int tooWide = 0;
        int chosen = smallestStep;
        while (chosen - tooWide > 1) {
            const int middle = (tooWide + chosen) / 2;
            shown.setPointSizeF(start - 0.5 * middle);
            if (fits())
                chosen = middle;
            else
                tooWide = middle;
        }
        shown.setPointSizeF(start - 0.5 * chosen);
    }
    setFont(shown);
}

void SideWindow::closeEvent(QCloseEvent* event) {
    if (toggleAction && toggleAction->isChecked()) {
        if (refusesCloseWhileToggled() && owner && owner->isVisible()) {
            event->ignore();
            return;
        }
        // The toggle always tells whether the window is shown.
        toggleAction->setChecked(false);
    }
    QWidget::closeEvent(event);
}

void SideWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    // The window itself, not the main window it belongs to (a tool window counts as active with it).
    const bool active = QApplication::activeWindow() == this;
    activationPlacement.activationChanged(IniBasePath, *this, active);
    if (active && inStack && mainWindowActivated) {
        // Once the user has taken the window up, it stays where the user puts it. (An activation before the main
        // window's first is the window system's, as the window is shown.)
        inStack = false;
        if (auto* main = qobject_cast<QMainWindow*>(owner.data()); main && main->centralWidget())
            main->centralWidget()->removeEventFilter(this);
    }
}
