/*
 * Runs small circuits through a simulation and checks the levels they show, the events listeners
 * hear and the step count. Most tests read a circuit from text, attach a listener where events
 * matter, drive the simulation, and then compare levels or the list of events heard. A recurring
 * concern is the moment at which lights settle, because an additional settling can change what
 * later steps give. Listeners attached after the text is read do not hear that load, which keeps
 * the expected lists short.
 */
#include "model/Simulation.h"
#include "model/Clock.h"
#include "model/ElementKinds.h"
#include "tests/support/CircuitBuilder.h"
#include "tests/support/RandomCircuit.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A SWITCH feeding a LIGHT.
constexpr const char* kSwitchAndLight = "5 0 0\n0 0\n6 40 0\n1 0\n";

// Writes down each event it hears with the level the element at `watched` shows then.
class Recorder : public SimulationListener {
public:
    // The default position 1 is the LIGHT of kSwitchAndLight.
    Recorder(const Simulation& s, std::size_t watched = 1) : simulation(s), position(watched) {}

    void afterLoad() override { note("load"); }
    void afterStep(uint64_t step) override { note("step " + std::to_string(step)); }
    void afterReset() override { note("reset"); }
    // The element is written as its number in the circuit, which starts at 1: the switch at
    // position 0 gives "toggle 1".
    void afterToggle(const Primitive& element) override {
        note("toggle " + std::to_string(simulation.circuit().numberOf(&element)));
    }
    void afterEdit() override { note("edit"); }

    std::vector<std::string> heard;

private:
    // The level is read while the event is being told, so an event told before the lights settled
    // would be noted without " lit". The size check lets a recorder listen to a circuit that has
    // no element at its position.
    void note(const std::string& event) {
        const Circuit& circuit = simulation.circuit();
        const bool shown = position < circuit.size() && circuit.at(position)->getOutput() != 0;
        heard.push_back(event + (shown ? " lit" : ""));
    }

    const Simulation& simulation;
    // A position and not a pointer, so that a recorder can be made before the circuit is read.
    const std::size_t position;
};

// One digit for each element in circuit order, so "10" is a high switch followed by a low light.
std::string levels(const Circuit& circuit) {
    std::string s;
    for (std::size_t i = 0; i < circuit.size(); ++i)
        s += circuit.at(i)->getOutput() != 0 ? '1' : '0';
    return s;
}

} // namespace

// Each event reaches the listeners only once the lights show it. The last edit is a
// switch flipped behind the simulation's back, which only the edit's settling shows.
TEST(Simulation, TellsEveryEventAfterTheLightsSettled) {
    Simulation simulation;
    Recorder recorder(simulation);
    simulation.addListener(recorder);
    ASSERT_TRUE(simulation.readText(kSwitchAndLight).ok());
    Primitive& sw = *simulation.circuit().at(0);
    simulation.toggle(sw);
    simulation.step();
    simulation.reset();
    // Calling the element directly tells no listener and leaves the light low until edited()
    // settles it.
    sw.hit();
    EXPECT_EQ(simulation.circuit().at(1)->getOutput(), 0);
    simulation.edited();
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"load", "toggle 1 lit", "step 1 lit",
                                                        "reset", "edit lit"}));
}

TEST(Simulation, CountsStepsFromTheLastResetAndTellsEachNumber) {
    Simulation simulation;
    ASSERT_TRUE(simulation.readText(kSwitchAndLight).ok());
    // Added after the read, so the list below starts with the first step and not with "load".
    Recorder recorder(simulation);
    simulation.addListener(recorder);
    // One call for three steps is told as three events, each with its own number.
    simulation.step(3);
    EXPECT_EQ(simulation.stepCount(), 3u);
    simulation.reset();
    EXPECT_EQ(simulation.stepCount(), 0u);
    simulation.step();
    // Zero steps leave the count at 1 and tell nothing, so "step 1" stays the last event.
    simulation.step(0);
    EXPECT_EQ(simulation.stepCount(), 1u);
    EXPECT_EQ(recorder.heard,
              (std::vector<std::string>{"step 1", "step 2", "step 3", "reset", "step 1"}));
}

