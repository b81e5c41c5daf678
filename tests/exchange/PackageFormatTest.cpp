/*
 * Tests the package format helpers. They turn version lines into major, minor and release numbers
 * that compare against a program version, and they give each package kind its extension and file
 * filters. They list the tables each kind carries and resolve them to setting tables, and they
 * create empty per-table files shaped like the live setting. The last tests write a package with
 * PackageWriter, read it back with PackageReader, and check that writing into a missing folder
 * fails with a full message and leaves no file. `live`, `home` and `importFolder()` come from
 * ExchangeFixture.
 */
#include "exchange/PackageFormat.h"
#include "CaseTable.h"
#include "ExchangeFixture.h"
#include "datastore/platform/VersionText.h"
#include "datastore/sql/TableCreator.h"
#include "exchange/PackageError.h"
#include "exchange/PackageReader.h"
#include "exchange/PackageWriter.h"
#include "exchange/ProgressSink.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

struct VersionCase {
    QString text;
    std::optional<PackageVersion> expected;
    bool acceptedBy1_1_0_130; // a package of this version merged by a program of version 1.1.0.130
};

TEST(PackageVersionTest, VersionsCompareByMajorMinorAndRelease) {
    const VersionCase cases[] = {
        {"Version 1.1.0.200", PackageVersion{1, 1, 0}, true},
        {"Version 1.1.0.130", PackageVersion{1, 1, 0}, true},
        {"Version 1.2.0.1", PackageVersion{1, 2, 0}, false},
        {"Version 1.0.9.999", PackageVersion{1, 0, 9}, true},
        {"Version 1.10.0.7", PackageVersion{1, 10, 0}, false},
        {"Version 2.0.0.1", PackageVersion{2, 0, 0}, false},
        {"Version 1.1", PackageVersion{1, 0, 0}, true},
        {"Version 01.001.0.5", PackageVersion{1, 1, 0}, true},
        {"Version x.y.z", std::nullopt, false},
        {"", std::nullopt, false},
        {"Version 99999999999.0.0.1", std::nullopt, false},
    };
    // The program's own version; dereferencing relies on this line parsing.
    const PackageVersion program = *PackageFormat::versionOf("Version 1.1.0.130");
    forEachCase(cases, [&](const VersionCase& c) {
        const std::optional<PackageVersion> version = PackageFormat::versionOf(c.text);
        // A failed ASSERT here returns from the lambda, so the field checks below never touch an
        // empty optional.
        ASSERT_EQ(version.has_value(), c.expected.has_value());
        if (!version)
            return;
        EXPECT_EQ(version->major, c.expected->major);
        EXPECT_EQ(version->minor, c.expected->minor);
        EXPECT_EQ(version->release, c.expected->release);
        // Acceptance is `version <= program`: 1.0.9 passes, while 1.2.0 and 2.0.0 are newer and
        // refused.
        EXPECT_EQ(*version <= program, c.acceptedBy1_1_0_130);
    });
    // 1.10 is older than 2.0 although its digits read as the larger number.
    EXPECT_LT(*PackageFormat::versionOf("Version 1.10.0.7"), *PackageFormat::versionOf("Version 2.0.0.1"));
}

TEST(PackageFormatNamesTest, KindsAndTablesMatchTheSettingTables) {
    EXPECT_EQ(PackageFormat::extension(PackageKind::Character), "EPC");
    EXPECT_EQ(PackageFormat::extension(PackageKind::Catalog), "ECT");
    EXPECT_EQ(PackageFormat::extension(PackageKind::Book), "EBK");
    // The import and export filters are different texts ("Catalogs" against "Catalog"), and both
    // are pinned exactly.
    EXPECT_EQ(PackageFormat::importFilters(PackageKind::Catalog).first(), "Export Catalogs Files (*.ECT *.ect)");
    EXPECT_EQ(PackageFormat::exportFilters(PackageKind::Catalog).first(), "Export Catalog Files (*.ECT *.ect)");
    // Character packages carry 20 tables and book packages 16.
    EXPECT_EQ(PackageFormat::characterTables().size(), 20);
    EXPECT_EQ(PackageFormat::bookTables().size(), 16);
    QStringList all = PackageFormat::characterTables() + PackageFormat::bookTables();
    for (const PackageFormat::Catalog& catalog : PackageFormat::catalogs())
        all += catalog.tables;
    // Every table named by any kind, catalogs included, must resolve to a setting table, or the
    // failing name is printed.
    for (const QString& table : all)
        EXPECT_NE(PackageFormat::settingTable(table), nullptr) << table.toStdString();
    // Lookup ignores case and a trailing ".dat", so "SKILLS.dat" and "skills" find the same table;
    // a misspelled name gives nullptr.
    EXPECT_EQ(PackageFormat::settingTable("SKILLS.dat"), PackageFormat::settingTable("skills"));
    EXPECT_EQ(PackageFormat::settingTable("Skillz.DAT"), nullptr);
}

