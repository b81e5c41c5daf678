/*
 * Tests IniFile, a reader and writer of sectioned key=value files, on files written byte for byte
 * into a temporary data folder and read back the same way. Section and key lookups ignore case,
 * values come back as text, and a write rewrites only the lines it touches, ending them with CR
 * LF. Outside an update each call sees the file as it now is on disk. Between beginUpdate and
 * endUpdate, writes are gathered in memory and written once at the outermost end.
 * IniFile::forBasePath and AppPaths::configuration share one copy per data folder.
 */
#include "datastore/platform/IniFile.h"

#include "datastore/platform/AppPaths.h"

#include "CaseTable.h"
#include "TempDataFolder.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// A file as a user or an older version might have left it: odd case, comments, blank lines, a key before any
// section, a duplicated key, values with commas, spaces, "=", backslashes and percent signs.
const QByteArray HandWritten = "; QIRO settings\r\n"
                               "Orphan=outside\r\n"
                               "\r\n"
                               "[frmMain]\r\n"
                               "Top=12\r\n"
                               "  Left = 34  \r\n"
                               "Maximized=1\r\n"
                               "Note=first, second ,third\r\n"
                               "Note=duplicate\r\n"
                               "Empty=\r\n"
                               "; Visible=1\r\n"
                               "\r\n"
                               "[ Print Options ]\r\n"
                               "BaseDocumentFN=C:\\Docs\\My Sample%20.doc\r\n"
                               "Condition=Name = 'Bob'\r\n"
                               "\r\n"
                               "[Grids]\r\n"
                               "frmPageSkills=40, 50,60\r\n";

TEST(IniFile, FindsValuesWithoutCaseAndKeepsThemAsText) {
    TempDataFolder home;
    home.write("QIRO.INI", HandWritten);
    const IniFile ini(home.file("QIRO.INI"));
    struct Case {
        QString text; // section/key
        QString expected;
    };
    // Blanks around keys, values and bracketed section names are trimmed, the first of two equal
    // keys wins, and a line starting with ";" is no entry. Commas, "=", backslashes and "%" inside
    // a value stay as written.
    const Case cases[] = {
        {"frmMain/Top", "12"},
        {"FRMMAIN/top", "12"},
        {"frmmain/LEFT", "34"},
        {"frmMain/Note", "first, second ,third"},
        {"frmMain/Empty", ""},
        {"frmMain/Visible", "<default>"}, // commented out
        {"frmMain/Missing", "<default>"},
        {"Nowhere/Top", "<default>"},
        {"/Orphan", "<default>"}, // before any section
        {"print options/BaseDocumentFN", "C:\\Docs\\My Sample%20.doc"},
        {"Print Options/Condition", "Name = 'Bob'"},
        {"grids/FRMPAGESKILLS", "40, 50,60"},
    };
    forEachCase(cases, [&](const Case& c) {
        // section('/', 0, 0) is the text before the first slash, so "/Orphan" asks for an empty
        // section name, which the key written before any section does not match.
        EXPECT_EQ(ini.readString(c.text.section('/', 0, 0), c.text.section('/', 1), "<default>"), c.expected);
    });
}

TEST(IniFile, MissingFileGivesEveryDefault) {
    TempDataFolder home;
    const IniFile ini(home.file("QIRO.INI"));
    EXPECT_EQ(ini.readString("Settings", "Start", "Default"), "Default");
    EXPECT_EQ(ini.readInteger("Tables", "LastPC", -1), -1);
    EXPECT_TRUE(ini.readBool("Preferences", "CheckDefaults", true));
    EXPECT_TRUE(ini.readSections().isEmpty());
    EXPECT_FALSE(ini.sectionExists("Settings"));
}

TEST(IniFile, ReadsDecimalIntegersElseTheDefault) {
    TempDataFolder home;
    const IniFile ini(home.file("QIRO.INI"));
    // " 8 " is trimmed to 8, and -2147483643 still fits an int. 99999999999 overflows an int, so
    // it falls back to 99, as do hex, both decimal separators, trailing letters and an empty
    // value.
    const TextCase<int> cases[] = {
        {"42", 42},    {"-7", -7},  {" 8 ", 8},  {"-2147483643", -2147483643}, {"", 99},
        {"12abc", 99}, {"1.5", 99}, {"1,5", 99}, {"99999999999", 99},          {"0x10", 99},
        {"abc", 99},
    };
    forEachCase(cases, [&](const TextCase<int>& c) {
        // ini was made before the file existed, yet it reads each rewrite, because reads check the
        // file on every call.
        home.write("QIRO.INI", "[Tables]\r\nLastPC=" + c.text.toUtf8() + "\r\n");
        EXPECT_EQ(ini.readInteger("Tables", "LastPC", 99), c.expected);
    });
}

