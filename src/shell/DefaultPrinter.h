#pragma once

#include <QString>

class QPrinter;

// The printer a print command uses without asking: the default printer; when none is installed, a PDF file the user
// chooses in a save dialog.
class DefaultPrinter {
public:
    // Sets the printer up for the default printer, or for a PDF file chosen by the user, with the job (and the PDF)
    // titled `documentName`. False when the user cancelled the file choice, or (after telling the user) when the PDF
    // file cannot be written.
    static bool prepare(QPrinter& printer, const QString& documentName);
    // After printing: false, after telling the user, when the printer reported an error.
    static bool finish(const QPrinter& printer);
};
