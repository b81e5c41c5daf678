#pragma once

#include "output/SheetCounters.h"

#include <QPageSize>
#include <QString>

class QPrinter;
struct PrintOptions;

// Prints a side of the sheet from the print dialog: on the chosen printer, or, when the machine has no printer, into
// a PDF file the user names. Every failure is shown; nothing fails silently.
class SheetPrinting {
public:
    // Sets the printer up at high resolution for the named printer or, with no name, for a PDF file at the path.
    static void setUp(QPrinter& printer, const QString& printerName, const QString& pdfPath);
    // The paper of a PDF file: Letter where the locale measures in US units, else A4.
    static QPageSize::PageSizeId pdfPageSize();
    // The paper the print options print on: the named printer's, or with no printer the PDF file's.
    static QPageSize paperSize(const QString& printerName);
    // The sheet's page files' size in pixels: that paper at 96 dpi (816 x 1056 for Letter, 793 x 1123 for A4).
    static QSize pageFilePixels(const QString& printerName);
    // The file name offered for a character's PDF file.
    static QString pdfFileName(const QString& characterName);
    // The file name offered for a character's file of that suffix: the name's letters, else "Character".
    static QString offeredFileName(const QString& characterName, const QString& suffix);

    // Sets the printer up for a job: on the named printer or, with no name, into a PDF file the user names first
    // ("PDF Files (*.pdf)"). False when the user cancels the choice.
    static bool prepare(QPrinter& printer, const QString& printerName, const QString& characterName);

    // Prints the side as one job. With no printer name, asks for the PDF file first ("PDF Files (*.pdf)"); a
    // cancelled choice prints nothing. A job that cannot begin or stops shows the error. True when the whole side was
    // printed.
    static bool print(const QString& printerName, const QString& characterName, const SheetPageWriter& writer,
                      const PrintOptions& options);
};
