/*
 * Tests the Qt choosers. filterSuffix is checked against a table of file filters. chooseFont is
 * driven through its dialog: the font dialog is embedded in a dialog of its own with a colour
 * button. Zero-delay timers act on whichever modal widget is active once the chooser's loop runs.
 */
#include "shell/QtChoosers.h"
#include "CaseTable.h"
#include "EnvironmentOverride.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>


namespace {

TEST(QtChoosers, ATypedNameTakesTheSuffixOfTheChosenFilter) {
    // Per the rows, * and *.* give the fallback rtf, a suffix listed in both cases gives the
    // lowercase one, and one listed only in capitals, like EBK, keeps them.
    const TextCase<QString> cases[] = {
        {"Text File (*.TXT *.txt)", "txt"},
        {"Rich-Text Format File (*.RTF *.rtf)", "rtf"},
        {"Export Books Files (*.EBK)", "EBK"},
        {"PDF File (*.pdf)", "pdf"},
        {"All Files (*)", "rtf"},
        {"All Files (*.*)", "rtf"},
    };
    forEachCase(cases,
                [](const TextCase<QString>& c) { EXPECT_EQ(QtChoosers::filterSuffix(c.text, "rtf"), c.expected); });
}

} // namespace

// The font choice shows the font dialog with a colour button beside it: both come back together, and a family the
// dialog can only show through its stand-in face is kept when the user leaves that face chosen.
TEST(QtChoosers, TheFontChoiceCarriesItsColour) {
    EnvironmentOverride env;
    env.unset("QIRO_MESSAGE_LOG");
    QtChoosers choosers;
    // A family that is not Arial's stand-in.
    QString otherFamily;
    for (const QString& family : QFontDatabase::families())
        if (family != QFontInfo(QFont("Arial")).family() && otherFamily.isEmpty())
            otherFamily = family;
    ASSERT_FALSE(otherFamily.isEmpty());

    auto pressOk = [](QDialog* dialog) {
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    };
    bool embedded = false;
    // The timer fires inside chooseFont's modal loop, so the active modal widget is the chooser's
    // dialog; an ASSERT here returns only from the lambda.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* fonts = dialog->findChild<QFontDialog*>();
        ASSERT_NE(fonts, nullptr);
        // The font dialog sits inside the outer dialog without buttons of its own, so the outer OK
        // is the one that accepts.
        embedded = fonts->testOption(QFontDialog::NoButtons) && fonts->parentWidget() == dialog;
        pressOk(dialog);
    });
    Choosers::Font arial{"Arial", 16, true, false, false, false, 0xFF000080u};
    ASSERT_TRUE(choosers.chooseFont(arial));
    EXPECT_TRUE(embedded);
    EXPECT_EQ(arial.family, "Arial");
    EXPECT_EQ(arial.pointSize, 16);
    EXPECT_TRUE(arial.bold);
    EXPECT_EQ(arial.color, 0xFF000080u);

    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QFont other(otherFamily, 13);
        other.setItalic(true);
        dialog->findChild<QFontDialog*>()->setCurrentFont(other);
        // Queued before the colour button's click, this runs inside the colour dialog's own modal
        // loop and accepts it; only then does the click return and OK get pressed.
        QTimer::singleShot(0, [] {
            auto* colors = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(colors, nullptr);
            colors->setCurrentColor(QColor(0x12, 0x34, 0x56));
            colors->accept();
        });
        dialog->findChild<QPushButton*>("btnFontColor")->click();
        pressOk(dialog);
    });
    ASSERT_TRUE(choosers.chooseFont(arial));
    EXPECT_EQ(arial.family, otherFamily);
    EXPECT_EQ(arial.pointSize, 13);
    // The picked colour 0x12, 0x34, 0x56 comes back with full alpha as 0xFF123456.
    EXPECT_EQ(arial.color, 0xFF123456u);

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->reject();
    });
    Choosers::Font kept = arial;
    EXPECT_FALSE(choosers.chooseFont(kept));
    EXPECT_EQ(kept, arial);
}
