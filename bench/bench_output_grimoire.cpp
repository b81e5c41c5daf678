// The grimoire of a character of 300 spells in 10 colleges, each spell with two source rows, ordered by college and
// saved as RTF and as full HTML, side by side with the floor: the same paragraphs and formats (captured once from a
// built document) put together with plain QTextCursor calls and written by the same RtfWriter, and the same HTML lines
// (captured once) joined and written.
#include "BenchFloor.h"
#include "BenchMain.h"
#include "FakeServices.h"
#include "SettingBuilder.h"
#include "TempDataFolder.h"
#include "TempProgramFolder.h"
#include "datastore/TDM1.h"
#include "datastore/platform/WriteFileAtomically.h"
#include "datastore/ui/RtfWriter.h"
#include "model/TPC.h"
#include "model/TPCSkills.h"
#include "output/DocumentOutput.h"
#include "output/GrimoireList.h"
#include "output/PrintOptions.h"
#include "pages/ResourceFreeTextDocument.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <memory>

namespace {

constexpr int kSpells = 300;
constexpr int kColleges = 10;

struct Paragraph {
    QTextBlockFormat format;
    QList<QPair<QString, QTextCharFormat>> pieces;
};

// Members are built in declaration order and destroyed in reverse, so the character and the
// catalog go before the temporary folders they were built from.
struct GrimoireBench {
    TempDataFolder home;
    TempProgramFolder program;
    FakeServices services;
    std::unique_ptr<TDM1> dm;
    std::unique_ptr<TPC> pc;
    PrintOptions options;
    DocumentOutput output;
    QTemporaryDir folder;
    QList<Paragraph> paragraphs;
    QStringList htmlLines;

    GrimoireBench() {
        QList<QVariantList> categories, skills, sources;
        for (int c = 1; c <= kColleges; ++c)
            categories << QVariantList{c, QStringLiteral("Spells: College %1").arg(c)};
        // Spell i belongs to college 1 + i % 10, so every college holds 30 spells; spell 10, for
        // one, goes to college 1 and spell 11 to college 2.
        for (int i = 1; i <= kSpells; ++i) {
            skills << QVariantList{i, QStringLiteral("Spell %1").arg(i), 1 + i % kColleges, "MH",
                                   QStringLiteral("T: %1 sec | D: 1 min | E: 2/1").arg(i % 5 + 1)};
            // Each spell gets the source codes 2i - 1 and 2i: the first row points at source 3 on
            // page 10, the second at source 1 for even i and 2 for odd i, on page 100 + i; for
            // spell 3 that gives codes 5 and 6, sources 3 and 2, pages 10 and 103.
            sources << QVariantList{2 * i - 1, i, 3, 10} << QVariantList{2 * i, i, 1 + i % 2, 100 + i};
        }
        SettingBuilder()
            .addSetting("Default", "Default")
            .addRows("Default", "skillcategories", {"Code", "Name"}, categories)
            .addRows("Default", "skills", {"Code", "Name", "CategoryCode", "Type", "Modifiers"}, skills)
            .addRows("Default", "sources", {"Code", "Name"}, {{1, "Basic Set"}, {2, "Grimoire"}, {3, "Other Book"}})
            .addRows("Default", "skillsources", {"Code", "SkillCode", "SourceCode", "SourcePage"}, sources);
        dm = std::make_unique<TDM1>();
        pc = std::make_unique<TPC>(*dm);
        pc->Name = "Benchmark";
        for (int i = 1; i <= kSpells; ++i)
            pc->Skills.Add({.code = QString::number(i), .level = 10 + i % 8});
        options.grimoireOrderBy = 1;
        output.characterName = pc->Name;
        // Both callbacks capture this, which holds because the bench lives as a function-local
        // static and never moves; each call builds a fresh document from the character as it
        // stands.
        output.richDocument = [this]() -> std::unique_ptr<QTextDocument> {
            auto document = std::make_unique<ResourceFreeTextDocument>();
            GrimoireList::Build(*document, *pc, options);
            return document;
        };
        output.htmlLines = [this](bool simple) { return GrimoireList::HtmlLines(*pc, options, simple); };

        // Captured once here, outside timing, walking every block and its fragments, so the floor
        // pays only for QTextCursor insertion and the RtfWriter, not for building the grimoire.
        const auto document = output.richDocument();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            Paragraph paragraph{block.blockFormat(), {}};
            for (auto it = block.begin(); !it.atEnd(); ++it)
                paragraph.pieces.append({it.fragment().text(), it.fragment().charFormat()});
            paragraphs << paragraph;
        }
        // The lines captured with simple false are the ones the full HTML floor joins and writes.
        htmlLines = output.htmlLines(false);
    }

    // Every run writes to the same name in the temporary folder, overwriting the file of the run
    // before.
    QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
};

// Built on the first call, which each benchmark makes before its timed runs; both benchmarks then
// share the one instance.
GrimoireBench& bench() {
    static GrimoireBench instance;
    return instance;
}

void BM_GrimoireByCollegeAsRtf(benchmark::State& state) {
    GrimoireBench& b = bench();
    RunAgainstFloor(
        state, kSpells,
        [&b] {
            QString error;
            b.output.Save(DocumentOutput::RichText, b.file("grimoire.rtf"), error);
        },
        [&b] {
            ResourceFreeTextDocument document;
            QTextCursor cursor(&document);
            bool first = true;
            for (const Paragraph& paragraph : b.paragraphs) {
                // A new QTextDocument already holds one empty block, so the first paragraph only
                // sets that block's format; inserting a block for it too would leave an empty
                // paragraph at the top.
                if (first)
                    cursor.setBlockFormat(paragraph.format);
                else
                    cursor.insertBlock(paragraph.format);
                first = false;
                for (const auto& [text, format] : paragraph.pieces)
                    cursor.insertText(text, format);
            }
            QString error;
            WriteFileAtomically(b.file("floor.rtf"), RtfWriter::write(document), error);
        });
}

void BM_GrimoireByCollegeAsFullHtml(benchmark::State& state) {
    GrimoireBench& b = bench();
    RunAgainstFloor(
        state, kSpells,
        [&b] {
            QString error;
            b.output.Save(DocumentOutput::FullHtml, b.file("grimoire.html"), error);
        },
        [&b] {
            QString error;
            // The lines are joined with CRLF and closed with one more, so lines "a" and "b" give
            // "a\r\nb\r\n", encoded as UTF-8.
            WriteFileAtomically(b.file("floor.html"),
                                (b.htmlLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), error);
        });
}

} // namespace

BENCHMARK(BM_GrimoireByCollegeAsRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GrimoireByCollegeAsFullHtml)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv);
}
