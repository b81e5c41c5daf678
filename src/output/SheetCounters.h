#pragma once

#include <QPainter>
#include <QSize>
#include <functional>

struct PrintOptions;

// The three continuation counters of a sheet side's page writer: -1 on the first call means that the list starts with
// its first entry; the writer leaves in each the index of the next entry still to print, or -1 when that list is done.
struct SheetCounters {
    int first = -1;
    int second = -1;
    int third = -1;

    bool done() const { return first == -1 && second == -1 && third == -1; }
    bool operator==(const SheetCounters&) const = default;
};

// Draws one page of a sheet side on the painter given: device size in pixels, design page in millimetres, the options
// of the dialog, and the counters it moves on.
using SheetPageWriter = std::function<void(QPainter& painter, QSize deviceSize, QSize designSize,
                                           const PrintOptions& options, SheetCounters& counters)>;
