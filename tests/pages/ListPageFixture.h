#pragma once

#include "FakeServices.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "shell/MainPreferences.h"
#include "shell/TfrmMain.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class MemTable;
class QDialog;
class TfrmListPage;

// The real main window over the pages library, shown on one list page's tab, on the setting a test builds in its
// SetUp. Services are scripted; dialogs the page shows modally are answered by `answerDialog` instead (cancelled
// without one), and their object names recorded.
class ListPageFixture : public ::testing::Test {
protected:
    void TearDown() override;

    // Creates the data module the first time, handing it to `firstOpen` before any window loads the last character.
    void openDataModule(const std::function<void(TDM1&)>& firstOpen = {});
    // Creates the main window (and the data module the first time, as openDataModule does) and, with `showTab`, shows
    // the tab of the list page.
    void openPage(int tab, const MainPreferences& preferences, const std::function<void(TDM1&)>& firstOpen = {},
                  bool showTab = true);

    TfrmListPage& listPage() const;
    MemTable& table() const;
    TPC& pc() const { return window->PC(); }
    // The grid's text of a field in a row (from 0), and the texts of a field down the grid.
    QString cell(int row, const QString& field) const;
    QStringList column(const QString& field) const;
    // Answers the next dialogs as the buy-by-category dialog: checks every entry (below a category) whose text the
    // test accepts, notes every entry text in `treeTexts`, and closes with OK.
    void answerTreeChecking(std::function<bool(const QString&)> wanted);
    // Makes the main window the active one, so that its controls take the keyboard focus.
    void activateWindow();
    // A click on a grid cell (row from 0), as the user makes it; the queued work then runs.
    void clickCell(int row, const QString& field);
    // Types into a cell as the user does: a click on it, F2, the text over the old one, Return; the queued work then
    // runs.
    void typeIntoCell(int row, const QString& field, const QString& text);
    // A key pressed in the grid; the queued work then runs.
    void pressGridKey(Qt::Key key);
    // The grid row (from 0) of the current cell.
    int currentGridRow() const;
    // The lines of the list of available entries.
    QStringList availableLines() const;
    void processEvents() const;

    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmMain> window;
    TDM1* previousDM1 = nullptr;
    int tab = -1;
    std::function<int(QDialog&)> answerDialog;
    QStringList dialogsShown;
    QStringList treeTexts;
};
