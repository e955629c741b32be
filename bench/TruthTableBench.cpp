// Truth tables of 16 inputs on combinational circuits of 1000 and 10000 elements: the
// rows settled 64 at a time on the bit-parallel circuit, against the same rows settled one
// at a time with the circuit's ordinary step. Both are timed per row; the row-at-a-time
// side settles an evenly spread sample of the rows, since all of them would take minutes.
// The runs are repeated and interleaved; the table at the end gives the medians, the
// spread (lowest to highest) and their ratio.

#include "model/TruthTable.h"
#include "tests/support/RandomCircuit.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kInputs = 16;
constexpr uint64_t kSampledRows = 512;

void makeCircuit(Simulation& simulation, const benchmark::State& state) {
    Circuit circuit;
    fillCombinationalCircuit(circuit, static_cast<std::size_t>(state.range(0)), kInputs);
    simulation.readCopyOf(circuit);
}

void perRow(benchmark::State& state, uint64_t rowsPerIteration) {
    state.counters["per-row"] =
        benchmark::Counter(static_cast<double>(state.iterations() * rowsPerIteration),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_RowsBitParallel(benchmark::State& state) {
    Simulation simulation;
    makeCircuit(simulation, state);
    TruthTable table(simulation.circuit());
    for (auto _ : state) {
        for (uint64_t batch = 0; batch < table.batchCount(); ++batch)
            table.settleBatch(batch);
        benchmark::DoNotOptimize(table.output(table.rowCount() - 1, 0));
    }
    perRow(state, table.rowCount());
}

void BM_RowsOneAtATime(benchmark::State& state) {
    Simulation simulation;
    makeCircuit(simulation, state);
    const TruthTable table(simulation.circuit());
    const std::vector<ElementState> start = simulation.circuit().state();
    Settler settler;
    const uint64_t stride = table.rowCount() / kSampledRows;
    for (auto _ : state) {
        for (uint64_t i = 0; i < kSampledRows; ++i)
            settleRowAlone(simulation, start, table, i * stride + i % stride, settler);
        benchmark::DoNotOptimize(settler.reading(0));
    }
    perRow(state, kSampledRows);
}

// All torvane-sim --truth-table does after loading: every row settled and its line
// written, a batch at a time, to a buffer that is handed on (here: dropped) after each.
void BM_WholeTableText(benchmark::State& state) {
    Simulation simulation;
    makeCircuit(simulation, state);
    TruthTable table(simulation.circuit());
    std::string text;
    for (auto _ : state) {
        for (uint64_t batch = 0; batch < table.batchCount(); ++batch) {
            text.clear();
            table.settleBatch(batch);
            for (uint64_t row = batch * kRowsPerWord; row < table.batchEnd(batch); ++row)
                table.appendRow(row, text);
            benchmark::DoNotOptimize(text.data());
        }
    }
}

BENCHMARK(BM_RowsBitParallel)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RowsOneAtATime)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeTableText)->Arg(10000)->Unit(benchmark::kMillisecond);

// The console report, then per size the microseconds per row of both ways (median, and
// lowest to highest over the repetitions) and how many times faster 64 at a time is.
class SpeedupReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const auto perRow = run.counters.find("per-row");
            if (!run.error_occurred && run.run_type == Run::RT_Iteration &&
                perRow != run.counters.end())
                microsPerRow[run.run_name.str()].push_back(perRow->second.value * 1e6);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%9s %26s %26s %8s\n", "elements", "64 rows at a time", "one row at a time",
                    "speedup");
        for (const char* size : {"1000", "10000"}) {
            std::vector<double>& parallel = microsPerRow["BM_RowsBitParallel/" + std::string(size)];
            std::vector<double>& alone = microsPerRow["BM_RowsOneAtATime/" + std::string(size)];
            if (parallel.empty() || alone.empty())
                continue;
            std::printf("%9s %26s %26s %7.1fx\n", size, spread(parallel).c_str(),
                        spread(alone).c_str(), median(alone) / median(parallel));
        }
        std::printf("(microseconds per row: median [lowest, highest]; 16 inputs, 65536 rows)\n");
    }

private:
    static double median(std::vector<double>& values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    }
    static std::string spread(std::vector<double>& values) {
        char text[64];
        const double m = median(values);
        std::snprintf(text, sizeof text, "%.3f [%.3f, %.3f]", m, values.front(), values.back());
        return text;
    }

    std::map<std::string, std::vector<double>> microsPerRow;
};

} // namespace

// Repeated and interleaved unless the command line says otherwise.
int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, {repetitions.data(), interleaving.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    SpeedupReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
