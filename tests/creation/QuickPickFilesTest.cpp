/*
 * Tests the file side of the quick-pick dialogs. It covers saved pick sets in a [Checked] section,
 * remembered integer codes written one per line, tech level ranges in a [TL] section, and the file
 * names each catalog uses in the data folder. Most tests create a TempDataFolder first, so the
 * paths QuickPickFiles builds resolve into that temporary folder and can be read back through
 * home. Readers must give an empty set or no value for a missing file. Writers must return false
 * on failure, keep the file's earlier bytes and report through the services.
 */
#include "creation/QuickPickFiles.h"

#include "FakeServices.h"
#include "FullDisk.h"
#include "QStringPrinting.h"
#include "RandomText.h"
#include "TempDataFolder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using Catalog = QuickPickFiles::Catalog;

// Round trip of two categories and no sources. The raw text shows every name followed by a bar
// ("Animal|Combat|"), and an empty list still writes its key with a CRLF ending.
TEST(QuickPickFiles, PickSetsKeepTheCheckedNamesEachFollowedByABar) {
    TempDataFolder home;
    const QString file = home.file("Combat.qps");
    // The braced pair is a PickSet: categories first, then sources.
    ASSERT_TRUE(QuickPickFiles::savePickSet(file, {{"Animal", "Combat"}, {}}));
    const QByteArray text = home.read("Combat.qps");
    EXPECT_TRUE(text.contains("[Checked]")) << text.toStdString();
    EXPECT_TRUE(text.contains("Categories=Animal|Combat|")) << text.toStdString();
    EXPECT_TRUE(text.contains("Sources=\r\n")) << text.toStdString();

    // Reading back, the trailing bar yields no empty last name.
    const QuickPickFiles::PickSet set = QuickPickFiles::loadPickSet(file);
    EXPECT_EQ(set.categories, (QStringList{"Animal", "Combat"}));
    EXPECT_EQ(set.sources, QStringList());
}

TEST(QuickPickFiles, NamesAreWholePiecesAndMissingKeysAreNone) {
    TempDataFolder home;
    // A name with a blank inside stays whole, and the Sources key is absent.
    home.write("a.qps", "[Checked]\r\nCategories=Unarmed Combat|\r\n");
    const QuickPickFiles::PickSet set = QuickPickFiles::loadPickSet(home.file("a.qps"));
    EXPECT_EQ(set.categories, QStringList{"Unarmed Combat"});
    EXPECT_EQ(set.sources, QStringList());
    // A missing file gives an empty set, not an error.
    const QuickPickFiles::PickSet none = QuickPickFiles::loadPickSet(home.file("missing.qps"));
    EXPECT_TRUE(none.categories.isEmpty() && none.sources.isEmpty());
}

TEST(QuickPickFiles, RememberedCodesSkipLinesThatAreNoWholeNumber) {
    TempDataFolder home;
    // No file gives no value, which differs from an existing empty file, which gives an empty
    // list.
    EXPECT_EQ(QuickPickFiles::readCodes(home.file("BuyManySkillsCat.txt")), std::nullopt);
    // Traced: "3" kept, "x7" skipped, " 12 " kept despite its blanks, the empty line skipped,
    // "2.5" skipped, and "-4" kept even with a bare LF ending, giving {3, 12, -4}.
    home.write("BuyManySkillsCat.txt", "3\r\nx7\r\n 12 \r\n\r\n2.5\r\n-4\n");
    // categoriesFile(Skills) must name the file just written, so this also checks the name
    // mapping.
    EXPECT_EQ(QuickPickFiles::readCodes(QuickPickFiles::categoriesFile(Catalog::Skills)), (QList<int>{3, 12, -4}));

    // Codes are written in the given order, unsorted, each ending in CRLF.
    ASSERT_TRUE(QuickPickFiles::writeCodes(QuickPickFiles::sourcesFile(Catalog::AdvDisads), {5, 1}));
    EXPECT_EQ(home.read("BuyManyADSrc.txt"), "5\r\n1\r\n");
    // An empty list still leaves a file behind, so reading gives an empty list rather than no
    // value.
    ASSERT_TRUE(QuickPickFiles::writeCodes(QuickPickFiles::sourcesFile(Catalog::AdvDisads), {}));
    EXPECT_EQ(QuickPickFiles::readCodes(home.file("BuyManyADSrc.txt")), QList<int>());
}

// The remembered codes and the tech level range on a full disk: the files keep what they held and the user is told.
TEST(QuickPickFiles, AFullDiskKeepsTheRememberedFiles) {
    // FullDisk needs a volume that can be filled; without one the test is skipped.
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    FakeServices services;
    const QByteArray techLevels = "[TL]\r\nEnabled=1\r\nFrom=3\r\nTo=5\r\n";
    disk.write("codes.txt", "7\r\n");
    disk.write("levels.ini", techLevels);
    // The disk is filled only after both files exist, so their earlier contents are on disk before
    // the writes fail.
    disk.fill();
    EXPECT_FALSE(QuickPickFiles::writeCodes(disk.file("codes.txt"), {1, 2, 3}));
    EXPECT_FALSE(QuickPickFiles::writeTechLevels(disk.file("levels.ini"), {false, "1", "2"}));
    // The writers must not leave a truncated or partial file when the write fails.
    EXPECT_EQ(disk.read("codes.txt"), "7\r\n");
    EXPECT_EQ(disk.read("levels.ini"), techLevels);
    // There is one message per failed write, in call order. startsWith leaves room for text after
    // the system's reason.
    ASSERT_EQ(services.messages().size(), 2);
    EXPECT_TRUE(services.messages()[0].startsWith("The file \"" + disk.file("codes.txt") +
                                                  "\" could not be written: No space left on device."));
    EXPECT_TRUE(services.messages()[1].startsWith("The file \"" + disk.file("levels.ini") +
                                                  "\" could not be written: No space left on device."));
}

