/*
 * Supplies one icon per kind of stored row, painted on demand rather than loaded from files. The
 * engine draws in fixed 16x16 coordinates and scales that square into the largest centred square
 * of whatever rectangle it is given, so every size is drawn fresh. pixmap() paints into a
 * transparent pixmap through paint(), and clone() copies only the kind, which is the engine's sole
 * state.
 */
#include "shell/GenusIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace {

// Draws a figure (head and shoulders) in the kind's colour; a race gets a second figure behind the first, a template
// a dashed outline, so the three read apart also without colour.
class GenusIconEngine final : public QIconEngine {
public:
    explicit GenusIconEngine(GenusIcons::Kind kind) : kind(kind) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        // save() and restore() put the caller's transform, render hints, pen and brush back after
        // drawing.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // s is the shorter side, so the drawing is centred and scaled by s/16. For example, a
        // 32x24 rectangle gives s = 24, an x offset of 4 and a scale of 1.5.
        const qreal s = std::min(rect.width(), rect.height());
        painter->translate(rect.x() + (rect.width() - s) / 2, rect.y() + (rect.height() - s) / 2);
        painter->scale(s / 16.0, s / 16.0);
        QColor fill = kind == GenusIcons::Character ? QColor(40, 110, 200)
                      : kind == GenusIcons::Race    ? QColor(60, 150, 70)
                                                    : QColor(200, 140, 30);
        // Every kind is drawn in the same grey when disabled, so only the second figure and the
        // dashed outline still tell the kinds apart.
        if (mode == QIcon::Disabled)
            fill = QColor(160, 160, 160);
        // The race's back figure is drawn first, 3 units right and 1 up and lighter, so the front
        // figure covers part of it.
        if (kind == GenusIcons::Race)
            drawFigure(*painter, QPointF(3, -1), fill.lighter(140), Qt::SolidLine);
        drawFigure(*painter, QPointF(0, 0), fill, kind == GenusIcons::Template ? Qt::DashLine : Qt::SolidLine);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    QIconEngine* clone() const override { return new GenusIconEngine(kind); }

private:
    // The head is a 5x5 circle and the shoulders a closed curve along the bottom edge. Both are
    // filled and outlined with a darker pen, 0.8 units wide in the scaled coordinates.
    static void drawFigure(QPainter& painter, QPointF offset, const QColor& fill, Qt::PenStyle outline) {
        QPen pen(fill.darker(170), 0.8, outline);
        painter.setPen(pen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(QPointF(4.5, 1.5) + offset, QSizeF(5, 5)));
        QPainterPath body;
        body.moveTo(QPointF(1.5, 15) + offset);
        body.cubicTo(QPointF(1.5, 8.5) + offset, QPointF(12.5, 8.5) + offset, QPointF(12.5, 15) + offset);
        body.closeSubpath();
        painter.drawPath(body);
    }

    GenusIcons::Kind kind;
};

} // namespace

QIcon GenusIcons::icon(Kind kind) {
    return QIcon(new GenusIconEngine(kind));
}
