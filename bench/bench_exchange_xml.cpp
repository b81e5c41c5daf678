// Speed of exporting the benchmark character (300 skills, 100 advantages and disadvantages, 50 quirks, 100
// possessions) as an XML file, side by side with the same XML writer writing the same elements into a file from
// values prepared beforehand (no catalog look-ups, no character checks).
#include "BenchCharacterSetting.h"
#include "BenchFloor.h"
#include "BenchMain.h"
#include "datastore/catalog/PossessionRecord.h"
#include "datastore/catalog/TAdvDisad.h"
#include "datastore/catalog/TSkill.h"
#include "exchange/CharacterXmlWriter.h"

#include <QBuffer>
#include <QSaveFile>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>

namespace {

// One element with text children, as the export writes an entry.
struct PreparedEntry {
    QString tag;
    QString attribute; // the possession type; empty for none
    QList<std::pair<QString, QString>> children;
};

struct PreparedBlock {
    QString tag;
    QList<PreparedEntry> entries;
};

QList<PreparedBlock> prepare(const TPC& pc) {
    QList<PreparedBlock> blocks;
    PreparedBlock basic{QStringLiteral("BasicInformation"), {}};
    // The entry has no tag, so writePrepared writes Name, TotalPoints and TechLevel straight into
    // BasicInformation rather than into an element of their own.
    basic.entries << PreparedEntry{QString(), QString(), {{"Name", pc.Name}, {"TotalPoints", QString::number(pc.PointTotal)}, {"TechLevel", QString::number(pc.TechLevel)}}};
    blocks << basic;
    PreparedBlock advantages{QStringLiteral("Advantages"), {}};
    for (int i = 0; i < pc.AdvDisads.Count(); ++i)
        advantages.entries << PreparedEntry{"Advantage", QString(), {{"Name", pc.AdvDisads.CatalogAdvDisad(i)->Name}}};
    // Every entry of AdvDisads becomes an Advantage under Advantages, and Disadvantages is added
    // as a block with no entries, so it is written as an empty element.
    blocks << advantages << PreparedBlock{QStringLiteral("Disadvantages"), {}};
    PreparedBlock quirks{QStringLiteral("Quirks"), {}};
    for (int i = 0; i < pc.Quirks.Count(); ++i)
        quirks.entries << PreparedEntry{"Quirk", QString(), {{"Description", pc.Quirks.Items(i)->Description}}};
    blocks << quirks;
    PreparedBlock skills{QStringLiteral("Skills"), {}};
    for (int i = 0; i < pc.Skills.Count(); ++i) {
        const TAbility* skill = pc.Skills.Items(i);
        PreparedEntry entry{"Skill", QString(), {{"Name", pc.Skills.CatalogSkill(i)->Name}}};
        // A skill gets Name and Level, plus Description only when it is non-empty and CustomCost
        // only when UsesCustomCost is set. A skill with no description and no custom cost
        // therefore has two children.
        if (!skill->Description.isEmpty())
            entry.children << std::pair{QStringLiteral("Description"), skill->Description};
        entry.children << std::pair{QStringLiteral("Level"), QString::number(skill->Level)};
        if (skill->UsesCustomCost)
            entry.children << std::pair{QStringLiteral("CustomCost"), QString::number(skill->CustomCost)};
        skills.entries << entry;
    }
    blocks << skills;
    PreparedBlock possessions{QStringLiteral("Possessions"), {}};
    for (int i = 0; i < pc.Possessions.Count(); ++i) {
        const TPossession* possession = pc.Possessions.Items(i);
        PossessionRecord record;
        // The catalog look-up for each possession happens here, before timing, so the floor writer
        // never pays for it.
        pc.DataModule().LoadPossession(possession->PossessionCode, record);
        // The Type attribute comes from the same typeName the exporter uses, and Quality is always
        // the fixed text "Cheap".
        possessions.entries << PreparedEntry{"Possession", CharacterXmlWriter::typeName(record.ItemType),
                                             {{"Name", record.Name},
                                              {"Description", possession->Description},
                                              {"Quantity", QString::number(possession->Quantity)},
                                              {"InUse", possession->InUse ? "True" : "False"},
                                              {"Carried", possession->Carried ? "True" : "False"},
                                              {"Quality", "Cheap"}}};
    }
    blocks << possessions;
    return blocks;
}

void writePrepared(const QList<PreparedBlock>& blocks, const QString& path) {
    // The declaration is written by hand and the writer is never asked to start the document, so
    // the only declaration is this prefix.
    QByteArray document = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>");
    {
        QBuffer buffer(&document);
        // Opening in Append mode keeps the declaration already in the byte array ahead of the
        // writer's output.
        buffer.open(QIODevice::Append);
        QXmlStreamWriter xml(&buffer);
        xml.setAutoFormatting(true);
        // A negative indent makes the writer indent with tabs, one tab per level here.
        xml.setAutoFormattingIndent(-1);
        xml.writeStartElement(QStringLiteral("VEXALcharacter"));
        for (const PreparedBlock& block : blocks) {
            xml.writeStartElement(block.tag);
            for (const PreparedEntry& entry : block.entries) {
                if (!entry.tag.isEmpty())
                    xml.writeStartElement(entry.tag);
                if (!entry.attribute.isEmpty())
                    xml.writeAttribute(QStringLiteral("Type"), entry.attribute);
                for (const auto& [tag, value] : entry.children)
                    xml.writeTextElement(tag, value);
                if (!entry.tag.isEmpty())
                    xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        // Ending the document closes every element still open, which is the VEXALcharacter root.
        xml.writeEndDocument();
    }
    // Line ends are turned into CRLF over the whole text after writing, so a line "<Skills>\n" is
    // stored as "<Skills>\r\n".
    document.replace('\n', "\r\n");
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    file.write(document);
    // Writes through QSaveFile reach path only on commit, which replaces the previous floor file.
    file.commit();
}

void BM_ExportCharacterXml(benchmark::State& state) {
    BenchCharacterSetting& setting = BenchCharacterSetting::instance();
    const TPC& pc = *setting.pc;
    // The export and the floor write to two different files in the same home folder, so neither
    // run overwrites the other's output.
    const QString path = setting.home.file("export.xml");
    const QString floorPath = setting.home.file("floor.xml");
    // The prepared values are built once, outside timing, and the floor reuses them on every run.
    const QList<PreparedBlock> prepared = prepare(pc);
    // This count is the sum of the four entry counts of the benchmark character, and it is handed
    // to RunAgainstFloor along with both runs.
    const int entries = BenchCharacterSetting::kSkills + BenchCharacterSetting::kAdvDisads +
                        BenchCharacterSetting::kQuirks + BenchCharacterSetting::kPossessions;
    RunAgainstFloor(
        state, entries,
        [&] {
            QSaveFile file(path);
            file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
            // DoNotOptimize keeps the result of write, so the export call cannot be dropped.
            benchmark::DoNotOptimize(CharacterXmlWriter::write(pc, file));
            file.commit();
        },
        [&] { writePrepared(prepared, floorPath); });
}

} // namespace

BENCHMARK(BM_ExportCharacterXml)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // RunBenchmarks gets a callback that releases the shared character setting.
    return RunBenchmarks(argc, argv, [] { BenchCharacterSetting::release(); });
}
