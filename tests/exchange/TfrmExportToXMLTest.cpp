/*
 * Tests that drive the main window's XML export menu item through its modal export window. SetUp
 * builds a setting "Default" with one character, opens TDM1 and swaps it into the global DM1, and
 * creates TfrmMain with a page factory that makes a PendingEditPage per tab and remembers tab 2's
 * page. runExport queues a zero-delay timer, then triggers the menu item. The timer runs the
 * test's steps on the modal window and clicks Close. FakeChoosers answers the save-file request
 * and FakeServices collects the messages shown. The two failing-write tests share exportFailing,
 * which places an older file, blocks the write, and checks that the older file survives.
 */
#include "exchange/TfrmExportToXML.h"

#include "FakeChoosers.h"
#include "FakeServices.h"
#include "FileBytes.h"
#include "QStringPrinting.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "exchange/ExchangeCommands.h"
#include "model/TPC.h"
#include "shell/CharacterPage.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <memory>
#include <sys/resource.h>

namespace {

// A page holding an edit the user has typed but not yet handed to the character: the new player name.
class PendingEditPage final : public CharacterPage {
public:
    PendingEditPage(TfrmMain& mainWindow) : main(mainWindow) {}
    void ShowPC() override {}
    void RefreshPage(bool) override {}
    void Buy() override {}
    void AddCopy() override {}
    void Remove() override {}
    // The pending text reaches PlayerName only when it is non-empty, and it is then cleared so a
    // second commit changes nothing. The last test finds the typed name in the exported file only
    // if the export commits pages before writing.
    void CommitPendingEdit() override {
        if (!pending.isEmpty())
            main.PC().PlayerName = pending;
        pending.clear();
    }
    void ApplyToolbarStyle(bool, bool) override {}

    TfrmMain& main;
    QString pending;
};

} // namespace

// The export window on the main window's character "Fighter & Co.".
class TfrmExportToXMLTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode"},
                     {{1, "Fighter & Co.", 10, 11, 12, 9, 100, -1}});
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        // DM1 is a global; it is saved here and restored in TearDown so other tests see their own
        // data module again.
        previousDM1 = DM1;
        DM1 = dm.get();
        // The factory is called with each tab index; only tab 2's page is kept, and
        // AnEditStillOpenInAPageIsInTheFile asserts it was created.
        window = std::make_unique<TfrmMain>(*dm, [this](int tabIndex, TfrmMain& main) -> std::unique_ptr<CharacterPage> {
            auto page = std::make_unique<PendingEditPage>(main);
            if (tabIndex == 2)
                skillsPage = page.get();
            return page;
        });
        // Without these connections triggering the menu item does nothing, no modal window
        // appears, and runExport returns false.
        connectExchangeCommands(*window);
        ASSERT_EQ(window->PC().Name, "Fighter & Co.");
    }
    void TearDown() override {
        // The window is destroyed before the data module because it was built on *dm and must not
        // outlive it.
        window.reset();
        DM1 = previousDM1;
        dm.reset();
    }

    // Triggers the menu item; `whileOpen` runs on the modal export window, which is closed afterwards with Close.
    bool runExport(const std::function<void(TfrmExportToXML&)>& whileOpen) {
        bool shown = false;
        // A zero-delay timer fires only once the event loop runs, which is inside the modal window
        // that trigger opens. If the active modal widget is not a TfrmExportToXML, `shown` stays
        // false.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TfrmExportToXML*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            whileOpen(*dialog);
            // Clicking Close ends the modal loop, so the trigger call below returns.
            QTest::mouseClick(dialog->Button2, Qt::LeftButton);
        });
        window->findChild<QAction*>("ExportXMLCurrentCharacterRaceTemplate1")->trigger();
        return shown;
    }

    TempProgramFolder program;
    TempDataFolder home;
    FakeServices services;
    FakeChoosers choosers;
    std::unique_ptr<TDM1> dm;
    TDM1* previousDM1 = nullptr;
    std::unique_ptr<TfrmMain> window;
    PendingEditPage* skillsPage = nullptr;

    void exportFailing(const std::function<void(const QString& folder)>& block,
                       const std::function<void(const QString& folder)>& unblock);
};

