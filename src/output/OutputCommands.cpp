#include "output/OutputCommands.h"

#include "model/TPC.h"
#include "output/FixedFormPages.h"
#include "output/OutputWriters.h"
#include "output/TfrmPrintOptions.h"
#include "shell/TfrmMain.h"

OutputWriters outputWritersFor(TfrmMain& mainWindow) {
    OutputWriters writers;
    writers.frontPage = FixedFormPages::front(&mainWindow.PC());
    writers.backPage = FixedFormPages::back(&mainWindow.PC());
    return writers;
}

void connectOutputCommands(TfrmMain& mainWindow) {
    mainWindow.SetCommand(QStringLiteral("Print1"), [&mainWindow] {
        TfrmPrintOptions dialog(outputWritersFor(mainWindow), mainWindow.PC().Name, &mainWindow);
        return dialog.exec() == QDialog::Accepted;
    });
}
