#pragma once

#include "Circuit.h"

#include <string>

// The name every output gives an element: KIND_N, its kind and its number in the file
// (from 1), as the value change dump has always called its signals.
std::string elementName(const Circuit& circuit, std::size_t position);

// The element's name as it stands in a column of names: each space written as '_', so
// that names split on white space come apart again.
std::string columnName(const Circuit& circuit, std::size_t position);
