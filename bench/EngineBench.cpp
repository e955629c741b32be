// Stepping, loading and saving generated circuits of up to the largest size a file can
// number, and the same steps on the least work a step can do (MinimalStep), with the
// ratio of the two printed at the end of the run. Unless told otherwise the run repeats
// every benchmark in a random interleaving, so that the engine and the floor share the
// machine's moods, and the table gives medians with the spread of the repetitions.

#include "MinimalStep.h"
#include "RepeatedRuns.h"
#include "draw/Display.h"
#include "model/ElementKinds.h"
#include "model/Simulation.h"
#include "model/VerilogExport.h"
#include "platform/NullDC.h"
#include "tests/support/RandomCircuit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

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

// Whether every element shows the same level and picture in the engine and the floor.
bool sameLevels(const Circuit& circuit, const MinimalStep& floor) {
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        const Primitive& e = *circuit.at(i);
        const bool shownHigh = e.getIcon().id() == kindOf(e.getID()).activeIcon &&
                               kindOf(e.getID()).activeIcon != kindOf(e.getID()).icon;
        if (e.getOutput() != floor.levelOf(i) ||
            (e.getID() == pLIGHT && shownHigh != (floor.shownOf(i) != 0)))
            return false;
    }
    return true;
}

// The engine and the floor must agree level for level, or the comparison means nothing:
// a circuit fresh from its elements (sources still low) and one that has run, stepped with
// and without the lights settled in between.
bool floorAgrees(benchmark::State& state) {
    for (const bool run : {false, true}) {
        Simulation simulation;
        Circuit& circuit = simulation.circuit();
        if (run)
            fillRunCircuit(simulation, state);
        else
            fillRandomCircuit(circuit, static_cast<std::size_t>(state.range(0)), 7);
        MinimalStep floor(circuit);
        for (int s = 0; s < 60; ++s) {
            floor.step();
            if (s % 3 != 0) {
                simulation.step();
                floor.settleLights();
            } else {
                circuit.step();
            }
            if (!sameLevels(circuit, floor)) {
                state.SkipWithError("the floor and the engine disagree");
                return false;
            }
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
    MinimalStep floor(simulation.circuit());
    measureSteps(state, [&] { floor.step(); });
}

// What a refresh does to the levels, and all torvane-sim does per step: a step of the
// simulation, which settles the lights and tells its listeners (none here). This is the
// "null refresh" of a running window: drawing aside, it is all the window does per step.
void BM_StepAndSettle(benchmark::State& state) {
    Simulation simulation;
    fillRunCircuit(simulation, state);
    measureSteps(state, [&] { simulation.step(); });
}

void BM_FloorStepAndSettle(benchmark::State& state) {
    if (!floorAgrees(state))
        return;
    Simulation simulation;
    fillRunCircuit(simulation, state);
    MinimalStep floor(simulation.circuit());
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

// A circuit of one two-input kind, every input fed by one of 64 switches (half of them
// on) or an earlier gate: what a step costs per gate of that kind.
void BM_StepOneKind(benchmark::State& state) {
    constexpr std::size_t kSwitches = 64;
    const auto kind = static_cast<primID>(state.range(0));
    const auto gates = static_cast<std::size_t>(state.range(1));
    Simulation simulation;
    Circuit& circuit = simulation.circuit();
    std::mt19937 random(7);
    for (std::size_t i = 0; i < kSwitches + gates; ++i) {
        Primitive* e = circuit.addgate(makeElement(i < kSwitches ? pSWITCH : kind));
        if (i < kSwitches && random() % 2)
            e->hit();
    }
    for (std::size_t i = kSwitches; i < circuit.size(); ++i) {
        circuit.link(circuit.at(i), Input::One, circuit.at(random() % i));
        circuit.link(circuit.at(i), Input::Two, circuit.at(random() % i));
    }
    simulation.step(25);
    state.SetLabel(kindName(kind));
    for (auto _ : state) {
        circuit.step();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

#define ENGINE_SIZES ->Arg(100)->Arg(1000)->Arg(10000)->Arg(32767)
BENCHMARK(BM_Step) ENGINE_SIZES;
BENCHMARK(BM_FloorStep) ENGINE_SIZES;
BENCHMARK(BM_StepAndSettle) ENGINE_SIZES;
BENCHMARK(BM_FloorStepAndSettle) ENGINE_SIZES;
BENCHMARK(BM_StepSettleAndDisplayOnNullDC)->Arg(100)->Arg(32767);
BENCHMARK(BM_StepOneKind)->ArgsProduct({{pAND, pOR, pXOR, pNAND, pNOR, pXNOR}, {32767}});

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

// A random circuit of the benchmark's size; with labels, every element has one of a
// dozen characters, so that the labels section is as long as a file's gets.
void fillBenchCircuit(Circuit& circuit, const benchmark::State& state, bool labelled) {
    fillRandomCircuit(circuit, static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; labelled && i < circuit.size(); ++i)
        circuit.setLabel(circuit.at(i), "Signal " + std::to_string(i));
}

// What a save does before it writes and syncs the file.
void writeTextBench(benchmark::State& state, bool labelled) {
    Circuit circuit;
    fillBenchCircuit(circuit, state, labelled);
    std::string text;
    for (auto _ : state) {
        if (!circuit.writeText(text).ok())
            state.SkipWithError("writing failed");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_WriteText(benchmark::State& state) {
    writeTextBench(state, false);
}
void BM_WriteTextLabelled(benchmark::State& state) {
    writeTextBench(state, true);
}
BENCHMARK(BM_WriteText)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTextLabelled)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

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

void loadBench(benchmark::State& state, bool labelled) {
    Circuit original;
    fillBenchCircuit(original, state, labelled);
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
void BM_Load(benchmark::State& state) {
    loadBench(state, false);
}
void BM_LoadLabelled(benchmark::State& state) {
    loadBench(state, true);
}
BENCHMARK(BM_Load)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLabelled)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);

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

// The console report, then a table of the engine against the floor: per element and
// step, the median CPU time of the repetitions and its spread (lowest to highest
// quartile), and the ratio of the medians with the range the quartiles allow.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                cpuTimes[run.run_name.str()].push_back(run.GetAdjustedCPUTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* pair : {"Step", "StepAndSettle"}) {
            std::printf("\n%s: ns per element and step, CPU time, median [quartiles]\n", pair);
            std::printf("%9s %21s %21s %19s\n", "elements", "engine", "floor", "ratio");
            for (const char* size : {"100", "1000", "10000", "32767"})
                printRatio(std::string("BM_") + pair, std::string("BM_Floor") + pair, size);
        }
    }

private:
    struct Spread {
        double low, median, high;
    };

    // Quartiles and median of the repetitions (one run gives itself three times).
    static Spread spreadOf(std::vector<double> times, double scale) {
        std::sort(times.begin(), times.end());
        const auto at = [&](double q) {
            return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1) +
                                                  0.5)] /
                   scale;
        };
        return {at(0.25), at(0.5), at(0.75)};
    }

    void printRatio(const std::string& engine, const std::string& floor, const std::string& size) {
        const auto e = cpuTimes.find(engine + "/" + size);
        const auto f = cpuTimes.find(floor + "/" + size);
        if (e == cpuTimes.end() || f == cpuTimes.end())
            return;
        const double n = std::stod(size);
        const Spread a = spreadOf(e->second, n), b = spreadOf(f->second, n);
        std::printf("%9s %6.3f [%5.3f-%5.3f] %6.3f [%5.3f-%5.3f] %5.2f [%4.2f-%4.2f]\n",
                    size.c_str(), a.median, a.low, a.high, b.median, b.low, b.high,
                    a.median / b.median, a.low / b.high, a.high / b.low);
    }

    std::map<std::string, std::vector<double>> cpuTimes;
};

} // namespace

// Repeated and interleaved unless the command line says how.
int main(int argc, char** argv) {
    std::vector<char*> args = withRepeatedRuns(argc, argv);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