TEST(QuickPickFiles, EachDialogHasItsOwnFilesInTheDataFolder) {
    TempDataFolder home;
    EXPECT_EQ(QuickPickFiles::categoriesFile(Catalog::AdvDisads), home.file("BuyManyADCat.txt"));
    EXPECT_EQ(QuickPickFiles::sourcesFile(Catalog::Skills), home.file("BuyManySkillsSrc.txt"));
    EXPECT_EQ(QuickPickFiles::categoriesFile(Catalog::Possessions), home.file("BuyManyPossessionsCat.txt"));
    EXPECT_EQ(QuickPickFiles::techLevelFile(Catalog::Possessions), home.file("BuyManyPossessionsTL.txt"));
    // Only possessions have a tech level file; for skills the name is empty.
    EXPECT_EQ(QuickPickFiles::techLevelFile(Catalog::Skills), QString());

    // Files of two catalogs are seeded so forget can be shown to touch only its own.
    for (const char* name : {"BuyManyPossessionsCat.txt", "BuyManyPossessionsSrc.txt", "BuyManyPossessionsTL.txt",
                             "BuyManySkillsCat.txt"})
        home.write(name, "1\r\n");
    // forget removes the category, source and tech level files of that one catalog.
    QuickPickFiles::forget(Catalog::Possessions);
    EXPECT_FALSE(QFile::exists(home.file("BuyManyPossessionsCat.txt")));
    EXPECT_FALSE(QFile::exists(home.file("BuyManyPossessionsSrc.txt")));
    EXPECT_FALSE(QFile::exists(home.file("BuyManyPossessionsTL.txt")));
    EXPECT_TRUE(QFile::exists(home.file("BuyManySkillsCat.txt")));

    // The folder path ends in a slash, and asking for it creates the folder, since nothing else
    // here makes it.
    EXPECT_EQ(QuickPickFiles::pickSetFolder(), home.file("QuickPick/"));
    EXPECT_TRUE(QDir(home.file("QuickPick")).exists());
}

TEST(QuickPickFiles, TheTechLevelRangeKeepsItsTextsAndMissingKeysKeepThePresentValues) {
    TempDataFolder home;
    const QString file = QuickPickFiles::techLevelFile(Catalog::Possessions);
    const QuickPickFiles::TechLevelRange present{false, "0   Stone Age", "7   Modern"};
    // Without a file there is no range, even though present values are passed.
    EXPECT_FALSE(QuickPickFiles::readTechLevels(file, present).has_value());

    // The from and to texts are kept verbatim, including runs of blanks, "+" and dots.
    ASSERT_TRUE(QuickPickFiles::writeTechLevels(file, {true, "2   Iron Age", "16+ As you wish..."}));
    const auto range = QuickPickFiles::readTechLevels(file, present);
    ASSERT_TRUE(range.has_value());
    EXPECT_TRUE(range->enabled);
    EXPECT_EQ(range->from, "2   Iron Age");
    EXPECT_EQ(range->to, "16+ As you wish...");

    // The file now lacks From and To, so those fall back to the present values while Enabled is
    // read.
    home.write("BuyManyPossessionsTL.txt", "[TL]\r\nEnabled=1\r\n");
    const auto partial = QuickPickFiles::readTechLevels(file, present);
    ASSERT_TRUE(partial.has_value());
    EXPECT_TRUE(partial->enabled);
    EXPECT_EQ(partial->from, present.from);
    EXPECT_EQ(partial->to, present.to);
}

// Random bytes and lines in every file the dialogs read: the readers give names, codes or a range (or nothing) and
// never fail.
TEST(QuickPickFiles, RandomFileContentsNeverBreakTheReaders) {
    TempDataFolder home;
    // Pieces of all three formats plus line endings and odd bytes, with a fixed seed so a failing
    // round repeats.
    RandomText random({"[Checked]", "[TL]", "Categories=", "Sources=", "Enabled=", "From=", "To=", "|", "\r\n", "\n",
                       "12", "-3", "x", "=", " ", "2147483648", "\xc3\x28"},
                      4711);
    const QString file = home.file("random.txt");
    for (int i = 0; i < 400; ++i) {
        QByteArray bytes = random.next(30).toUtf8();
        // One round in five also appends 0 to 40 raw random bytes.
        if (i % 5 == 0)
            for (int b = random.number(0, 40); b > 0; --b)
                bytes.append(char(random.number(0, 255)));
        home.write("random.txt", bytes);
        const QuickPickFiles::PickSet set = QuickPickFiles::loadPickSet(file);
        // Whatever the bytes, no name is empty or contains a bar.
        for (const QString& name : set.categories + set.sources)
            EXPECT_FALSE(name.isEmpty() || name.contains('|'));
        const std::optional<QList<int>> codes = QuickPickFiles::readCodes(file);
        // On an existing file readCodes always has a value.
        ASSERT_TRUE(codes.has_value());
        // There is at most one code per line, and the line count is the LF count plus one.
        EXPECT_LE(codes->size(), bytes.count('\n') + 1);
        // An existing file always yields a range, even starting from a default one.
        EXPECT_TRUE(QuickPickFiles::readTechLevels(file, {}).has_value());
    }
}

} // namespace
