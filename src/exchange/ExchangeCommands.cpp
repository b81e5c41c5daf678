#include "exchange/ExchangeCommands.h"

#include "datastore/TDM1.h"
#include "exchange/TfrmExportBooks.h"
#include "exchange/TfrmExportCatalogs.h"
#include "exchange/TfrmExportPCs.h"
#include "exchange/TfrmExportToXML.h"
#include "shell/CharacterPage.h"
#include "shell/TfrmMain.h"

void connectExchangeCommands(TfrmMain& mainWindow) {
    // The exports change nothing the main window shows.
    mainWindow.SetCommand(QStringLiteral("ExportPlayerCharactersPCs1"), [&mainWindow] {
        TfrmExportPCs picker(DM1->dbQIRO(), &mainWindow);
        picker.exec();
        return false;
    });
    mainWindow.SetCommand(QStringLiteral("ExportBooks1"), [&mainWindow] {
        TfrmExportBooks picker(DM1->dbQIRO(), &mainWindow);
        picker.exec();
        return false;
    });
    mainWindow.SetCommand(QStringLiteral("ExportCatalogs1"), [&mainWindow] {
        TfrmExportCatalogs picker(DM1->dbQIRO(), &mainWindow);
        picker.exec();
        return false;
    });
    mainWindow.SetCommand(QStringLiteral("ExportXMLCurrentCharacterRaceTemplate1"), [&mainWindow] {
        // Edits still open in the pages go to the character before each export, so the file holds what the user sees.
        const auto commitPendingEdits = [&mainWindow] {
            for (int i = 0; i < TfrmMain::PageCount; ++i)
                if (CharacterPage* page = mainWindow.Page(i))
                    page->CommitPendingEdit();
        };
        TfrmExportToXML dialog(mainWindow.PC(), commitPendingEdits, &mainWindow);
        dialog.exec();
        return false;
    });
}
