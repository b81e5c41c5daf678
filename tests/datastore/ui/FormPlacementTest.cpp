#include "datastore/ui/FormPlacement.h"

#include "datastore/platform/IniFile.h"

#include "TempDataFolder.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Position (of the frame) and size (of the inside), as the placement keys hold them.
QRect bounds(const QWidget& window) {
    return QRect(window.pos(), window.size());
}

// The offscreen platform's one screen lies at 0, 0 and is larger than every window that fits below; the clamp is
// checked against its size.
class FormPlacement : public ::testing::Test {
protected:
    void SetUp() override {
        screen = QGuiApplication::primaryScreen()->geometry();
        ASSERT_EQ(screen.topLeft(), QPoint(0, 0));
        ASSERT_GE(screen.width(), 640);
        ASSERT_GE(screen.height(), 480);
        window.setObjectName(QStringLiteral("frmSummary"));
    }

    QString base() const { return home.file("QIRO"); }
    IniFile ini() const { return IniFile(home.file("QIRO.INI")); }

    TempDataFolder home;
    QRect screen;
    QWidget window;
};

TEST_F(FormPlacement, SavedPlacementRestoresIntoANewWindow) {
    window.move(30, 40);
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(SaveFormPlacement(base(), &window));
    EXPECT_FALSE(ini().readBool("frmSummary", "Maximized", true));
    EXPECT_EQ(ini().readInteger("frmSummary", "Top", 0), 40);
    EXPECT_EQ(ini().readInteger("frmSummary", "Left", 0), 30);
    EXPECT_EQ(ini().readInteger("frmSummary", "Height", 0), 200);
    EXPECT_EQ(ini().readInteger("frmSummary", "Width", 0), 300);
    EXPECT_TRUE(ini().readBool("frmSummary", "Visible", false));

    QWidget again;
    again.setObjectName(QStringLiteral("frmSummary"));
    again.move(5, 5);
    again.resize(100, 100);
    RestoreFormPlacement(base(), &again);
    EXPECT_EQ(bounds(again), QRect(30, 40, 300, 200));
    EXPECT_TRUE(again.isVisible() && !again.isMaximized());
}

TEST_F(FormPlacement, MaximizedSaveKeepsThePreviousNormalBoundsAndReopensMaximized) {
    home.write("QIRO.INI", "[Viewer1]\r\nMaximized=0\r\nTop=10\r\nLeft=20\r\nHeight=100\r\nWidth=150\r\nVisible=1\r\n");
    window.show();
    window.setWindowState(Qt::WindowMaximized);
    ASSERT_TRUE(SaveFormPlacementSection(base(), &window, "Viewer1"));
    EXPECT_EQ(home.read("QIRO.INI").toStdString(),
              std::string("[Viewer1]\r\nMaximized=1\r\nTop=10\r\nLeft=20\r\nHeight=100\r\nWidth=150\r\nVisible=1\r\n"));

    QWidget again;
    RestoreFormPlacementSection(base(), &again, "viewer1");
    EXPECT_TRUE(again.isMaximized());
    EXPECT_TRUE(again.isVisible());
}

