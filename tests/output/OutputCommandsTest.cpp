/*
 * Tests the print command that connectOutputCommands wires into the main window. The tests check
 * that the Print1 action opens the print options dialog from the File menu, the toolbar and
 * Ctrl+P. They check that printing writes a PDF of the current character whose pages grow with its
 * skills, and that the Word Processor tab fills a base document into a new file. SetUp writes a
 * one-character setting and opens the data module, each test builds a window over it, and
 * runPrintCommand drives the modal dialog. File answers and messages go through the fake choosers
 * and services, so the tests read back what was asked and reported.
 */
#include "output/OutputCommands.h"
#include "FakeChoosers.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/platform/ZipArchive.h"
#include "model/CharacterRows.h"
#include "model/TPC.h"
#include "output/LiveSheetValues.h"
#include "output/TfrmPrintOptions.h"
#include "output/WordDocumentXml.h"
#include "pages/CharacterPages.h"
#include "shell/MainToolbar.h"
#include "shell/StartCreations.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The print command of the main window, on a setting with one character.
class OutputCommandsTest : public ::testing::Test {
protected:
    // The setting rows are written before TDM1 is made so the data module opens with Sir Rupert as
    // code 1; DM1 points at the owned module so code reaching the global sees this same instance.
    void SetUp() override {
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "pcinfo", {"Code", "Name", "ST", "DX", "IQ", "HT", "PointTotal", "RaceCode"},
                     {{1, "Sir Rupert", 10, 10, 10, 10, 100, -1}});
        dm = std::make_unique<TDM1>();
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        DM1 = dm.get();
    }
    void TearDown() override {
        // The window was built on *dm, so it goes first, then the global is cleared, and only then
        // is the data module destroyed.
        window.reset();
        DM1 = nullptr;
        dm.reset();
    }
    // Runs the action while `whileOpen` looks at the modal print dialog and then closes it; false when no print
    // dialog came up.
    bool runPrintCommand(const std::function<void()>& start,
                         const std::function<void(TfrmPrintOptions&)>& whileOpen = {}) {
        bool shown = false;
        // A zero-delay timer fires only once an event loop runs, which here is the modal loop that
        // start() enters, so the lambda finds the dialog as the active modal widget; if no
        // TfrmPrintOptions is up it returns without setting shown, and the call reports false.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TfrmPrintOptions*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            if (whileOpen)
                whileOpen(*dialog);
            // Cancel ends the modal loop so start() can return; any Print click inside whileOpen
            // has already finished by now, so its output exists when the test checks it.
            QTest::mouseClick(dialog->bbCancel, Qt::LeftButton);
        });
        start();
        return shown;
    }

    // The temporary program and data folders give the tests paths through home.file, and the fakes
    // record every message, service call and file request while answering file requests from a
    // queue.
    TempProgramFolder program;
    TempDataFolder home;
    FakeServices services;
    FakeChoosers choosers;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TfrmMain> window;
};

TEST_F(OutputCommandsTest, TheProgramsMainWindowOpensPrintOptionsFromTheFileMenuAndTheToolbar) {
    // createMainWindow takes the page library (none here) and the connectors to run, and hands
    // back the window as a base pointer that is cast down to reach File1 and the toolbar.
    window.reset(static_cast<TfrmMain*>(StartCreations::createMainWindow({}, {&connectOutputCommands}).release()));
    QAction* print = window->findChild<QAction*>("Print1");
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->text(), "&Print / Preview...");
    EXPECT_EQ(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_TRUE(window->File1->actions().contains(print));

    QString title;
    int tabs = 0;
    // The toolbar button must reach the same dialog; its title and five tabs are read while it is
    // open, since it is cancelled right after.
    EXPECT_TRUE(runPrintCommand([&] { QTest::mouseClick(window->RzToolbar1->sbPrint, Qt::LeftButton); },
                                [&](TfrmPrintOptions& dialog) {
                                    title = dialog.windowTitle();
                                    tabs = dialog.PageControl1->count();
                                }));
    EXPECT_EQ(title, "Print Options");
    EXPECT_EQ(tabs, 5);

    // A key shortcut only reaches the action of an active window, so the window is shown and
    // awaited before Ctrl+P is sent.
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(runPrintCommand([&] { QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier); }));
}

