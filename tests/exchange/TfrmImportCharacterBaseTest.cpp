/*
 * Tests the shared character-import window through LineImport, a minimal subclass whose per-line
 * hook reads a made-up line format. Import checks the file and the synonym file, feeds each line
 * to ImportLine, and calls FinishCharacter only when no line threw. If errors were logged, it asks
 * whether to save, then stores the character and reports "Imported." or "Not imported.". The tests
 * also check the remembered folders in the ini file, the log written to a fixed file, the file and
 * synonym buttons with their starting names, and Save Info's refusal of wildcard names.
 */
#include "exchange/TfrmImportCharacterBase.h"
#include "ImportFixture.h"
#include "datastore/TDM1.h"
#include "datastore/platform/AppPaths.h"
#include "datastore/platform/IniFile.h"
#include "exchange/ForeignText.h"
#include "model/TPC.h"
#include "shell/TfrmMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// An import of a tiny line format: the first line names the character, "!text" logs an error, "abort" ends the
// import, every other line is the player's name.
class LineImport : public TfrmImportCharacterBase {
public:
    // The Setup values below appear in the tests as the ini section "ImportLines" with its
    // "LinePath" and "LineSynPath" keys, the dialog filter, the "*.LIN" starting name and the log
    // file "LineLastImportInfo.txt".
    explicit LineImport(TDM1& dm)
        : TfrmImportCharacterBase(dm, ModelPreferences{},
                                  Setup{"frmLineImport", "Import Lines", "ImportLines", "LinePath", "LineSynPath",
                                        {"Line Character (*.LIN *.lin)"}, "*.LIN", "LineLastImportInfo.txt"}) {}

    // `seen` records every line handed to ImportLine, in order; `finished` counts calls to
    // FinishCharacter.
    QStringList seen;
    int finished = 0;

protected:
    void ImportLine(TPC& pc, const QString& line) override {
        seen.append(line);
        // Only the first line goes through the synonym lookup, so "Strider" becomes "Aragorn" when
        // the synonym file maps it. Later lines become the player name, unless they start with "!"
        // (logged error) or are "abort" (thrown error).
        if (seen.size() == 1)
            pc.Name = Synonyms.LookupSynonym(line).synonym;
        else if (line.startsWith(u'!'))
            LogError(line.mid(1));
        else if (line == "abort")
            throw ForeignFileError("Cannot go on at line " + QString::number(seen.size()) + ".");
        else
            pc.PlayerName = line;
    }
    void FinishCharacter(TPC&) override { ++finished; }
};

class TfrmImportCharacterBaseTest : public ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        start();
    }
    QString write(const QString& name, const QByteArray& bytes) {
        home.write(name, bytes);
        return home.file(name);
    }
    QList<QVariantList> characters() const { return liveRows("pcinfo", {"Name", "PlayerName"}); }
};

TEST_F(TfrmImportCharacterBaseTest, ACleanFileIsSavedAndTheLogAndFoldersAreKept) {
    // CRLF line ends must still give the plain lines "Strider" and "Anna".
    const QString file = write("hero.LIN", "Strider\r\nAnna\r\n");
    QDir().mkpath(home.file("syn"));
    const QString synonyms = write("syn/names.SYN", "strider | Aragorn\n");
    {
        LineImport window(*dm);
        window.rbeFilename->setText(file);
        // The synonym path is padded with spaces, which the import is expected to ignore.
        window.rbeSynonyms->setText(" " + synonyms + " ");
        window.rbbImport->click();
        EXPECT_EQ(window.seen, (QStringList{"Strider", "Anna"}));
        EXPECT_EQ(window.finished, 1);
        EXPECT_EQ(window.ErrorCount, 0);
        EXPECT_EQ(services.messages(), QStringList{"Imported."});
        EXPECT_EQ(characters(), (QList<QVariantList>{{"Aragorn", "Anna"}}));
        // Logged after the import, inside the scope. The log file is checked after the window is
        // destroyed, and it holds exactly a space line and this line.
        window.Log("last line");
    }
    const IniFile ini = IniFile::forBasePath(AppPaths::iniBasePath());
    EXPECT_EQ(QDir::fromNativeSeparators(ini.readString("ImportLines", "LinePath")), QDir(home.path()).absolutePath());
    EXPECT_EQ(QDir::fromNativeSeparators(ini.readString("ImportLines", "LineSynPath")),
              QDir(home.file("syn")).absolutePath());
    // The log of the window that went.
    EXPECT_EQ(home.read("LineLastImportInfo.txt"), QByteArray(" \r\nlast line\r\n"));

    // The next window starts its dialogs in those folders.
    LineImport next(*dm);
    // The next window starts its file dialog in the folder of the last imported file, read back
    // from the ini.
    EXPECT_EQ(QDir::fromNativeSeparators(next.FileFolder()), QDir(home.path()).absolutePath());
    // An empty answer acts as a cancelled dialog: the synonym edit stays empty, and the only
    // request is checked for the remembered folder and the "*.SYN" pattern.
    choosers.answerFileNext("");
    next.rbeSynonymsButton->click();
    ASSERT_EQ(choosers.calls.size(), 1);
    EXPECT_EQ(QDir::fromNativeSeparators(choosers.calls[0].request.folder), QDir(home.file("syn")).absolutePath());
    EXPECT_EQ(choosers.calls[0].request.fileName, "*.SYN");
    EXPECT_TRUE(next.rbeSynonyms->text().isEmpty());
}