class PackageFormatTest : public ExchangeFixture {};

TEST_F(PackageFormatTest, TableFileKeepsCodesAndTheUpgradedColumnsWithoutIndex) {
    QTemporaryDir dir;
    // The file is named after the table with ".DAT" added, inside the given folder.
    const QString path = PackageFormat::createTableFile(dir.path(), "PCskills", *live);
    EXPECT_EQ(QFileInfo(path).fileName(), "PCskills.DAT");
    Database file(path);
    file.insertRows("PCskills", {"Code", "PCcode", "SkillCode"}, {{45000, 3, 7}});
    EXPECT_EQ(file.tableNames(), QStringList{"PCskills"});
    EXPECT_EQ(file.scalar("SELECT Code FROM PCskills").toInt(), 45000);
    // The table file carries the table alone, with no index.
    EXPECT_EQ(file.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index'").toInt(), 0);
    QStringList names;
    for (const FieldDef& f : file.fields("PCskills")) {
        names << f.name;
        if (f.name == "Code") {
            // Code must stay a 32-bit integer, so a value such as 45000 keeps its exact value.
            EXPECT_EQ(f.kind, FieldKind::Int32);
        }
    }
    EXPECT_TRUE(names.contains("CustomSortValue"));
    EXPECT_TRUE(names.contains("CustomName"));
    QStringList liveNames;
    for (const FieldDef& f : live->fields("pcskills"))
        liveNames << f.name;
    // Names and order must equal the live setting's table, looked up there in lower case, so the
    // added CustomSortValue and CustomName columns are present.
    EXPECT_EQ(names, liveNames);
}

TEST_F(PackageFormatTest, WrittenPackageReadsBackWithItsVersionLine) {
    // The version file is "Version ", the program's file version text and CRLF.
    ASSERT_EQ(PackageFormat::versionFileBytes(), "Version " + GetFileVersionText().toLatin1() + "\r\n");
    QTemporaryDir staging;
    const QString skills = PackageFormat::createTableFile(staging.path(), "Skills", *live);
    {
        Database file(skills);
        // A 5000-character description checks that long text survives packing and unpacking whole.
        file.insertRows("Skills", {"Code", "Name", "Description"}, {{12, "Staff", QString(5000, u'x')}});
    }
    PackageFormat::createTableFile(staging.path(), "Sources", *live);
    const QString package = home.file("out.ECT");
    // Only the listed tables' files are packed from the staging folder.
    PackageWriter::write(package, staging.path(), {"Skills", "Sources"}, ProgressSink::none());

    auto extracted = PackageReader::extract(package, importFolder(), ProgressSink::none());
    // tableFiles keeps the names' case ("Skills.DAT"), while extractedFiles gives them in upper
    // case after VERSION.TXT.
    EXPECT_EQ(extracted->tableFiles(), (QStringList{"Skills.DAT", "Sources.DAT"}));
    EXPECT_EQ(extracted->extractedFiles(), (QStringList{"VERSION.TXT", "SKILLS.DAT", "SOURCES.DAT"}));
    // The version line comes back without its CRLF.
    EXPECT_EQ(extracted->versionLine(), "Version " + GetFileVersionText());
    QFile version(QDir(extracted->folder()).filePath("Version.TXT"));
    ASSERT_TRUE(version.open(QIODevice::ReadOnly));
    EXPECT_EQ(version.readAll(), PackageFormat::versionFileBytes());
    // The table file is found by the lower-case table name.
    Database file(extracted->tableFilePath("skills"), Database::OpenMode::ReadOnly);
    EXPECT_EQ(file.scalar("SELECT length(Description) FROM Skills WHERE Code = 12").toInt(), 5000);

    // The private folder goes with the package object.
    const QString folder = extracted->folder();
    // Dropping the package object deletes its private folder, so nothing stays in the import
    // folder.
    extracted.reset();
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_TRUE(filesBelow(importFolder()).isEmpty());
}

TEST_F(PackageFormatTest, WritingIntoAMissingFolderNamesTheFileAndTheLibraryMessageAndLeavesNoFile) {
    QTemporaryDir staging;
    PackageFormat::createTableFile(staging.path(), "Sources", *live);
    // The folder part of this path does not exist, so the writer's temporary file cannot be made.
    const QString package = home.file("no such folder/out.ECT");
    try {
        PackageWriter::write(package, staging.path(), {"Sources"}, ProgressSink::none());
        FAIL() << "written";
    } catch (const PackageError& error) {
        // The message names the native path and the library's own text, and says nothing was
        // exported.
        EXPECT_EQ(error.message(), "The package \"" + QDir::toNativeSeparators(package) +
                                       "\" could not be written: Failure to create temporary file: No such file or "
                                       "directory.\r\n\nNothing was exported; a file of that name was left as it was.");
    }
    // A failed write creates no package file.
    EXPECT_FALSE(QFile::exists(package));
}

} // namespace
