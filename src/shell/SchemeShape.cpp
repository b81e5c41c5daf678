/*
 * Fills the contents with the brush colour and lets QFrame draw its plain box border on top.
 * Setting an unchanged colour does not repaint.
 */
#include "shell/SchemeShape.h"

#include <QPainter>

SchemeShape::SchemeShape(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
}

void SchemeShape::setBrushColor(const QColor& color) {
    if (brush == color)
        return;
    brush = color;
    update();
}

void SchemeShape::paintEvent(QPaintEvent* event) {
    {
        // The painter is scoped so that it ends before QFrame::paintEvent opens its own painter on
        // the same widget.
        QPainter painter(this);
        painter.fillRect(contentsRect(), brush);
    }
    QFrame::paintEvent(event);
}
