// What the timing diagram costs a running circuit: a step of the largest circuit a file can
// number alone, and with its recording of 32 and of 1000 watched rows; and a repaint of the
// diagram over 100,000 recorded steps, zoomed in and zoomed out to the whole recording.
// Unless told otherwise every benchmark repeats in a random interleaving, and the report
// gives the median and the spread of the repetitions.

#include "RepeatedRuns.h"
#include "model/TimingRecording.h"
#include "tests/support/RandomCircuit.h"
#include "ui/TimingDiagram.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <optional>
#include <vector>

namespace {

constexpr std::size_t kLargest = 32767;

// Watches the first `rows` elements in circuit order, gates included, replacing the
// default rows.
void watchFirst(TimingRecording& recording, const Circuit& circuit, std::size_t rows) {
    while (recording.rows() > 0)
        recording.stopWatching(recording.element(0));
    for (std::size_t i = 0; i < circuit.size() && recording.rows() < rows; ++i)
        recording.watch(*circuit.at(i));
}

// range(0): watched rows, 0 for no recording at all.
void BM_StepLargest(benchmark::State& state) {
    Simulation simulation;
    fillRandomCircuit(simulation.circuit(), kLargest);
    std::optional<TimingRecording> recording;
    if (state.range(0) > 0) {
        recording.emplace(simulation);
        watchFirst(*recording, simulation.circuit(), static_cast<std::size_t>(state.range(0)));
    }
    simulation.step(25);
    for (auto _ : state)
        simulation.step();
    state.counters["rows"] = static_cast<double>(recording ? recording->rows() : 0);
}
BENCHMARK(BM_StepLargest)
    ->Arg(0)
    ->Arg(32)
    ->Arg(1000)
    ->ArgName("rows")
    ->Unit(benchmark::kMicrosecond);

// range(0): 1 zoomed out to the whole recording, 0 at the diagram's first zoom.
void BM_DiagramRepaint(benchmark::State& state) {
    Simulation simulation;
    fillRandomCircuit(simulation.circuit(), 2000);
    TimingRecording recording(simulation);
    watchFirst(recording, simulation.circuit(), 32);
    simulation.step(100000);
    TimingDiagram diagram(recording);
    diagram.resize(1200, 32 * diagram.rowHeight() + 200);
    diagram.recordingChanged();
    if (state.range(0) != 0)
        while (diagram.stepWidth() > TimingDiagram::kFewestPixelsPerStep)
            diagram.zoomBy(0.5);
    QImage target(diagram.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        diagram.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["steps/px"] = 1.0 / diagram.stepWidth();
}
BENCHMARK(BM_DiagramRepaint)->Arg(0)->Arg(1)->ArgName("zoomedOut")->Unit(benchmark::kMillisecond);

} // namespace

// Offscreen, repeated and interleaved unless the environment or the command line says how.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    std::vector<char*> args =
        withRepeatedRuns(argc, argv, {"--benchmark_report_aggregates_only=true"});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