TEST(Simulation, ListenersHearInTheOrderAddedUntilRemovedEvenWhileBeingTold) {
    Simulation simulation;
    std::vector<std::string> heard;
    // Notes its name before running onStep, so the log keeps the order of telling even when onStep
    // starts another step.
    struct Named : SimulationListener {
        Named(std::vector<std::string>& log, std::string n) : heard(log), name(std::move(n)) {}
        void afterStep(uint64_t) override {
            heard.push_back(name);
            if (onStep)
                onStep();
        }
        std::vector<std::string>& heard;
        std::string name;
        std::function<void()> onStep;
    };
    Named first(heard, "first"), second(heard, "second"), late(heard, "late");
    simulation.addListener(first);
    simulation.addListener(second);
    // Changes the list of listeners while it is being told: the removal must not make "second" be
    // skipped, and "late" must wait for the next step.
    first.onStep = [&] {
        simulation.removeListener(first);
        simulation.addListener(late);
    };
    simulation.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}))
        << "a listener removing itself leaves the others told; one added waits";
    heard.clear();
    simulation.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "late"}));

    heard.clear();
    // Lets the step be repeated once only. The exchange yields true on the outer call and false on
    // the nested one, which returns there and so ends the recursion.
    bool stepAgain = true;
    second.onStep = [&] {
        if (!std::exchange(stepAgain, false))
            return;
        // "late" has not been told of the outer step yet. Removed now, it hears neither the nested
        // step nor the rest of the outer one.
        simulation.removeListener(late);
        simulation.step();
    };
    simulation.step();
    EXPECT_EQ(heard, (std::vector<std::string>{"second", "second"}))
        << "a step taken while telling is told at once, to those still listening";
}

// Change Switch works on a SWITCH of the circuit; anything else changes nothing, and
// nothing is told.
TEST(Simulation, TogglesOnlyASwitchOfItsOwnCircuit) {
    Simulation simulation;
    ASSERT_TRUE(simulation.readText(kSwitchAndLight).ok());
    Simulation other;
    ASSERT_TRUE(other.readText(kSwitchAndLight).ok());
    auto loose = makeElement(pSWITCH);
    Recorder recorder(simulation);
    simulation.addListener(recorder);
    // A light of this circuit, a switch of another circuit and a switch in no circuit: each fails
    // one part of the condition for toggling.
    for (Primitive* element : {simulation.circuit().at(1), other.circuit().at(0), loose.get()}) {
        simulation.toggle(*element);
        EXPECT_EQ(element->getOutput(), 0);
    }
    EXPECT_EQ(levels(simulation.circuit()), "00");
    EXPECT_TRUE(recorder.heard.empty());
}

TEST(Simulation, SetSwitchTogglesOnlyWhenTheLevelDiffers) {
    struct Case {
        // The level before the call and the level requested.
        bool start, asked;
        const char* heard; // empty when nothing is told
    };
    const Case cases[] = {{false, true, "toggle 1 lit"},
                          {true, false, "toggle 1"},
                          {false, false, ""},
                          {true, true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.asked));
        Simulation simulation;
        ASSERT_TRUE(simulation.readText(kSwitchAndLight).ok());
        Primitive& sw = *simulation.circuit().at(0);
        // Done before the recorder is added, so that only what setSwitch causes is heard.
        if (c.start)
            simulation.toggle(sw);
        Recorder recorder(simulation);
        simulation.addListener(recorder);
        simulation.setSwitch(sw, c.asked);
        EXPECT_EQ(sw.getOutput() != 0, c.asked);
        EXPECT_EQ(levels(simulation.circuit()), c.asked ? "11" : "00");
        // An empty text in the table stands for an empty list, not for a list holding one empty
        // event.
        EXPECT_EQ(recorder.heard,
                  *c.heard ? std::vector<std::string>{c.heard} : std::vector<std::string>{});
    }
}

TEST(Simulation, ResetClearsLevelsButKeepsLinksPositionsAndClockCount) {
    Simulation simulation;
    Circuit& circuit = simulation.circuit();
    Primitive* sw = addAt(circuit, pSWITCH, TPoint(3, 4));
    Primitive* light = addAt(circuit, pLIGHT);
    auto* clock = static_cast<CLOCK*>(addAt(circuit, pCLOCK));
    light->link_input1(sw);
    simulation.toggle(*sw);
    simulation.step(4);
    // The light has to be lit first, or finding it low after the reset would prove nothing.
    ASSERT_EQ(light->getOutput(), 1);
    simulation.reset();
    for (Primitive* e : {sw, light, static_cast<Primitive*>(clock)})
        EXPECT_EQ(e->getOutput(), 0);
    // The icons must go back together with the levels.
    EXPECT_EQ(sw->getIcon().id(), IDI_SWITCHOFF);
    EXPECT_EQ(light->getIcon().id(), IDI_LIGHTOFF);
    EXPECT_EQ(light->getLink1(), sw);
    EXPECT_EQ(sw->getPosition(), TPoint(3, 4));
    // The clock counted the four steps and keeps its count, unlike the simulation's own step
    // count, which a reset returns to 0.
    EXPECT_EQ(clock->getCount(), 4);
}

