// Drawing the fixed forms of the two sheet pages on an image of 860 x 1050 pixels (the size of a vector page file),
// side by side with the floor: the same image filled white with as many plain texts drawn in one font at fixed
// points, without the toolkit's scaling, font changes, bars and lines.
#include "output/TPrintUtility.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int formTexts = 110; // about the number of texts of a form

QImage page() {
    QImage image(860, 1050, QImage::Format_RGB32);
    return image;
}

void drawForm(benchmark::State& state, void (TPrintUtility::*draw)()) {
    QImage image = page();
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        TPrintUtility utility;
        utility.SetCanvas(&painter);
        utility.SetDeviceWidth(image.width());
        utility.SetDeviceHeight(image.height());
        utility.SetProgramName(QStringLiteral("QIRO"));
        utility.SetBlankSheet(true);
        (utility.*draw)();
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_FrontForm(benchmark::State& state) {
    drawForm(state, &TPrintUtility::DrawFrontForm);
}

void BM_BackForm(benchmark::State& state) {
    drawForm(state, &TPrintUtility::DrawBackForm);
}

void BM_Floor_PlainTexts(benchmark::State& state) {
    QImage image = page();
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(font);
        for (int i = 0; i < formTexts; ++i)
            painter.drawText(QPoint(20 + (i % 10) * 80, 20 + (i / 10) * 90), QStringLiteral("Caption"));
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace

BENCHMARK(BM_Floor_PlainTexts)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrontForm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackForm)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
