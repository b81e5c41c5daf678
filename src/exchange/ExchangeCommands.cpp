#include "exchange/ExchangeCommands.h"

#include "catalogs/MainWindowCharacter.h"
#include "catalogs/TfrmCtlgPossessions.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/Choosers.h"
#include "datastore/platform/IniKey.h"
#include "datastore/sql/Database.h"
#include "datastore/sql/TableCursor.h"
#include "exchange/ExchangeFolders.h"
#include "exchange/TfrmExportBooks.h"
#include "exchange/TfrmExportCatalogs.h"
#include "exchange/TfrmExportPCs.h"
#include "exchange/TfrmExportToXML.h"
#include "exchange/TfrmImportDPXPC.h"
#include "exchange/TfrmImportMakeChar.h"
#include "exchange/TfrmImportMakecharCatalogs.h"
#include "exchange/TfrmImportMakecharPC.h"
#include "exchange/TfrmImportPCs.h"
#include "exchange/TfrmImportingCatalogs.h"
#include "shell/CharacterPage.h"
#include "shell/TfrmMain.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

// The import of another program's character: the main window neither asks to save nor is disabled, and shows its
// basic page again afterwards.
template <typename Window> void connectCharacterImport(TfrmMain& mainWindow, const QString& itemName) {
    mainWindow.SetCommand(itemName, [&mainWindow] {
        Window window(mainWindow.DataModule(), mainWindow.Preferences().modelRules(), &mainWindow);
        window.exec();
        return true;
    });
}

} // namespace

void connectExchangeCommands(TfrmMain& mainWindow) {
    // What an earlier run killed during an export or import left behind goes once the start is over.
    QTimer::singleShot(0, &mainWindow, [] { ExchangeFolders::removeLeftovers(); });
    // The package imports: the main window asks to save first and stays disabled meanwhile.
    mainWindow.SetCommand(QStringLiteral("ImportPlayerCharactersPCs1"), [&mainWindow] {
        const QString package = TfrmImportPCs::ChooseImportFile();
        if (package.isEmpty())
            return false;
        TfrmImportPCs window(mainWindow, &mainWindow);
        window.ImportFileName = package;
        return window.exec() == QDialog::Accepted;
    });
    mainWindow.SetCommand(QStringLiteral("ImportBooks1"), [&mainWindow] {
        TfrmImportingCatalogs importer(mainWindow);
        return importer.ChooseAndExtract(PackageKind::Book, QStringLiteral("Importing Books..."));
    });
    mainWindow.SetCommand(QStringLiteral("ImportCatalogs1"), [&mainWindow] {
        TfrmImportingCatalogs importer(mainWindow);
        return importer.ChooseAndExtract(PackageKind::Catalog, QStringLiteral("Importing Catalogs..."));
    });
    // MAKECHAR equipment: the possessions editor's import button, and the menu item through an editor never shown.
    TfrmCtlgPossessions::setImportWindow([](TfrmCtlgPossessions& editor, const QString& dataFile) {
        Database& db = editor.tblPossessions().database();
        TfrmImportMakeChar window(db, &editor);
        if (!window.LoadDataFile(dataFile) || window.exec() != QDialog::Accepted)
            return;
        // The editor and the data module read the added rows.
        db.refreshCursors({QStringLiteral("possessions"), QStringLiteral("possessioncategories")});
    });
    mainWindow.SetCommand(QStringLiteral("ImportMAKECHAREquipment1"), [&mainWindow] {
        MainWindowCharacter character(mainWindow);
        TfrmCtlgPossessions editor(mainWindow.DataModule(), character, mainWindow.Preferences().AutoHidePossessionItems,
                                   &mainWindow);
        editor.sbImportMCClick();
        return true;
    });
    // MAKECHAR advantages, disadvantages, quirks and skills; the data file's folder is remembered.
    mainWindow.SetCommand(QStringLiteral("ImportMAKECHARAdvsDisadsSkills1"), [&mainWindow] {
        const IniKey<QString> lastDir{QStringLiteral("ImportMC_ADS"), QStringLiteral("LastDir"), QStringLiteral("C:\\")};
        IniFile ini = IniFile::forBasePath(AppPaths::iniBasePath());
        QString folder = lastDir.read(ini);
        if (!QFileInfo(folder).isDir())
            folder = QDir::homePath();
        Choosers::FileRequest request;
        request.title = QStringLiteral("Select MAKECHAR Data File");
        request.folder = folder;
        request.filters =
            QStringList{QStringLiteral("MAKECHAR Data Files (*.DTA *.dta)"), QStringLiteral("All Files (*)")};
        request.defaultSuffix = QStringLiteral("DTA");
        const Choosers::FileChoice choice = Choosers::instance().openFile(request);
        if (choice.cancelled())
            return false;
        lastDir.write(ini, QDir::toNativeSeparators(QFileInfo(choice.path).absolutePath()));
        TfrmImportMakecharCatalogs window(mainWindow, &mainWindow);
        window.DataFileName = choice.path;
        return window.exec() == QDialog::Accepted;
    });
    // Characters of the two other programs, each stored as a new character.
    connectCharacterImport<TfrmImportMakecharPC>(mainWindow, QStringLiteral("ImportMAKECHARPlayerCharactersPCs1"));
    connectCharacterImport<TfrmImportDPXPC>(mainWindow, QStringLiteral("ImportDPXPlayerCharactersPCs1"));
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
