/*
 * Tests the per-window mark that a grid layout was saved. The window's object name is the key in
 * the [GridFlag] section, and only the exact value "1.3" counts as set. Marking writes that one
 * key, and checking reads it back for the given window only.
 */
#include "datastore/ui/GridLayoutFlag.h"

#include "CaseTable.h"
#include "TempDataFolder.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(GridLayoutFlag, OnlyTheExactMarkCountsAsSaved) {
    TempDataFolder home;
    QWidget page;
    page.setObjectName(QStringLiteral("frmPageSkills"));
    // Section and key names match in any case, but the value is compared as text. So "1.30",
    // "1.2", "1" and an empty value all fail, as does the right key under another section or an
    // empty file.
    const TextCase<bool> cases[] = {
        {"[GridFlag]\r\nfrmPageSkills=1.3\r\n", true},
        {"[gridflag]\r\nFRMPAGESKILLS=1.3\r\n", true},
        {"[GridFlag]\r\nfrmPageSkills=1.2\r\n", false},
        {"[GridFlag]\r\nfrmPageSkills=1.30\r\n", false},
        {"[GridFlag]\r\nfrmPageSkills=1\r\n", false},
        {"[GridFlag]\r\nfrmPageSkills=\r\n", false},
        {"[GridFlag]\r\nfrmPageADs=1.3\r\n", false},
        {"[Grids]\r\nfrmPageSkills=1.3\r\n", false},
        {"", false},
    };
    forEachCase(cases, [&](const TextCase<bool>& c) {
        home.write("QIRO.INI", c.text.toUtf8());
        EXPECT_EQ(IsGridLayoutSaved(home.file("QIRO"), &page), c.expected);
    });
}

TEST(GridLayoutFlag, MarkingAWindowFlagsThatWindowOnly) {
    TempDataFolder home;
    QWidget skills;
    skills.setObjectName(QStringLiteral("frmPageSkills"));
    QWidget quirks;
    quirks.setObjectName(QStringLiteral("frmPageQuirks"));
    // Marking in a folder without the file creates it with just the section and the one key, with
    // CRLF line ends.
    ASSERT_TRUE(MarkGridLayoutSaved(home.file("QIRO"), &skills));
    EXPECT_EQ(home.read("QIRO.INI").toStdString(), std::string("[GridFlag]\r\nfrmPageSkills=1.3\r\n"));
    EXPECT_TRUE(IsGridLayoutSaved(home.file("QIRO"), &skills));
    // Another window's name has no entry, so it is not flagged.
    EXPECT_FALSE(IsGridLayoutSaved(home.file("QIRO"), &quirks));
}

} // namespace
