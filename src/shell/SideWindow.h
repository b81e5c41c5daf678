#pragma once

#include "datastore/ui/ActivationPlacement.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <utility>

class QAction;
class QFrame;
class QLabel;
class QScreen;

// A small window that floats beside the main window: a tool window of the main window (above it, never above the
// dialogs opened over it), with a caption but no border icons, of a fixed client size. The main window's toggle shows
// and hides it; its placement is kept in the section named after the window, saved when it is deactivated after it was moved
// or resized, and when it is destroyed.
class SideWindow : public QWidget {
    Q_OBJECT

public:
    // The dynamic property that marks the controls the colour scheme colours: 1 titles, 2 values.
    static constexpr const char* SchemeTagProperty = "schemeTag";
    enum SchemeTag { TitleTag = 1, ValueTag = 2 };

    SideWindow(const QString& name, const QString& caption, QSize clientSize);
    ~SideWindow() override;
    SideWindow(const SideWindow&) = delete;
    SideWindow& operator=(const SideWindow&) = delete;

    // The main window and its toggle of this window (both may be absent). The window becomes the main window's tool
    // window: whoever owns it frees it before the main window.
    void setToggle(QAction* toggle, QWidget* mainWindow);
    QAction* toggle() const { return toggleAction; }

    // Places the window in the stack of side windows (on the given screen, the primary one when none is given): each
    // frame's top right below the frame of the window above, or, where that would reach below the stack's area, at
    // the area's top at the left of the window above. Where the screen's available area leaves room for the stack at
    // the right of the main window, the stack's area is the available area less its top 10 pixels, its right edge the
    // area's; otherwise it is the main window's client area between its toolbar and its status bar (within the
    // available area), so that the stack never covers the main window's title bar, menu, toolbar or status bar.
    // Without a main window the stack stands at the right edge of the available area. Then the stored placement
    // (which may show the window) replaces that, and the window is shown exactly when its toggle is down.
    //
    // A window without a stored placement stays in the stack until the user first activates it: when the window
    // manager frames it (or the window above), or the main window is framed, moved or resized, it moves along.
    void placeInStack(SideWindow* above, QScreen* screen);
    // How far the first window of the stack stands below the top of the available area beside the main window.
    static constexpr int StackTop = 10;
    // The area the stack of frames of the given width stands in, as above.
    static QRect stackArea(QWidget* mainWindow, const QRect& available, int stackWidth);

protected:
    // Whether a close is refused while the main window is open and the toggle down; otherwise a close lifts the
    // toggle. Once the main window has closed, the program's end closes every side window.
    virtual bool refusesCloseWhileToggled() const { return true; }

    // A label on a shape, both at the given place and marked with the scheme tag; the label fills the shape but for
    // a margin of 2 pixels at the left and 1 at the right. Until the colour scheme colours it, a title shape is aqua
    // and a value shape lime. Returns the label.
    QLabel* addShapedLabel(const QRect& bounds, const QString& text, SchemeTag tag, Qt::Alignment alignment,
                           const QString& labelName = QString());

    // The window's font made smaller (down to 7 points) until each text fits its width in pixels.
    void fitFont(const QList<std::pair<QString, int>>& textWidths);

    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Moves the window to its place in the stack, then the windows below it to theirs.
    void moveToStackPlace();
    // Follows a frame that appeared or changed while the window is in the stack.
    void followFrame();
    // The first window of the stack, and the width of the widest frame in it.
    const SideWindow* stackFirst() const;
    int stackWidth() const;
    // Watches the main window's client area, whose moves and resizes the stack follows (the main window itself is
    // watched from setToggle on).
    void followMainWindow();

    QPointer<QAction> toggleAction;
    QPointer<QWidget> owner;
    QPointer<SideWindow> above;
    QPointer<SideWindow> below;
    QPointer<QScreen> stackScreen;
    ActivationPlacement activationPlacement;
    bool inStack = false;
    bool mainWindowActivated = false;
    QSize stackedFrameSize;
};
