// Stepping, loading and saving generated circuits of up to the largest size a file can
// number, and the same steps on a plain flat-array yardstick (FlatFloor), with the ratio
// of the two printed at the end of the run.

#include "FlatFloor.h"
#include "draw/Display.h"
#include "model/Simulation.h"
#include "model/VerilogExport.h"
#include "platform/NullDC.h"
#include "tests/support/RandomCircuit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

void countElementSteps(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["ns/element-step"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A random circuit of the benchmark's size that has run a while, so that clocks and
// gates are mid-way.
void fillRunCircuit(Simulation& simulation, const benchmark::State& state) {
    fillRandomCircuit(simulation.circuit(), static_cast<std::size_t>(state.range(0)));
    simulation.step(25);
}

// The engine and the floor must agree, or the comparison means nothing.
bool floorAgrees(benchmark::State& state) {
    Simulation simulation;
    fillRunCircuit(simulation, state);
    const Circuit& circuit = simulation.circuit();
    FlatFloor floor(circuit);
    for (int s = 0; s < 100; ++s) {
        floor.step();
        if (s % 2 == 0) {
            simulation.step();
            floor.settleLights();
        } else {
            simulation.circuit().step();
        }
    }
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        if (circuit.at(i)->getOutput() != floor.levelOf(i)) {
            state.SkipWithError("the floor and the engine disagree");
            return false;
        }
    }
    return true;
}

// Times `stepOnce` per iteration, as ns per element and step.
template <class StepOnce> void measureSteps(benchmark::State& state, StepOnce stepOnce) {
    for (auto _ : state) {
        stepOnce();
        benchmark::ClobberMemory();
    }
    countElementSteps(state);
}

void BM_Step(benchmark::State& state) {
    Simulation simulation;
    fillRunCircuit(simulation, state);
    measureSteps(state, [&] { simulation.circuit().step(); });
}

void BM_FloorStep(benchmark::State& state) {
    if (!floorAgrees(state))
        return;
    Simulation simulation;
    fillRunCircuit(simulation, state);
    FlatFloor floor(simulation.circuit());
    measureSteps(state, [&] { floor.step(); });
}

// What a refresh does to the levels, and all torvane-sim does per step: a step of the
// simulation, which settles the lights and tells its listeners (none here). This is the
// "null refresh" of a running window: drawing aside, it is all the window does per tick.
void BM_StepAndSettle(benchmark::State& state) {
    Simulation simulation;
    fillRunCircuit(simulation, state);
    measureSteps(state, [&] { simulation.step(); });
}

void BM_FloorStepAndSettle(benchmark::State& state) {
    Simulation simulation;
    fillRunCircuit(simulation, state);
    FlatFloor floor(simulation.circuit());
    measureSteps(state, [&] {
        floor.step();
        floor.settleLights();
    });
}

// As a running window steps, with the drawing calls going to a surface that draws
// nothing: what is added to the above is the cost of visiting every element and wire to
// draw it, some ten virtual calls per element.
void BM_StepSettleAndDisplayOnNullDC(benchmark::State& state) {
    Simulation simulation;
    fillRunCircuit(simulation, state);
    NullDC surface;
    measureSteps(state, [&] {
        simulation.step();
        displayAll(simulation.circuit(), surface);
    });
}

#define ENGINE_SIZES ->Arg(100)->Arg(1000)->Arg(10000)->Arg(32767)
BENCHMARK(BM_Step) ENGINE_SIZES;
BENCHMARK(BM_FloorStep) ENGINE_SIZES;
BENCHMARK(BM_StepAndSettle) ENGINE_SIZES;
BENCHMARK(BM_FloorStepAndSettle) ENGINE_SIZES;
BENCHMARK(BM_StepSettleAndDisplayOnNullDC)->Arg(100)->Arg(32767);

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

// What a save does before it writes and syncs the file.
void BM_WriteText(benchmark::State& state) {
    Circuit circuit;
    fillRandomCircuit(circuit, static_cast<std::size_t>(state.range(0)));
    std::string text;
    for (auto _ : state) {
        if (!circuit.writeText(text).ok())
            state.SkipWithError("writing failed");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteText)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

// The Verilog module's text, which should grow with the circuit as the file's does.
void BM_WriteVerilog(benchmark::State& state) {
    Circuit circuit;
    fillRandomCircuit(circuit, static_cast<std::size_t>(state.range(0)));
    std::string text;
    for (auto _ : state) {
        if (!writeVerilog(circuit, "bench", text).ok())
            state.SkipWithError("writing failed");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteVerilog)->Arg(1000)->Arg(10000)->Arg(32767)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    Circuit original;
    fillRandomCircuit(original, static_cast<std::size_t>(state.range(0)));
    const std::string path = benchFile();
    if (!original.save(path).ok())
        state.SkipWithError("save failed");
    for (auto _ : state) {
        auto loaded = std::make_unique<Circuit>();
        if (!loaded->load(path).ok())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded->size());
        // Closing the window that held it is no part of loading.
        state.PauseTiming();
        loaded.reset();
        state.ResumeTiming();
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

// The console report, then a table of the engine against the floor, from the medians
// when the run was repeated.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (run.run_type == Run::RT_Iteration || median))
                cpuTime[run.run_name.str()] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%9s %28s %28s\n", "", "step", "step + settling the lights");
        std::printf("%9s %9s %9s %8s %9s %9s %8s\n", "elements", "engine", "floor", "ratio",
                    "engine", "floor", "ratio");
        for (const char* size : {"100", "1000", "10000", "32767"}) {
            std::printf("%9s", size);
            printRatio("BM_Step", "BM_FloorStep", size);
            printRatio("BM_StepAndSettle", "BM_FloorStepAndSettle", size);
            std::printf("\n");
        }
        std::printf("(ns per element and step, CPU time)\n");
    }

private:
    void printRatio(const std::string& engine, const std::string& floor, const std::string& size) {
        const auto e = cpuTime.find(engine + "/" + size);
        const auto f = cpuTime.find(floor + "/" + size);
        if (e == cpuTime.end() || f == cpuTime.end()) {
            std::printf(" %9s %9s %8s", "-", "-", "-");
            return;
        }
        const double n = std::stod(size);
        std::printf(" %9.2f %9.2f %8.2f", e->second / n, f->second / n, e->second / f->second);
    }

    std::map<std::string, double> cpuTime;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
