// A running circuit window: a step and what it costs to show it, for circuits of up to the
// largest a file can hold. Three layouts: "canvas" spreads the elements over 32000 x 32000
// pixels at 100% (the view sees a small part); "visible" keeps about as many elements in
// view as a window holds side by side (the density of 1000 elements in 600 x 600 pixels)
// at 100%; "whole" is that circuit zoomed to show all of it (down to 25%).

#include "tests/support/RandomCircuit.h"
#include "ui/FileChooser.h"
#include "ui/TVexaChild.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>

namespace {

enum Layout { Canvas, Visible, Whole };

class NoDialogs final : public FileChooser {
public:
    QString openFileName(QWidget*) override { return {}; }
    QString saveFileName(QWidget*) override { return {}; }
    QString pictureFileName(QWidget*) override { return {}; }
    QString waveformFileName(QWidget*) override { return {}; }
    QString vectorFileName(QWidget*) override { return {}; }
    QString verilogFileName(QWidget*, const QString&) override { return {}; }
};

// The window of the size a maximised circuit window has in the main window's first size.
constexpr QSize kWindowSize(800, 600);

std::unique_ptr<TVexaChild> openWindow(std::size_t count, Layout layout) {
    const int extent = layout == Canvas ? 32000 : static_cast<int>(600 * std::sqrt(count / 1000.0));
    Circuit circuit;
    fillRandomCircuit(circuit, count, 1, extent);
    std::string text;
    circuit.writeText(text);
    QTemporaryDir folder;
    const QString path = folder.filePath("bench.cir");
    std::ofstream(path.toStdString(), std::ios::binary) << text;

    auto window = std::make_unique<TVexaChild>(std::make_shared<NoDialogs>());
    window->resize(kWindowSize);
    window->show();
    QApplication::processEvents();
    window->loadFile(path);
    if (layout == Whole)
        window->fitCircuit();
    // Past the start, where every level still settles.
    for (int i = 0; i < 200; ++i)
        window->advance();
    QApplication::processEvents();
    return window;
}

// One tick of a running window: the step, the picture brought up to date, and the screen
// painted from it.
void BM_Tick(benchmark::State& state) {
    const auto window =
        openWindow(static_cast<std::size_t>(state.range(0)), Layout(state.range(1)));
    for (auto _ : state) {
        window->advance();
        QApplication::processEvents();
    }
    state.counters["zoom%"] = window->view().zoom() * 100;
}

// What a scroll, a resize or an edit costs: the visible part drawn afresh.
void BM_Repaint(benchmark::State& state) {
    const auto window =
        openWindow(static_cast<std::size_t>(state.range(0)), Layout(state.range(1)));
    for (auto _ : state) {
        window->Repaint();
        QApplication::processEvents();
    }
}

// The first tick after a scroll or an edit, which maps the picture's pixels afresh.
void BM_FirstTickAfterScroll(benchmark::State& state) {
    const auto window =
        openWindow(static_cast<std::size_t>(state.range(0)), Layout(state.range(1)));
    int step = 1;
    for (auto _ : state) {
        step = -step;
        window->view().scrollTo(window->view().scrollOffset() + QPoint(step, 0));
        window->advance();
        QApplication::processEvents();
    }
}

// A window left running on its own timer for a second: how many of the 100 ticks a second
// it asks for it keeps, and how late an event queued behind the ticks (what a menu waits
// for) is handled.
void BM_RunningWindow(benchmark::State& state) {
    const auto window =
        openWindow(static_cast<std::size_t>(state.range(0)), Layout(state.range(1)));
    window->setPaused(false);
    double steps = 0;
    double seconds = 0;
    double worstLatency = 0;
    for (auto _ : state) {
        const uint64_t before = window->stepCount();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000) {
            QElapsedTimer queued;
            queued.start();
            bool handled = false;
            QMetaObject::invokeMethod(
                qApp, [&] { handled = true; }, Qt::QueuedConnection);
            while (!handled)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            worstLatency = std::max(worstLatency, queued.nsecsElapsed() / 1e6);
        }
        steps += static_cast<double>(window->stepCount() - before);
        seconds += clock.elapsed() / 1000.0;
    }
    window->setPaused(true);
    state.counters["steps/s"] = steps / seconds;
    state.counters["worst event ms"] = worstLatency;
}

void layouts(benchmark::internal::Benchmark* bench) {
    for (long count : {1000L, 10000L, 32767L})
        for (long layout : {Canvas, Visible, Whole})
            bench->Args({count, layout});
    bench->ArgNames({"elements", "layout(0 canvas,1 visible,2 whole)"});
    bench->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Tick)->Apply(layouts);
BENCHMARK(BM_Repaint)->Apply(layouts);
BENCHMARK(BM_FirstTickAfterScroll)->Apply(layouts);
BENCHMARK(BM_RunningWindow)->Apply(layouts)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
