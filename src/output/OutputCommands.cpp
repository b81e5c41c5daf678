/*
 * Wires the print dialog to the main window's current character. outputWritersFor fills an
 * OutputWriters with lambdas, and connectOutputCommands registers Print1 to open the options
 * dialog with them. The sheet's page writers share one CharacterSheet and SheetValues, which are
 * refreshed at each run start.
 */
#include "output/OutputCommands.h"

#include "model/TPC.h"
#include "output/CharacterSheet.h"
#include "output/LiveSheetValues.h"
#include "output/OutputWriters.h"
#include "output/PrintLists.h"
#include "output/PrintSupplement.h"
#include "output/PrintToWordProcessor.h"
#include "output/TfrmPrintOptions.h"
#include "shell/TfrmMain.h"

#include <QApplication>
#include <memory>

OutputWriters outputWritersFor(TfrmMain& mainWindow) {
    OutputWriters writers;
    // One sheet and the values of the windows as they were when the run began, shared by the writers of a run.
    struct Run {
        explicit Run(TPC& pc) : sheet(pc) {}
        CharacterSheet sheet;
        SheetValues values;
    };
    // The shared pointer keeps the sheet alive as long as any copy of these lambdas exists; the
    // sheet is built on the character that is current when the writers are made.
    auto run = std::make_shared<Run>(mainWindow.PC());
    writers.sheetRunStarts = [run, &mainWindow] {
        // The values are read before BeginRun, so the front and back writers of a run both draw
        // the windows as they were at its start.
        run->values = LiveSheetValues::read(mainWindow);
        run->sheet.BeginRun();
    };
    writers.sheetRunEnded = [run] { run->sheet.EndRun(); };
    writers.frontPage = [run](QPainter& painter, QSize device, QSize design, const PrintOptions& options,
                              SheetCounters& counters) {
        run->sheet.PrintFrontPage(painter, device, design, options, run->values, counters);
    };
    writers.backPage = [run](QPainter& painter, QSize device, QSize design, const PrintOptions& options,
                             SheetCounters& counters) {
        run->sheet.PrintBackPage(painter, device, design, options, run->values, counters);
    };
    writers.supplement = [&mainWindow](const PrintOptions& options, int mode) {
        // An open modal dialog becomes the parent of what the writer shows; without one, the main
        // window is the parent.
        QWidget* dialog = QApplication::activeModalWidget();
        PrintSupplement::Run(mainWindow.PC(), LiveSheetValues::read(mainWindow), options, mode,
                             dialog ? dialog : &mainWindow);
    };
    writers.grimoire = [&mainWindow](const PrintOptions& options, int mode) {
        QWidget* dialog = QApplication::activeModalWidget();
        PrintGrimoire(mainWindow.PC(), options, mode, dialog ? dialog : &mainWindow);
    };
    writers.martialArts = [&mainWindow](const PrintOptions& options, int mode) {
        QWidget* dialog = QApplication::activeModalWidget();
        PrintMartialArts(mainWindow.PC(), options, mode, dialog ? dialog : &mainWindow);
    };
    // The mode is ignored, and the character is taken by address at the moment the writers are
    // made.
    writers.wordProcessor = [pc = &mainWindow.PC()](const PrintOptions& options, int) { PrintToWordProcessor(*pc, options); };
    return writers;
}
void connectOutputCommands(TfrmMain& mainWindow) {
    mainWindow.SetCommand(QStringLiteral("Print1"), [&mainWindow] {
        TfrmPrintOptions dialog(outputWritersFor(mainWindow), mainWindow.PC().Name, &mainWindow);
        return dialog.exec() == QDialog::Accepted;
    });
}
