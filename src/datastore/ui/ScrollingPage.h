#pragma once

#include <QScrollArea>

class QString;

// A part of a window that scrolls where the window is smaller than the part needs (a small screen, a high resolution),
// so that the window never has to be larger than the screen: a scroll area without a frame of its own, its content
// as wide and high as the area where there is room.
class ScrollingPage : public QScrollArea {
    Q_OBJECT

public:
    // Takes the content (which may come later, setWidget); the name is the area's object name.
    ScrollingPage(const QString& name, QWidget* content, QWidget* parent = nullptr);

    // The content's own size and room for a vertical scroll bar: a window that has the room shows the content whole
    // (the area's usual size is limited to some lines of text), and a window made lower than that scrolls up and down
    // only.
    QSize sizeHint() const override;
};
