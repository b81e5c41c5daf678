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

// A print run's pages kept in memory at the page size of the sheet's page files (860 x 1050 pixels): as pictures for
// the preview, as white RGB32 images at 96 dpi for bitmap files, or as SVG documents (96 dpi, the view box the page)
// for vector files. Nothing is written anywhere; the caller takes the pages once the run has ended.
class MemoryPageTarget : public PageTarget {
public:
    enum class Kind { Pictures, Images, Svg };
    static constexpr int pageWidth = 860;
    static constexpr int pageHeight = 1050;

    // The SVG pages carry the title and the description "QIRO".
    explicit MemoryPageTarget(Kind kind, const QString& svgTitle = QString());
    ~MemoryPageTarget() override;

    bool begin() override;
    QPainter& painter() override { return pagePainter; }
    QSize deviceSize() const override { return {pageWidth, pageHeight}; }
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
