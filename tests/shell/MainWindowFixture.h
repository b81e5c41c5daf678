#pragma once

#include "FakeServices.h"
#include "RecordingPage.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/platform/IniFile.h"
#include "shell/TfrmMain.h"

#include <QVariantList>
#include <gtest/gtest.h>
#include <memory>

// What the main window asks before it closes or replaces a character with unsaved changes.
inline const QString saveQuestion = QStringLiteral("Changes have been made.  Do you want to save them?");

// A test of the main window: fresh data and program folders, scripted services, the setting "Default" with the
// characters a test names, the data module opened on it, and the main window over it with recording pages.
class MainWindowFixture : public ::testing::Test {
protected:
    void TearDown() override;

    // The setting "Default" with these rows of pcinfo (Code, Name each).
    void buildSetting(const QList<QVariantList>& characters = {});
    // Opens the data module (when it is not open yet) and creates the main window.
    TfrmMain& open();
    // Shows the window and waits until it is active.
    void showActive();
    // Closes the window as the user does; true when it closed.
    bool closeWindow();
    // Frees the window, as the program's end does.
    void freeWindow();

    static IniFile ini();
    RecordingPage* page(int tabIndex) const;
    // The page calls since the last clear.
    QStringList takePageLog();
    // The name stored in the character's row.
    QString storedName(int code) const;

    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmMain> window;
    QStringList pageLog;
};
