#pragma once

#include "BenchCharacterSetting.h"
#include "SettingBuilder.h"
#include "output/CharacterSheet.h"
#include "output/PageTarget.h"
#include "output/PrintOptions.h"
#include "output/SheetPrintJob.h"

#include <memory>

// The sheet of the benchmark character: its lists, a few hand and ranged weapons among its possessions, and the
// values its windows show. One instance is shared by the benchmarks of a program.
struct BenchSheetCharacter {
    static constexpr int kWeaponCode = 1000;

    BenchCharacterSetting& setting = BenchCharacterSetting::instance();
    SheetValues values;
    PrintOptions options;
    std::unique_ptr<CharacterSheet> sheet;

    BenchSheetCharacter() {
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
