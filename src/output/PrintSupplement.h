#pragma once

#include <QString>

class QWidget;
class TPC;
struct PrintOptions;
struct SheetValues;

// The Supplement tab's three buttons: the supplement of the character printed (mode 0: on the dialog's printer, or
// into a PDF file when the machine has none), previewed in "Supplement Preview" (mode 1) or saved (mode 2) as rich
// text, plain text, full or simple HTML by the tab's file format. The optional blocks follow the flags stored in
// QIRO.INI. Possessions missing from the catalog are left out and reported once; a failed write names the file.
class PrintSupplement {
public:
    static void Run(TPC& pc, const SheetValues& values, const PrintOptions& options, int mode,
                    QWidget* parent = nullptr);

    // Writes the supplement as a file of the format (DocumentOutput::DiskFileFormat); false with the reason in `error` when it fails.
    static bool Save(TPC& pc, const SheetValues& values, const PrintOptions& options, int format,
                     const QString& fileName, QString& error);
};
