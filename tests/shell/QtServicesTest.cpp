/*
 * Tests QtServices through message boxes, the message log, help from a box, the busy cursor, the
 * information box, splash steps and the prerequisite choices. A message box's Enter and Escape
 * buttons come from a table of button sets. With QIRO_MESSAGE_LOG set, boxes are written to the
 * log and answered without showing. Otherwise zero-delay timers act on the real dialog, firing
 * inside the modal loop the service call starts. Each test sets or clears the variable through
 * EnvironmentOverride before it makes its QtServices.
 */
#include "shell/QtServices.h"
#include "EnvironmentOverride.h"
#include "TempProgramFolder.h"
#include "shell/ApplicationTitle.h"
#include "shell/Splash.h"
#include "shell/TfrmAboutBox.h"
#include "shell/TfrmActionMessage.h"
#include "shell/TfrmHelp.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

namespace {

using Button = Services::Button;
using Buttons = Services::Buttons;
using Kind = Services::MessageKind;

// The information box is found this way, as a top-level TfrmActionMessage; an empty list means
// none is left.
QList<TfrmActionMessage*> informationBoxes() {
    QList<TfrmActionMessage*> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<TfrmActionMessage*>(w))
            boxes << box;
    return boxes;
}

// One table row: the buttons offered and the button Enter and Escape must each give.
struct ButtonCase {
    const char* name;
    Buttons offered;
    Button onEnter;
    Button onEscape;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.name;
}

class MessageButtons : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(MessageButtons, DefaultAndEscapeButtons) {
    const ButtonCase& c = GetParam();
    EXPECT_EQ(QtServices::defaultButton(c.offered), c.onEnter);
    EXPECT_EQ(QtServices::escapeButton(c.offered), c.onEscape);
}

// Per the rows, no buttons answer Ok both ways, and Escape takes Cancel when offered and otherwise
// No. AbortRetryIgnore defaults to Retry and has no Escape button. In YesNoAll, All is neither
// default nor escape.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageButtons,
    ::testing::Values(ButtonCase{"Ok", Button::Ok, Button::Ok, Button::Ok},
                      ButtonCase{"None", Button::None, Button::Ok, Button::Ok},
                      ButtonCase{"YesNo", Buttons(Button::Yes) | Button::No, Button::Yes, Button::No},
                      ButtonCase{"YesCancel", Buttons(Button::Yes) | Button::Cancel, Button::Yes, Button::Cancel},
                      ButtonCase{"YesNoCancel", Buttons(Button::Yes) | Button::No | Button::Cancel, Button::Yes,
                                 Button::Cancel},
                      ButtonCase{"OkCancel", Buttons(Button::Ok) | Button::Cancel, Button::Ok, Button::Cancel},
                      ButtonCase{"AbortRetryIgnore", Buttons(Button::Abort) | Button::Retry | Button::Ignore,
                                 Button::Retry, Button::None},
                      ButtonCase{"YesNoAll", Buttons(Button::Yes) | Button::No | Button::All, Button::Yes, Button::No}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QtServices, MessageLogRecordsKindButtonsAndTextAndAnswersWithTheDefault) {
    QTemporaryDir temp;
    const QString log = temp.filePath(QStringLiteral("messages.txt"));
    EnvironmentOverride env;
    // The log lies in a fresh temporary folder, so the file holds only the boxes written below.
    env.set("QIRO_MESSAGE_LOG", log);
    QtServices services;

    EXPECT_EQ(services.messageBox(QStringLiteral("Changes have been made.  Do you want to save them?"),
                                  Kind::Confirmation, Buttons(Button::Yes) | Button::No),
              Button::Yes);
    EXPECT_EQ(services.messageBox(QStringLiteral("First line\nsecond line"), Kind::Error, Button::Ok), Button::Ok);
    EXPECT_EQ(services.messageBox(QStringLiteral("Careful"), Kind::Warning, Button::None), Button::Ok);
    EXPECT_EQ(services.messageBox(QStringLiteral("Done"), Kind::Information, Buttons(Button::Ok) | Button::Cancel),
              Button::Ok);
    // messageBoxWithHelp adds Help to the buttons logged; 21 is the help context passed along.
    EXPECT_EQ(services.messageBoxWithHelp(QStringLiteral("Exported"), Kind::Information, Button::Ok, 21), Button::Ok);
    // Help alone answers nothing: the box gets OK.
    EXPECT_EQ(services.messageBoxWithHelp(QStringLiteral("Read on"), Kind::Information, Button::None, 21), Button::Ok);

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each box is one line of kind, buttons joined by +, and text, separated by tabs. A newline in
    // the text is written as backslash n so a box stays on one line. None is logged as Ok.
    EXPECT_EQ(file.readAll(), QByteArray("Confirmation\tYes+No\tChanges have been made.  Do you want to save them?\n"
                                         "Error\tOk\tFirst line\\nsecond line\n"
                                         "Warning\tOk\tCareful\n"
                                         "Information\tOk+Cancel\tDone\n"
                                         "Information\tOk+Help\tExported\n"
                                         "Information\tOk+Help\tRead on\n"));
}

