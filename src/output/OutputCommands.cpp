#include "output/OutputCommands.h"

#include "model/TPC.h"
#include "output/FixedFormPages.h"
#include "output/OutputWriters.h"
#include "output/PrintToWordProcessor.h"
#include "output/TfrmPrintOptions.h"
#include "shell/MainToolbar.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

OutputWriters outputWritersFor(TfrmMain& mainWindow) {
    OutputWriters writers;
    writers.frontPage = FixedFormPages::front(&mainWindow.PC());
    writers.backPage = FixedFormPages::back(&mainWindow.PC());
    writers.wordProcessor = [pc = &mainWindow.PC()](const PrintOptions& options, int) { PrintToWordProcessor(*pc, options); };
    return writers;
}

void connectOutputCommands(TfrmMain& mainWindow) {
    QAction* print = mainWindow.findChild<QAction*>(QStringLiteral("Print1"));
    if (!print) {
        // The File menu item and its button, until the main window's own menus carry them.
        print = new QAction(QStringLiteral("&Print / Preview..."), &mainWindow);
        print->setObjectName(QStringLiteral("Print1"));
        print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
        mainWindow.File1->addAction(print);
        mainWindow.addAction(print);
        QObject::connect(mainWindow.RzToolbar1->sbPrint, &QToolButton::clicked, print, &QAction::trigger);
    }
    QObject::connect(print, &QAction::triggered, &mainWindow, [&mainWindow] {
        TfrmPrintOptions dialog(outputWritersFor(mainWindow), mainWindow.PC().Name, &mainWindow);
        dialog.exec();
    });
}
