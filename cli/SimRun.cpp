#include "SimRun.h"

#include "CircuitVcd.h"
#include "DescriptorBuffer.h"
#include "SameFile.h"
#include "model/Simulation.h"
#include "model/Switch.h"
#include "model/VerilogExport.h"
#include "platform/OutputFile.h"

#include <algorithm>
#include <memory>

namespace {

// Empty when every toggle names a SWITCH and a step that will be run.
std::string checkToggles(const SimOptions& options, const Circuit& circuit) {
    for (const Toggle& t : options.toggles) {
        const std::string name =
            "--toggle " + std::to_string(t.element) + "@" + std::to_string(t.step);
        if (static_cast<std::size_t>(t.element) > circuit.size())
            return name + ": the circuit has " + std::to_string(circuit.size()) + " elements";
        if (circuit.at(static_cast<std::size_t>(t.element) - 1)->getID() != pSWITCH)
            return name + ": element " + std::to_string(t.element) + " is not a SWITCH";
        if (t.step > options.steps)
            return name + ": only " + std::to_string(options.steps) + " steps are run";
    }
    return {};
}

class Run {
public:
    Run(const SimOptions& o, Simulation& s, std::ostream& output)
        : options(o), simulation(s), circuit(s.circuit()), out(output), toggles(o.toggles),
          line(circuit.size() + 24, ' ') {
        std::stable_sort(toggles.begin(), toggles.end(),
                         [](const Toggle& a, const Toggle& b) { return a.step < b.step; });
    }

    // Stops at the first line or change that could not be written, and then says false.
    // The VCD, listening to the simulation, records every step itself.
    bool execute(CircuitVcd* vcd) {
        if (vcd)
            vcd->record(0);
        report(0);
        auto nextToggle = toggles.begin();
        while (simulation.stepCount() < options.steps && written(vcd)) {
            const uint64_t next = simulation.stepCount() + 1;
            for (; nextToggle != toggles.end() && nextToggle->step == next; ++nextToggle)
                simulation.toggle(*circuit.at(static_cast<std::size_t>(nextToggle->element) - 1));
            simulation.step(stepsInOneGo(vcd, nextToggle));
            report(simulation.stepCount());
        }
        if (vcd)
            vcd->finish(simulation.stepCount());
        return written(vcd);
    }

private:
    using ToggleAt = std::vector<Toggle>::const_iterator;

    bool written(const CircuitVcd* vcd) const { return out && (!vcd || vcd->ok()); }

    // Without a line or a change written per step, the steps run in one go up to the next
    // toggle or the last; a VCD's writing is checked after every step, to stop at the
    // first that fails.
    uint64_t stepsInOneGo(const CircuitVcd* vcd, ToggleAt nextToggle) const {
        if (vcd || !options.finalOnly)
            return 1;
        const uint64_t last = nextToggle != toggles.end() ? nextToggle->step - 1 : options.steps;
        return last - simulation.stepCount();
    }

    void report(uint64_t s) {
        if (options.finalOnly && s != options.steps)
            return;
        line.assign(std::to_string(s));
        line += ' ';
        circuit.copyLevels(levels);
        // Levels are 0 or 1, so each is its digit; written in place, as a character
        // appended at a time costs a large circuit's line a check of its room per level.
        const std::size_t first = line.size();
        line.resize(first + levels.size() + 1);
        std::transform(levels.begin(), levels.end(),
                       line.begin() + static_cast<std::ptrdiff_t>(first),
                       [](Level level) { return static_cast<char>('0' + level); });
        line.back() = '\n';
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }

    const SimOptions& options;
    Simulation& simulation;
    const Circuit& circuit;
    std::ostream& out;
    std::vector<Toggle> toggles;
    std::vector<Level> levels;
    std::string line;
};

} // namespace

int runSimulation(const SimOptions& options, std::ostream& out, std::ostream& err) {
    Simulation simulation;
    return runSimulation(options, simulation, out, err);
}

int runSimulation(const SimOptions& options, Simulation& simulation, std::ostream& out,
                  std::ostream& err) {
    if (const std::string problem = outputClash(options); !problem.empty())
        return usageError(err, problem);
    if (const std::string problem = refusedOutput(options); !problem.empty())
        return fileError(err, problem);
    const FileResult loaded = simulation.load(options.inputPath);
    if (!loaded.ok())
        return fileError(err, loaded.describe(options.inputPath));
    const Circuit& circuit = simulation.circuit();
    if (const std::string problem = checkToggles(options, circuit); !problem.empty())
        return usageError(err, problem);
    if (options.verilogPath) {
        const FileResult exported = exportVerilog(circuit, *options.verilogPath);
        if (!exported.ok())
            return fileError(err, exported.describe(*options.verilogPath));
    }

    std::unique_ptr<DescriptorBuffer> vcdBuffer;
    std::unique_ptr<std::ostream> vcdFile;
    std::unique_ptr<CircuitVcd> vcd;
    if (options.vcdPath) {
        const OutputDescriptor opened = openOutputFile(*options.vcdPath);
        if (opened.fd < 0)
            return fileError(err, *options.vcdPath + ": " + opened.failure);
        vcdBuffer = std::make_unique<DescriptorBuffer>(opened.fd, true);
        vcdFile = std::make_unique<std::ostream>(vcdBuffer.get());
        vcd = std::make_unique<CircuitVcd>(*vcdFile, simulation);
    }

    const bool ran = Run(options, simulation, out).execute(vcd.get());
    if (vcdBuffer && (!vcdFile->flush() || !vcdBuffer->close()))
        return fileError(err, *options.vcdPath + ": " + cannotWrite(*vcdFile));
    if (!ran || !out.flush())
        return fileError(err, "standard output: " + cannotWrite(out));
    if (options.savePath) {
        const FileResult saved = circuit.save(*options.savePath);
        if (!saved.ok())
            return fileError(err, saved.describe(*options.savePath));
    }
    return kExitSuccess;
}