// Without the log the box is a real modal message box: captioned with the title, with the kind's icon and the buttons
// asked for; the button pressed is the answer.
TEST(QtServices, MessageBoxShowsTitleIconAndButtons) {
    EnvironmentOverride env;
    env.unset("QIRO_MESSAGE_LOG");
    QtServices services;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonTexts;
    // Records what the box shows, then clicks No so that messageBox returns No.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        for (QAbstractButton* b : box->buttons())
            buttonTexts << b->text();
        box->button(QMessageBox::No)->click();
    });
    const Button answer = services.messageBox(QStringLiteral("Delete \"<b>Sword</b>\"?"), Kind::Confirmation,
                                              Buttons(Button::Yes) | Button::No | Button::All);
    EXPECT_EQ(answer, Button::No);
    EXPECT_EQ(caption, applicationTitle());
    EXPECT_EQ(caption, QStringLiteral("VEXAL\u00AE Character QIRO 1.1"));
    EXPECT_EQ(text, QStringLiteral("Delete \"<b>Sword</b>\"?"));
    EXPECT_EQ(icon, QMessageBox::Question);
    buttonTexts.sort();
    // Sorted because the box arranges its buttons in the platform's order, not the order asked.
    EXPECT_EQ(buttonTexts, QStringList({QStringLiteral("&All"), QStringLiteral("&No"), QStringLiteral("&Yes")}));
}

// Help opens the help window at the box's context, belonging to the box so that it can be used, and the box stays
// open until OK; the help window stays open after it.
TEST(QtServices, HelpInABoxShowsTheHelpAndKeepsTheBoxOpen) {
    EnvironmentOverride env;
    env.unset("QIRO_MESSAGE_LOG");
    TempProgramFolder program;
    // Help pages written into the temporary program folder, so the help window has pages to open.
    program.write("Help/index.html", "<html><head><title>Contents</title></head><body>All</body></html>");
    program.write("Help/exchange.html", "<html><head><title>Packages</title></head><body>Export</body></html>");
    QtServices services;
    bool helpBelongedToTheBox = false;
    bool boxStayedOpen = false;
    QStringList buttonTexts;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            buttonTexts << b->text();
        box->button(QMessageBox::Help)->click();
        // Lets the help window show before the box and the help are checked.
        QCoreApplication::processEvents();
        boxStayedOpen = box->isVisible() && QApplication::activeModalWidget() == box;
        helpBelongedToTheBox =
            TfrmHelp::instance() && TfrmHelp::instance()->isVisible() && TfrmHelp::instance()->parentWidget() == box;
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(services.messageBoxWithHelp(QStringLiteral("Book(s) has/have been exported"), Kind::Information,
                                          Button::Ok, 21),
              Button::Ok);
    buttonTexts.sort();
    EXPECT_EQ(buttonTexts, QStringList({QStringLiteral("Help"), QStringLiteral("OK")}));
    EXPECT_TRUE(boxStayedOpen);
    EXPECT_TRUE(helpBelongedToTheBox);
    ASSERT_NE(TfrmHelp::instance(), nullptr);
    EXPECT_TRUE(TfrmHelp::instance()->isVisible());
    EXPECT_EQ(TfrmHelp::instance()->currentPage(), TfrmHelp::pageOf(21));
    // The help window is shared, so it is deleted to keep it out of the next part.
    delete TfrmHelp::instance();

    // A plain box never offers Help, even when asked for.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->button(QMessageBox::Help), nullptr);
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(services.messageBox(QStringLiteral("Done"), Kind::Information, Buttons(Button::Ok) | Button::Help),
              Button::Ok);
}

