#pragma once

#include <QList>
#include <QSize>

class QToolButton;

// Sizes the buttons of a toolbar row after their captions were set or taken away: each at least `least`, as wide as
// its icon and caption need, all as high as the highest needs (so the captions sit on one line and none is cut, at any
// font or screen resolution). With captions a button may grow wider; without, its size is fixed. Returns the height
// the buttons were given.
int FitToolbarButtons(const QList<QToolButton*>& buttons, bool showLabels, QSize least);
