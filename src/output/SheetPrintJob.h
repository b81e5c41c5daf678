#pragma once

#include "output/SheetCounters.h"

#include <QSize>
#include <QString>

class PageTarget;
struct PrintOptions;

// Prints one side of the sheet as one job: the target is begun once, the page writer is called until all three
// counters are -1, with a new page between calls, and the target is ended. A writer that hands back the counters it
// was given (and so would never finish) stops the run with an error, as does a writer that throws. The busy cursor
// shows while the run lasts.
class SheetPrintJob {
public:
    struct Result {
        int pages = 0;
        QString error; // empty when the whole side was printed
        bool ok() const { return error.isEmpty(); }
    };

    static Result run(PageTarget& target, const SheetPageWriter& writer, QSize designSize, const PrintOptions& options);
};
