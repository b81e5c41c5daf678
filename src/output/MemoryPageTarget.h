#pragma once

#include "output/PageTarget.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPicture>
#include <memory>

class QSvgGenerator;

// A print run's pages kept in memory: as pictures for the preview, as white images at 96 dpi for bitmap files,
// or as SVG documents (96 dpi, the view box the page) for vector files. The pages are 860 x 1050 pixels unless a page
// size is given (the page files take the printer's paper at 96 dpi). Nothing is written anywhere; the caller takes
// the pages once the run has ended.
class MemoryPageTarget : public PageTarget {
public:
    enum class Kind { Pictures, Images, Svg };
    static constexpr int pageWidth = 860;
    static constexpr int pageHeight = 1050;

    // The SVG pages carry the title and the description "QIRO".
    explicit MemoryPageTarget(Kind kind, const QString& svgTitle = QString(), QSize pageSize = {pageWidth, pageHeight});
    ~MemoryPageTarget() override;

    // Images drawn in black and white (one bit a pixel), so that every stroke of text and rules stays whole. Set before
    // begin().
    void setBlackAndWhite(bool on) { blackAndWhite = on; }

    bool begin() override;
    QPainter& painter() override { return pagePainter; }
    QSize deviceSize() const override { return size; }
    bool newPage() override;
    void end() override;
    QString errorText() const override;

    int pageCount() const;
    const QList<QPicture>& pictures() const { return donePictures; }
    const QList<QImage>& images() const { return doneImages; }
    const QList<QByteArray>& svgPages() const { return doneSvg; }

private:
    bool startPage();
    void finishPage();

    Kind kind;
    QString svgTitle;
    QSize size;
    bool blackAndWhite = false;
    QPainter pagePainter;
    QPicture picture;
    QImage image;
    QByteArray svg;
    QBuffer svgBuffer;
    std::unique_ptr<QSvgGenerator> generator;
    QList<QPicture> donePictures;
    QList<QImage> doneImages;
    QList<QByteArray> doneSvg;
};