TEST(QtServices, BusyCursorNests) {
    QtServices services;
    services.beginBusy();
    services.beginBusy();
    // After two begins the cursor is the wait cursor. The first end leaves it in place and only
    // the second removes it, so begins and ends must pair.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    services.endBusy();
    EXPECT_NE(QApplication::overrideCursor(), nullptr);
    services.endBusy();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // An end without a begin leaves another's cursor alone.
    QApplication::setOverrideCursor(Qt::CrossCursor);
    services.endBusy();
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
    QApplication::restoreOverrideCursor();
}

TEST(QtServices, InformationBoxShowsUntilHiddenAndCannotBeClosedByTheUser) {
    QtServices services;
    services.showInformation(QStringLiteral("Reading the catalog..."));
    services.showInformation(QStringLiteral("Writing the package..."));
    // The second call reuses the one box and replaces its text instead of opening another.
    ASSERT_EQ(informationBoxes().size(), 1);
    TfrmActionMessage* box = informationBoxes().first();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Information"));
    EXPECT_EQ(box->lblMessage->text(), QStringLiteral("Writing the package..."));
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(box->windowFlags().testFlag(Qt::WindowCloseButtonHint));

    // Escape must not close the box, and neither may a close from the window system.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_TRUE(box->isVisible());
    QCloseEvent fromWindowSystem;
    // Marked spontaneous so the box takes it as a close asked by the user rather than by the
    // program.
    QSpontaneKeyEvent::setSpontaneous(&fromWindowSystem);
    static_cast<QObject*>(box)->event(&fromWindowSystem);
    EXPECT_FALSE(fromWindowSystem.isAccepted());

    services.hideInformation();
    EXPECT_TRUE(informationBoxes().isEmpty());
    services.hideInformation(); // nothing left to hide
}

TEST(QtServices, SplashStepAdvancesTheSplashOnlyWhileItIsShown) {
    QtServices services;
    services.splashStep(); // no splash: nothing happens
    {
        Splash splash;
        services.splashStep();
        services.splashStep();
        // Two steps while the splash exists leave its about box's progress bar at 2.
        EXPECT_EQ(Splash::frmAboutBox()->ProgressBar1->value(), 2);
    }
    // Leaving the scope destroys the splash and clears its about box, so the step after it must do
    // nothing.
    EXPECT_EQ(Splash::frmAboutBox(), nullptr);
    services.splashStep();
}

} // namespace

// The prerequisite choices open their dialogs modally and answer what the user picked; with the message log they are
// cancelled without showing anything.
TEST(QtServices, PrerequisiteChoicesOpenTheirDialogs) {
    EnvironmentOverride env;
    env.unset("QIRO_MESSAGE_LOG");
    QtServices services;
    QString title;
    // Selects the second row and presses OK, so chooseGroup answers that row's index, 1.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        dialog->findChild<QListWidget*>(QStringLiteral("ListBox1"))->item(1)->setSelected(true);
        dialog->findChild<QPushButton*>(QStringLiteral("bbOk"))->click();
    });
    EXPECT_EQ(services.chooseGroup(QStringLiteral("Fencing"), {QStringLiteral("Brawling@12"), QStringLiteral("Judo")}),
              1);
    EXPECT_EQ(title, QStringLiteral("Pick Optional Pre-requisites"));

    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("CheckListBox1"));
        // Rows 0 and 2 are checked, and chooseItems answers them in row order.
        list->item(0)->setCheckState(Qt::Checked);
        list->item(2)->setCheckState(Qt::Checked);
        dialog->findChild<QPushButton*>(QStringLiteral("bbOk"))->click();
    });
    EXPECT_EQ(services.chooseItems(QStringLiteral("Fencing"),
                                   {"Add skill Brawling", "Add skill Judo", "Raise attribute ST at 12"}, 2),
              QList<int>({0, 2}));
    EXPECT_EQ(title, QStringLiteral("Pre-Requisites..."));

    QTemporaryDir temp;
    // A cancelled choice answers -1 from chooseGroup and an empty list from chooseItems.
    env.set("QIRO_MESSAGE_LOG", temp.filePath(QStringLiteral("messages.txt")));
    QtServices logged;
    EXPECT_EQ(logged.chooseGroup(QStringLiteral("Fencing"), {QStringLiteral("Judo")}), -1);
    EXPECT_TRUE(logged.chooseItems(QStringLiteral("Fencing"), {QStringLiteral("Add skill Judo")}, 1).isEmpty());
}
