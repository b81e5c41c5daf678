#include "output/MemoryPageTarget.h"

#include "datastore/text/XmlText.h"

#include <QSvgGenerator>

namespace {

// 96 dots per inch in dots per metre, as an image of the screen's usual resolution has.
constexpr int dotsPerMetre = 3780;

} // namespace

MemoryPageTarget::MemoryPageTarget(Kind kind, const QString& svgTitle, QSize pageSize)
    : kind(kind), svgTitle(svgTitle), size(pageSize) {}

MemoryPageTarget::~MemoryPageTarget() {
    if (pagePainter.isActive())
        pagePainter.end();
}

bool MemoryPageTarget::begin() {
    donePictures.clear();
    doneImages.clear();
    doneSvg.clear();
    return startPage();
}

bool MemoryPageTarget::startPage() {
    switch (kind) {
    case Kind::Pictures:
        picture = QPicture();
        picture.setBoundingRect(QRect(QPoint(0, 0), size));
        return pagePainter.begin(&picture);
    case Kind::Images:
        // A black-and-white page is drawn on a one-bit image: text comes in whole glyph pixels, never in grey edges
        // that a later cut to one bit would break up, and every colour darker than mid grey is black.
        image = blackAndWhite ? QImage(size, QImage::Format_Mono) : QImage(size, QImage::Format_RGB32);
        if (blackAndWhite)
            image.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        image.fill(Qt::white);
        return pagePainter.begin(&image);
    case Kind::Svg:
        svg.clear();
        svgBuffer.setBuffer(&svg);
        generator = std::make_unique<QSvgGenerator>();
        generator->setOutputDevice(&svgBuffer);
        generator->setSize(size);
        generator->setViewBox(QRect(QPoint(0, 0), size));
        generator->setResolution(96);
        // The generator writes the title into the file as it is given: it goes in as XML text.
        generator->setTitle(XmlText::allowedOnly(svgTitle).toHtmlEscaped());
        generator->setDescription(QStringLiteral("QIRO"));
        return pagePainter.begin(generator.get());
    }
    return false;
}

void MemoryPageTarget::finishPage() {
    if (!pagePainter.isActive())
        return;
    pagePainter.end();
    switch (kind) {
    case Kind::Pictures:
        donePictures << picture;
        break;
    case Kind::Images:
        doneImages << image;
        image = QImage();
        break;
    case Kind::Svg:
        generator.reset();
        svgBuffer.close();
        doneSvg << svg;
        break;
    }
}

bool MemoryPageTarget::newPage() {
    finishPage();
    return startPage();
}

void MemoryPageTarget::end() {
    finishPage();
}

QString MemoryPageTarget::errorText() const {
    return QStringLiteral("Could not draw the sheet's pages in memory.");
}

int MemoryPageTarget::pageCount() const {
    switch (kind) {
    case Kind::Pictures:
        return int(donePictures.size());
    case Kind::Images:
        return int(doneImages.size());
    case Kind::Svg:
        return int(doneSvg.size());
    }
    return 0;
}