TEST(IniFile, ReadsBooleansAsIntegersOrTrueFalseElseTheDefault) {
    TempDataFolder home;
    const IniFile ini(home.file("QIRO.INI"));
    struct Case {
        QString text;
        bool withDefaultFalse;
        bool withDefaultTrue;
    };
    // Zero is false and any other integer is true, negatives too. "true" and "false" match in any
    // case. Anything else, such as "yes" or an empty value, gives the default, which is why the
    // two columns differ only there.
    const Case cases[] = {
        {"1", true, true},       {"0", false, false},  {"2", true, true},    {"-1", true, true}, {"true", true, true},
        {"False", false, false}, {"TRUE", true, true}, {"yes", false, true}, {"", false, true},
    };
    forEachCase(cases, [&](const Case& c) {
        home.write("QIRO.INI", "[Preferences]\r\nAutoSave=" + c.text.toUtf8() + "\r\n");
        EXPECT_EQ(ini.readBool("Preferences", "AutoSave", false), c.withDefaultFalse);
        EXPECT_EQ(ini.readBool("Preferences", "AutoSave", true), c.withDefaultTrue);
    });
}

TEST(IniFile, WritesKeepEveryOtherLineAndEndLinesWithCrLf) {
    TempDataFolder home;
    // LF-only lines are read as well; the rewritten file has CR LF throughout.
    home.write("QIRO.INI", "; comment\n"
                           "[frmMain]\n"
                           "Top=12\n"
                           "Note=a, b ,c\n"
                           "\n"
                           "[Grids]\n"
                           "x=1,2\n");
    IniFile ini(home.file("QIRO.INI"));
    EXPECT_TRUE(ini.writeInteger("FRMMAIN", "top", 40));           // existing key, other case: spelling in file kept
    EXPECT_TRUE(ini.writeBool("frmMain", "Visible", true));        // new key: after the section's last entry
    EXPECT_TRUE(ini.writeString("Settings", "Start", "My World")); // new section: at the end
    // The new key lands before the blank line that ends frmMain's block. The new section gets one
    // blank line of its own before it.
    EXPECT_EQ(home.read("QIRO.INI").toStdString(), std::string("; comment\r\n"
                                                               "[frmMain]\r\n"
                                                               "Top=40\r\n"
                                                               "Note=a, b ,c\r\n"
                                                               "Visible=1\r\n"
                                                               "\r\n"
                                                               "[Grids]\r\n"
                                                               "x=1,2\r\n"
                                                               "\r\n"
                                                               "[Settings]\r\n"
                                                               "Start=My World\r\n"));
}

TEST(IniFile, WriteCreatesTheFileAndValuesReadBackUnchanged) {
    TempDataFolder home;
    IniFile ini(home.file("QIRO.INI"));
    EXPECT_TRUE(ini.writeBool("Preferences", "AutoSave", false));
    EXPECT_TRUE(ini.writeString("Export", "LastPath", "/home/me/My Exports, old/50% done\\"));
    EXPECT_TRUE(ini.writeInteger("Colors", "CustomEditBoxBackground", -2147483643));
    // A new file gets no leading blank line, and each later section is set off by one. writeBool
    // stores false as "0", and the trailing backslash, commas and percent sign are written as they
    // stand.
    EXPECT_EQ(home.read("QIRO.INI").toStdString(), std::string("[Preferences]\r\n"
                                                               "AutoSave=0\r\n"
                                                               "\r\n"
                                                               "[Export]\r\n"
                                                               "LastPath=/home/me/My Exports, old/50% done\\\r\n"
                                                               "\r\n"
                                                               "[Colors]\r\n"
                                                               "CustomEditBoxBackground=-2147483643\r\n"));
    EXPECT_EQ(ini.readString("export", "lastpath"), "/home/me/My Exports, old/50% done\\");
    EXPECT_EQ(ini.readInteger("Colors", "CustomEditBoxBackground", 0), -2147483643);
    EXPECT_FALSE(ini.readBool("Preferences", "AutoSave", true));
}

