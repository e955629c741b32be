#pragma once

#include "Circuit.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The text made a Verilog identifier: letters, digits and '_' stay, every other character
// becomes '_', and a leading digit gets a '_' before it.
std::string verilogIdentifier(std::string_view text);

// The names of one exported module, all distinct identifiers: the module's own, each
// element's (the signal that holds its level, also its port) and the helper signals the
// module needs beside them. Keywords and the ports every module has (`clk`, `rst`,
// `probe`, `probe_level`) are never handed out; a name that is taken gets the first free
// suffix `_2`, `_3`, ...
class VerilogNames {
public:
    // The module is named after `moduleName`; the elements after elementName, in circuit
    // order, so that an earlier element keeps the plain name.
    VerilogNames(const Circuit& circuit, std::string_view moduleName);

    const std::string& module() const { return moduleIdentifier; }
    const std::string& element(std::size_t position) const { return elements[position]; }
    // A new name for a helper signal: `wanted` made an identifier, with a suffix if taken.
    std::string claim(std::string_view wanted);

private:
    std::unordered_set<std::string> taken;
    std::unordered_map<std::string, int> nextSuffix;
    std::string moduleIdentifier;
    std::vector<std::string> elements;
};