TEST_F(TfrmImportCharacterBaseTest, TheFileButtonStartsAtTheNamedFileAndFillsTheEdit) {
    LineImport window(*dm);
    // With nothing remembered, the file folder falls back to the data folder.
    EXPECT_EQ(window.FileFolder(), AppPaths::dataFolder());
    choosers.answerFileNext(home.file("first.LIN"));
    window.rbeFilenameButton->click();
    EXPECT_EQ(QDir::fromNativeSeparators(window.rbeFilename->text()), home.file("first.LIN"));
    EXPECT_EQ(choosers.calls[0].request.fileName, "*.LIN");
    EXPECT_EQ(choosers.calls[0].request.filters, QStringList{"Line Character (*.LIN *.lin)"});

    const QString existing = write("second.LIN", "x\n");
    // Once the edit names an existing file, the dialog opens on that file's name and folder
    // instead of the pattern. A cancelled answer then leaves the edit unchanged.
    window.rbeFilename->setText(existing);
    choosers.answerFileNext("");
    window.rbeFilenameButton->click();
    EXPECT_EQ(choosers.calls[1].request.fileName, "second.LIN");
    EXPECT_EQ(QDir::fromNativeSeparators(choosers.calls[1].request.folder), QDir(home.path()).absolutePath());
    EXPECT_EQ(window.rbeFilename->text(), existing);
}

TEST_F(TfrmImportCharacterBaseTest, ErrorsAskAndTheAnswerDecides) {
    const QString file = write("errors.LIN", "Boromir\n!Horn not found\nSean\n");
    // The same erroneous file is imported twice in fresh windows. Cancel must leave no stored
    // character, and Yes must store Boromir with player Sean.
    for (const Services::Button answer : {Services::Button::Cancel, Services::Button::Yes}) {
        services.calls.clear();
        LineImport window(*dm);
        window.rbeFilename->setText(file);
        services.answerNext(answer);
        window.rbbImport->click();
        EXPECT_EQ(window.ErrorCount, 1);
        // "!Horn not found" is logged by LogError with the "** Error: " prefix, and it counts as
        // one error.
        EXPECT_TRUE(window.rmInfo->toPlainText().contains("** Error: Horn not found"));
        const QString question = "Some errors were found.  Do you want to save this PC anyway or cancel this import?";
        ASSERT_EQ(services.messages().size(), 2);
        EXPECT_EQ(services.messages()[0], question);
        // The first message call is the save-anyway question, and it offers exactly Yes and
        // Cancel.
        const auto box = std::find_if(services.calls.begin(), services.calls.end(),
                                      [](const FakeServices::Call& call) { return call.what == "message"; });
        EXPECT_EQ(box->buttons, Services::Buttons(Services::Button::Yes) | Services::Button::Cancel);
        if (answer == Services::Button::Cancel) {
            EXPECT_EQ(services.messages()[1], "Not imported.");
            EXPECT_TRUE(characters().isEmpty());
        } else {
            EXPECT_EQ(services.messages()[1], "Imported.");
            EXPECT_EQ(characters(), (QList<QVariantList>{{"Boromir", "Sean"}}));
        }
    }
}