TEST_F(TfrmExportToXMLTest, TheFileMenuItemOpensTheWindowWhichExportsAndStaysOpen) {
    QAction* item = window->findChild<QAction*>("ExportXMLCurrentCharacterRaceTemplate1");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    const QString path = home.file("out.xml");
    QString caption;
    bool openAfterExport = false;
    ASSERT_TRUE(runExport([&](TfrmExportToXML& dialog) {
        caption = dialog.windowTitle();
        EXPECT_EQ(dialog.Button1->text(), "&Export");
        EXPECT_TRUE(dialog.Button1->isDefault());
        EXPECT_EQ(dialog.Button2->text(), "&Close");
        EXPECT_EQ(dialog.GroupBox1->title(), "Options");
        EXPECT_FALSE(dialog.CheckBox1->isEnabled());
        // Queues the path that the next save-file request answers with.
        choosers.answerFileNext(path);
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
        // Read straight after Export, this shows that the window stays open after a successful
        // export.
        openAfterExport = dialog.isVisible();
    }));
    EXPECT_EQ(caption, "Export Current Character/Race/Template to XML");
    EXPECT_TRUE(openAfterExport);
    ASSERT_EQ(choosers.count("saveFile"), 1);
    const Choosers::FileRequest request = choosers.calls.value(0).request;
    EXPECT_EQ(request.title, "Export to XML");
    // The suggested name comes from the character's name with '&' and '.' each replaced by a
    // space: "Fighter & Co." gives "Fighter   Co " and then ".xml".
    EXPECT_EQ(request.fileName, "Fighter   Co .xml");
    EXPECT_EQ(request.defaultSuffix, "xml");
    EXPECT_EQ(request.filters, (QStringList{"XML Files (*.xml *.XML)", "All Files (*)"}));
    EXPECT_EQ(services.messages(), QStringList{"Exported."});

    const QByteArray bytes = fileBytes(path);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<VEXALcharacter>\r\n"));
    EXPECT_TRUE(bytes.contains("<Name>Fighter &amp; Co.</Name>"));
    // Reading to the end is how the whole file is checked as well-formed XML; any error stops the
    // reader and is reported below.
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd())
        reader.readNext();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // Exporting must not mark the character as changed.
    EXPECT_FALSE(window->PC().Modified());
}

TEST_F(TfrmExportToXMLTest, CancellingTheFileChoiceWritesNothing) {
    // No file answer is queued, so the save-file request comes back cancelled.
    ASSERT_TRUE(runExport([&](TfrmExportToXML& dialog) { QTest::mouseClick(dialog.Button1, Qt::LeftButton); }));
    EXPECT_EQ(choosers.count("saveFile"), 1);
    EXPECT_EQ(services.messages(), QStringList());
    EXPECT_EQ(QDir(home.path()).entryList({"*.xml"}, QDir::Files), QStringList());
}

// Exports over an older file "old.xml" while `block` keeps the new one from being written; `unblock` undoes it.
// The older file stays as it was, and the message names the file and the reason.
void TfrmExportToXMLTest::exportFailing(const std::function<void(const QString& folder)>& block,
                                        const std::function<void(const QString& folder)>& unblock) {
    const QString folder = home.file("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/old.xml";
    {
        // The inner scope closes the file, so its ten bytes are on disk before `block` lowers
        // limits or permissions.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("older file");
    }
    block(folder);
    const bool shown = runExport([&](TfrmExportToXML& dialog) {
        choosers.answerFileNext(path);
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    });
    // `unblock` runs before any assertion, so a failed check cannot leave the folder read-only or
    // the size limit lowered.
    unblock(folder);
    ASSERT_TRUE(shown);
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages().value(0).startsWith("The file \"" + QDir::toNativeSeparators(path) +
                                                        "\" could not be written: "))
        << services.messages().value(0).toStdString();
    // The message must be longer than its fixed text plus the path, so a non-empty reason follows
    // the colon.
    EXPECT_GT(services.messages().value(0).size(), QString("The file \"\" could not be written: ").size() + path.size());
    EXPECT_EQ(fileBytes(path), "older file") << fileBytes(path).size();
}

TEST_F(TfrmExportToXMLTest, AFullDiskKeepsTheOlderFileAndSaysWhy) {
    // A file size limit makes every write past 64 bytes fail, as a full disk does.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // With SIGXFSZ ignored, writing past the limit makes the write fail with an error instead of
    // ending the test process.
    const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    exportFailing(
        [&](const QString&) {
            rlimit limit = previous;
            // The older file was written before this limit and is only 10 bytes, but an XML export
            // of the character goes past 64 bytes.
            limit.rlim_cur = 64;
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        },
        [&](const QString&) { setrlimit(RLIMIT_FSIZE, &previous); });
    std::signal(SIGXFSZ, previousSignal);
}

TEST_F(TfrmExportToXMLTest, AReadOnlyFolderKeepsTheOlderFileAndSaysWhy) {
    const QString probeFolder = home.file("probe");
    ASSERT_TRUE(QDir().mkpath(probeFolder));
    // A user who ignores folder permissions could still write here, and then the check below could
    // never fail; probing first tells the test whether it can run.
    QFile::setPermissions(probeFolder, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(probeFolder + "/probe");
    const bool writable = probe.open(QIODevice::WriteOnly);
    // Write permission comes back before any skip, so the temporary folder can still be removed.
    QFile::setPermissions(probeFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (writable)
        GTEST_SKIP() << "this user writes into read-only folders (the full-disk case covers the failed write)";
    exportFailing([](const QString& folder) { QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner); },
                  [](const QString& folder) {
                      QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                  });
}

TEST_F(TfrmExportToXMLTest, AnEditStillOpenInAPageIsInTheFile) {
    ASSERT_NE(skillsPage, nullptr);
    // The name is left uncommitted in the page, as if the user were still typing, to show that the
    // export picks it up.
    skillsPage->pending = QStringLiteral("Typed Player");
    const QString path = home.file("pending.xml");
    ASSERT_TRUE(runExport([&](TfrmExportToXML& dialog) {
        choosers.answerFileNext(path);
        QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    }));
    EXPECT_TRUE(fileBytes(path).contains("<PlayerName>Typed Player</PlayerName>"));
}
