#pragma once

#include "BenchCharacterSetting.h"
#include "output/CharacterSheet.h"
#include "output/PageTarget.h"
#include "output/PrintOptions.h"
#include "output/SheetPrintJob.h"

#include <QList>
#include <memory>

// The sheet of the benchmark character: its lists, a few more hand and ranged weapons of the shipped catalog among its
// possessions, and the values its windows show. One instance is shared by the benchmarks of a program.
struct BenchSheetCharacter {
    BenchCharacterSetting& setting = BenchCharacterSetting::instance();
    SheetValues values;
    PrintOptions options;
    std::unique_ptr<CharacterSheet> sheet;

    BenchSheetCharacter() {
        QList<int> weapons;
        for (const char* name : {"Broadsword", "Halberd", "Spear", "Yew Warbow"})
            weapons << setting.db()
                           .scalar(QStringLiteral("SELECT \"Code\" FROM \"possessions\" WHERE \"Name\" = ?"),
                                   {QString::fromLatin1(name)})
                           .toInt();
        if (weapons.contains(0))
            qFatal("A weapon of the shipped catalog is missing");
        TPC& pc = *setting.pc;
        for (int i = 0; i < 8; ++i)
            pc.Possessions.Add(weapons[i % 4], true, true, false, 0, false, 0, 1, 0, QString());
        values.edName = pc.Name;
        values.edST = values.edDX = values.edIQ = values.edHT = QStringLiteral("10");
        values.lblST = values.lblDX = values.lblIQ = values.lblHT = QStringLiteral("0");
        values.lblSkills = QStringLiteral("1,234");
        values.story = QStringLiteral("Born in a barn, raised by wolves.");
        sheet = std::make_unique<CharacterSheet>(pc);
    }

    // One run of a side into the target, as the print dialog runs it.
    void runSide(PageTarget& target, bool front) {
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
};