TEST_F(OutputCommandsTest, PrintWritesTheChosenSideOfTheCurrentCharacterIntoAPdfFile) {
    // Here the window is built directly over the data module with no page library and connected by
    // hand.
    window = std::make_unique<TfrmMain>(*dm);
    connectOutputCommands(*window);
    ASSERT_EQ(window->PC().Name, "Sir Rupert");
    const QString path = home.file("Sir Rupert.pdf");
    QString offered;
    EXPECT_TRUE(runPrintCommand([&] { window->findChild<QAction*>("Print1")->trigger(); },
                                [&](TfrmPrintOptions& dialog) {
                                    // The answer is queued inside the dialog just before Print
                                    // asks for a target; the first recorded request gives the
                                    // offered name, the character's name plus .pdf.
                                    choosers.answerFileNext(path);
                                    QTest::mouseClick(dialog.bbPrint, Qt::LeftButton);
                                    offered = choosers.calls.value(0).request.fileName;
                                }));
    EXPECT_EQ(offered, "Sir Rupert.pdf");
    // An empty message list means the print reported nothing to the user.
    EXPECT_EQ(services.messages(), QStringList());
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_GT(bytes.size(), 2000); // the form's text and bars, not an empty page
}

TEST_F(OutputCommandsTest, PrintFillsTheSheetFromTheOpenWindowsWithAPageForEveryFortyFourSkills) {
    QList<QVariantList> skills, known;
    // Fifty skills, each known at level 10, overflow the 44 a page holds, so the PDF must have two
    // pages.
    for (int code = 1; code <= 50; ++code) {
        skills << QVariantList{code, QStringLiteral("Skill %1").arg(code), 1, "PE"};
        known << QVariantList{1, code, 10};
    }
    SettingBuilder()
        .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}})
        .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"}, skills)
        .addRows("Default", "pcskills", {"PCcode", "SkillCode", "Level"}, known);
    // The story is stored as HTML for character 1 before the window exists, so the Story page
    // loads it; LoadSkillList reloads the skills after the rows were added.
    CharacterRows(dm->dbQIRO()).WritePageText(1, CharacterRows::PageText::Story, "<p>Born in a <b>barn</b>.</p>");
    dm->LoadSkillList();
    window.reset(static_cast<TfrmMain*>(
        StartCreations::createMainWindow(CharacterPages::library(), {&connectOutputCommands}).release()));
    ASSERT_EQ(window->PC().Skills.Count(), 50);
    // The sheet reads from the open windows, so the summary and additional info windows are
    // created and the summary recalculated before reading.
    std::unique_ptr<QObject> summary = StartCreations::createSummary(window.get());
    std::unique_ptr<QObject> additional = StartCreations::createAdditionalInfo(window.get());
    window->RecalculateSummary();

    // What the sheet takes from the windows.
    const SheetValues values = LiveSheetValues::read(*window);
    EXPECT_EQ(values.edName, "Sir Rupert");
    EXPECT_EQ(values.edST, "10");
    EXPECT_EQ(values.edPointTotal, "100");
    EXPECT_FALSE(values.lblST.isEmpty());
    EXPECT_FALSE(values.lblAvailPoints.isEmpty());
    EXPECT_EQ(values.lblSkills, QString::number(int(window->PC().SkillsCost())));
    EXPECT_EQ(values.dbeBasicSpeed, "5");
    EXPECT_EQ(values.dbeEncNone, "20");
    // The plain story drops the markup; no notes were written, so both forms of the notes are
    // empty.
    EXPECT_EQ(values.story, "Born in a barn.");
    EXPECT_EQ(values.notes, "");
    // The documents take the story as the page holds it.
    EXPECT_TRUE(values.storyHtml.contains("<b>barn</b>"));
    EXPECT_EQ(values.notesHtml, "");

    const QString path = home.file("Sir Rupert.pdf");
    EXPECT_TRUE(runPrintCommand([&] { window->findChild<QAction*>("Print1")->trigger(); },
                                [&](TfrmPrintOptions& dialog) {
                                    choosers.answerFileNext(path);
                                    QTest::mouseClick(dialog.bbPrint, Qt::LeftButton);
                                }));
    EXPECT_EQ(services.messages(), QStringList());
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The pattern counts page objects: "/Type /Page" not followed by "s", so the "/Pages" tree
    // node is left out.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    EXPECT_EQ(QString::fromLatin1(pdf.readAll()).count(page), 2);
}

