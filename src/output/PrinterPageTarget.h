#pragma once

#include "output/PageTarget.h"

#include <QPainter>

class QPrinter;

// A print job on a printer or into a PDF file (whatever the QPrinter is set up for).
class PrinterPageTarget : public PageTarget {
public:
    explicit PrinterPageTarget(QPrinter& printer);

    bool begin() override;
    QPainter& painter() override { return jobPainter; }
    QSize deviceSize() const override;
    bool newPage() override;
    void end() override;
    QString errorText() const override;

private:
    QPrinter& printer;
    QPainter jobPainter;
    bool begun = false;
    bool failedPage = false;
};
