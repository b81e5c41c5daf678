// Both sides of the benchmark character's filled sheet as the preview records them (pictures), as 8-bit BMP page files
// and as SVG page files, each side by side with the floor: the same pages drawn straight onto RGB32 images and written
// as 24-bit BMP. Every file goes to memory, so the disk is not measured.
#include "BenchFloor.h"
#include "BenchMain.h"
#include "BenchSheetCharacter.h"
#include "output/MemoryPageTarget.h"
#include "output/SheetPageFiles.h"

#include <QBuffer>
#include <QImageWriter>

namespace {

BenchSheetCharacter& character() {
    static BenchSheetCharacter instance;
    return instance;
}

// The floor: both sides on plain images, each written as a 24-bit BMP.
void imagesAsPlainBitmaps() {
    for (bool front : {true, false}) {
        MemoryPageTarget target(MemoryPageTarget::Kind::Images);
        character().runSide(target, front);
        for (const QImage& page : target.images()) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter(&buffer, "bmp").write(page.convertToFormat(QImage::Format_RGB888));
            benchmark::DoNotOptimize(bytes.data());
        }
    }
}

int pageCount() {
    int pages = 0;
    for (bool front : {true, false}) {
        MemoryPageTarget target(MemoryPageTarget::Kind::Pictures);
        character().runSide(target, front);
        pages += target.pageCount();
    }
    return pages;
}

void BM_PreviewPictures(benchmark::State& state) {
    RunAgainstFloor(
        state, pageCount(),
        [] {
            for (bool front : {true, false}) {
                MemoryPageTarget target(MemoryPageTarget::Kind::Pictures);
                character().runSide(target, front);
                benchmark::DoNotOptimize(target.pictures().size());
            }
        },
        &imagesAsPlainBitmaps);
}

void BM_Bitmap256Files(benchmark::State& state) {
    RunAgainstFloor(
        state, pageCount(),
        [] {
            for (bool front : {true, false}) {
                MemoryPageTarget target(MemoryPageTarget::Kind::Images);
                character().runSide(target, front);
                for (const QImage& page : target.images())
                    benchmark::DoNotOptimize(SheetPageFiles::BitmapBytes(page, SheetPageFiles::Bitmap256).size());
            }
        },
        &imagesAsPlainBitmaps);
}

void BM_SvgFiles(benchmark::State& state) {
    RunAgainstFloor(
        state, pageCount(),
        [] {
            for (bool front : {true, false}) {
                MemoryPageTarget target(MemoryPageTarget::Kind::Svg, QStringLiteral("Benchmark"));
                character().runSide(target, front);
                benchmark::DoNotOptimize(target.svgPages().size());
            }
        },
        &imagesAsPlainBitmaps);
}

} // namespace

BENCHMARK(BM_PreviewPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bitmap256Files)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvgFiles)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunWidgetBenchmarks(argc, argv, [] { BenchCharacterSetting::release(); });
}
