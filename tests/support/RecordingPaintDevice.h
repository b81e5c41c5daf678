#pragma once

#include <QColor>
#include <QFont>
#include <QLine>
#include <QList>
#include <QPaintDevice>
#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>

// A paint device that keeps what is drawn on it instead of pixels: texts with their top-left corner, baseline, font,
// colour and background; filled rectangles with their colour; lines with their pen; images. Each record carries the
// clip rectangle in force. Its resolution is 96 dpi, like an image's.
class RecordingPaintDevice : public QPaintDevice {
public:
    struct Record {
        enum Kind { Text, Fill, Outline, Line, Image, Path };
        Kind kind = Text;
        QString text;
        QPoint topLeft;  // of a text
        QPoint baseline; // of a text
        QFont font;
        QColor color;        // text and line: the pen; fill: the brush
        bool opaque = false; // a text drawn on its background
        QColor background;   // the background of an opaque text
        QRect rect;          // fill, outline, image
        QLine line;
        int penWidth = 0;
        bool clipped = false;
        QRect clip;
    };

    explicit RecordingPaintDevice(QSize size);
    ~RecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;

    QList<Record> records;

    // The records of one kind, in drawing order.
    QList<Record> of(Record::Kind kind) const;
    // The texts drawn, in order.
    QStringList texts() const;
    // The first text record of exactly that text; a record with an empty text when there is none.
    Record text(const QString& text) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize size;
    std::unique_ptr<QPaintEngine> engine;
};
