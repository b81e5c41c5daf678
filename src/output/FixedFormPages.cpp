/*
 * Makes the front and back page writers from one lambda factory that differs only in which
 * TPrintUtility form method it calls. Each call of a writer sets up a fresh TPrintUtility on the
 * painter. That utility gets the device and design sizes and the print options, then draws the
 * form and clears the counters.
 */
#include "output/FixedFormPages.h"

#include "output/PrintOptions.h"
#include "output/TPrintUtility.h"

const QString FixedFormPages::programName = QStringLiteral("QIRO");

namespace {

SheetPageWriter formWriter(const TPC* pc, void (TPrintUtility::*drawForm)()) {
    // The character pointer and the member pointer are captured by value, so the writer outlives
    // this call but still needs the character it points to.
    return [pc, drawForm](QPainter& painter, QSize device, QSize design, const PrintOptions& options,
                          SheetCounters& counters) {
        TPrintUtility utility;
        utility.SetCanvas(&painter);
        utility.SetDeviceWidth(device.width());
        utility.SetDeviceHeight(device.height());
        utility.SetPageWidth(design.width());
        utility.SetPageHeight(design.height());
        utility.SetMargin(options.xMargin);
        utility.SetPrintInColor(options.printInColor);
        utility.SetPrintUnderlines(options.underline);
        utility.SetBlankSheet(options.blankSheet);
        utility.SetPrintEnhLimits(options.printEnhLimits);
        utility.SetShowSkillAttribute(options.stdShowSkillAttribute);
        utility.SetProgramName(FixedFormPages::programName);
        utility.SetPC(pc);
        (utility.*drawForm)();
        // The counters are reset to their defaults after every page a writer draws.
        counters = {};
    };
}

} // namespace

SheetPageWriter FixedFormPages::front(const TPC* pc) {
    return formWriter(pc, &TPrintUtility::DrawFrontForm);
}

SheetPageWriter FixedFormPages::back(const TPC* pc) {
    return formWriter(pc, &TPrintUtility::DrawBackForm);
}
