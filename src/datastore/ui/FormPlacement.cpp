#include "datastore/ui/FormPlacement.h"

#include "datastore/platform/IniKey.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// The keys of a window's section; a window without a stored placement keeps what it has.
const IniKey<bool> KeyMaximized{QString(), QStringLiteral("Maximized"), false};
const IniKey<int> KeyTop{QString(), QStringLiteral("Top")};
const IniKey<int> KeyLeft{QString(), QStringLiteral("Left")};
const IniKey<int> KeyHeight{QString(), QStringLiteral("Height")};
const IniKey<int> KeyWidth{QString(), QStringLiteral("Width")};
const IniKey<bool> KeyVisible{QString(), QStringLiteral("Visible")};

// The available area of the screen the position lies on; the primary screen's when it lies on none (a screen since
// removed).
QRect availableAround(const QPoint& position) {
    QScreen* screen = QGuiApplication::screenAt(position);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The start of a window of the given length along one axis of the screen: moved back when its end lies beyond the
// screen's end (to the screen's start when it is longer than the screen), and onto the screen when it starts before it.
int clampedStart(int start, int length, int screenStart, int screenLength) {
    if (start + length > screenStart + screenLength)
        start = qMax(screenStart + screenLength - length, screenStart);
    return qMax(start, screenStart);
}

// What the window system adds around the window's client area (none before the window is first shown).
QMargins frameMargins(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

// The frame the window has, or will have: one the window system has not framed yet (or not told of its frame) takes
// that of the window it belongs to, else that of the active window.
QMargins expectedFrameMargins(const QWidget* window) {
    const bool created = window->testAttribute(Qt::WA_WState_Created);
    const QMargins own = created ? frameMargins(window) : QMargins();
    if (!own.isNull())
        return own;
    const QWidget* others[] = {window->parentWidget() ? window->parentWidget()->window() : nullptr,
                               QApplication::activeWindow()};
    for (const QWidget* other : others)
        if (other && other != window && other->testAttribute(Qt::WA_WState_Created))
            if (const QMargins margins = frameMargins(other); !margins.isNull())
                return margins;
    return own;
}

// Gives the window a frame of that position and size, its frame's margins as given.
void placeFrameWith(QWidget* window, const QRect& frame, const QMargins& margins) {
    window->resize(frame.width() - margins.left() - margins.right(), frame.height() - margins.top() - margins.bottom());
    window->move(frame.topLeft());
}

// The window's smallest size: its own minimum, or what its layout needs.
QSize minimumOf(const QWidget& window) {
    return window.layout() ? window.minimumSize().expandedTo(window.minimumSizeHint()) : window.minimumSize();
}

// Whether a size is smaller than half the screen's area in width or height.
bool belowHalf(const QSize& size, const QSize& screen) {
    return size.width() < screen.width() / 2 || size.height() < screen.height() / 2;
}

// Whether a stored size may replace the window's default (its present size): not below the window's minimum, and not
// below half the screen unless the default is so too.
bool restorableSize(const QSize& stored, const QWidget& window, const QSize& screen) {
    const QSize minimum = minimumOf(window);
    if (stored.width() < minimum.width() || stored.height() < minimum.height())
        return false;
    return screen.isEmpty() || !belowHalf(stored, screen) || belowHalf(window.size(), screen);
}

} // namespace

bool SaveFormPlacement(const QString& basePath, const QWidget* window) {
    return SaveFormPlacementSection(basePath, window, window->objectName());
}

void RestoreFormPlacement(const QString& basePath, QWidget* window) {
    RestoreFormPlacementSection(basePath, window, window->objectName());
}

bool SaveFormPlacementSection(const QString& basePath, const QWidget* window, const QString& section) {
    IniFile ini = IniFile::forBasePath(basePath);
    const bool begun = ini.beginUpdate();
    const bool maximized = window->windowState().testFlag(Qt::WindowMaximized);
    bool written = KeyMaximized.in(section).write(ini, maximized);
    if (!maximized) {
        written = KeyTop.in(section).write(ini, window->y()) && written;
        written = KeyLeft.in(section).write(ini, window->x()) && written;
        written = KeyHeight.in(section).write(ini, window->height()) && written;
        written = KeyWidth.in(section).write(ini, window->width()) && written;
    }
    written = KeyVisible.in(section).write(ini, window->isVisible()) && written;
    return (!begun || ini.endUpdate()) && written;
}

bool HasStoredFormPosition(const QString& basePath, const QWidget* window) {
    const IniFile ini = IniFile::forBasePath(basePath);
    return KeyTop.in(window->objectName()).exists(ini) || KeyLeft.in(window->objectName()).exists(ini);
}

void RestoreFormPlacementSection(const QString& basePath, QWidget* window, const QString& section) {
    const IniFile ini = IniFile::forBasePath(basePath);
    int top = KeyTop.in(section).read(ini, window->y());
    int left = KeyLeft.in(section).read(ini, window->x());
    // A size below one pixel (a damaged file) would leave the window unreachable: the current size stays instead.
    int height = KeyHeight.in(section).read(ini, window->height());
    if (height < 1)
        height = window->height();
    int width = KeyWidth.in(section).read(ini, window->width());
    if (width < 1)
        width = window->width();
    const bool visible = KeyVisible.in(section).read(ini, window->isVisible());

    // A size below the window's own minimum, or one stored for another screen or resolution that leaves a window
    // meant to be large smaller than half the screen, gives way to the window's default size.
    const QRect available = availableAround(QPoint(left, top));
    if (const QSize stored(width, height); !restorableSize(stored, *window, available.size())) {
        width = window->width();
        height = window->height();
    }

    // The window's own size limits apply first; then its frame is made to fit the screen and placed on it.
    window->resize(width, height);
    const QMargins margins = frameMargins(window);
    const QRect frame(QPoint(left, top), window->size().grownBy(margins));
    if (available.isValid())
        PlaceFrame(window, FrameInside(frame, available));
    else
        window->move(left, top);
    window->setVisible(visible);

    QApplication::processEvents();

    const Qt::WindowStates others =
        window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (KeyMaximized.in(section).read(ini))
        window->setWindowState(others | Qt::WindowMaximized);
    else
        window->setWindowState(others);
}

QRect FrameInside(const QRect& frame, const QRect& available) {
    const int width = qMin(frame.width(), available.width());
    const int height = qMin(frame.height(), available.height());
    return {clampedStart(frame.x(), width, available.x(), available.width()),
            clampedStart(frame.y(), height, available.y(), available.height()), width, height};
}

void FitTitle(QWidget& window) {
    // Title bars draw their caption in bold, centred between the icon and the buttons: room for the buttons' side on
    // both sides, about five lines' height each.
    QFont bold = window.font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const int needed = metrics.horizontalAdvance(window.windowTitle()) + 10 * metrics.height();
    window.setMinimumWidth(std::max(window.minimumWidth(), needed));
}

void KeepFrameOnScreen(QWidget* window) {
    if (window->isMaximized() || window->isFullScreen())
        return;
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    // A window just shown may not be framed yet: it is fitted with the frame it is going to get.
    const QMargins margins = expectedFrameMargins(window);
    const QRect frame(window->pos(), window->size().grownBy(margins));
    const QRect fitted = FrameInside(frame, screen->availableGeometry());
    if (fitted != frame)
        placeFrameWith(window, fitted, margins);
}

void CentreFrame(QWidget* window, const QRect& area) {
    const QSize frame = window->size().grownBy(expectedFrameMargins(window));
    window->move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}

void PlaceFrame(QWidget* window, const QRect& frame) {
    placeFrameWith(window, frame, frameMargins(window));
}
