#include "output/PrintAdditionalOptions.h"
#include "output/PrintOptions.h"

#include "TempDataFolder.h"
#include "datastore/platform/IniFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace PrintOptionsFileTest {

QByteArray goldenFile(const char* name) {
    QFile file(QStringLiteral(QIRO_OUTPUT_TESTS_DIR "/") + QString::fromLatin1(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The print options as QIRO.INI has always held them: every key of "Print Options" and of the seven font sections,
// in their order, booleans as 1 or 0, then the optional information flags. Any change of a key's name, section, order
// or format shows here, against a file kept beside the test.
TEST(PrintOptionsFile, WritesTheBytesTheFileHasAlwaysHeldAndReadsThemBack) {
    TempDataFolder home;
    PrintOptions options = PrintOptions::defaults();
    options.baseDocumentFN = QStringLiteral("/opt/qiro/Sample.docx");
    options.baseWPDocumentFN = QStringLiteral("/opt/qiro/My Documents, old/Sample.odt");
    options.printInColor = false;
    options.autoSort = false;
    options.negColor = 255;
    options.diskFileFormat = 2;
    options.grimoireOrderBy = 1;
    options.xMargin = -3;
    options.xPageWidth = 210;
    options.fonts[2].font.setItalic(true);
    options.fonts[2].font.setPointSize(11);
    options.fonts[6].color = 128;
    PrintAdditionalOptions flags;
    flags.story = false;

    IniFile ini(home.file("QIRO.INI"));
    ASSERT_TRUE(options.write(ini));
    ASSERT_TRUE(flags.write(ini));
    const QByteArray golden = goldenFile("PrintOptions.golden.ini");
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(home.read("QIRO.INI").toStdString(), golden.toStdString());

    const PrintOptions back = PrintOptions::read(IniFile(home.file("QIRO.INI")));
    EXPECT_EQ(back.baseWPDocumentFN, options.baseWPDocumentFN);
    EXPECT_FALSE(back.printInColor);
    EXPECT_EQ(back.negColor, 255);
    EXPECT_EQ(back.diskFileFormat, 2);
    EXPECT_EQ(back.grimoireOrderBy, 1);
    EXPECT_EQ(back.xMargin, -3);
    EXPECT_EQ(back.xPageWidth, 210);
    EXPECT_EQ(back.xPageHeight, PrintOptions::defaultPageHeight);
    EXPECT_TRUE(back.fonts[2].font.italic());
    EXPECT_EQ(back.fonts[2].font.pointSize(), 11);
    EXPECT_EQ(back.fonts[6].color, 128);
    EXPECT_FALSE(PrintAdditionalOptions::read(IniFile(home.file("QIRO.INI"))).story);
}

} // namespace PrintOptionsFileTest