TEST_F(FormPlacement, RestoredWindowLiesOnTheScreen) {
    const int w = screen.width();
    const int h = screen.height();
    struct Case {
        const char* what;
        QRect stored; // left, top, width, height as in the file
        QRect expected;
    };
    const Case cases[] = {
        {"fits", QRect(60, 50, 400, 300), QRect(60, 50, 400, 300)},
        {"beyond the bottom right", QRect(w + 700, h + 400, 400, 300), QRect(w - 400, h - 300, 400, 300)},
        {"beyond the right only", QRect(w - 300, 10, 400, 300), QRect(w - 400, 10, 400, 300)},
        {"larger than the screen", QRect(100, 100, w + 400, h + 300), QRect(0, 0, w, h)},
        {"before the top left", QRect(-5000, -4000, 400, 300), QRect(0, 0, 400, 300)},
        {"without a size", QRect(60, 50, 0, -20), QRect(60, 50, 200, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        home.write("QIRO.INI", QStringLiteral("[frmSummary]\r\nTop=%1\r\nLeft=%2\r\nHeight=%3\r\nWidth=%4\r\n")
                                   .arg(c.stored.top())
                                   .arg(c.stored.left())
                                   .arg(c.stored.height())
                                   .arg(c.stored.width())
                                   .toUtf8());
        QWidget restored;
        restored.setObjectName(QStringLiteral("frmSummary"));
        restored.resize(200, 100);
        RestoreFormPlacement(base(), &restored);
        EXPECT_EQ(bounds(restored), c.expected);
    }
}

// A stored size is restored only where it is usable: one below the window's minimum, or one below half the screen in
// width or height (as one stored at a higher resolution comes back) while the window's default size is not, gives way
// to the default size; the stored position stays.
TEST_F(FormPlacement, ASizeTooSmallForTheWindowOrTheScreenGivesWayToTheDefault) {
    const int w = screen.width();
    const int h = screen.height();
    const QSize large(w * 3 / 4, h * 3 / 4);
    const QSize small(w / 4, h / 4);
    struct Case {
        const char* what;
        QSize defaultSize;
        QSize minimum;
        QSize stored;
        QSize expected;
    };
    const Case cases[] = {
        {"large window, stored lower than half the screen", large, QSize(), QSize(w * 3 / 5, h / 2 - 4), large},
        {"large window, stored narrower than half the screen", large, QSize(), QSize(w / 2 - 4, h * 3 / 5), large},
        {"large window, stored at half the screen", large, QSize(), QSize(w / 2, h / 2), QSize(w / 2, h / 2)},
        {"small window, stored smaller still", small, QSize(), QSize(w / 5, h / 5), QSize(w / 5, h / 5)},
        {"stored below the minimum", small, QSize(w / 5, h / 5), QSize(w / 5 - 10, h / 5 + 10), small},
        {"stored above the minimum", small, QSize(w / 5, h / 5), QSize(w / 5 + 10, h / 5 + 10),
         QSize(w / 5 + 10, h / 5 + 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        home.write("QIRO.INI", QStringLiteral("[frmMain]\r\nTop=20\r\nLeft=30\r\nHeight=%1\r\nWidth=%2\r\n")
                                   .arg(c.stored.height())
                                   .arg(c.stored.width())
                                   .toUtf8());
        QWidget restored;
        restored.setObjectName(QStringLiteral("frmMain"));
        if (c.minimum.isValid())
            restored.setMinimumSize(c.minimum);
        restored.resize(c.defaultSize);
        RestoreFormPlacement(base(), &restored);
        EXPECT_EQ(bounds(restored), QRect(QPoint(30, 20), c.expected));
    }
}

// The minimum a window's layout needs counts as its own.
TEST_F(FormPlacement, ASizeBelowWhatTheLayoutNeedsGivesWayToTheDefault) {
    home.write("QIRO.INI", "[frmMain]\r\nTop=20\r\nLeft=30\r\nHeight=60\r\nWidth=300\r\n");
    QWidget restored;
    restored.setObjectName(QStringLiteral("frmMain"));
    auto* layout = new QVBoxLayout(&restored);
    auto* tall = new QWidget(&restored);
    tall->setMinimumSize(100, 150);
    layout->addWidget(tall);
    restored.resize(320, 240);
    RestoreFormPlacement(base(), &restored);
    EXPECT_EQ(bounds(restored), QRect(30, 20, 320, 240));
}

TEST_F(FormPlacement, MissingKeysKeepTheWindowsOwnValues) {
    home.write("QIRO.INI", "[frmSummary]\r\nTop=70\r\nVisible=0\r\n");
    window.move(15, 25);
    window.resize(320, 240);
    window.show();
    RestoreFormPlacement(base(), &window);
    EXPECT_EQ(bounds(window), QRect(15, 70, 320, 240));
    EXPECT_FALSE(window.isVisible() || window.isMaximized());
}

TEST_F(FormPlacement, MissingFileLeavesAFittingWindowAsItIs) {
    window.move(15, 25);
    window.resize(320, 240);
    RestoreFormPlacement(base(), &window);
    EXPECT_EQ(bounds(window), QRect(15, 25, 320, 240));
    EXPECT_FALSE(window.isVisible());
}

} // namespace

namespace {

// A frame is brought inside the part of the screen that panels and docks leave free: no larger than it, and moved
// back where it reaches beyond an edge. The stored placement and the main window's first start both go through this.
TEST(FrameInside, TheFrameEndsInsideTheAvailableArea) {
    const QRect available(64, 30, 1216, 964); // a dock at the left, a panel at the top and one at the bottom
    struct Case {
        const char* what;
        QRect frame;
        QRect expected;
    };
    const Case cases[] = {
        {"inside", QRect(100, 100, 800, 600), QRect(100, 100, 800, 600)},
        {"under the top panel", QRect(100, 0, 800, 600), QRect(100, 30, 800, 600)},
        {"behind the dock", QRect(0, 100, 800, 600), QRect(64, 100, 800, 600)},
        {"over the bottom panel", QRect(100, 500, 800, 600), QRect(100, 394, 800, 600)},
        {"one pixel too far right", QRect(481, 100, 800, 600), QRect(480, 100, 800, 600)},
        {"as large as the screen", QRect(0, 0, 1280, 1024), QRect(64, 30, 1216, 964)},
        {"larger than the screen and off it", QRect(-500, 2000, 3000, 3000), QRect(64, 30, 1216, 964)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect fitted = FrameInside(c.frame, available);
        EXPECT_EQ(fitted, c.expected);
        EXPECT_TRUE(available.contains(fitted));
    }
}

// The frame, not the client area, is centred: a window shown already by its own frame, one not shown yet by the frame
// of the window it belongs to (the platform frames every window alike).
TEST(CentreFrame, TheFrameLiesInTheMiddleOfTheArea) {
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QRect area(20, 30, 801, 600);
    auto expectCentred = [&area](const QWidget& window) {
        const QRect frame = window.frameGeometry();
        EXPECT_EQ(frame.left() - area.left(), (area.width() - frame.width()) / 2);
        EXPECT_EQ(frame.top() - area.top(), (area.height() - frame.height()) / 2);
    };
    ASSERT_NE(owner.frameGeometry().size(), owner.size()) << "the platform draws no frame to centre";
    CentreFrame(&owner, area);
    expectCentred(owner);

    QWidget dialog(&owner, Qt::Dialog);
    dialog.resize(151, 100);
    CentreFrame(&dialog, area);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    expectCentred(dialog);
}

} // namespace
