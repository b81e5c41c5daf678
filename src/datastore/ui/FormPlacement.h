#pragma once

#include <QRect>
#include <QString>

class QWidget;

// A window's placement in the configuration file basePath + ".INI": keys Maximized, Top, Left, Height, Width and
// Visible of one section. Every window restores its placement when it is created and saves it when it is destroyed.

// The section is the window's object name.
bool SaveFormPlacement(const QString& basePath, const QWidget* window);
void RestoreFormPlacement(const QString& basePath, QWidget* window);
// True when the window's section holds a position (its Top or Left key).
bool HasStoredFormPosition(const QString& basePath, const QWidget* window);

// Writes Maximized; the normal bounds only when the window is not maximized, so a maximized window keeps the bounds
// it had before; then Visible. False when the file could not be written.
bool SaveFormPlacementSection(const QString& basePath, const QWidget* window, const QString& section);

// Applies the stored bounds and visibility (the window's current values where a key is missing), brings the window
// back onto the screen (its frame inside the screen's available area, as KeepFrameOnScreen), lets pending events run,
// then maximizes it or sets it to the normal state. A stored size below the window's minimum, or below half the
// screen's available area in width or height while the window's present (default) size is not, is not restored: the
// window keeps its default size (a size stored at another resolution would otherwise bring it back too small).
void RestoreFormPlacementSection(const QString& basePath, QWidget* window, const QString& section);

// A window frame made to fit the available area of a screen (the screen less its panels and docks): no larger than
// the area, and moved back onto it where it reaches beyond an edge.
QRect FrameInside(const QRect& frame, const QRect& available);

// Centres the window's frame (its size with what the window system adds around it) in the area, the halves rounded
// toward zero. A window not shown yet is taken to get the frame of the window it belongs to.
void CentreFrame(QWidget* window, const QRect& area);

// Gives the window's frame (as far as the window system has told it) that position and size.
void PlaceFrame(QWidget* window, const QRect& frame);

// Makes the window's frame (title bar and borders included, as far as the window system has told them) lie inside the
// available area of its screen, shrinking and moving the window where needed. A window the window system has not
// framed yet is taken to get the frame of the window it belongs to (or of the active window). Call again once the
// window is shown: only then does the window system tell the frame.
void KeepFrameOnScreen(QWidget* window);

// Gives the window a minimum width that shows its whole caption in the title bar, with room for the title bar's
// buttons: a window narrower than its caption has it cut short by the window system.
void FitTitle(QWidget& window);
