// Stepping, loading and saving generated circuits of up to the largest size a file can
// number.

#include "draw/Display.h"
#include "platform/NullDC.h"
#include "tests/support/RandomCircuit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void BM_Step(benchmark::State& state) {
    Circuit circuit;
    fillRandomCircuit(circuit, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        circuit.step();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["ns/element-step"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Step)->Arg(100)->Arg(1000)->Arg(10000)->Arg(32767);

// Stepping as a running window does it: a step, the lights settled, then the display
// operations on a surface that draws nothing.
void BM_StepAndRefresh(benchmark::State& state) {
    Circuit circuit;
    fillRandomCircuit(circuit, static_cast<std::size_t>(state.range(0)));
    NullDC surface;
    for (auto _ : state) {
        circuit.step();
        circuit.settleLights();
        displayAll(circuit, surface);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_StepAndRefresh)->Arg(100)->Arg(32767);

std::string benchFile() {
    return (std::filesystem::temp_directory_path() /
            ("torvane-bench-" + std::to_string(::getpid()) + ".cir"))
        .string();
}

void BM_Save(benchmark::State& state) {
    Circuit circuit;
    fillRandomCircuit(circuit, static_cast<std::size_t>(state.range(0)));
    const std::string path = benchFile();
    for (auto _ : state) {
        if (!circuit.save(path).ok())
            state.SkipWithError("save failed");
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Save)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    Circuit original;
    fillRandomCircuit(original, static_cast<std::size_t>(state.range(0)));
    const std::string path = benchFile();
    if (!original.save(path).ok())
        state.SkipWithError("save failed");
    for (auto _ : state) {
        Circuit loaded;
        if (!loaded.load(path).ok())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.size());
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Load)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

// The longest load a file can cause, since the application loads on its event loop: as
// many of the shortest records as a file can number, then white space up to the largest
// size the reader takes.
void BM_LoadLargestFile(benchmark::State& state) {
    constexpr std::size_t kLargestFile = 64u << 20;
    std::string text;
    for (std::size_t i = 0; i < Circuit::kMaxSavedElements; ++i)
        text += "0 0 0 0 0\n";
    text.resize(kLargestFile, ' ');
    const std::string path = benchFile();
    if (std::FILE* file = std::fopen(path.c_str(), "w")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    for (auto _ : state) {
        Circuit loaded;
        if (!loaded.load(path).ok())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.size());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_LoadLargestFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
