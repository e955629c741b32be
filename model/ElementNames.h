#pragma once

#include "Circuit.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The name every output gives an element: its label, or without one KIND_N, its kind and
// its number in the file (from 1), as the value change dump has always called its signals.
std::string elementName(const Circuit& circuit, std::size_t position);

// The element's name as it stands in a column of names: each space written as '_', so
// that names split on white space come apart again.
std::string columnName(const Circuit& circuit, std::size_t position);

// Every element's name in circuit order, spelled by `spell` (a format's own rules for
// names, say) and made distinct for formats that tell signals apart by name: a name that
// several elements share takes "_N", its element number, until no other element has it.
std::vector<std::string>
distinctElementNames(const Circuit& circuit,
                     const std::function<std::string(std::string_view)>& spell);

// Every element's name as a value change dump calls its signal: spaces written as '_', and
// distinct, since viewers list signals by name and some keep only one of a name.
std::vector<std::string> signalNames(const Circuit& circuit);