TEST_F(OutputCommandsTest, TheWordProcessorTabFillsTheBaseDocumentSavesItAndOpensIt) {
    const QString base = home.file("base.docx");
    {
        // The block closes the archive before the window reads it; its only entry is
        // word/document.xml with one [NAME] placeholder.
        ZipArchive archive = ZipArchive::create(base);
        archive.addData(R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
                        R"(<w:body><w:p><w:r><w:t>Hero: [NAME]</w:t></w:r></w:p></w:body></w:document>)",
                        "word/document.xml");
        archive.close();
    }
    window = std::make_unique<TfrmMain>(*dm);
    connectOutputCommands(*window);
    const QString target = home.file("Sir Rupert.docx");
    // odt picks the OpenDocument button, whose base field points at a missing none.odt; chosen is
    // the queued file answer; written is whether the target exists after the case.
    struct Case {
        const char* name;
        bool odt;
        QString chosen;
        QStringList messages;
        bool written;
    };
    // The target is never deleted between cases, so the written case must come last for the
    // earlier ones to prove nothing was written.
    const Case cases[] = {
        {"the OpenDocument base is missing, the Word one is not used", true, target,
         {"The base document \"" + QDir::toNativeSeparators(home.file("none.odt")) +
          "\" does not exist.\nChoose an existing OpenDocument text (ODT) on the Word Processor tab."},
         false},
        {"the base document chosen as the target", false, base,
         {"The filled document cannot replace its base document \"" + QDir::toNativeSeparators(base) +
          "\".\nChoose another name for it."},
         false},
        {"the Word base document", false, target, {}, true},
    };
    // The base bytes are read once so each case can check the base is left untouched, even when it
    // is chosen as the target.
    const QByteArray baseBytes = [&] {
        QFile file(base);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Records are cleared per case so messages and call counts belong to that case alone.
        services.calls.clear();
        choosers.calls.clear();
        choosers.fileAnswers.clear(); // a case that asks nothing leaves its answer
        EXPECT_TRUE(runPrintCommand([&] { window->findChild<QAction*>("Print1")->trigger(); },
                                    [&](TfrmPrintOptions& dialog) {
                                        dialog.PageControl1->setCurrentWidget(
                                            dialog.findChild<QWidget*>("tsWordProcessor"));
                                        // Both base fields are set in every case, so only the base
                                        // of the chosen format decides the outcome.
                                        dialog.findChild<QRadioButton*>(c.odt ? "rrbWordPerfect8" : "rrbWord97")
                                            ->setChecked(true);
                                        dialog.findChild<QLineEdit*>("rbeBaseWordDocument")->setText(base);
                                        dialog.findChild<QLineEdit*>("rbeBaseWPDocument")->setText(home.file("none.odt"));
                                        choosers.answerFileNext(c.chosen);
                                        QTest::mouseClick(dialog.bbPrint, Qt::LeftButton);
                                    }));
        EXPECT_EQ(services.messages(), c.messages);
        EXPECT_EQ(QFile::exists(target), c.written);
        if (c.odt) {
            EXPECT_TRUE(choosers.calls.isEmpty()) << "no target is asked for without a base document";
        }
        QFile baseFile(base);
        ASSERT_TRUE(baseFile.open(QIODevice::ReadOnly));
        EXPECT_EQ(baseFile.readAll(), baseBytes);
        // A document is opened once, and only when a file was written.
        EXPECT_EQ(services.count("openDocument"), c.written ? 1 : 0);
        if (!c.written)
            continue;
        ASSERT_EQ(choosers.calls.size(), 1);
        EXPECT_EQ(choosers.calls[0].request.title, "Save Document As");
        EXPECT_EQ(choosers.calls[0].request.fileName, "Sir Rupert.docx");
        EXPECT_EQ(choosers.calls[0].request.filters, QStringList{"Word document (*.docx)"});
        for (const auto& call : services.calls)
            if (call.what == "openDocument") {
                EXPECT_EQ(call.text, target);
            }
        // Entry 0 is the filled document.xml; parsed as Docx, its one paragraph must read the name
        // in place of [NAME], ending in a newline.
        ZipArchive written = ZipArchive::openForReading(target);
        WordDocumentXml filled;
        ASSERT_TRUE(filled.read(written.readAll(0), WordDocumentXml::Format::Docx));
        EXPECT_EQ(filled.text().plainText(), "Hero: Sir Rupert\n");
    }
}
