#pragma once

#include <QSize>
#include <QString>

class QPainter;

// Where a print run draws its pages: one job begun once, a new page between pages, ended once. The run owns the job;
// the page writers only draw on the painter it gives them.
class PageTarget {
public:
    virtual ~PageTarget() = default;

    // Starts the job; false when it cannot start (errorText() then says why, naming the printer or the file).
    virtual bool begin() = 0;
    // The painter of the job; valid between begin() and end().
    virtual QPainter& painter() = 0;
    // The paint rectangle in device pixels.
    virtual QSize deviceSize() const = 0;
    // Ends the page drawn and starts the next; false when the device refuses.
    virtual bool newPage() = 0;
    // Ends the job.
    virtual void end() = 0;
    virtual QString errorText() const = 0;
};
