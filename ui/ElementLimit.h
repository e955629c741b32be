#pragma once

#include <QString>
#include <cstddef>

// Why adding `adding` elements to a circuit of `existing` is refused ("Pasting 3 elements
// would make 32768 in all; ..."), or an empty string when the result still fits a file.
// `action` names the edit as the message starts it: "Pasting", "Adding".
QString elementLimitRefusal(const QString& action, std::size_t existing, std::size_t adding);
