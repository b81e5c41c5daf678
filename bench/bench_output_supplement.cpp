// The supplement of the benchmark character with every block on (its breakdown recalculates the character), built
// and saved as RTF and as full HTML, each against the budget of a save (50 ms); the RTF save side by side with its
// floor too: the same paragraphs with the same formats (captured once from a built document) put together with plain
// QTextCursor calls and written by the same RtfWriter.
#include "BenchFloor.h"
#include "BenchMain.h"
#include "BenchSheetCharacter.h"
#include "FakeServices.h"
#include "datastore/platform/WriteFileAtomically.h"
#include "datastore/ui/RtfWriter.h"
#include "output/DocumentOutput.h"
#include "output/PrintAdditionalOptions.h"
#include "output/PrintSupplement.h"
#include "output/SupplementContent.h"
#include "output/SupplementDocument.h"
#include "pages/ResourceFreeTextDocument.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>

namespace {

// What a save of the supplement may take, in any format.
constexpr double kSaveBudgetMs = 50;

struct Paragraph {
    QTextBlockFormat format;
    QList<QPair<QString, QTextCharFormat>> pieces;
};

struct SupplementBench {
    FakeServices services;
    BenchSheetCharacter character;
    QTemporaryDir folder;
    QList<Paragraph> paragraphs;

    SupplementBench() {
        character.options.optionalInfo = true;
        QString story;
        for (int i = 0; i < 200; ++i)
            story += QStringLiteral("<p>The <b>%1th</b> day of the long march north, and still no word.</p>").arg(i);
        character.values.storyHtml = story;
        character.values.notesHtml = QStringLiteral("<p>Owes the smith <i>ten</i> silver.</p>");
        capture();
    }

    SupplementContent content(SupplementContent::Writer writer) {
        return SupplementContent::of(*character.setting.pc, character.values, character.options,
                                     PrintAdditionalOptions::read(), writer);
    }

    void capture() {
        ResourceFreeTextDocument document;
        SupplementDocument::Build(document, content(SupplementContent::Writer::RichText), character.options);
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            Paragraph paragraph{block.blockFormat(), {}};
            for (auto it = block.begin(); !it.atEnd(); ++it)
                paragraph.pieces.append({it.fragment().text(), it.fragment().charFormat()});
            paragraphs << paragraph;
        }
    }

    QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
};

SupplementBench& bench() {
    static SupplementBench instance;
    return instance;
}

void BM_SupplementAsRtf(benchmark::State& state) {
    SupplementBench& b = bench();
    RunAgainstFloor(
        state, int(b.paragraphs.size()),
        [&b] {
            QString error;
            PrintSupplement::Save(*b.character.setting.pc, b.character.values, b.character.options,
                                  DocumentOutput::RichText, b.file("supplement.rtf"), error);
        },
        [&b] {
            ResourceFreeTextDocument document;
            QTextCursor cursor(&document);
            bool first = true;
            for (const Paragraph& paragraph : b.paragraphs) {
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
    ReportBudget(state, kSaveBudgetMs);
}

void BM_SupplementAsFullHtml(benchmark::State& state) {
    SupplementBench& b = bench();
    RunWithinBudget(state, kSaveBudgetMs, [&b] {
        QString error;
        PrintSupplement::Save(*b.character.setting.pc, b.character.values, b.character.options,
                              DocumentOutput::FullHtml, b.file("supplement.html"), error);
    });
}

} // namespace

BENCHMARK(BM_SupplementAsRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SupplementAsFullHtml)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] { BenchCharacterSetting::release(); });
}
