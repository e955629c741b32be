/*
 * Runs the same random circuits in two ways and requires equal results. One way is a single
 * runSimulation call, whose printed rows and VCD file serve as the reference; the other is a
 * Simulation toggled and stepped by hand with a TimingRecording attached. The recording is then
 * written out in the same row format and as a dump, and both are compared as text.
 */
#include "cli/SimRun.h"
#include "model/Switch.h"
#include "model/TimingRecording.h"
#include "tests/support/RandomCircuit.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

struct SavedRun {
    std::string path;
    SimOptions options;
};

// A random circuit saved to a file, with steps and toggles of its switches.
SavedRun randomRun(const TempFolder& folder, std::mt19937& random, int trial) {
    Circuit circuit;
    fillRandomCircuit(circuit, 2 + random() % 40, static_cast<unsigned>(random()));
    // Appended, not concatenated: gcc's -O3 warns of an overlap in "c" + std::string.
    std::string name = "c";
    name += std::to_string(trial);
    name += ".cir";
    SavedRun run{folder.file(name), {}};
    // EXPECT rather than ASSERT, which returns without a value and so cannot stand in a function
    // that returns one.
    EXPECT_TRUE(circuit.save(run.path).ok());
    run.options.inputPath = run.path;
    run.options.steps = 1 + random() % 60;
    std::vector<int> switches;
    // Toggles name elements by number from 1, so index 0 is stored as 1; runAsWindow subtracts the
    // 1 again.
    for (std::size_t i = 0; i < circuit.size(); ++i)
        if (circuit.at(i)->getID() == pSWITCH)
            switches.push_back(static_cast<int>(i + 1));
    // Without a switch the remainder below would divide by zero, so such a circuit gets no
    // toggles.
    for (int t = 0; !switches.empty() && t < 8; ++t)
        run.options.toggles.push_back({switches[random() % switches.size()],
                                       1 + random() % static_cast<unsigned>(run.options.steps)});
    return run;
}

// Runs as a window does: the switches are toggled between steps, the steps taken one by one.
void runAsWindow(Simulation& simulation, const SimOptions& options) {
    for (uint64_t step = 1; step <= options.steps; ++step) {
        // A toggle marked for step 1 is made before the first step() call, not after it.
        for (const Toggle& t : options.toggles)
            if (t.step == step)
                simulation.toggle(
                    *simulation.circuit().at(static_cast<std::size_t>(t.element) - 1));
        simulation.step();
    }
}

char shown(Trace trace) {
    return trace == Trace::High ? '1' : trace == Trace::Low ? '0' : '?';
}

} // namespace

TEST(TimingRecordingAgrees, EveryRowAtEveryStepIsWhatTorvaneSimPrintsAndTheDumpIsItsDump) {
    TempFolder folder;
    std::mt19937 random(19);
    for (int trial = 0; trial < 60; ++trial) {
        SavedRun run = randomRun(folder, random, trial);
        std::ostringstream printed, err;
        run.options.vcdPath = folder.file("sim.vcd");
        ASSERT_EQ(runSimulation(run.options, printed, err), kExitSuccess) << err.str();

        Simulation simulation;
        TimingRecording recording(simulation);
        ASSERT_TRUE(simulation.load(run.path).ok());
        const Circuit& circuit = simulation.circuit();
        // Rows must stand in circuit order to match the printed columns, so whatever is watched
        // after loading is dropped first.
        while (recording.rows() > 0)
            recording.stopWatching(recording.element(0));
        for (std::size_t i = 0; i < circuit.size(); ++i)
            recording.watch(*circuit.at(i));
        runAsWindow(simulation, run.options);

        std::ostringstream recorded;
        // Step 0 is the state before any step, so 3 steps give 4 rows, 0 to 3.
        for (uint64_t step = 0; step <= run.options.steps; ++step) {
            recorded << step << ' ';
            for (std::size_t row = 0; row < recording.rows(); ++row)
                recorded << shown(recording.level(row, step));
            recorded << '\n';
        }
        ASSERT_EQ(recorded.str(), printed.str()) << "trial " << trial;
        std::ostringstream dump;
        recording.writeVcd(dump);
        ASSERT_EQ(dump.str(), TempFolder::read(folder.file("sim.vcd"))) << "trial " << trial;
    }
}
