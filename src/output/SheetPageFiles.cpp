/*
 * Turns rendered sheet pages into BMP bytes of the chosen colour depth and writes a set of page
 * files named after one chosen path. Write first looks for existing files of the further pages and
 * asks about them once. It then writes each page atomically, in page order, and stops at the first
 * failure.
 */
#include "output/SheetPageFiles.h"

#include "datastore/platform/Services.h"
#include "datastore/platform/WriteFileAtomically.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

QString SheetPageFiles::PageFileName(const QString& path, int page) {
    // Page 1, or any lower number, keeps the chosen name unchanged.
    if (page <= 1)
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    // The suffix and its dot are cut off before "_n" is added. For page 3, "Sheet.bmp" becomes
    // "Sheet_3.bmp" and "Sheet" becomes "Sheet_3"; only the last suffix is moved, so "a.b.bmp"
    // gives "a.b_3.bmp".
    QString base = path;
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    return base + QLatin1Char('_') + QString::number(page) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

QList<QRgb> SheetPageFiles::StandardColors() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

QImage SheetPageFiles::BitmapPage(const QImage& page, int format) {
    switch (format) {
    case Bitmap16:
        // Each pixel is mapped onto the 16-colour table from StandardColors.
        return page.convertToFormat(QImage::Format_Indexed8, StandardColors());
    case BitmapMono:
        // A page drawn in black and white stays as it is (see DrawsInBlackAndWhite); any other is cut at mid grey
        // without dithering, so the form's light shading stays white.
        return page.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    default:
        // Qt picks the 256-colour palette, and threshold dithering avoids error-diffusion speckle.
        return page.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    }
}

QByteArray SheetPageFiles::BitmapBytes(const QImage& page, int format) {
    QByteArray bytes;
    // The BMP is written into the bytes array in memory rather than a file, so Write can store
    // each page atomically.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    writer.write(BitmapPage(page, format));
    return bytes;
}

bool SheetPageFiles::Write(const QList<QByteArray>& pages, const QString& path) {
    QStringList existing;
    // The count starts at page 2; the first name is not checked here.
    for (int page = 2; page <= pages.size(); ++page) {
        const QString name = PageFileName(path, page);
        if (QFileInfo::exists(name))
            existing << QDir::toNativeSeparators(name);
    }
    if (!existing.isEmpty()) {
        const QString question = (existing.size() == 1 ? QStringLiteral("The page file %1 exists already.")
                                                       : QStringLiteral("The page files %1 exist already."))
                                     .arg(existing.join(QStringLiteral(", "))) +
                                 QStringLiteral("\nDo you want to replace ") +
                                 (existing.size() == 1 ? QStringLiteral("it?") : QStringLiteral("them?"));
        // Answering No returns false before any page file is written.
        if (!Services::confirm(question))
            return false;
    }
    for (int page = 1; page <= pages.size(); ++page) {
        const QString name = PageFileName(path, page);
        QString reason;
        // Page numbers start at 1, so page n is pages.at(n - 1). Pages written before a failure
        // stay on disk.
        if (!WriteFileAtomically(name, pages.at(page - 1), reason)) {
            Services::error(QStringLiteral("Could not write the page file \"%1\": %2.  Check that its folder exists "
                                           "and that you may write there.")
                                .arg(QDir::toNativeSeparators(name), reason));
            return false;
        }
    }
    return true;
}
