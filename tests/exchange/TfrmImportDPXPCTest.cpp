/*
 * Tests the DPX character import window on top of the shared import base. SetUp seeds advantages,
 * skills and the race Elf with code 7 before the main window starts. Each import opens a modal
 * details dialog for tech level and society literacy. whileModal clicks Import, answers that
 * dialog and reports whether it appeared, and the chosen indexes are stored with the character.
 * The tests cover the knight fixture with its errors and the stored rows it yields, a save that
 * fails on a full database, cancelled and refused imports, and the shown log capped at
 * kShownLogLines beside a complete log file. They also check Save Info, a log file that cannot be
 * written, and opening the window from the main menu.
 */
#include "exchange/TfrmImportDPXPC.h"
#include "ExchangeFixture.h"
#include "ImportFixture.h"
#include "WhileModal.h"
#include "datastore/TDM1.h"
#include "datastore/catalog/TechLevelLines.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "exchange/TfrmImportCharacterDetails.h"
#include "model/TPC.h"
#include "shell/TfrmMain.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

namespace {

class TfrmImportDPXPCTest : public ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        // Quirks carries InitCost -1 and Cowardice -10. The Patron row stored from the knight
        // fixture uses a custom cost of 20 instead of its catalog cost of 0.
        addLiveRows("advdisad", {"Code", "Name", "CategoryCode", "InitCost"},
                    {{1, "Acute Vision", 1, 2},
                     {2, "Patron", 1, 0},
                     {3, "Combat Reflexes", 1, 15},
                     {4, "Cowardice", 1, -10},
                     {5, "Quirks", 1, -1},
                     {6, "Telekinesis", 1, 5}});
        addLiveRows("skills", {"Code", "Name", "CategoryCode", "Type"},
                    {{1, "Broadsword", 1, "PA"}, {2, "Riding", 1, "PA"}, {3, "Light", 2, "MA"}});
        // The one race, Elf, has code 7. Both the knight fixture and tim.DPX's lowercase "elf" are
        // expected to store RaceCode 7.
        addLiveRows("pcinfo", {"Code", "Name", "UseAsRace", "ST", "DX", "IQ", "HT"}, {{7, "Elf", 1, 10, 10, 10, 10}});
        start();
    }
    // The stored characters besides the race: name, race, tech level, literacy and point total.
    QStringList characters() const {
        // rowTexts joins each row's fields with "|". The first row is dropped, since it is
        // expected to be the Elf race inserted in SetUp.
        QStringList rows =
            rowTexts(liveRows("pcinfo", {"Name", "RaceCode", "TechLevel", "SocietyLiteracy", "PointTotal"}));
        rows.removeFirst();
        return rows;
    }
    // Clicks Import; the details dialog that comes is answered with the tech level and literacy and closed by `close`.
    bool importWithDetails(TfrmImportDPXPC& window, int techLevel, int literacy,
                           const std::function<void(TfrmImportCharacterDetails&)>& close) {
        // The first lambda triggers the dialog, and the second sets both combos by index before
        // `close` decides how the dialog ends. The returned flag is false when no details dialog
        // appeared.
        return whileModal<TfrmImportCharacterDetails>([&] { window.rbbImport->click(); },
                                                      [&](TfrmImportCharacterDetails& details) {
                                                          details.icTL->setCurrentIndex(techLevel);
                                                          details.icLiteracy->setCurrentIndex(literacy);
                                                          close(details);
                                                      });
    }
    // Imports a file of `count` skills no catalog knows into a new window, declining to save the character.
    std::unique_ptr<TfrmImportDPXPC> importUnknownSkills(int count,
                                                         const std::function<void(TfrmImportDPXPC&)>& before = {}) {
        // None of the "Unknown i" skills exists in the catalog, so each line logs one error.
        // Example: count 5000 gives ErrorCount 5000.
        QByteArray file = "[General]\r\ncharname(Many)\r\n[Skills]\r\n";
        for (int i = 0; i < count; ++i)
            file += "name(Unknown " + QByteArray::number(i) + "), level(9)\r\n";
        home.write("many.DPX", file);
        auto window = std::make_unique<TfrmImportDPXPC>(*dm, main->Preferences().modelRules());
        // `before` runs before the file is named and imported, so a test can change the window,
        // such as its log file.
        if (before)
            before(*window);
        window->rbeFilename->setText(home.file("many.DPX"));
        // Cancel answers the save-anyway question the errors bring, so no character is stored.
        services.answerNext(Services::Button::Cancel);
        EXPECT_TRUE(importWithDetails(*window, 7, 2, [](TfrmImportCharacterDetails& d) { d.btnOK->click(); }));
        return window;
    }
};

