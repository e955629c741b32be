/*
 * Checks how a circuit is turned into Verilog text: first the naming of identifiers, then the
 * exported module and the file it goes to. Tests that look at text go through moduleText(), which
 * exports in memory, while those about files call exportVerilog() on paths in a temporary folder.
 * fillEveryKind() supplies a circuit covering the whole table of kinds, for the tests on name
 * clashes and on rules per kind.
 */
#include "model/VerilogExport.h"
#include "model/ElementKinds.h"
#include "model/VerilogNames.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// One element of every kind, each input linked to the element before it (the first to
// itself), so that every gate computes.
void fillEveryKind(Circuit& circuit) {
    // The clash test relies on the table's order: AND must come first and OR second for its AND_1
    // and OR_2.
    for (const ElementKind& kind : elementKinds())
        circuit.addgate(makeElement(kind.kind));
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        Primitive* source = circuit.at(i == 0 ? 0 : i - 1);
        circuit.link(circuit.at(i), Input::One, source);
        circuit.link(circuit.at(i), Input::Two, source);
    }
}

std::string moduleText(const Circuit& circuit, const std::string& name) {
    std::string text;
    // A failed export is recorded but does not end the test, so the caller still gets the text as
    // it stands.
    EXPECT_TRUE(writeVerilog(circuit, name, text).ok());
    return text;
}

} // namespace

TEST(VerilogNames, IdentifiersKeepLettersDigitsAndUnderscores) {
    // An empty text and a leading digit gain an underscore, while other characters are replaced.
    // The two bytes \xc3\xa4 are one UTF-8 letter and give one underscore, so with the space
    // before them "Lampe" ends in two.
    const std::pair<const char*, const char*> cases[] = {
        {"AND_3", "AND_3"}, {"my lamp", "my_lamp"},        {"a-b.c", "a_b_c"}, {"3rd", "_3rd"},
        {"", "_"},          {"Lampe \xc3\xa4", "Lampe__"}, {"_x9", "_x9"},     {"$bad", "_bad"},
    };
    for (const auto& [text, identifier] : cases)
        EXPECT_EQ(verilogIdentifier(text), identifier) << text;
}

TEST(VerilogNames, ClashesGetTheFirstFreeSuffix) {
    Circuit circuit;
    fillEveryKind(circuit);
    VerilogNames names(circuit, "AND_1");
    EXPECT_EQ(names.module(), "AND_1");
    // The module has taken AND_1 by now, so the first element, which would bear that name, moves
    // on to AND_1_2.
    EXPECT_EQ(names.element(0), "AND_1_2");
    EXPECT_EQ(names.element(1), "OR_2");
    EXPECT_EQ(names.claim("clk"), "clk_2");
    EXPECT_EQ(names.claim("rst"), "rst_2");
    EXPECT_EQ(names.claim("probe"), "probe_2");
    EXPECT_EQ(names.claim("probe_level"), "probe_level_2");
    EXPECT_EQ(names.claim("wire"), "wire_2");
    EXPECT_EQ(names.claim("logic"), "logic_2");
    // Each claim is remembered. OR_2 belongs to an element, so the first claim gets OR_2_2 and the
    // second OR_2_3; claiming OR_2_2 itself then finds it taken and adds a suffix of its own.
    EXPECT_EQ(names.claim("OR_2"), "OR_2_2");
    EXPECT_EQ(names.claim("OR_2"), "OR_2_3");
    EXPECT_EQ(names.claim("OR_2_2"), "OR_2_2_2");
    // Here nothing has claimed the name before; "module" is a Verilog keyword and so gets a suffix
    // all the same.
    EXPECT_EQ(VerilogNames(circuit, "module").module(), "module_2");
    EXPECT_EQ(VerilogNames(circuit, "my circuit").module(), "my_circuit");
}

