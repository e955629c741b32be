#pragma once

#include <QString>
#include <cstddef>

// The edit that would grow a circuit, as the refusal starts its sentence.
enum class Growth { Adding, Pasting };

// Why adding `adding` elements to a circuit of `existing` is refused ("Pasting 3 elements
// would make 32768 in all; ..."), or an empty string when the result still fits a file.
QString elementLimitRefusal(Growth how, std::size_t existing, std::size_t adding);
