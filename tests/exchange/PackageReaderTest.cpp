/*
 * Tests PackageReader::extract against damaged and hostile archives that the fixture's
 * writeArchive and packageEntries build. Each refusal must carry a message starting "Cannot import
 * p.ECT: ". It must also leave the home folder unchanged and the import folder empty. Further
 * tests check table files holding a trigger, view or extra table, which entries the reader keeps,
 * how package text is shortened for display, and 2000 seeded rounds of random damage that must end
 * in a package or a clear refusal.
 */
#include "exchange/PackageReader.h"
#include "ExchangeFixture.h"
#include "datastore/sql/Database.h"
#include "exchange/PackageError.h"
#include "exchange/ProgressSink.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>
#include <sys/stat.h>
#include <zip.h>

namespace {

using Entries = QList<QPair<QByteArray, QByteArray>>;

class PackageReaderTest : public ExchangeFixture {
public:
    // A valid Skills table file with two rows, used as the payload of most packages here.
    QByteArray skillsFile() {
        return tableFileBytes("Skills", {"Code", "Name"}, {{1, "Staff"}, {2, "Karate"}});
    }

    QByteArray readFile(const QString& path) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // Truncate first, so shorter bytes fully replace an earlier, longer file.
    void writeBytes(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }

    // Extracts the package; returns the refusal message, or an empty text when it was accepted.
    QString refusalOf(const QString& package, const PackageLimits& limits = {}) {
        // The extracted package is discarded at once; only a PackageError counts as a refusal, and
        // other exceptions leave the test.
        try {
            PackageReader::extract(package, importFolder(), ProgressSink::none(), limits);
            return QString();
        } catch (const PackageError& error) {
            return error.message();
        }
    }
};

struct RefusalCase {
    const char* what;
    std::function<QString(PackageReaderTest&)> package; // writes the package, returns its path
    QString reason;                                      // a part of the message
    // Default limits unless a case needs smaller caps.
    PackageLimits limits = {};
};

TEST_F(PackageReaderTest, HostilePackagesAreRefusedBeforeAnythingLeavesThePrivateFolder) {
    const QByteArray skills = skillsFile();
    // A package from packageEntries with no tables plus the given extra entries, always written as
    // p.ECT.
    const auto plain = [&](Entries extra) {
        return [=](PackageReaderTest& t) {
            Entries entries = t.packageEntries({});
            entries += extra;
            return t.writeArchive("p.ECT", entries);
        };
    };
    // Writes a valid package and then rewrites one stored field of the Skills.DAT entry in the raw
    // bytes, so the damage is not rebuilt by the zip library.
    const auto patched = [&](ZipPatch::Field field, std::function<quint32(quint32)> change) {
        return [=](PackageReaderTest& t) {
            const QString path = t.writeArchive("p.ECT", t.packageEntries({{"Skills", skills}}));
            QByteArray bytes = t.readFile(path);
            ZipPatch::apply(bytes, "Skills.DAT", field, change(ZipPatch::read(bytes, "Skills.DAT", field)));
            t.writeBytes(path, bytes);
            return path;
        };
    };
    // These 100 entries plus the entry from packageEntries({}) make the 101 the message names.
    Entries many;
    for (int i = 0; i < 100; ++i)
        many.append({QStringLiteral("Extra%1.IDX").arg(i).toLatin1(), "x"});
    PackageLimits smallEntries;
    // A 64 KiB cap per entry: 1 MiB of zeros compresses small but unpacks past the cap.
    smallEntries.entryBytes = 64 * 1024;
    PackageLimits smallTotal;
    // Room for one skills file and 20 bytes, so two such files together pass the total.
    smallTotal.totalBytes = skills.size() + 20;

    // Each case builds p.ECT its own way and gives part of the expected message. The cases cover
    // path names, duplicates in other case, links, encryption, counts, sizes, CRC, table content,
    // the version file and bytes that are no archive.
    const RefusalCase cases[] = {
        {"parent folder", plain({{"../Skills.DAT", skills}}), "\"../Skills.DAT\" is not a file name"},
        {"absolute", plain({{"/Skills.DAT", skills}}), "\"/Skills.DAT\" is not a file name"},
        {"subfolder", plain({{"a/Skills.DAT", skills}}), "\"a/Skills.DAT\" is not a file name"},
        {"backslash", plain({{"a\\Skills.DAT", skills}}), "is not a file name"},
        {"drive", plain({{"C:Skills.DAT", skills}}), "is not a file name"},
        {"control character", plain({{"Ski\x01lls.DAT", skills}}), "\"Ski?lls.DAT\" is not a file name"},
        {"unknown extension", plain({{"Skills.EXE", skills}}), "is not a file name"},
        {"same name in other case", plain({{"Skills.DAT", skills}, {"SKILLS.DAT", skills}}),
         "holds the entry \"SKILLS.DAT\" twice"},
        {"link",
         [&](PackageReaderTest& t) {
             const QString path = t.writeArchive("p.ECT", t.packageEntries({{"Skills", skills}}));
             // The archive is reopened with libzip only to change the entry's attributes.
             zip_t* za = zip_open(QFile::encodeName(path).constData(), 0, nullptr);
             // Unix mode bits live in the upper 16 bits of the external attributes; S_IFLNK marks
             // the entry as a symbolic link.
             zip_file_set_external_attributes(za, zip_uint64_t(zip_name_locate(za, "Skills.DAT", 0)), 0,
                                              ZIP_OPSYS_UNIX, zip_uint32_t(S_IFLNK | 0777) << 16);
             zip_close(za);
             return path;
         },
         "\"Skills.DAT\" is a link"},
        {"encryption", patched(ZipPatch::Field::Flags, [](quint32 flags) { return flags | 1u; }),
         "\"Skills.DAT\" is encrypted"},
        {"101 entries", plain(many), "it holds 101 entries; a package holds at most 100"},
        {"zeros past the cap", plain({{"Skills.DAT", QByteArray(1024 * 1024, '\0')}}),
         "\"Skills.DAT\" is larger than", smallEntries},
        {"too much together", plain({{"Skills.DAT", skills}, {"Sources.DAT", skills}}), "together", smallTotal},
        {"lying size", patched(ZipPatch::Field::UncompressedSize, [](quint32 size) { return size - 100; }),
         "\"Skills.DAT\""},
        {"bad CRC", patched(ZipPatch::Field::Crc, [](quint32 crc) { return crc ^ 0x5a5a5a5au; }), "CRC"},
        {"no SQLite file", plain({{"Skills.DAT", QByteArray(4096, 'A')}}),
         "Skills.DAT is not a table file QIRO can read."},
        {"wrong table", [&](PackageReaderTest& t) {
             return t.writeArchive("p.ECT", t.packageEntries({{"Sources", skills}}));
         }, "Sources.DAT is not a table file QIRO can read."},
        {"no version", [&](PackageReaderTest& t) {
             // No Version.TXT entry at all.
             return t.writeArchive("p.ECT", {{"Skills.DAT", skills}});
         }, "Cannot import p.ECT: its Version.TXT cannot be read."},
        {"version without digits", [&](PackageReaderTest& t) {
             return t.writeArchive("p.ECT", {{"Version.TXT", "Version x.y\r\n"}});
         }, "Cannot import p.ECT: its Version.TXT cannot be read."},
        {"version of two numbers", [&](PackageReaderTest& t) {
             // The reader refuses a two-number line here, although versionOf gives 1.0.0 for
             // "Version 1.1".
             return t.writeArchive("p.ECT", {{"Version.TXT", "Version 1.1\r\n"}});
         }, "Cannot import p.ECT: its Version.TXT cannot be read."},
        {"version line of another word", [&](PackageReaderTest& t) {
             return t.writeArchive("p.ECT", {{"Version.TXT", "Release 1.1.0.1\r\n"}});
         }, "Cannot import p.ECT: its Version.TXT cannot be read."},
        {"large version file", [&](PackageReaderTest& t) {
             // The version file passes 1024 bytes only because of the trailing spaces.
             return t.writeArchive("p.ECT", {{"Version.TXT", "Version 1.1.0.1\r\n" + QByteArray(2000, ' ')}});
         }, "\"Version.TXT\" is larger than 1024 bytes"},
        {"no archive", [&](PackageReaderTest& t) {
             // Plain bytes with no zip structure; libzip's "Not a zip archive" text is passed on.
             t.writeBytes(t.home.file("p.ECT"), "not a zip file at all");
             return t.home.file("p.ECT");
         }, "Not a zip archive ("},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString package = c.package(*this);
        // Snapshot taken after the package is written, so only files the reader makes or removes
        // show up.
        const QStringList before = filesBelow(home.path());
        const QString message = refusalOf(package, c.limits);
        EXPECT_TRUE(message.startsWith("Cannot import p.ECT: ")) << message.toStdString();
        EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
        // A refusal must leave every file below home as it was.
        EXPECT_EQ(filesBelow(home.path()), before);
        EXPECT_TRUE(filesBelow(importFolder()).isEmpty());
    }
}

// A trigger, a view or a second table each make the file unreadable as a table file, and the whole
// package is refused.
TEST_F(PackageReaderTest, TableFileWithATriggerOrAViewIsRefused) {
    for (const char* statement :
         {"CREATE TRIGGER t AFTER INSERT ON Skills BEGIN DELETE FROM Skills; END",
          "CREATE VIEW v AS SELECT * FROM Skills", "CREATE TABLE Other (x)"}) {
        SCOPED_TRACE(statement);
        QTemporaryDir dir;
        const QString path = dir.filePath("Skills.DAT");
        writeBytes(path, skillsFile());
        {
            // The database is closed at the end of this block, before its bytes are read into the
            // package.
            Database db(path);
            db.exec(statement);
        }
        EXPECT_FALSE(PackageReader::isReadableTableFile(path, "Skills"));
        const QString package = writeArchive("p.ECT", packageEntries({{"Skills", readFile(path)}}));
        EXPECT_TRUE(refusalOf(package).contains("Skills.DAT is not a table file QIRO can read.")) << refusalOf(package).toStdString();
    }
}

TEST_F(PackageReaderTest, OnlyTheVersionAndSettingTablesAreWritten) {
    // Index, blob, unknown-table and other text entries come with a valid Skills table.
    const QString package = writeArchive(
        "p.ECT", packageEntries({{"Skills", skillsFile()}}) +
                     Entries{{"Skills.IDX", "index"}, {"Skills.BLB", "blobs"}, {"Unknown.DAT", "x"}, {"Read.TXT", "y"}});
    auto extracted = PackageReader::extract(package, importFolder(), ProgressSink::none());
    // Only Skills.DAT and Version.TXT are written; every other entry is skipped without refusing
    // the package.
    EXPECT_EQ(filesBelow(extracted->folder()), (QStringList{"Skills.DAT", "Version.TXT"}));
    // The private folder denies read access to group and others.
    EXPECT_EQ(QFile(extracted->folder()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}

TEST(PackageReaderTextTest, PackageTextIsShownPlainAndShort) {
    // Newline and DEL become '?', and text is cut to 80 characters.
    EXPECT_EQ(PackageReader::displayable("a\nb\x7f"), "a?b?");
    EXPECT_EQ(PackageReader::displayable(QString(200, u'x')).size(), 80);
}

// Random and damaged packages: each gives a package or a clear refusal, and a refusal leaves no file behind.
TEST_F(PackageReaderTest, RandomAndDamagedInputGivesAPackageOrAClearRefusal) {
    // A fixed seed makes every round repeatable.
    QRandomGenerator random(4242);
    const QByteArray skills = skillsFile();
    const QString validPath = writeArchive("valid.ECT", packageEntries({{"Skills", skills}}));
    const QByteArray valid = readFile(validPath);
    const QString path = home.file("p.ECT");
    // p.ECT is added because every round rewrites it, and both sides are sorted so they compare in
    // order.
    QStringList before = filesBelow(home.path()) << "p.ECT";
    before.sort();
    int accepted = 0;
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        // Five kinds of damage, chosen in turn by round % 5.
        switch (round % 5) {
        case 0: // random bytes, sometimes with a ZIP signature in front
            bytes.resize(random.bounded(1, 4000));
            for (char& b : bytes)
                b = char(random.bounded(256));
            // Only odd rounds of this kind (5, 15, 25, …) get the local-header signature in front.
            if (round % 2)
                bytes.prepend("PK\x03\x04");
            break;
        case 1: // a valid package with bytes flipped
            bytes = valid;
            for (int i = random.bounded(1, 8); i > 0; --i)
                bytes[random.bounded(int(bytes.size()))] ^= char(1 << random.bounded(8));
            break;
        case 2: // a valid package cut short
            bytes = valid.left(random.bounded(int(valid.size())));
            break;
        case 3: { // an entry renamed
            bytes = valid;
            // Searching from the start or from the middle hits either the entry's local header
            // name or its central directory name.
            const qsizetype at = bytes.indexOf("Skills.DAT", random.bounded(2) ? 0 : bytes.size() / 2);
            if (at >= 0)
                bytes[at + random.bounded(10)] = char(random.bounded(256));
            break;
        }
        // Round % 5 == 4: the table file itself is damaged before packing, so the archive stays
        // sound.
        default: { // a table file of random bytes, after an SQLite header or in place of a page
            QByteArray table = skills;
            for (int i = random.bounded(1, 20); i > 0; --i)
                table[random.bounded(int(table.size()))] = char(random.bounded(256));
            // writeArchive writes to `path`, which is read back and rewritten below.
            writeArchive("p.ECT", packageEntries({{"Skills", table}}));
            bytes = readFile(path);
            break;
        }
        }
        writeBytes(path, bytes);
        try {
            auto extracted = PackageReader::extract(path, importFolder(), ProgressSink::none());
            ++accepted;
            // Every table the reader accepted must pass the same readability check on its own;
            // chopped(4) drops ".DAT".
            for (const QString& table : extracted->tableFiles())
                EXPECT_TRUE(PackageReader::isReadableTableFile(extracted->tableFilePath(table), table.chopped(4)));
        } catch (const PackageError& error) {
            ASSERT_TRUE(error.message().startsWith("Cannot import p.ECT: ")) << error.message().toStdString();
        }
        // ASSERT stops at the first round that leaves a file in the import folder and prints its
        // number.
        ASSERT_TRUE(filesBelow(importFolder()).isEmpty()) << round;
    }
    EXPECT_EQ(filesBelow(home.path()), before);
    EXPECT_GT(accepted, 0); // the damage left some packages whole, and those were read
}

} // namespace
