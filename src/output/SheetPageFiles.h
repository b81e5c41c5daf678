#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// The sheet's pages as files, by the option "Available File Formats" (BitmapFormat): 0 a 256-colour bitmap, 1 a
// 16-colour bitmap, 2 a black-and-white bitmap (BMP files of 8, 4 and 1 bits per pixel), 3 an SVG vector graphic.
// The first page takes the chosen name; page n of 2 or more takes the name without its extension followed by "_" and
// n, then the extension, whatever the format.
class SheetPageFiles {
public:
    enum Format { Bitmap256 = 0, Bitmap16 = 1, BitmapMono = 2, Svg = 3 };

    static bool IsSvg(int format) { return format == Svg; }
    static QString PageFileName(const QString& path, int page);
    // Whether the format's pages are drawn in black and white from the start: a page drawn in colour with grey edges
    // on its text and then cut to one bit would lose its thin strokes.
    static bool DrawsInBlackAndWhite(int format) { return format == BitmapMono; }
    // The white page reduced to the format's colours.
    static QImage BitmapPage(const QImage& page, int format);
    // The 16 standard colours of a 16-colour bitmap.
    static QList<QRgb> StandardColors();
    // The BMP file of a page, as a bitmap format writes it.
    static QByteArray BitmapBytes(const QImage& page, int format);

    // Writes the pages' file contents under their names. When a file of a further page (the second on) exists
    // already, one question names them, and No writes nothing (the first name was confirmed when it was chosen).
    // Each file is written whole or not at all; a failure shows an error naming the file and stops. True when every
    // page was written.
    static bool Write(const QList<QByteArray>& pages, const QString& path);
};