TEST(IniFile, EachCallSeesTheFileAsItIsNow) {
    TempDataFolder home;
    const IniFile ini(home.file("QIRO.INI"));
    home.write("QIRO.INI", "[Settings]\r\nStart=One\r\n");
    EXPECT_EQ(ini.readString("Settings", "Start"), "One");
    home.write("QIRO.INI", "[Settings]\r\nStart=Two\r\n");
    EXPECT_EQ(ini.readString("Settings", "Start"), "Two");
}

// The copy in memory is read again whenever the file on disk changed behind it: rewritten in place with the same size
// and modification time, replaced by another program's save, removed, or written while the copy gathers an update
// (the update's end then writes what it gathered, as a save always did).
TEST(IniFile, CopyInMemoryFollowsTheFileOnDisk) {
    TempDataFolder home;
    home.write("QIRO.INI", "[Settings]\r\nStart=One\r\n");
    IniFile ini(home.file("QIRO.INI"));
    // backdate gives both the "One" and "Two" files the same size and modification time. The later
    // rewrite therefore cannot be told apart by those two alone, and the read must still give
    // "Two".
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    const auto backdate = [&] {
        QFile file(home.file("QIRO.INI"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    };
    backdate();
    EXPECT_EQ(ini.readString("Settings", "Start"), "One");

    home.write("QIRO.INI", "[Settings]\r\nStart=Two\r\n");
    backdate(); // same size, same modification time as the copy's
    EXPECT_EQ(ini.readString("Settings", "Start"), "Two");

    // A second IniFile on the same path acts as another program, and its save must reach ini's
    // next read.
    IniFile(home.file("QIRO.INI")).writeString("Settings", "Start", "Three"); // another copy's save
    EXPECT_EQ(ini.readString("Settings", "Start"), "Three");

    ASSERT_TRUE(QFile::remove(home.file("QIRO.INI")));
    EXPECT_EQ(ini.readString("Settings", "Start", "gone"), "gone");

    ASSERT_TRUE(ini.beginUpdate());
    EXPECT_TRUE(ini.writeString("Settings", "Start", "Mine"));
    home.write("QIRO.INI", "[Settings]\r\nStart=Theirs\r\n");
    // During an open update, the disk write is not seen. Reads keep the gathered "Mine", and
    // endUpdate writes it over "Theirs".
    EXPECT_EQ(ini.readString("Settings", "Start"), "Mine");
    EXPECT_TRUE(ini.endUpdate());
    EXPECT_EQ(home.read("QIRO.INI"), QByteArray("[Settings]\r\nStart=Mine\r\n"));
}

// The data folder's configuration is one copy: an update begun through one window's handle gathers the writes of every
// other, and nested updates write once, at the outermost end.
TEST(IniFile, DataFolderHandsOutOneCopy) {
    TempDataFolder home;
    home.write("QIRO.INI", "[Settings]\r\nStart=One\r\n");
    // As the checks below show, the newest TempDataFolder is the data folder, so
    // forBasePath(IniBasePath) and AppPaths::configuration both name its QIRO.INI.
    IniFile outer = IniFile::forBasePath(IniBasePath);
    EXPECT_EQ(outer.fileName(), AppPaths::configuration().fileName());
    ASSERT_TRUE(outer.beginUpdate());
    {
        // The inner update ends at the closing brace. Because outer's update is still open, that
        // end writes nothing.
        IniFileUpdate inner(IniFile::forBasePath(IniBasePath));
        EXPECT_TRUE(IniFile::forBasePath(IniBasePath).writeString("Settings", "Start", "Two"));
        // A write through AppPaths::configuration joins the same gathered copy as the forBasePath
        // handles.
        EXPECT_TRUE(AppPaths::configuration().writeInteger("Tables", "LastPC", 3));
    }
    EXPECT_EQ(outer.readString("Settings", "Start"), "Two");
    EXPECT_EQ(home.read("QIRO.INI"), QByteArray("[Settings]\r\nStart=One\r\n")) << "written before the outer end";
    EXPECT_TRUE(outer.endUpdate());
    EXPECT_EQ(home.read("QIRO.INI"), QByteArray("[Settings]\r\nStart=Two\r\n\r\n[Tables]\r\nLastPC=3\r\n"));

    // Another data folder has a copy of its own.
    TempDataFolder other;
    // Once other exists, the configuration points into its folder, which has no QIRO.INI, so the
    // default comes back.
    EXPECT_EQ(AppPaths::configuration().readString("Settings", "Start", "none"), "none");
    EXPECT_EQ(IniFile::forBasePath(IniBasePath).fileName(), other.file("QIRO.INI"));
}

// Each refused write returns false and leaves the file byte for byte. The names refused are a
// section name with "]", an empty section name, a key with "=" or a line break, and a key starting
// with ";". Each would read back as some other entry, section or comment.
TEST(IniFile, NamesThatWouldReadBackAsSomethingElseAreRefused) {
    TempDataFolder home;
    home.write("QIRO.INI", "[A]\r\nk=v\r\n");
    IniFile ini(home.file("QIRO.INI"));
    EXPECT_FALSE(ini.writeString("B]", "k", "v"));
    EXPECT_FALSE(ini.writeString("", "k", "v"));
    EXPECT_FALSE(ini.writeString("A", "a=b", "v"));
    EXPECT_FALSE(ini.writeString("A", "k\r\n[B]", "v"));
    EXPECT_FALSE(ini.writeString("A", ";k", "v"));
    EXPECT_EQ(home.read("QIRO.INI").toStdString(), std::string("[A]\r\nk=v\r\n"));
}

TEST(IniFile, LineBreaksInAValueCannotAddLines) {
    TempDataFolder home;
    IniFile ini(home.file("QIRO.INI"));
    // Each line break, whether CR LF, LF or CR, becomes one space. So "a\r\n[Settings]" reads back
    // as "a [Settings]", and no Settings section appears.
    EXPECT_TRUE(ini.writeString("Filter", "Condition", "a\r\n[Settings]\nStart=Evil\rx"));
    EXPECT_EQ(ini.readString("Filter", "Condition"), "a [Settings] Start=Evil x");
    EXPECT_FALSE(ini.sectionExists("Settings"));
}

TEST(IniFile, FailedWriteIsReported) {
    TempDataFolder home;
    // The folder is missing, so the file cannot be created and the write reports false.
    IniFile ini(home.file("no such folder/QIRO.INI"));
    EXPECT_FALSE(ini.writeString("Settings", "Start", "Default"));
}

TEST(IniFile, ListsSectionsAndKeysInFileOrder) {
    TempDataFolder home;
    home.write("QIRO.INI", HandWritten);
    const IniFile ini(home.file("QIRO.INI"));
    // Section names come back as spelled in the file, without the blanks inside the brackets. The
    // duplicate Note is listed once and the commented-out Visible not at all. Empty, whose value
    // is empty, still exists.
    EXPECT_EQ(ini.readSections(), QStringList({"frmMain", "Print Options", "Grids"}));
    EXPECT_EQ(ini.readSection("FRMMAIN"), QStringList({"Top", "Left", "Maximized", "Note", "Empty"}));
    EXPECT_TRUE(ini.readSection("Nowhere").isEmpty());
    EXPECT_TRUE(ini.sectionExists("print options"));
    EXPECT_TRUE(ini.valueExists("frmMain", "empty"));
    EXPECT_FALSE(ini.valueExists("frmMain", "Visible"));
}

TEST(IniFile, EraseSectionAndDeleteKeyRemoveOnlyTheirLines) {
    TempDataFolder home;
    home.write("QIRO.INI", "[One]\r\na=1\r\n; about b\r\nb=2\r\n\r\n[Two]\r\nc=3\r\n\r\n[one]\r\nd=4\r\n");
    IniFile ini(home.file("QIRO.INI"));
    // Deleting a key removes only its line and keeps the comment above it. Deleting a key that is
    // not there still succeeds.
    EXPECT_TRUE(ini.deleteKey("one", "B"));
    EXPECT_TRUE(ini.deleteKey("one", "missing"));
    EXPECT_EQ(home.read("QIRO.INI").toStdString(),
              std::string("[One]\r\na=1\r\n; about b\r\n\r\n[Two]\r\nc=3\r\n\r\n[one]\r\nd=4\r\n"));
    // "ONE" matches both [One] and [one], and each is removed with its lines and the blank line
    // after it. The blank line after c=3 belongs to Two and stays.
    EXPECT_TRUE(ini.eraseSection("ONE"));
    EXPECT_EQ(home.read("QIRO.INI").toStdString(), std::string("[Two]\r\nc=3\r\n\r\n"));
    EXPECT_TRUE(ini.eraseSection("Nowhere"));
    EXPECT_EQ(ini.readSections(), QStringList({"Two"}));
}

TEST(IniFile, ByteOrderMarkBeforeTheFirstSectionIsIgnoredAndNotWrittenBack) {
    TempDataFolder home;
    // The byte order mark is skipped on reading, and the rewritten file starts directly with
    // "[Settings]".
    home.write("QIRO.INI", "\xEF\xBB\xBF[Settings]\r\nStart=Fantasy\r\n");
    IniFile ini(home.file("QIRO.INI"));
    EXPECT_EQ(ini.readString("Settings", "Start"), "Fantasy");
    EXPECT_TRUE(ini.writeString("Settings", "Start", "Space"));
    EXPECT_EQ(home.read("QIRO.INI").toStdString(), std::string("[Settings]\r\nStart=Space\r\n"));
}

} // namespace

TEST(IniFileUpdate, GathersWritesAndWritesTheFileOnce) {
    TempDataFolder folder;
    folder.write("QIRO.INI", "[Main]\r\nKeep=1\r\n");
    IniFile ini(folder.file("QIRO.INI"));
    ASSERT_TRUE(ini.beginUpdate());
    EXPECT_TRUE(ini.writeInteger("Main", "Top", 5));
    EXPECT_TRUE(ini.writeString("Other", "Name", "a, b"));
    // Between begin and end, reads see the gathered values while the file keeps its old bytes.
    EXPECT_EQ(ini.readInteger("Main", "Top", 0), 5) << "reads see the gathered values";
    EXPECT_EQ(folder.read("QIRO.INI"), QByteArray("[Main]\r\nKeep=1\r\n")) << "nothing written before the end";
    EXPECT_TRUE(ini.endUpdate());
    // The single write puts Top after Keep in Main and adds Other after a blank line.
    EXPECT_EQ(folder.read("QIRO.INI"), QByteArray("[Main]\r\nKeep=1\r\nTop=5\r\n\r\n[Other]\r\nName=a, b\r\n"));
    EXPECT_TRUE(ini.writeInteger("Main", "Top", 6));
    // After endUpdate, writes go straight to disk, which a separate IniFile confirms.
    EXPECT_EQ(IniFile(folder.file("QIRO.INI")).readInteger("Main", "Top", 0), 6) << "after the end writes go through";
}

// Lines nobody changed keep their bytes, also bytes that are no UTF-8 (a file written in a Windows code page); such a
// line reads as Latin-1. What the program writes is UTF-8, and a write of the value a line already holds leaves the
// line alone.
TEST(IniFileBytes, LinesNobodyChangedKeepTheirBytes) {
    TempDataFolder home;
    // "\xED" on its own is no valid UTF-8 sequence, so Start reads as Latin-1. Owner's bytes are
    // valid UTF-8 and read as such.
    const QByteArray original = "; Fantas\xED" "a setting\r\n[Settings]\r\nStart = Fantas\xED" "a\r\nOwner=Jos\xC3\xA9\r\n"
                                "[Colors]\r\nBack=\x01\x80\xFF\r\n";
    home.write("QIRO.INI", original);
    IniFile ini(home.file("QIRO.INI"));
    EXPECT_EQ(ini.readString("Settings", "Start"), QString::fromLatin1("Fantas\xED" "a"));
    EXPECT_EQ(ini.readString("Settings", "Owner"), QString::fromUtf8("Jos\xC3\xA9"));

    // Writing the value Start already holds leaves every byte as it was, including the blanks
    // around "=".
    EXPECT_TRUE(ini.writeString("Settings", "Start", QString::fromLatin1("Fantas\xED" "a")));
    EXPECT_EQ(home.read("QIRO.INI"), original);

    EXPECT_TRUE(ini.writeString("Windows", "Title", QString::fromUtf8("\xC3\x89t\xC3\xA9")));
    // Only Owner's line changes. The new section follows Colors after a blank line, but none is
    // added between Settings and Colors, which had none.
    EXPECT_TRUE(ini.writeString("Settings", "Owner", "Ann"));
    EXPECT_EQ(home.read("QIRO.INI"), QByteArray("; Fantas\xED" "a setting\r\n[Settings]\r\nStart = Fantas\xED" "a\r\nOwner=Ann\r\n"
                                                "[Colors]\r\nBack=\x01\x80\xFF\r\n\r\n[Windows]\r\nTitle=\xC3\x89t\xC3\xA9\r\n"));
    // Deleting Owner removes that one line, and every other byte stays.
    EXPECT_TRUE(ini.deleteKey("Settings", "Owner"));
    EXPECT_EQ(home.read("QIRO.INI"), QByteArray("; Fantas\xED" "a setting\r\n[Settings]\r\nStart = Fantas\xED" "a\r\n"
                                                "[Colors]\r\nBack=\x01\x80\xFF\r\n\r\n[Windows]\r\nTitle=\xC3\x89t\xC3\xA9\r\n"));
}
