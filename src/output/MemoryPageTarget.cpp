#include "output/MemoryPageTarget.h"

#include <QSvgGenerator>

namespace {

// 96 dots per inch in dots per metre, as an image of the screen's usual resolution has.
constexpr int dotsPerMetre = 3780;

} // namespace

MemoryPageTarget::MemoryPageTarget(Kind kind, const QString& svgTitle) : kind(kind), svgTitle(svgTitle) {}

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
        picture.setBoundingRect(QRect(0, 0, pageWidth, pageHeight));
        return pagePainter.begin(&picture);
    case Kind::Images:
        image = QImage(pageWidth, pageHeight, QImage::Format_RGB32);
        image.setDotsPerMeterX(dotsPerMetre);
        image.setDotsPerMeterY(dotsPerMetre);
        image.fill(Qt::white);
        return pagePainter.begin(&image);
    case Kind::Svg:
        svg.clear();
        svgBuffer.setBuffer(&svg);
        generator = std::make_unique<QSvgGenerator>();
        generator->setOutputDevice(&svgBuffer);
        generator->setSize(QSize(pageWidth, pageHeight));
        generator->setViewBox(QRect(0, 0, pageWidth, pageHeight));
        generator->setResolution(96);
        generator->setTitle(svgTitle);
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
