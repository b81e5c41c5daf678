// Both sides of the benchmark character's filled sheet printed into a PDF file at high resolution, side by side with
// the floor: the same texts in the same fonts, colours and places (captured once from a recording run of the same
// pages) drawn with plain QPainter::drawText into a PDF file of as many pages.
#include "BenchFloor.h"
#include "BenchMain.h"
#include "BenchSheetCharacter.h"
#include "RecordingPaintDevice.h"
#include "output/PrinterPageTarget.h"
#include "output/SheetPrinting.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

struct SheetBench {
    BenchSheetCharacter character;
    QTemporaryDir folder;
    // The texts of every page of both sides, as a recording of the same run draws them.
    QList<QList<RecordingPaintDevice::Record>> pages;

    SheetBench() { capture(); }

    void setUp(QPrinter& printer, const QString& name) {
        SheetPrinting::setUp(printer, QString(), folder.filePath(name));
    }

    // Records every page of both sides on a device of the printer's page size.
    void capture() {
        QPrinter printer(QPrinter::HighResolution);
        setUp(printer, QStringLiteral("size.pdf"));
        const QSize size(printer.width(), printer.height());
        for (bool front : {true, false}) {
            SheetCounters counters;
            do {
                RecordingPaintDevice device(size);
                QPainter painter(&device);
                const PrintOptions& options = character.options;
                if (front)
                    character.sheet->PrintFrontPage(painter, size, QSize(203, 260), options, character.values, counters);
                else
                    character.sheet->PrintBackPage(painter, size, QSize(203, 260), options, character.values, counters);
                painter.end();
                pages << device.of(RecordingPaintDevice::Record::Text);
            } while (!counters.done());
        }
    }
};

SheetBench& bench() {
    static SheetBench instance;
    return instance;
}

void BM_SheetBothSidesToPdf(benchmark::State& state) {
    SheetBench& b = bench();
    int texts = 0;
    for (const auto& page : b.pages)
        texts += int(page.size());
    RunAgainstFloor(
        state, texts,
        [&b] {
            for (bool front : {true, false}) {
                QPrinter printer(QPrinter::HighResolution);
                b.setUp(printer, QStringLiteral("sheet.pdf"));
                PrinterPageTarget target(printer);
                b.character.runSide(target, front);
            }
        },
        [&b] {
            QPrinter printer(QPrinter::HighResolution);
            b.setUp(printer, QStringLiteral("floor.pdf"));
            QPainter painter(&printer);
            bool first = true;
            for (const auto& page : b.pages) {
                if (!first)
                    printer.newPage();
                first = false;
                for (const auto& text : page) {
                    painter.setFont(text.font);
                    painter.setPen(text.color);
                    painter.drawText(text.baseline, text.text);
                }
            }
            painter.end();
        });
    state.counters["pages"] = double(b.pages.size());
    // What the sheet to PDF may take.
    ReportBudget(state, 300);
}

} // namespace

BENCHMARK(BM_SheetBothSidesToPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] { BenchCharacterSetting::release(); });
}