// Whichever kinds there are, each has its rule: a kind added without one fails here.
TEST(VerilogExport, EveryKindHasARule) {
    Circuit circuit;
    fillEveryKind(circuit);
    const std::string text = moduleText(circuit, "every_kind");
    for (std::size_t i = 0; i < circuit.size(); ++i)
        EXPECT_NE(
            text.find("element " + std::to_string(i + 1) + ", " + kindName(circuit.at(i)->getID())),
            std::string::npos)
            << text;
}

TEST(VerilogExport, PortsFollowTheCircuitOrder) {
    Circuit circuit;
    for (const primID kind : {pLIGHT, pSWITCH, pAND, pSWITCH, pLIGHT})
        circuit.addgate(makeElement(kind));
    const std::string text = moduleText(circuit, "ports");
    // Cut at the end of the port list, so that a match in the module's body cannot stand in for a
    // missing port.
    const std::string header = text.substr(0, text.find(");"));
    const char* ports[] = {"module ports (",
                           "input wire clk,",
                           "input wire rst,",
                           "output wire LIGHT_1, // element 1, LIGHT",
                           "input wire SWITCH_2, // element 2, SWITCH",
                           "input wire SWITCH_4, // element 4, SWITCH",
                           "output wire LIGHT_5, // element 5, LIGHT",
                           "input wire [2:0] probe, // an element's number, 1 to 5",
                           "output wire probe_level"};
    // Each search starts where the last port was found, so ports that are present but out of order
    // fail too. The probe is three bits wide because the highest element number, 5, is 101 in
    // binary.
    std::size_t at = 0;
    for (const char* port : ports) {
        const std::size_t found = header.find(port, at);
        ASSERT_NE(found, std::string::npos) << port << " after place " << at << "\n" << header;
        at = found;
    }
    // The AND gate is neither a switch nor a light, so it must stay inside the module.
    EXPECT_EQ(header.find("AND_3"), std::string::npos) << header;
}

TEST(VerilogExport, TheModuleIsNamedAfterTheFile) {
    const TempFolder folder;
    Circuit circuit;
    circuit.addgate(makeElement(pHIGH));
    // The name needs both repairs: the space becomes an underscore, and the leading digit gets one
    // put before it.
    const std::string path = folder.file("2 bits.v");
    ASSERT_TRUE(exportVerilog(circuit, path).ok());
    EXPECT_NE(TempFolder::read(path).find("module _2_bits ("), std::string::npos);
    EXPECT_EQ(verilogModuleName("/some/where/adder.v"), "adder");
}

// The module is the circuit as a file holds it, whatever it did since.
TEST(VerilogExport, StartsFromTheLoadedStateAfterARun) {
    Circuit fresh, run;
    for (Circuit* circuit : {&fresh, &run}) {
        circuit->addgate(makeElement(pCLOCK));
        circuit->setRate(circuit->at(0), 1);
        circuit->addgate(makeElement(pHIGH));
    }
    // Only one of two circuits built alike is stepped, so a difference in the texts could come
    // only from state left by the run.
    for (int s = 0; s < 15; ++s)
        run.step();
    EXPECT_EQ(moduleText(run, "m"), moduleText(fresh, "m"));
}

TEST(VerilogExport, RefusesAnEmptyCircuitAndWritesNothing) {
    const TempFolder folder;
    const Circuit circuit;
    const FileResult result = exportVerilog(circuit, folder.file("empty.v"));
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.reason().find("no elements"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder.file("empty.v")));
}

// Written as a save writes: a refused target keeps what it held.
TEST(VerilogExport, ARefusedFileKeepsItsContents) {
    const TempFolder folder;
    Circuit circuit;
    circuit.addgate(makeElement(pLOW));
    const std::string readOnly = folder.write("kept.v", "kept");
    fs::permissions(readOnly, fs::perms::owner_read);
    EXPECT_FALSE(exportVerilog(circuit, readOnly).ok());
    EXPECT_EQ(TempFolder::read(readOnly), "kept");
    // A folder's path cannot be written as a file, so this export must report failure as well.
    EXPECT_FALSE(exportVerilog(circuit, folder.path.string()).ok());
}
