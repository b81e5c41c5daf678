// Filling a 50-page word-processor base document (about 2,000 paragraphs holding every placeholder, each list
// placeholder its limit + 1 times, a third of the placeholders split over three runs) with the benchmark character,
// as DOCX and as ODT, side by side with the floor: the same archive read and written back unchanged, its main XML
// passed token by token through QXmlStreamReader and QXmlStreamWriter.
#include "BenchCharacterSetting.h"
#include "BenchFloor.h"
#include "BenchMain.h"
#include "datastore/platform/ZipArchive.h"
#include "output/PlaceholderText.h"
#include "output/WordProcessorDocument.h"
#include "output/WordProcessorValues.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>

namespace {

// Only the first 2,000 placeholders get a paragraph; any paragraph past the placeholder count
// carries ordinary words only.
constexpr int kParagraphs = 2000;

// Escapes &, <, > and the double quote, so run texts stay valid XML character data.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// The base document's main XML: paragraphs of runs, the i-th placeholder in paragraph i.
QByteArray mainXml(const QStringList& placeholders, bool odt) {
    QString body;
    for (int p = 0; p < kParagraphs; ++p) {
        QStringList runs{QStringLiteral("Paragraph %1 of the character's pages, a line of ordinary words. ").arg(p)};
        if (p < placeholders.size()) {
            const QString placeholder = placeholders[p];
            // Every third paragraph (0, 3, 6 and so on) splits its placeholder into the first two
            // characters, the next two and the rest; "{abcdef}" becomes "{a", "bc" and "def}", and
            // a placeholder of four characters leaves the last run empty.
            if (p % 3 == 0)
                runs << placeholder.left(2) << placeholder.mid(2, 2) << placeholder.mid(4);
            else
                runs << placeholder;
        }
        runs << QStringLiteral(" More words after it.");
        body += odt ? QStringLiteral("<text:p text:style-name=\"P1\">") : QStringLiteral("<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr>");
        // Each run of a paragraph gets its own format, span style T0, T1 and so on, or font size
        // 20 + r half-points, so no two neighbouring runs of a paragraph share a format.
        for (int r = 0; r < runs.size(); ++r)
            body += odt ? QStringLiteral("<text:span text:style-name=\"T%1\">%2</text:span>").arg(r).arg(escaped(runs[r]))
                        : QStringLiteral("<w:r><w:rPr><w:sz w:val=\"%1\"/></w:rPr><w:t xml:space=\"preserve\">%2</w:t></w:r>")
                              .arg(20 + r)
                              .arg(escaped(runs[r]));
        body += odt ? QStringLiteral("</text:p>") : QStringLiteral("</w:p>");
    }
    if (odt)
        return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-content "
                               "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                               "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:text>") +
                body + QStringLiteral("</office:text></office:body></office:document-content>"))
            .toUtf8();
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><w:document "
                           "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>") +
            body + QStringLiteral("</w:body></w:document>"))
        .toUtf8();
}

// Holds, for each format, the values and the path of the base archive, indexed by the bool odt: 0
// for DOCX, 1 for ODT.
struct Fixture {
    QTemporaryDir dir;
    WordProcessorValues values[2];
    QString base[2];

    Fixture() {
        TPC& pc = *BenchCharacterSetting::instance().pc;
        for (const bool odt : {false, true}) {
            WordProcessorValues& v = values[odt];
            // The values are computed once here, so the timed fill pays only for applying them,
            // not for deriving them from the character.
            v = WordProcessorValues::of(pc, odt, false);
            QStringList placeholders;
            for (const auto& single : v.singles)
                placeholders << single.first;
            // The loop runs from 0 to limit inclusive, so each list placeholder appears limit + 1
            // times, one more than its limit.
            for (const auto& list : v.lists)
                for (int i = 0; i <= list.limit; ++i)
                    placeholders << list.placeholder;
            base[odt] = dir.filePath(odt ? "base.odt" : "base.docx");
            ZipArchive archive = ZipArchive::create(base[odt]);
            // The mimetype entry is the first in the archive and is stored without compression, as
            // the OpenDocument format requires.
            if (odt)
                archive.addData("application/vnd.oasis.opendocument.text", "mimetype", false);
            archive.addData(mainXml(placeholders, odt), odt ? "content.xml" : "word/document.xml");
            // Filler styles entry of 20,000 bytes that both paths only carry through.
            archive.addData(QByteArray(20000, 's'), odt ? "styles.xml" : "word/styles.xml");
            archive.close();
        }
    }
    static Fixture& instance() {
        static Fixture fixture;
        return fixture;
    }
};

// The floor: every entry read and written back, the main XML passed token by token through the stream classes.
void copyThrough(const QString& from, const QString& to, const QByteArray& mainName) {
    ZipArchive in = ZipArchive::openForReading(from);
    ZipArchive out = ZipArchive::create(to);
    const auto entries = in.entries();
    // Entries are copied in the order the base archive holds them, so the ODT mimetype entry stays
    // first.
    for (int i = 0; i < entries.size(); ++i) {
        QByteArray data = in.readAll(i);
        // Only the main XML is parsed and written again; every other entry is copied byte for
        // byte.
        if (entries[i].rawName == mainName) {
            QByteArray written;
            QBuffer buffer(&written);
            buffer.open(QIODevice::WriteOnly);
            QXmlStreamReader reader(data);
            QXmlStreamWriter writer(&buffer);
            while (!reader.atEnd()) {
                reader.readNext();
                writer.writeCurrentToken(reader);
            }
            data = written;
        }
        // An entry is compressed in the copy only when its compression method in the base archive
        // is not 0, so the stored mimetype stays stored.
        out.addData(data, QString::fromUtf8(entries[i].rawName), entries[i].compressionMethod != 0);
    }
    out.close();
}

void fillDocument(benchmark::State& state, bool odt) {
    Fixture& fixture = Fixture::instance();
    // The fill and the floor write to different files, each overwritten on every run.
    const QString target = fixture.dir.filePath(odt ? "filled.odt" : "filled.docx");
    const QString floorTarget = fixture.dir.filePath(odt ? "floor.odt" : "floor.docx");
    const WordProcessorValues& values = fixture.values[odt];
    RunAgainstFloor(
        state, kParagraphs,
        [&] {
            // The callback fills each placeholder text found in the base document from the values
            // computed by the fixture.
            WordProcessorDocument::fill(fixture.base[odt], target, odt,
                                        [&values](PlaceholderText& text) { values.fill(text); });
        },
        [&] { copyThrough(fixture.base[odt], floorTarget, odt ? "content.xml" : "word/document.xml"); });
}

void BM_FillDocx(benchmark::State& state) {
    fillDocument(state, false);
}

void BM_FillOdt(benchmark::State& state) {
    fillDocument(state, true);
}

} // namespace

BENCHMARK(BM_FillDocx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillOdt)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv, [] { BenchCharacterSetting::release(); });
}
