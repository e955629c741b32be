#pragma once

#include "Circuit.h"
#include "FileResult.h"

#include <string>
#include <string_view>

// The circuit as one synthesizable Verilog-2001 module that steps as the circuit does.
//
// Ports: `clk`, `rst`, one input per SWITCH and one output per LIGHT in circuit order, then
// `probe`, an element's number, and `probe_level`, that element's level (low for a number
// that names none), so that every level can be read through the ports. Each element's level
// is a signal named as VerilogNames names it. At time 0 every level is low, as after
// loading. A rising edge of `clk` with `rst` low is one step, given that each SWITCH input
// holds that switch's level at the step; a switch input that changed since the last edge
// counts as toggled, which settles the lights once before the step. A rising edge with
// `rst` high is Reset.
//
// The module starts from the circuit as a file holds it: levels and clock counts low,
// whatever the circuit's own levels are now. An empty circuit is refused.
FileResult writeVerilog(const Circuit& circuit, std::string_view moduleName, std::string& text);

// Writes the module to `path` as a save writes a circuit, never half a file; the module is
// named after the file's name without its extension.
FileResult exportVerilog(const Circuit& circuit, const std::string& path);

// The module name exportVerilog gives the file at `path`, before names are made distinct.
std::string verilogModuleName(const std::string& path);