TEST_F(TfrmImportDPXPCTest, TheDetailsDialogOffersTheTechLevelsAndLiteracies) {
    TfrmImportCharacterDetails details;
    EXPECT_EQ(details.windowTitle(), "DPX Import Character Details");
    // 17 tech levels with index 7 preselected. Of the 3 literacies, the third (index 2), "Literate
    // Society", is preselected.
    EXPECT_EQ(details.icTL->count(), 17);
    EXPECT_EQ(details.icTL->itemText(16), TechLevelLines::lines().at(16));
    EXPECT_EQ(details.icTL->currentIndex(), 7);
    EXPECT_EQ(details.icLiteracy->count(), 3);
    EXPECT_EQ(details.icLiteracy->itemText(0), "Illiterate Society");
    EXPECT_EQ(details.icLiteracy->itemText(1), "Semi-literate Society");
    EXPECT_EQ(details.icLiteracy->currentText(), "Literate Society");
    QStringList texts;
    for (const QLabel* label : details.findChildren<QLabel*>())
        texts << label->text();
    EXPECT_TRUE(texts.contains("Please select TL and society literacy level:"));
    EXPECT_TRUE(texts.contains("TL:"));
}

TEST_F(TfrmImportDPXPCTest, TheFixtureIsStoredWithItsDetailsWhenTheUserSavesDespiteErrors) {
    {
        TfrmImportDPXPC window(*dm, main->Preferences().modelRules());
        EXPECT_EQ(window.windowTitle(), "Import DPX 2 PC");
        window.rbeFilename->setText(fixturePath("knight.DPX"));
        window.rbeSynonyms->setText(fixturePath("knight.SYN"));
        services.answerNext(Services::Button::Yes);
        // Closed with the window's close button: the combos count as they stand.
        ASSERT_TRUE(importWithDetails(window, 9, 0, [](TfrmImportCharacterDetails& d) { d.reject(); }));
        EXPECT_EQ(window.ErrorCount, 1);
        EXPECT_EQ(services.messages(),
                  (QStringList{"Some errors were found.  Do you want to save this PC anyway or cancel this import?",
                               "Imported."}));
        const QString log = window.rmInfo->toPlainText();
        EXPECT_TRUE(log.contains("Character Name:\nSir Robin, the Brave\n"));
        EXPECT_TRUE(log.contains("** Error: Unknown section ([Cyber])"));
        EXPECT_FALSE(log.contains("Race not found"));
        EXPECT_FALSE(log.contains("Telekinesis"));
    }
    // Point total 150 and race 7 come from the fixture. The advantage rows keep the file's order,
    // not code order.
    EXPECT_EQ(characters(), QStringList{"Sir Robin, the Brave|7|9|0|150"});
    EXPECT_EQ(
        rowTexts(liveRows("pcadvdisad", {"AdvDisadCode", "Description", "Level", "UsesCustomCost", "CustomCost"})),
        (QStringList{"1|left eye|2|0|0", "2|the Abbot|1|1|20", "3|Trained|1|0|0", "6|-|3|0|0", "4|severe|1|0|0",
                     "5|Sings of his own deeds|0|0|0"}));
    EXPECT_EQ(rowTexts(liveRows("pcskills", {"SkillCode", "Description", "Level"})),
              (QStringList{"1|-|14", "2|Horse|11", "3|-|12"}));
    // The log of the window that went, and the folders of the two files.
    EXPECT_TRUE(home.read("DPXLastPCImportInfo.txt").contains("** Error: Unknown section ([Cyber])\r\n"));
    const IniFile ini = IniFile::forBasePath(AppPaths::iniBasePath());
    EXPECT_EQ(ini.readString("ImportDPXPC", "DPXPCpath"), QDir::toNativeSeparators(QIRO_EXCHANGE_FIXTURES));
    EXPECT_EQ(ini.readString("ImportDPXPC", "DPXSynpath"), QDir::toNativeSeparators(QIRO_EXCHANGE_FIXTURES));
}

