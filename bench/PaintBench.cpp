// Painting a circuit window's picture as a running window does after every step, through
// the application's QPainter surface.

#include "draw/Display.h"
#include "tests/support/RandomCircuit.h"
#include "ui/LabelStyle.h"
#include "ui/QtPainterDC.h"

#include "ui/PictureExport.h"
#include "ui/SvgPicture.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <benchmark/benchmark.h>

namespace {

// The circuit drawn at a zoom (in percent) on a picture of a device pixel ratio, the
// picture covering the same 640 x 640 circuit pixels at every setting.
void BM_PaintCircuit(benchmark::State& state) {
    Circuit circuit;
    fillRandomCircuit(circuit, static_cast<std::size_t>(state.range(0)));
    circuit.step();
    const double zoom = static_cast<double>(state.range(1)) / 100;
    const auto ratio = static_cast<int>(state.range(2));
    QImage picture(QSize(640, 640) * zoom * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    const LabelStyle labels(QFont(), Qt::white);
    for (auto _ : state) {
        QPainter painter(&picture);
        painter.scale(zoom, zoom);
        QtPainterDC surface(painter, labels);
        displayAll(circuit, surface);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Up to a crowded window; a window of 600 x 600 pixels holds about 350 icons side by side.
BENCHMARK(BM_PaintCircuit)
    ->ArgsProduct({{10, 100, 1000}, {100, 200}, {1}})
    ->Args({1000, 100, 2})
    ->ArgNames({"elements", "zoom%", "dpr"})
    ->Unit(benchmark::kMicrosecond);

// An SVG picture of the whole circuit through Qt's SVG generator, the icons as embedded
// bitmaps (writer 0) or as vector shapes repeated per element (1), or through the
// application's own writer, each icon stored once (2): the time and the size of the file.
void BM_SvgPicture(benchmark::State& state) {
    Circuit circuit;
    fillRandomCircuit(circuit, static_cast<std::size_t>(state.range(0)));
    circuit.step();
    const LabelStyle labels(QFont(), Qt::white);
    const TRect bounds = circuitBounds(circuit, labels);
    const auto writer = state.range(1);
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        if (writer == 2) {
            writeSvgPicture(circuit, bounds, QStringLiteral("random.cir"), labels, {}, file);
        } else {
            QSvgGenerator svg;
            svg.setOutputDevice(&file);
            svg.setSize(QSize(bounds.Width(), bounds.Height()));
            QPainter painter(&svg);
            picture_export::drawWhole(circuit, painter, 1.0, {}, writer == 1, labels);
            painter.end();
        }
        bytes = file.size();
    }
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SvgPicture)
    ->ArgsProduct({{1000, 32767}, {0, 1, 2}})
    ->ArgNames({"elements", "writer"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
