/*
 * Captures painting as records. The device gives QPainter its one RecordingEngine, and each text,
 * rectangle, line, image, path or polygon call becomes a Record appended to the device's records.
 * Each record starts from base(), which sets the kind and the painter's clip at that moment.
 * Colours, pens and backgrounds are read from painter() during each draw call, not from state
 * updates. The device owns the engine and the engine refers back to the device, so neither
 * outlives the other.
 */
#include "RecordingPaintDevice.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <cmath>

namespace {

class RecordingEngine : public QPaintEngine {
public:
    // AllFeatures tells QPainter the engine handles every feature itself, so drawing reaches these
    // overrides instead of being emulated through other calls.
    explicit RecordingEngine(RecordingPaintDevice& device) : QPaintEngine(AllFeatures), device(device) {}

    // These do nothing, because every draw call reads its state from painter() directly.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return User; }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        RecordingPaintDevice::Record record = base(RecordingPaintDevice::Record::Text);
        record.text = item.text();
        record.font = item.font();
        record.baseline = p.toPoint();
        // The baseline point is raised by the font ascent and rounded; for example, a baseline at
        // (10.4, 30.6) with ascent 12 gives (10, 19).
        record.topLeft = QPoint(int(std::lround(p.x())), int(std::lround(p.y() - item.ascent())));
        record.color = painter()->pen().color();
        record.opaque = painter()->backgroundMode() == Qt::OpaqueMode;
        record.background = painter()->background().color();
        device.records << record;
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i)
            rect(rects[i]);
    }
    // Float rectangles and lines are rounded to whole pixels, so they are recorded like their
    // integer forms.
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i)
            rect(rects[i].toRect());
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i)
            line(lines[i]);
    }
    void drawLines(const QLineF* lines, int count) override {
        for (int i = 0; i < count; ++i)
            line(lines[i].toLine());
    }
    // Only the target rectangle of an image is kept, not its pixels or source rectangle.
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { image(r.toRect()); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        image(r.toRect());
    }
    void drawPath(const QPainterPath& path) override {
        RecordingPaintDevice::Record record = base(RecordingPaintDevice::Record::Path);
        record.rect = path.boundingRect().toRect();
        device.records << record;
    }
    // Polygons are recorded as Path records, keeping only their bounding rectangle, just as
    // drawPath does.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
        RecordingPaintDevice::Record record = base(RecordingPaintDevice::Record::Path);
        record.rect = QPolygonF(QList<QPointF>(points, points + count)).boundingRect().toRect();
        device.records << record;
    }

private:
    RecordingPaintDevice::Record base(RecordingPaintDevice::Record::Kind kind) const {
        RecordingPaintDevice::Record record;
        record.kind = kind;
        // clip is set only when the painter clips; otherwise it stays an empty QRect.
        record.clipped = painter()->hasClipping();
        if (record.clipped)
            record.clip = painter()->clipBoundingRect().toRect();
        return record;
    }
    void rect(const QRect& r) {
        // A rectangle drawn with no pen counts as a Fill in the brush colour. With any pen it
        // counts as an Outline in the pen colour, whatever the brush.
        const bool filled = painter()->pen().style() == Qt::NoPen;
        RecordingPaintDevice::Record record =
            base(filled ? RecordingPaintDevice::Record::Fill : RecordingPaintDevice::Record::Outline);
        record.rect = r;
        record.color = filled ? painter()->brush().color() : painter()->pen().color();
        device.records << record;
    }
    void line(const QLine& l) {
        RecordingPaintDevice::Record record = base(RecordingPaintDevice::Record::Line);
        record.line = l;
        record.color = painter()->pen().color();
        record.penWidth = painter()->pen().width();
        device.records << record;
    }
    void image(const QRect& r) {
        RecordingPaintDevice::Record record = base(RecordingPaintDevice::Record::Image);
        record.rect = r;
        device.records << record;
    }

    RecordingPaintDevice& device;
};

} // namespace

// The engine gets a reference to this device, so the records it makes land in records.
RecordingPaintDevice::RecordingPaintDevice(QSize size) : size(size), engine(std::make_unique<RecordingEngine>(*this)) {}

RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine* RecordingPaintDevice::paintEngine() const {
    return engine.get();
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return size.width();
    case PdmHeight:
        return size.height();
    case PdmWidthMM:
        // Millimetres follow from 96 dpi: pixels × 25.4 / 96, kept in integers as × 254 / 960. For
        // example, 960 pixels give 254 mm.
        return size.width() * 254 / 960;
    case PdmHeightMM:
        return size.height() * 254 / 960;
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // The scaled ratio is the pixel ratio times the fixed-point scale; with a ratio of 1, that
        // is the scale itself.
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

QList<RecordingPaintDevice::Record> RecordingPaintDevice::of(Record::Kind kind) const {
    QList<Record> found;
    for (const Record& record : records)
        if (record.kind == kind)
            found << record;
    return found;
}

QStringList RecordingPaintDevice::texts() const {
    QStringList found;
    for (const Record& record : records)
        if (record.kind == Record::Text)
            found << record.text;
    return found;
}

RecordingPaintDevice::Record RecordingPaintDevice::text(const QString& text) const {
    for (const Record& record : records)
        if (record.kind == Record::Text && record.text == text)
            return record;
    // A default Record has kind Text and an empty text, so a missing text is seen as an empty one.
    return {};
}
