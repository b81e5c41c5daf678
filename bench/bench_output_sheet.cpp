// Both sides of the benchmark character's filled sheet printed into a PDF file at high resolution, side by side with
// the floor: the same texts in the same fonts, colours and places (captured once from a recording run of the same
// pages) drawn with plain QPainter::drawText into a PDF file of as many pages.
#include "BenchCharacterSetting.h"
#include "BenchFloor.h"
#include "BenchMain.h"
#include "RecordingPaintDevice.h"
#include "output/CharacterSheet.h"
#include "output/PrintOptions.h"
#include "output/PrinterPageTarget.h"
#include "output/SheetPrintJob.h"
#include "output/SheetPrinting.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

namespace {

constexpr int kWeaponCode = 1000;

// The benchmark character with a few hand and ranged weapons among its possessions, and the values its windows show.
struct SheetBench {
    BenchCharacterSetting& setting = BenchCharacterSetting::instance();
    QTemporaryDir folder;
    SheetValues values;
    PrintOptions options;
    std::unique_ptr<CharacterSheet> sheet;
    // The texts of every page of both sides, as a recording of the same run draws them.
    QList<QList<RecordingPaintDevice::Record>> pages;

    SheetBench() {
        SettingBuilder().addRows(
            "Default", "possessions", {"Code", "Name", "ItemType", "Cost", "Weight", "DmgType", "Reach", "SnapShot"},
            {{kWeaponCode, "Sword", 2, 5000000, 3, "Cut/sw+1|Imp/thr+2", "1", ""},
             {kWeaponCode + 1, "Halberd", 2, 1500000, 12, "Cut/sw+5|Imp/sw+4|Imp/thr+3", "2|3", ""},
             {kWeaponCode + 2, "Spear", 2, 400000, 4, "Cut/sw+1|Imp/thr+2", "1", "11"},
             {kWeaponCode + 3, "Bow", 2, 1000000, 2, "Imp/thr+1", "", "15"}});
        TPC& pc = *setting.pc;
        for (int i = 0; i < 8; ++i)
            pc.Possessions.Add(kWeaponCode + i % 4, true, true, false, 0, false, 0, 1, 0, QString());
        values.edName = pc.Name;
        values.edST = values.edDX = values.edIQ = values.edHT = QStringLiteral("10");
        values.lblST = values.lblDX = values.lblIQ = values.lblHT = QStringLiteral("0");
        values.lblSkills = QStringLiteral("1,234");
        values.story = QStringLiteral("Born in a barn, raised by wolves.");
        sheet = std::make_unique<CharacterSheet>(pc);
        capture();
    }

    void printSide(QPrinter& printer, bool front) {
        PrinterPageTarget target(printer);
        const SheetPageWriter writer = [this, front](QPainter& canvas, QSize device, QSize design,
                                                     const PrintOptions& given, SheetCounters& counters) {
            if (front)
                sheet->PrintFrontPage(canvas, device, design, given, values, counters);
            else
                sheet->PrintBackPage(canvas, device, design, given, values, counters);
        };
        sheet->BeginRun();
        SheetPrintJob::run(target, writer, QSize(options.xPageWidth, options.xPageHeight), options);
        sheet->EndRun();
    }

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
                if (front)
                    sheet->PrintFrontPage(painter, size, QSize(203, 260), options, values, counters);
                else
                    sheet->PrintBackPage(painter, size, QSize(203, 260), options, values, counters);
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
                b.printSide(printer, front);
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
}

} // namespace

BENCHMARK(BM_SheetBothSidesToPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] { BenchCharacterSetting::release(); });
}