TEST_F(TfrmImportCharacterBaseTest, NothingIsReadOrSavedWhenTheImportCannotStartOrIsEnded) {
    LineImport window(*dm);
    // A missing file.
    window.rbeFilename->setText(home.file("missing.LIN"));
    // A missing file is reported with its full path before any line is read.
    window.rbbImport->click();
    EXPECT_EQ(services.messages(), QStringList{"Given file (" + home.file("missing.LIN") + ") does not seem to exist."});
    EXPECT_TRUE(window.seen.isEmpty());

    // A missing synonym file, answered with Cancel.
    services.calls.clear();
    window.rbeFilename->setText(write("fine.LIN", "Gimli\n"));
    window.rbeSynonyms->setText(home.file("missing.SYN"));
    // Declining the missing-synonyms question stops before reading, so `seen` stays empty.
    services.answerNext(Services::Button::Cancel);
    window.rbbImport->click();
    EXPECT_EQ(services.messages(), QStringList{"Synonym file not found.  Proceed anyway?"});
    EXPECT_TRUE(window.seen.isEmpty());

    // A line that ends the import.
    services.calls.clear();
    window.rbeSynonyms->clear();
    window.rbeFilename->setText(write("abort.LIN", "Gimli\nabort\nnever read\n"));
    window.rbbImport->click();
    EXPECT_EQ(window.seen, (QStringList{"Gimli", "abort"}));
    EXPECT_EQ(window.finished, 0);
    EXPECT_EQ(services.messages(), QStringList{"Cannot go on at line 2."});
    EXPECT_TRUE(characters().isEmpty());
}

TEST_F(TfrmImportCharacterBaseTest, AnEmptyFileIsOneEmptyLine) {
    LineImport window(*dm);
    window.rbeFilename->setText(write("empty.LIN", ""));
    window.rbbImport->click();
    // A zero-byte file still produces exactly one call to ImportLine, with an empty string.
    EXPECT_EQ(window.seen, QStringList{QString()});
}

TEST_F(TfrmImportCharacterBaseTest, SaveInfoWritesTheLog) {
    LineImport window(*dm);
    // LogError works without an import and adds to ErrorCount, here giving 2.
    window.LogError("first");
    window.LogError("second");
    EXPECT_EQ(window.ErrorCount, 2);
    // A pattern typed as the name is refused and the dialog asked again.
    choosers.answerFileNext(home.file("*.TXT"));
    choosers.answerFileNext(home.file("info.TXT"));
    // The first save dialog starts with an empty name. The wildcard answer is refused with a
    // message, and the second answer receives the log in CRLF lines.
    window.rbbSaveInfo->click();
    ASSERT_EQ(choosers.calls.size(), 2);
    EXPECT_EQ(choosers.calls[0].what, "saveFile");
    EXPECT_EQ(choosers.calls[0].request.title, "Save Information");
    EXPECT_TRUE(choosers.calls[0].request.fileName.isEmpty());
    EXPECT_EQ(services.messages(), QStringList{"\"*.TXT\" cannot be a file name: a name may not hold * or ?.  Please "
                                               "choose another name."});
    EXPECT_FALSE(QFile::exists(home.file("*.TXT")));
    EXPECT_EQ(home.read("info.TXT"), QByteArray("** Error: first\r\n** Error: second\r\n"));
}

} // namespace

namespace {

TEST_F(TfrmImportCharacterBaseTest, ARefusedSaveShowsItsErrorAndNotImported) {
    // A trigger aborts every insert into pcinfo with "disk says no". Saving the character fails,
    // and the test expects that text in an error followed by "Not imported.".
    live().exec("CREATE TRIGGER refuse_characters BEFORE INSERT ON pcinfo BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    LineImport window(*dm);
    window.rbeFilename->setText(write("refused.LIN", "Faramir\n"));
    window.rbbImport->click();
    const QStringList messages = services.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains("disk says no")) << messages[0].toStdString();
    EXPECT_EQ(messages[1], "Not imported.");
    EXPECT_TRUE(characters().isEmpty());
}

} // namespace
