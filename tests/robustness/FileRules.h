#pragma once

#include "model/Circuit.h"
#include "model/ElementKinds.h"

#include <initializer_list>
#include <string>

// What the writer produces, built independently of it, so that tests can state the file
// a circuit should come back as.
namespace file_rules {

// The written text, or a marker with the reason when writing is refused.
inline std::string writtenText(const Circuit& circuit) {
    std::string text;
    const FileResult result = circuit.writeText(text);
    return result.ok() ? text : "<refused: " + result.reason() + ">";
}

struct LinkNumbers {
    int link1 = 0;
    int link2 = 0;
};

// The link numbers an element of this kind keeps when a record asks for `asked` (both
// numbering elements that exist): sources refuse links, one-input kinds take input 2's
// link on their single input when it is given.
inline LinkNumbers linksKept(primID kind, LinkNumbers asked) {
    switch (kind) {
    case pAND:
    case pOR:
    case pXOR:
    case pNAND:
    case pNOR:
    case pXNOR:
        return asked;
    case pNOT:
    case pLIGHT:
        return {asked.link2 != 0 ? asked.link2 : asked.link1, 0};
    default:
        return {0, 0};
    }
}

inline void appendRecord(std::string& text, primID kind, int x, int y, int rate,
                         LinkNumbers links) {
    const auto line = [&text](std::initializer_list<int> values, const char* end) {
        const char* separator = "";
        for (int value : values) {
            text += separator;
            text += std::to_string(value);
            separator = " ";
        }
        text += end;
    };
    line({kind, x, y}, "\n");
    if (kind == pCLOCK)
        line({rate}, " \n");
    line({links.link1, links.link2}, "\n");
}

inline std::string record(primID kind, int x, int y, int rate, LinkNumbers links) {
    std::string text;
    appendRecord(text, kind, x, y, rate, links);
    return text;
}

} // namespace file_rules
