/*
 * Implements the steps of the main window fixture. buildSetting writes the setting a test starts
 * on. open makes the data module once and a main window whose pages log their calls into pageLog.
 * The remaining methods drive that window and read from it. TearDown frees the window before the
 * data module it was built over.
 */
#include "MainWindowFixture.h"

#include "SettingBuilder.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/sql/Database.h"

#include <QTest>

void MainWindowFixture::TearDown() {
    window.reset();
    dm.reset();
}

void MainWindowFixture::buildSetting(const QList<QVariantList>& characters) {
    QList<QVariantList> rows;
    for (const QVariantList& c : characters)
        rows << (c + QVariantList{10, 10, 10, 10, 100, -1});
    SettingBuilder()
        .addSetting("Default", "Default")
        .addRows("Default", "pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode"}, rows);
}

TfrmMain& MainWindowFixture::open() {
    if (!dm)
        dm = std::make_unique<TDM1>();
    window = std::make_unique<TfrmMain>(*dm, [this](int tabIndex, TfrmMain&) {
        return std::make_unique<RecordingPage>(TfrmMain::pageName(tabIndex), pageLog);
    });
    return *window;
}

void MainWindowFixture::showActive() {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QCoreApplication::processEvents();
}

bool MainWindowFixture::closeWindow() {
    return window->close();
}

void MainWindowFixture::freeWindow() {
    window.reset();
}

IniFile MainWindowFixture::ini() {
    return IniFile::forBasePath(IniBasePath);
}

RecordingPage* MainWindowFixture::page(int tabIndex) const {
    return qobject_cast<RecordingPage*>(window->Page(tabIndex));
}

QStringList MainWindowFixture::takePageLog() {
    return std::exchange(pageLog, {});
}

QString MainWindowFixture::storedName(int code) const {
    return dm->dbQIRO().scalar("SELECT Name FROM pcinfo WHERE Code = ?", {code}).toString();
}
