#pragma once

#include "model/Circuit.h"
#include "tests/support/PoolSlots.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

// Reading the text refuses it at the line with a reason that holds the words, and adds
// nothing to the circuit, however the pool hands out the elements' slots.
inline void expectRefused(const std::string& text, int line, const std::string& reasonContains) {
    withEachWayOfSlots([&] {
        Circuit circuit;
        const FileResult result = circuit.readText(text);
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.line(), line);
        EXPECT_NE(result.reason().find(reasonContains), std::string::npos) << result.reason();
        EXPECT_TRUE(circuit.empty());
    });
}

// A text the reader must refuse, at a line, with a reason that holds the words.
struct RefusedCase {
    const char* name;
    std::string text;
    int line;
    std::string reasonContains;
};

// Every case refused as expectRefused says, each text read after `before`.
inline void expectEachRefused(std::span<const RefusedCase> cases, const std::string& before = {}) {
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(before + c.text, c.line, c.reasonContains);
    }
}
