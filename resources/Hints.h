#pragma once

#include <cstdint>
#include <string_view>

// The status bar hint of a command; empty for a command that has none.
std::string_view hintFor(uint16_t commandId);
