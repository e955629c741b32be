#pragma once

#include "model/Circuit.h"

#include <gtest/gtest.h>

#include <string>

// Reading the text refuses it at the line with a reason that holds the words, and adds
// nothing to the circuit.
inline void expectRefused(const std::string& text, int line, const std::string& reasonContains) {
    Circuit circuit;
    const FileResult result = circuit.readText(text);
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.line(), line);
    EXPECT_NE(result.reason().find(reasonContains), std::string::npos) << result.reason();
    EXPECT_TRUE(circuit.empty());
}
