#include "exchange/ExchangeCommands.h"

#include "exchange/TfrmExportToXML.h"
#include "shell/CharacterPage.h"
#include "shell/TfrmMain.h"

void connectExchangeCommands(TfrmMain& mainWindow) {
    mainWindow.SetCommand(QStringLiteral("ExportXMLCurrentCharacterRaceTemplate1"), [&mainWindow] {
        const auto commitPendingEdits = [&mainWindow] {
            for (int i = 0; i < TfrmMain::PageCount; ++i)
                if (CharacterPage* page = mainWindow.Page(i))
                    page->CommitPendingEdit();
        };
        TfrmExportToXML dialog(mainWindow.PC(), commitPendingEdits, &mainWindow);
        dialog.exec();
        // The export changes nothing the main window shows.
        return false;
    });
}
