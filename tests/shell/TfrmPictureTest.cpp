/*
 * Tests the View > Picture command of the main window and the picture window it opens. The open
 * character is stored before the window opens, and a loaded file's bytes go straight to the
 * Picture field of that character's row. Clear empties the field, a file that is no image gives
 * one error message, and a failed store opens no window. The fixture writes a small PNG and a text
 * file with a .bmp name into a temporary folder, and runPicture drives the modal window through a
 * callback that then accepts it.
 */
#include "shell/TfrmPicture.h"
#include "FakeChoosers.h"
#include "MainWindowFixture.h"
#include "WhileModal.h"
#include "datastore/sql/Database.h"
#include "model/TPC.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The main window on two stored characters, with a small PNG and a text file that pretends to be a bitmap.
class PictureCommand : public MainWindowFixture {
protected:
    void SetUp() override {
        buildSetting({{1, "Alpha"}, {2, "Beta"}});
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        // The PNG is saved into memory first, so the bytes written to the file can later be
        // compared with the stored field byte for byte.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "PNG"));
        pngPath = files.filePath("face.png");
        writeFile(pngPath, png);
        textPath = files.filePath("notes.bmp");
        writeFile(textPath, "not a picture at all\r\n");
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QVariant storedPicture(int code) const {
        // Reads the field straight from the database, so a test sees what was actually written
        // rather than what the window shows.
        return dm->dbQIRO().scalar("SELECT Picture FROM pcinfo WHERE Code = ?", {code});
    }
    // Runs View > Picture; `act` works the picture window, which is then closed.
    bool runPicture(const std::function<void(TfrmPicture&)>& act) {
        // The result is false when no picture window opened, as the failed-store test relies on.
        return whileModal<TfrmPicture>([this] { window->Item("Picture1")->trigger(); },
                                       [&act](TfrmPicture& picture) {
                                           act(picture);
                                           picture.accept();
                                       });
    }

    QTemporaryDir files;
    QByteArray png;
    QString pngPath;
    QString textPath;
    FakeChoosers choosers;
};

TEST_F(PictureCommand, ANeverStoredCharacterIsStoredFirstAndThePictureGoesToItsRowAtOnce) {
    open();
    window->PC().Reset();
    window->PC().Name = "Newcomer";
    // Reset leaves the code at -1, which these tests treat as a character with no row yet.
    ASSERT_EQ(window->PC().Code, -1);
    // Empties the page log, so the check at the end sees only what this command logs.
    takePageLog();
    int codeSeen = -2;
    ASSERT_TRUE(runPicture([&](TfrmPicture& picture) {
        // Read inside the window, the code shows that the character already had its row when the
        // window opened.
        codeSeen = window->PC().Code;
        EXPECT_EQ(picture.windowTitle(), "Picture");
        EXPECT_TRUE(picture.LoadFromFile(pngPath));
        // Written at once, before the window closes.
        EXPECT_EQ(storedPicture(codeSeen).toByteArray(), png);
        EXPECT_FALSE(picture.DBImage1->pixmap().isNull());
    }));
    // Rows 1 and 2 already exist, so the new row's code is higher than both.
    EXPECT_GT(codeSeen, 2);
    EXPECT_EQ(window->PC().Code, codeSeen);
    EXPECT_EQ(storedName(codeSeen), "Newcomer");
    EXPECT_TRUE(storedPicture(1).isNull());
    EXPECT_TRUE(storedPicture(2).isNull());
    EXPECT_FALSE(window->PC().Modified());
    EXPECT_TRUE(takePageLog().contains("frmBasicInfo.ShowPC"));
    EXPECT_EQ(services.messages(), QStringList());
}

TEST_F(PictureCommand, LoadAsksForAPictureFileAndClearEmptiesTheField) {
    open();
    // The fake chooser answers the next file request with the PNG path instead of showing a
    // dialog.
    choosers.answerFileNext(pngPath);
    ASSERT_TRUE(runPicture([](TfrmPicture& picture) { picture.Load1->trigger(); }));
    ASSERT_EQ(choosers.calls.size(), 1);
    const Choosers::FileRequest& request = choosers.calls.at(0).request;
    EXPECT_EQ(request.title, "Load Picture File");
    EXPECT_EQ(request.defaultSuffix, "BMP");
    EXPECT_EQ(request.filters, TfrmPicture::FileFilters());
    EXPECT_EQ(request.filters.first(), "Bitmaps (*.BMP *.bmp)");
    EXPECT_EQ(request.filters.last(), "All Files (*)");
    // The open character is row 1, so the loaded bytes land in that row's field.
    EXPECT_EQ(storedPicture(1).toByteArray(), png);
    EXPECT_FALSE(window->PC().Modified());

    ASSERT_TRUE(runPicture([](TfrmPicture& picture) {
        // The stored picture shows when the window opens.
        EXPECT_FALSE(picture.DBImage1->pixmap().isNull());
        picture.Clear1->trigger();
        EXPECT_TRUE(picture.DBImage1->pixmap().isNull());
    }));
    EXPECT_TRUE(storedPicture(1).isNull());
    EXPECT_TRUE(storedPicture(2).isNull());
}

TEST_F(PictureCommand, AFileThatIsNoPictureIsToldAndNothingIsStored) {
    open();
    ASSERT_TRUE(runPicture([this](TfrmPicture& picture) { EXPECT_FALSE(picture.LoadFromFile(textPath)); }));
    // Exactly one message, naming the file with the platform's separators, and of Error kind.
    ASSERT_EQ(services.messages().size(), 1);
    EXPECT_TRUE(services.messages().first().contains(QDir::toNativeSeparators(textPath)));
    EXPECT_EQ(services.calls.last().kind, Services::MessageKind::Error);
    EXPECT_TRUE(storedPicture(1).isNull());
}

TEST_F(PictureCommand, AModifiedCharacterIsSavedBeforeTheWindowOpens) {
    open();
    window->PC().Name = "Alpha the Bold";
    window->PC().SetModified(true);
    QString nameSeen;
    // The name is read from inside the window, which shows the save finished before the window
    // opened.
    ASSERT_TRUE(runPicture([&](TfrmPicture&) { nameSeen = storedName(1); }));
    EXPECT_EQ(nameSeen, "Alpha the Bold");
    EXPECT_FALSE(window->PC().Modified());
}

TEST_F(PictureCommand, AFailedStoreIsToldAndOpensNoWindow) {
    open();
    // The trigger makes every insert into pcinfo fail with the text 'disk full', so storing the
    // new character fails.
    dm->dbQIRO().exec("CREATE TRIGGER nostore BEFORE INSERT ON pcinfo BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    window->PC().Reset();
    window->PC().Name = "Newcomer";
    const bool opened = runPicture([](TfrmPicture&) {});
    EXPECT_FALSE(opened);
    EXPECT_EQ(window->PC().Code, -1);
    ASSERT_EQ(services.messages().size(), 1);
    // The message carries the database's own error text.
    EXPECT_TRUE(services.messages().first().contains("disk full")) << services.messages().first().toStdString();
    EXPECT_EQ(dm->dbQIRO().scalar("SELECT COUNT(*) FROM pcinfo").toInt(), 2);
}

TEST_F(PictureCommand, CloseKeepsFourPixelsFromTheRightEdge) {
    open();
    TfrmPicture picture(dm->dbQIRO(), 1, window.get());
    picture.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
    picture.resize(500, 400);
    // geometry().right() is the last pixel column inside the button, so width - right - 1 is the
    // gap: at width 500, a right edge of 495 gives 4.
    EXPECT_EQ(picture.width() - picture.btnClose->geometry().right() - 1, 4);
    picture.resize(300, 250);
    EXPECT_EQ(picture.width() - picture.btnClose->geometry().right() - 1, 4);
    EXPECT_EQ(picture.btnClose->text(), "&Close");
    EXPECT_EQ(picture.cbStretch->text(), "Stretch");
    EXPECT_EQ(picture.Load1->shortcut(), QKeySequence(Qt::Key_Insert));
    EXPECT_EQ(picture.Clear1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    EXPECT_EQ(picture.Close1->shortcut(), QKeySequence(Qt::Key_Escape));
}

} // namespace
