#include "SimRun.h"

#include "CircuitVcd.h"
#include "SameFile.h"
#include "model/Simulation.h"
#include "model/Switch.h"
#include "model/VerilogExport.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>

namespace {

// Empty when no output would overwrite the circuit file or another output. Only --save may
// name the circuit file: it writes the circuit back.
std::string checkOutputs(const SimOptions& options) {
    struct Output {
        const char* option;
        const std::optional<std::string>& path;
    };
    const Output outputs[] = {{"--vcd", options.vcdPath},
                              {"--verilog", options.verilogPath},
                              {"--save", options.savePath}};
    for (auto one = std::begin(outputs); one != std::end(outputs); ++one) {
        if (!one->path)
            continue;
        if (&one->path != &options.savePath && sameFile(*one->path, options.inputPath))
            return std::string(one->option) + " " + *one->path + ": that is the circuit file";
        for (auto other = one + 1; other != std::end(outputs); ++other) {
            if (other->path && sameFile(*one->path, *other->path))
                return std::string(one->option) + " and " + other->option + " name the same file";
        }
    }
    return {};
}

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
            simulation.step();
            report(next);
        }
        if (vcd)
            vcd->finish(simulation.stepCount());
        return written(vcd);
    }

private:
    bool written(const CircuitVcd* vcd) const { return out && (!vcd || vcd->ok()); }

    void report(uint64_t s) {
        if (options.finalOnly && s != options.steps)
            return;
        line.assign(std::to_string(s));
        line += ' ';
        for (std::size_t i = 0; i < circuit.size(); ++i)
            line += circuit.at(i)->getOutput() != 0 ? '1' : '0';
        line += '\n';
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }

    const SimOptions& options;
    Simulation& simulation;
    const Circuit& circuit;
    std::ostream& out;
    std::vector<Toggle> toggles;
    std::string line;
};

} // namespace

int runSimulation(const SimOptions& options, std::ostream& out, std::ostream& err) {
    if (const std::string problem = checkOutputs(options); !problem.empty())
        return usageError(err, problem);
    Simulation simulation;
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

    std::unique_ptr<std::ofstream> vcdFile;
    std::unique_ptr<CircuitVcd> vcd;
    if (options.vcdPath) {
        vcdFile = std::make_unique<std::ofstream>(*options.vcdPath, std::ios::binary);
        if (!*vcdFile)
            return fileError(err, *options.vcdPath + ": cannot write: " + std::strerror(errno));
        vcd = std::make_unique<CircuitVcd>(*vcdFile, simulation);
    }

    const bool ran = Run(options, simulation, out).execute(vcd.get());
    if (vcdFile && !vcdFile->flush())
        return fileError(err, *options.vcdPath + ": cannot write");
    if (!ran || !out.flush())
        return fileError(err, "standard output: cannot write");
    if (options.savePath) {
        const FileResult saved = circuit.save(*options.savePath);
        if (!saved.ok())
            return fileError(err, saved.describe(*options.savePath));
    }
    return kExitSuccess;
}
