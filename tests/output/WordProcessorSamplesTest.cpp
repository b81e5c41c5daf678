/*
 * Checks the sample documents packed beside the program against a character built from a small
 * settings database. Each sample must hold every single placeholder once and each list placeholder
 * one time more than its limit, and must fill with no placeholder left. Each must also be rebuilt
 * byte for byte from the data folder using the build time. The fixture builds the settings, opens
 * them through TDM1 and gives a TPC named Sir Rupert advantages and disadvantages, five quirks, a
 * skill and four possessions.
 */
#include "FakeServices.h"
#include "PinnedLocale.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/platform/ZipArchive.h"
#include "model/TPC.h"
#include "model/TPCAdvDisads.h"
#include "model/TPCQuirks.h"
#include "model/TPCSkills.h"
#include "model/TPossessions.h"
#include "output/WordDocumentXml.h"
#include "output/WordProcessorDocument.h"
#include "output/WordProcessorValues.h"
#include "tools/SampleDocumentBuild.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Reads the whole file. A file that cannot be opened fails the test and yields an empty array.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// Finds the main part by its raw entry name and returns its plain text; a missing main part fails
// the test and returns an empty string.
QString mainText(const QString& path, bool odt) {
    ZipArchive archive = ZipArchive::openForReading(path);
    const QByteArray name = odt ? "content.xml" : "word/document.xml";
    const auto entries = archive.entries();
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].rawName == name) {
            WordDocumentXml document;
            EXPECT_TRUE(document.read(archive.readAll(i), odt ? WordDocumentXml::Format::Odt : WordDocumentXml::Format::Docx));
            return document.text().plainText();
        }
    ADD_FAILURE() << "no " << name.constData();
    return {};
}

} // namespace

// The samples the build packed beside the program, filled with a character whose lists are within their limits.
class WordProcessorSamplesTest : public ::testing::Test {
protected:
    void SetUp() override {
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "skillcategories", {"Code", "Name"}, {{1, "Combat"}})
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type"}, {{11, "Broadsword", 1, "PA"}})
            .addRows("Default", "advdisadcategories", {"Code", "Name"}, {{1, "Physical"}})
            .addRows("Default", "advdisad", {"Code", "Name", "CategoryCode", "InitCost"},
                     {{21, "Acute Hearing", 1, 2}, {22, "Bad Temper", 1, -10}})
            .addRows("Default", "possessions", {"Code", "Name", "ItemType", "DR", "PD"},
                     {{31, "Broadsword", 2, 0, 0}, {32, "Mail", 1, 3, 0}, {33, "Buckler", 3, 0, 1}, {34, "Rope", 4, 0, 0}});
        dm = std::make_unique<TDM1>();
        // A fatal failure in SetUp skips the test body, which needs dm.
        ASSERT_FALSE(dm->DatabaseOpenFailed);
        // pc is built on *dm and declared after it, so it is destroyed first.
        pc = std::make_unique<TPC>(*dm);
        pc->Name = "Sir Rupert";
        pc->AdvDisads.Add({.code = "21", .level = 1});
        pc->AdvDisads.Add({.code = "22"});
        for (int i = 0; i < 5; ++i)
            pc->Quirks.Add(i + 1, QStringLiteral("Quirk %1").arg(i), true, -1);
        pc->Skills.Add({.code = "11", .level = 12});
        for (int code = 31; code <= 34; ++code)
            pc->Possessions.Add(code, true, true, false, 0, false, 0, 1, 0, "");
    }

    TempProgramFolder program;
    TempDataFolder home;
    FakeServices services;
    PinnedLocale locale{"en_US"};
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
    QTemporaryDir out;
};

TEST_F(WordProcessorSamplesTest, TheShippedSamplesFillWithoutLeavingAPlaceholder) {
    // Matches any leftover bracketed run of capitals, spaces or '?'.
    const QRegularExpression placeholder(QStringLiteral("\\[[A-Z ?]+\\]"));
    for (const bool odt : {false, true}) {
        SCOPED_TRACE(odt ? "Sample.odt" : "Sample.docx");
        const QString sample = QStringLiteral(QIRO_PROGRAM_DIR "/Sample.") + (odt ? "odt" : "docx");
        const QString before = mainText(sample, odt);
        // Every single placeholder is in the sample, and each list its limit + 1 times.
        const WordProcessorValues values = WordProcessorValues::of(*pc, odt, false);
        for (const auto& single : values.singles)
            EXPECT_EQ(before.count(single.first), 1) << single.first.toStdString();
        EXPECT_EQ(values.lists.size(), 8);
        for (const auto& list : values.lists)
            EXPECT_EQ(before.count(list.placeholder), list.limit + 1) << list.placeholder.toStdString();

        const QString target = out.filePath(odt ? "filled.odt" : "filled.docx");
        WordProcessorDocument::fill(sample, target, odt, [&values](PlaceholderText& text) { values.fill(text); });
        const QString after = mainText(target, odt);
        EXPECT_FALSE(after.contains(placeholder)) << after.toStdString();
        EXPECT_TRUE(after.contains("Sir Rupert\n"));
        // "Quirk 4" is the fifth quirk, shown with its cost.
        EXPECT_TRUE(after.contains("Quirk 4 (-1)\n"));
        EXPECT_TRUE(after.contains("Mail {DR:3}\n"));
        EXPECT_TRUE(after.contains("Rope\n"));
    }
}

TEST_F(WordProcessorSamplesTest, TheSamplesArePackedTheSameWayEveryTime) {
    // The build time is fixed, so the rebuilt archives carry the same entry times as the packed
    // ones.
    const QDateTime time = QDateTime::fromString(QIRO_SETTINGS_BUILD_TIME, Qt::ISODate);
    for (const char* kind : {"docx", "odt"}) {
        SCOPED_TRACE(kind);
        const QString again = out.filePath(QStringLiteral("again.") + kind);
        SampleDocumentBuild::build(QStringLiteral(QIRO_DATA_FOLDER "/samples/") + kind, again, time);
        // Equal bytes show that packing the samples is reproducible.
        EXPECT_EQ(fileBytes(again), fileBytes(QStringLiteral(QIRO_PROGRAM_DIR "/Sample.") + kind));
    }
    const QByteArray odt = fileBytes(QStringLiteral(QIRO_PROGRAM_DIR "/Sample.odt"));
    // In the ODT the mimetype is the first entry: its name follows the 30-byte local header, and
    // its stored content starts at 38.
    EXPECT_EQ(odt.mid(30, 8), "mimetype");
    EXPECT_EQ(odt.mid(38, 39), "application/vnd.oasis.opendocument.text");
}
