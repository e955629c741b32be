/*
 * Runs one set of test vectors against many circuits and reports to standard output, standard
 * error and, if asked, a JUnit file. Worker threads each take the next untested circuit and store
 * its report; the calling thread waits for the reports in argument order, so the output does not
 * depend on which circuit finishes first. The workers share the vectors read-only, and each
 * circuit gets a Simulation of its own.
 */
#include "VectorTesting.h"

#include "Failures.h"
#include "JUnitReport.h"
#include "SameFile.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

namespace {

// Compared by file and not by spelling, before anything is loaded, so that the report cannot
// replace one of its own inputs.
std::string checkJUnitPath(const SimOptions& options) {
    if (!options.junitPath)
        return {};
    if (sameFile(*options.junitPath, options.vectorsPath))
        return "--junit " + *options.junitPath + ": that is the vector file";
    for (const std::string& circuit : options.circuitPaths) {
        if (sameFile(*options.junitPath, circuit))
            return "--junit " + *options.junitPath + ": that is a circuit file";
    }
    return {};
}

CircuitReport testCircuit(const std::string& path, const TestVectors& vectors) {
    CircuitReport report{path, {}, {}};
    try {
        Simulation simulation;
        const FileResult loaded = simulation.load(path);
        if (!loaded.ok()) {
            report.refusal = loaded.describe(path);
            return report;
        }
        report.run = runTestVectors(vectors, simulation);
    } catch (const std::bad_alloc&) {
        report.refusal = path + ": out of memory";
    }
    return report;
}

// The lines standard output gets for one circuit; empty for a refused one.
std::string linesFor(const CircuitReport& report, const std::string& vectorsPath,
                     const TestVectors& vectors) {
    if (!report.refusal.empty())
        return {};
    const std::string prefix = report.path + ": " + vectorsPath + ':';
    // Vectors that do not fit give a single line pointing at the header line, with no count of
    // passed and failed rows.
    if (!report.run.problem.empty())
        return prefix + std::to_string(vectors.headerLine) + ": " + report.run.problem + '\n';
    std::string text;
    for (const RowOutcome& row : report.run.rows) {
        if (!row.passed())
            text += prefix + std::to_string(row.line) + ": " + row.describeFailure(vectors) + '\n';
    }
    return text + report.path + ": " + std::to_string(report.run.passed()) + " passed, " +
           std::to_string(report.run.failed()) + " failed\n";
}

// Tests the circuits on worker threads, handing each report over in argument order.
class ParallelTests {
public:
    ParallelTests(const SimOptions& options, const TestVectors& v)
        : paths(options.circuitPaths), vectors(v), reports(paths.size()),
          done(paths.size(), false) {
        // hardware_concurrency may return 0 when the number is unknown, hence at least 1.
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const std::size_t workers =
            std::min<std::size_t>(options.jobs != 0 ? options.jobs : cores, paths.size());
        for (std::size_t w = 0; w < workers; ++w)
            threads.emplace_back([this] { work(); });
    }
    ~ParallelTests() {
        // There is no early stop: leaving the block before all reports are in still waits until
        // every circuit is tested.
        for (std::thread& t : threads)
            t.join();
    }
    ParallelTests(const ParallelTests&) = delete;
    ParallelTests& operator=(const ParallelTests&) = delete;

    // Waits for the report of circuit i.
    CircuitReport& report(std::size_t i) {
        std::unique_lock<std::mutex> hold(lock);
        finished.wait(hold, [&] { return done[i]; });
        // The reference outlives the lock, which is fine because a worker does not touch a report
        // again once it is marked done. The caller may move from it or clear it.
        return reports[i];
    }

private:
    void work() {
        // The atomic increment gives each index to one worker. Each worker ends on an index past
        // the last circuit.
        for (std::size_t i = next++; i < paths.size(); i = next++) {
            CircuitReport report = testCircuit(paths[i], vectors);
            // Taken only after the test, so circuits run side by side and the lock covers just the
            // hand-over.
            const std::lock_guard<std::mutex> hold(lock);
            reports[i] = std::move(report);
            done[i] = true;
            finished.notify_all();
        }
    }

    const std::vector<std::string>& paths;
    const TestVectors& vectors;
    std::vector<CircuitReport> reports;
    // Guarded by the lock even for different circuits, as vector<bool> packs neighbouring flags
    // into shared storage.
    std::vector<bool> done;
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    std::condition_variable finished;
    std::vector<std::thread> threads;
};

} // namespace

int runVectorTests(const SimOptions& options, std::ostream& out, std::ostream& err) {
    if (const std::string problem = checkJUnitPath(options); !problem.empty())
        return usageError(err, problem);
    TestVectors vectors;
    bool malformed = false;
    const FileResult loaded = loadTestVectors(options.vectorsPath, vectors, malformed);
    if (!loaded.ok()) {
        fileError(err, loaded.describe(options.vectorsPath));
        // A malformed vector file gets the usage status but only the one-line message, without the
        // usage text.
        return malformed ? kExitUsage : kExitFileError;
    }
    std::size_t passed = 0, failed = 0;
    bool anyRefused = false;
    std::vector<CircuitReport> kept;
    {
        // The block ends the workers before the totals are written.
        ParallelTests tests(options, vectors);
        for (std::size_t i = 0; i < options.circuitPaths.size(); ++i) {
            CircuitReport& report = tests.report(i);
            if (!report.refusal.empty())
                fileError(err, report.refusal);
            out << linesFor(report, options.vectorsPath, vectors);
            anyRefused = anyRefused || !report.refusal.empty() || !report.run.problem.empty();
            passed += report.run.passed();
            failed += report.run.failed();
            if (options.junitPath)
                kept.push_back(std::move(report));
            else
                report = CircuitReport{};
        }
    }
    out << passed << " passed, " << failed << " failed\n";
    // A failure here returns before the JUnit file is written.
    if (!out.flush())
        return fileError(err, "standard output: cannot write");
    if (options.junitPath) {
        const std::string problem =
            writeFileAtomically(*options.junitPath, junitReport(options.vectorsPath, vectors, kept))
                .text();
        if (!problem.empty())
            return fileError(err, *options.junitPath + ": " + problem);
    }
    // Failed rows, refused circuits and vectors that do not fit share one status with file errors,
    // so a caller needs the output to tell them apart.
    return failed == 0 && !anyRefused ? kExitSuccess : kExitFileError;
}