TEST_F(TfrmImportDPXPCTest, SavingAnywayOnAFullDiskNamesTheFileTheCauseAndThatNothingWasSaved) {
    // The setting may not grow by a page: six hundred skills need several.
    QByteArray file = "[General]\r\ncharname(Long)\r\n[Cyber]\r\n[Skills]\r\n";
    for (int i = 0; i < 600; ++i)
        file += "name(Broadsword), nameext(" + QByteArray(50, 'a') + QByteArray::number(i) + "), level(12)\r\n";
    home.write("long.DPX", file);
    Database& setting = dm->dbQIRO();
    // Caps the setting database at its current page count, so any save needing new pages fails as
    // a full disk. The 600 skills with long extensions need several.
    setting.exec("PRAGMA max_page_count = " + setting.scalar("PRAGMA page_count").toString());
    TfrmImportDPXPC window(*dm, main->Preferences().modelRules());
    window.rbeFilename->setText(home.file("long.DPX"));
    services.answerNext(Services::Button::Yes);
    ASSERT_TRUE(importWithDetails(window, 7, 2, [](TfrmImportCharacterDetails& d) { d.btnOK->click(); }));
    const QStringList messages = services.messages();
    ASSERT_EQ(messages.size(), 3) << messages.join("\n").toStdString();
    EXPECT_EQ(messages[1], "The imported character \"Long\" could not be saved.\r\n\nThe database file \"" +
                               QDir::toNativeSeparators(setting.filePath()) +
                               "\" could not be used: the disk is full (database or disk is full).\r\n\nNothing was "
                               "saved; the setting is as it was before.");
    EXPECT_EQ(messages[2], "Not imported.");
    // Raises the cap again before characters() reads the database.
    setting.exec("PRAGMA max_page_count = 1073741823");
    EXPECT_EQ(characters(), QStringList{});
}

TEST_F(TfrmImportDPXPCTest, CancelAfterErrorsStoresNothing) {
    TfrmImportDPXPC window(*dm, main->Preferences().modelRules());
    window.rbeFilename->setText(fixturePath("knight.DPX"));
    services.answerNext(Services::Button::Cancel);
    ASSERT_TRUE(importWithDetails(window, 7, 2, [](TfrmImportCharacterDetails& d) { d.btnOK->click(); }));
    EXPECT_EQ(services.messages().last(), "Not imported.");
    EXPECT_EQ(characters(), QStringList{});
    // Cancel stores neither the character nor any of its skills.
    EXPECT_TRUE(liveRows("pcskills", {"Code"}).isEmpty());
}

TEST_F(TfrmImportDPXPCTest, NothingIsStoredForAMissingFileOrADeclinedSynonymQuestion) {
    TfrmImportDPXPC window(*dm, main->Preferences().modelRules());
    const QString missing = home.file("missing.DPX");
    window.rbeFilename->setText(missing);
    // A missing file stops before the details dialog, so whileModal reports that no dialog
    // appeared.
    EXPECT_FALSE(whileModal<TfrmImportCharacterDetails>([&] { window.rbbImport->click(); }));
    EXPECT_EQ(services.messages(), QStringList{"Given file (" + missing + ") does not seem to exist."});

    services.calls.clear();
    window.rbeFilename->setText(fixturePath("knight.DPX"));
    window.rbeSynonyms->setText(home.file("missing.SYN"));
    services.answerNext(Services::Button::Cancel);
    EXPECT_FALSE(whileModal<TfrmImportCharacterDetails>([&] { window.rbbImport->click(); }));
    EXPECT_EQ(services.messages(), QStringList{"Synonym file not found.  Proceed anyway?"});
    EXPECT_EQ(characters(), QStringList{});
}

// A file of thousands of unknown skills: the window shows the first thousand lines of the import and then how many
// more there are; the log file and Save Info hold every line.
TEST_F(TfrmImportDPXPCTest, TheWindowShowsABoundedLogAndTheFileHoldsAll) {
    const auto imported = importUnknownSkills(5000);
    TfrmImportDPXPC& window = *imported;
    EXPECT_EQ(window.ErrorCount, 5000);

    const QStringList logged = QString::fromUtf8(home.read("DPXLastPCImportInfo.txt")).split("\r\n");
    ASSERT_GT(logged.size(), 5000);
    EXPECT_TRUE(logged.contains("** Error: Could not find skill/spell (Unknown 4999). Item not added."))
        << logged.mid(logged.size() - 3).join("|").toStdString();
    const QStringList shown = window.rmInfo->toPlainText().split(u'\n');
    // 1000 log lines plus one trailer line naming how many more lines are in the log file.
    ASSERT_EQ(shown.size(), TfrmImportCharacterBase::kShownLogLines + 1);
    EXPECT_EQ(shown.mid(0, 1000), logged.mid(0, 1000));
    // Splitting the file on CRLF leaves an empty element after the final line end. Example: 5100
    // elements mean 5099 real lines, so 4099 are hidden.
    const int hidden = int(logged.size()) - 1 - 1000; // the file ends with a line end
    EXPECT_EQ(shown.last(), QString("... %1 more lines of this import are in the log file \"%2\".")
                                .arg(hidden)
                                .arg(QDir::toNativeSeparators(window.LogFilePath())));

    choosers.answerFileNext(home.file("info.TXT"));
    window.rbbSaveInfo->click();
    // Save Info writes every line, byte for byte the same as the log file, not only the shown
    // thousand.
    EXPECT_EQ(home.read("info.TXT"), home.read("DPXLastPCImportInfo.txt"));

    // The next import shows its own first lines again.
    services.answerNext(Services::Button::Cancel);
    ASSERT_TRUE(importWithDetails(window, 7, 2, [](TfrmImportCharacterDetails& d) { d.btnOK->click(); }));
    // The second import appends its own capped block of the same size, so the window shows twice
    // 1001 lines.
    EXPECT_EQ(window.rmInfo->toPlainText().split(u'\n').size(), 2 * (TfrmImportCharacterBase::kShownLogLines + 1));
}

