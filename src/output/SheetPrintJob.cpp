/*
 * Runs the print loop over a page target: the target is begun once, and the writer is called page
 * after page until its counters report done. Each run's outcome goes into Result: the page count
 * and an error text, filled from the target, a stuck writer or an exception.
 */
#include "output/SheetPrintJob.h"

#include "datastore/platform/Services.h"
#include "output/PageTarget.h"

#include <exception>

SheetPrintJob::Result SheetPrintJob::run(PageTarget& target, const SheetPageWriter& writer, QSize designSize,
                                         const PrintOptions& options) {
    const BusyCursor busy;
    Result result;
    if (!target.begin()) {
        result.error = target.errorText();
        return result;
    }
    // The counters start at -1, which already reads as done, so the do-while makes sure the writer
    // runs at least once.
    SheetCounters counters;
    try {
        do {
            // A new page is asked for only between pages, never before the first.
            if (result.pages > 0 && !target.newPage()) {
                result.error = target.errorText();
                break;
            }
            // This copy lets the loop tell whether the writer moved its counters on.
            const SheetCounters given = counters;
            writer(target.painter(), target.deviceSize(), designSize, options, counters);
            ++result.pages;
            if (!counters.done() && counters == given) {
                result.error = QStringLiteral("Printing stopped after page %1: the sheet did not move on to the next "
                                              "entries of its lists.")
                                   .arg(result.pages);
                break;
            }
        } while (!counters.done());
    } catch (const std::exception& e) {
        // result.pages + 1 is the number of the page being drawn when the writer threw.
        result.error =
            QStringLiteral("Printing stopped on page %1: %2").arg(result.pages + 1).arg(QString::fromUtf8(e.what()));
    }
    // Reached on every path after a successful begin, including after an exception.
    target.end();
    return result;
}
