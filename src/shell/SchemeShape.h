#pragma once

#include <QColor>
#include <QFrame>

// A filled rectangle behind titles and read-only values: the shapes whose brush colour the colour scheme sets by their
// tag (the dynamic property "schemeTag": 0 the first title background, 1 the second, 2 the read-only background; any
// other tag keeps the shape's colour).
class SchemeShape : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QColor brushColor READ brushColor WRITE setBrushColor)

public:
    explicit SchemeShape(QWidget* parent = nullptr);

    QColor brushColor() const { return brush; }
    void setBrushColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor brush = Qt::white;
};