// Settling is not idempotent along a chain of lights, which is why it happens at fixed
// moments only; an edit settles once more.
TEST(Simulation, AnEditSettlesTheLightsOnceMore) {
    // Two equal simulations that differ by a single edit, so any difference at the end comes from
    // the additional settling.
    Simulation once;
    Simulation twice;
    ASSERT_TRUE(once.readText(kLightChainText).ok());
    ASSERT_TRUE(twice.readText(kLightChainText).ok());
    for (Simulation* simulation : {&once, &twice}) {
        simulation->step();
        EXPECT_EQ(simulation->circuit().at(3)->getOutput(), 1);
        EXPECT_EQ(simulation->circuit().at(2)->getOutput(), 0)
            << "the later light was low when copied";
    }
    twice.edited();
    EXPECT_EQ(twice.circuit().at(2)->getOutput(), 1);
    // The edit changes what the next step gives: element 1 goes high where the light at position 2
    // was still low, and stays low where the edit had raised it.
    once.circuit().step();
    twice.circuit().step();
    EXPECT_EQ(once.circuit().at(1)->getOutput(), 1);
    EXPECT_EQ(twice.circuit().at(1)->getOutput(), 0);
}

// A file read onto elements that have run settles the lights with them, as an edit does:
// the chain's later light takes the level the step left for it.
TEST(Simulation, AFileReadOntoARunCircuitSettlesItsLights) {
    TempFolder folder;
    const std::string path = folder.write("gate.cir", "0 0 0\n0 0\n");
    // The same one-element text read from memory and from a file, as both ways must settle the
    // lights.
    const std::function<FileResult(Simulation&)> reads[] = {
        [](Simulation& s) { return s.readText("0 0 0\n0 0\n"); },
        [&path](Simulation& s) { return s.load(path); },
    };
    for (const auto& read : reads) {
        Simulation simulation;
        ASSERT_TRUE(simulation.readText(kLightChainText).ok());
        simulation.step();
        // Low before the read, so the high level below can only come from the read.
        ASSERT_EQ(simulation.circuit().at(2)->getOutput(), 0);
        ASSERT_TRUE(read(simulation).ok());
        // Reading adds to the circuit and does not replace it: the chain's four elements and the
        // one just read.
        EXPECT_EQ(simulation.circuit().size(), 5u);
        EXPECT_EQ(simulation.circuit().at(2)->getOutput(), 1);
    }
}

// A copy is a circuit of its own that starts low: run alike, it gives the original's
// levels, and running or editing it leaves the original alone.
TEST(Simulation, ACopyRunsLikeTheOriginalAndApartFromIt) {
    Simulation original;
    fillRandomCircuit(original.circuit(), 300, 7);
    Simulation copy;
    // Copied before the original has run, so both start low and can be compared from the first
    // step on.
    ASSERT_TRUE(copy.readCopyOf(original.circuit()).ok());
    ASSERT_EQ(copy.circuit().size(), original.circuit().size());
    for (int s = 0; s < 40; ++s) {
        for (Simulation* simulation : {&original, &copy}) {
            // Positions go from 0 to 273, within the 300 elements. Where the element is not a
            // switch the toggle changes nothing, in both circuits alike.
            simulation->toggle(*simulation->circuit().at(static_cast<std::size_t>(s * 7)));
            simulation->step();
        }
        ASSERT_EQ(levels(copy.circuit()), levels(original.circuit())) << "step " << s;
    }
    // Levels and change count are noted before the copy goes its own way, so that both running and
    // removing would show if they reached the original.
    const std::string before = levels(original.circuit());
    const uint64_t edits = original.circuit().changes();
    copy.step(5);
    copy.circuit().remove(copy.circuit().at(0));
    EXPECT_EQ(levels(original.circuit()), before);
    EXPECT_EQ(original.circuit().changes(), edits);
}

// What cannot be read or copied adds nothing and is not told as a load.
TEST(Simulation, ARefusedReadOrCopyAddsNothing) {
    Simulation simulation;
    // Listening from the start, so a load told for any of the refused attempts would be heard.
    Recorder recorder(simulation);
    simulation.addListener(recorder);
    EXPECT_FALSE(simulation.readText("12 0 0\n0 0\n").ok());
    EXPECT_FALSE(simulation.load("/nonexistent/torvane/circuit.cir").ok());
    Circuit tooLarge;
    // One element more than can be saved, the smallest circuit that is too large to copy.
    fillRandomCircuit(tooLarge, Circuit::kMaxSavedElements + 1);
    EXPECT_FALSE(simulation.readCopyOf(tooLarge).ok());
    // Checked after all three attempts, so elements left behind by any of them would show here.
    EXPECT_TRUE(simulation.circuit().empty());
    EXPECT_TRUE(recorder.heard.empty());
}
