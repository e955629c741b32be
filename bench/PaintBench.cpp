// Painting a circuit window's picture as a running window does after every step, through
// the application's QPainter surface.

#include "draw/Display.h"
#include "tests/support/RandomCircuit.h"
#include "ui/LabelStyle.h"
#include "ui/QtPainterDC.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

void BM_PaintCircuit(benchmark::State& state) {
    Circuit circuit;
    fillRandomCircuit(circuit, static_cast<std::size_t>(state.range(0)));
    circuit.step();
    QImage picture(640, 640, QImage::Format_RGB32);
    const LabelStyle labels(QFont(), Qt::white);
    for (auto _ : state) {
        QPainter painter(&picture);
        QtPainterDC surface(painter, labels);
        displayAll(circuit, surface);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Up to a crowded window; a window of 600 x 600 pixels holds about 350 icons side by side.
BENCHMARK(BM_PaintCircuit)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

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