TEST_F(TfrmImportDPXPCTest, ALogFileThatCannotBeWrittenIsToldAndSaveInfoStillHoldsEveryLine) {
    // The log file lies on a full disk.
    const auto imported =
        importUnknownSkills(1200, [](TfrmImportDPXPC& window) { QFile::link("/dev/full", window.LogFilePath()); });
    TfrmImportDPXPC& window = *imported;
    const QString last = window.rmInfo->toPlainText().split(u'\n').last();
    EXPECT_TRUE(last.contains(
        QString("could not be written to the log file \"%1\" (").arg(QDir::toNativeSeparators(window.LogFilePath()))))
        << last.toStdString();
    EXPECT_TRUE(last.endsWith("); Save Info saves them.")) << last.toStdString();
    choosers.answerFileNext(home.file("info.TXT"));
    window.rbbSaveInfo->click();
    EXPECT_TRUE(home.read("info.TXT").contains("(Unknown 1199). Item not added.\r\n"));
}

TEST_F(TfrmImportDPXPCTest, SaveInfoWritesTheLog) {
    TfrmImportDPXPC window(*dm, main->Preferences().modelRules());
    home.write("clean.DPX", "[General]\r\ncharname(Tim)\r\n[Skills]\r\nname(Riding), level(9)\r\n");
    window.rbeFilename->setText(home.file("clean.DPX"));
    ASSERT_TRUE(importWithDetails(window, 7, 2, [](TfrmImportCharacterDetails& d) { d.btnOK->click(); }));
    EXPECT_EQ(services.messages(), QStringList{"Imported."});
    choosers.answerFileNext(home.file("info.TXT"));
    window.rbbSaveInfo->click();
    // Even a clean import logs a space line, a dashed separator and the character name, each
    // ending in CRLF.
    EXPECT_EQ(home.read("info.TXT"),
              QByteArray(" \r\n--------------------------------------------------\r\nCharacter Name:\r\nTim\r\n \r\n"));
}

TEST_F(TfrmImportDPXPCTest, TheMenuItemOpensTheWindowAndTheImportedCharacterCanBeOpened) {
    QAction* item = main->findChild<QAction*>("ImportDPXPlayerCharactersPCs1");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    EXPECT_EQ(item->text(), "DPX: Player Characters (PCs)...");
    home.write("tim.DPX", "[General]\r\ncharname(Tim)\r\n[Race]\r\nname(elf)\r\n");
    // RunItem opens the window modally. Inside it, the test imports with tech level 5 and literacy
    // 1 and closes it, so the stored row reads "Tim|7|5|1|100".
    const bool shown = whileModal<TfrmImportDPXPC>([&] { main->RunItem("ImportDPXPlayerCharactersPCs1"); },
                                                   [&](TfrmImportDPXPC& window) {
                                                       window.rbeFilename->setText(home.file("tim.DPX"));
                                                       importWithDetails(window, 5, 1, [](auto& d) { d.accept(); });
                                                       window.bbClose->click();
                                                   });
    ASSERT_TRUE(shown);
    EXPECT_EQ(services.messages(), QStringList{"Imported."});
    EXPECT_EQ(characters(), QStringList{"Tim|7|5|1|100"});
    // Opened as any stored character, with its race.
    TPC opened(*dm);
    // Loads the last stored row's code, which is Tim's since characters() showed him as the only
    // import. The race is expected to resolve to the Elf record.
    ASSERT_TRUE(opened.Load(liveRows("pcinfo", {"Code"}).last().first().toInt()));
    EXPECT_EQ(opened.Name, "Tim");
    ASSERT_NE(opened.Race(), nullptr);
    EXPECT_EQ(opened.Race()->Name, "Elf");
}

} // namespace
