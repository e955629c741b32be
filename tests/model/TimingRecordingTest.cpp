/*
 * Runs small circuits with a TimingRecording attached to their Simulation and checks which level
 * it kept for each row at each step. The tests hand it no levels: it follows the simulation's
 * steps, toggles and resets, and after a direct change to the circuit the tests call edited() so
 * that its rows can catch up. A single step is read with level, and span sums up a range, both
 * ends included, as Low, High, Mixed or NotRecorded. A NOT that reads itself gives a wave known
 * from the step number alone, so steps far into a run can be checked without a stored copy.
 */
#include "model/TimingRecording.h"
#include "model/Switch.h"
#include "tests/support/CircuitBuilder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// A NOT reading itself: low at step 0, then high at every odd step.
constexpr const char* kBlinker = "2 0 0\n1 0\n";
// A SWITCH feeding a LIGHT, then the blinker.
constexpr const char* kSwitchLightBlinker = "5 0 0\n0 0\n6 40 0\n1 0\n2 80 0\n3 0\n";

// Holds only while the blinker has been in the circuit since step 0. Taken out after step 4 and
// put back after step 9, it goes on from Low and is High at step 10, where this would say Low.
Trace blinkerAt(uint64_t step) {
    return step % 2 == 1 ? Trace::High : Trace::Low;
}

} // namespace

// The leading AND and the NOT after each element are of kinds that get no default row, so they
// must be passed over without using up places.
TEST(TimingRecording, DefaultRowsAreTheFirstSwitchesClocksAndLightsInCircuitOrder) {
    Simulation simulation;
    TimingRecording recording(simulation);
    Circuit& circuit = simulation.circuit();
    addAt(circuit, pAND);
    std::vector<const Primitive*> expected;
    for (int i = 0; i < 40; ++i) {
        const Primitive* added = addAt(circuit, i % 3 == 0   ? pSWITCH
                                                : i % 3 == 1 ? pCLOCK
                                                             : pLIGHT);
        // Only the first kDefaultRows elements are expected. The 40 added must stay above that
        // number, or the cut is not reached and the subtraction for leftOut below makes no sense.
        if (expected.size() < TimingRecording::kDefaultRows)
            expected.push_back(added);
        addAt(circuit, pNOT);
    }
    simulation.edited();
    ASSERT_EQ(recording.rows(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row)
        EXPECT_EQ(&recording.element(row), expected[row]) << row;
    EXPECT_EQ(recording.leftOut(), 40 - TimingRecording::kDefaultRows);
    // Names count positions in the whole circuit: the AND is element 1, so the first switch is
    // number 2.
    EXPECT_EQ(recording.name(0), "SWITCH_2");

    // Once chosen, the set no longer follows the circuit.
    recording.choose();
    addAt(circuit, pSWITCH, TPoint(0, 0));
    simulation.edited();
    EXPECT_EQ(recording.rows(), expected.size());
}

TEST(TimingRecording, ARowAddedLaterIsNotRecordedBeforeItsFirstKnownStep) {
    Simulation simulation;
    TimingRecording recording(simulation);
    ASSERT_TRUE(simulation.readText(kSwitchLightBlinker).ok());
    Primitive& blinker = *simulation.circuit().at(2);
    Primitive& sw = *simulation.circuit().at(0);
    simulation.step(3);
    // The switch and the light hold rows 0 and 1 by default, so the blinker becomes row 2. Step 3
    // can still be filled in from its present level, step 2 cannot.
    recording.watch(blinker);
    EXPECT_EQ(recording.level(2, 2), Trace::NotRecorded);
    EXPECT_EQ(recording.level(2, 3), Trace::High) << "nothing moved since step 3";

    simulation.toggle(sw);
    // Dropping the switch moves the light to row 0 and the blinker to row 1; watching it again
    // puts it last, as row 2, with its history gone.
    recording.stopWatching(sw);
    recording.watch(sw);
    EXPECT_EQ(recording.level(2, 3), Trace::NotRecorded)
        << "toggled after step 3, so its level then is not the one it has now";
    simulation.step();
    EXPECT_EQ(recording.level(2, 4), Trace::High);
    // Steps 0 to 3 are not recorded for this row, and span passes over them, so the one High at
    // step 4 decides.
    EXPECT_EQ(recording.span(2, 0, 4), Trace::High) << "the steps before it do not count";
    EXPECT_EQ(recording.level(1, 4), Trace::Low) << "the blinker, moved up a row";
    EXPECT_EQ(recording.level(2, 5), Trace::NotRecorded) << "not taken yet";
}

TEST(TimingRecording, AToggleShowsFromTheNextStepAndResetStartsAgainAtZero) {
    Simulation simulation;
    TimingRecording recording(simulation);
    ASSERT_TRUE(simulation.readText(kSwitchLightBlinker).ok());
    ASSERT_EQ(recording.rows(), 2u);
    simulation.step(2);
    simulation.toggle(*simulation.circuit().at(0));
    EXPECT_EQ(recording.level(1, 2), Trace::Low) << "the light lit between steps";
    simulation.step();
    EXPECT_EQ(recording.level(0, 3), Trace::High);
    EXPECT_EQ(recording.level(1, 3), Trace::High);
    // The light is Low at steps 0 to 2 and High at step 3.
    EXPECT_EQ(recording.span(1, 0, 3), Trace::Mixed);

    simulation.reset();
    EXPECT_EQ(recording.newest(), 0u);
    EXPECT_EQ(recording.level(1, 0), Trace::Low);
    EXPECT_EQ(recording.level(1, 3), Trace::NotRecorded) << "the old recording is gone";
}

TEST(TimingRecording, TheRingKeepsTheNewestStepsExactlyAcrossItsWrap) {
    Simulation simulation;
    TimingRecording recording(simulation);
    ASSERT_TRUE(simulation.readText(kBlinker).ok());
    // A NOT is not among the default rows, so it has to be watched by hand, before the first step
    // is taken.
    recording.watch(*simulation.circuit().at(0));
    const uint64_t steps = TimingRecording::kCapacity + 1000;
    simulation.step(steps);
    EXPECT_EQ(recording.newest(), steps);
    // Steps 0 to kCapacity + 1000 make 1001 more than the ring holds; steps 0 to 1000 are dropped
    // and 1001 is the oldest left.
    EXPECT_EQ(recording.oldest(), steps - TimingRecording::kCapacity + 1);
    EXPECT_EQ(recording.level(0, recording.oldest() - 1), Trace::NotRecorded);
    // The three literal steps lie round 2 to the power 17. They are fixed numbers, so another
    // kCapacity must still leave them between oldest and newest, or they read NotRecorded.
    for (uint64_t step : {recording.oldest(), recording.oldest() + 63, uint64_t{131071},
                          uint64_t{131072}, uint64_t{131073}, steps - 1, steps})
        EXPECT_EQ(recording.level(0, step), blinkerAt(step)) << step;
    EXPECT_EQ(recording.span(0, steps - 300, steps - 100), Trace::Mixed);
}

TEST(TimingRecording, SpansAcrossWordsSeeASingleChange) {
    Simulation simulation;
    TimingRecording recording(simulation);
    ASSERT_TRUE(simulation.readText(kSwitchLightBlinker).ok());
    Primitive& sw = *simulation.circuit().at(0);
    simulation.step(150);
    // The toggle comes after step 150 is recorded, so the row is Low up to 150 and High from 151
    // to 200, with one change in all.
    simulation.toggle(sw);
    simulation.step(50);
    EXPECT_EQ(recording.span(0, 0, 150), Trace::Low);
    EXPECT_EQ(recording.span(0, 151, 200), Trace::High);
    // Every first is at most 150 and every last at least 151, so each pair holds the change;
    // 150..151 is just the two steps beside it. Counted in groups of 64 from step 0, 64 begins a
    // group and 191 ends one.
    for (uint64_t first : {0u, 64u, 100u, 150u})
        for (uint64_t last : {151u, 191u, 200u})
            EXPECT_EQ(recording.span(0, first, last), Trace::Mixed) << first << ".." << last;
}

TEST(TimingRecording, ARowLeavesWithItsElement) {
    Simulation simulation;
    TimingRecording recording(simulation);
    ASSERT_TRUE(simulation.readText(kSwitchLightBlinker).ok());
    // With the light moved above the switch, its leaving must also shift the switch up from row 1
    // to row 0.
    recording.moveRow(1, 0);
    ASSERT_EQ(recording.name(0), "LIGHT_2");
    Primitive* light = simulation.circuit().at(1);
    // Keep this in scope: the circuit has let go of the light, and `light` is still dereferenced
    // at the end of the test.
    const auto held = simulation.circuit().takeOut(light);
    simulation.edited();
    ASSERT_EQ(recording.rows(), 1u);
    EXPECT_EQ(recording.name(0), "SWITCH_1");
    EXPECT_FALSE(recording.watches(*light));
}

// Watched: SWITCH_1, LIGHT_2, NOT_3 (the blinker). The light and the blinker are taken
// out after step 4 and put back after step `backAfter`.
TEST(TimingRecording, ARowComesBackWithItsElementAndTheStepsAwayAreNotRecorded) {
    // With 4 the two elements return before another step is taken, so there is no gap; with 9 they
    // miss steps 5 to 9.
    for (const uint64_t backAfter : {uint64_t{4}, uint64_t{9}}) {
        SCOPED_TRACE(backAfter);
        Simulation simulation;
        TimingRecording recording(simulation);
        ASSERT_TRUE(simulation.readText(kSwitchLightBlinker).ok());
        Circuit& circuit = simulation.circuit();
        Primitive* light = circuit.at(1);
        Primitive* blinker = circuit.at(2);
        recording.watch(*blinker);
        // The rows are now blinker, switch, light. Once the two are out, only the switch is left,
        // and their return must rebuild this order.
        recording.moveRow(2, 0);
        simulation.step(4);
        std::vector<Primitive*> group{light, blinker};
        DetachedElements away = circuit.takeOut(group);
        simulation.edited();
        ASSERT_EQ(recording.rows(), 1u);
        simulation.step(backAfter - 4);
        circuit.putBack(std::move(away));
        simulation.edited();
        simulation.step(3);

        ASSERT_EQ(recording.rows(), 3u);
        EXPECT_EQ(&recording.element(0), blinker) << "back in its old place";
        EXPECT_EQ(&recording.element(2), light);
        for (uint64_t step = 0; step <= 4; ++step)
            EXPECT_EQ(recording.level(0, step), blinkerAt(step)) << "kept, step " << step;
        for (uint64_t step = 5; step <= backAfter; ++step)
            EXPECT_EQ(recording.level(0, step), Trace::NotRecorded) << "away, step " << step;
        // The blinker's own count went on where it stopped: its level after each step back
        // is the opposite of the one before.
        for (uint64_t step = backAfter + 1; step <= backAfter + 3; ++step) {
            ASSERT_NE(recording.level(0, step), Trace::NotRecorded) << step;
            // With backAfter 9 the blinker reads High, Low, High at steps 10, 11 and 12, since it
            // stopped at Low after step 4.
            EXPECT_NE(recording.level(0, step), recording.level(0, step - 1)) << step;
        }
        // Step 3 is High and step 4 Low, so the range is Mixed whether or not a gap follows.
        EXPECT_EQ(recording.span(0, 3, backAfter + 1), Trace::Mixed);
        EXPECT_EQ(recording.span(2, 0, backAfter + 3), Trace::Low);
        if (backAfter > 4) {
            EXPECT_EQ(recording.span(0, 5, backAfter), Trace::NotRecorded);
            EXPECT_EQ(recording.span(2, 4, backAfter + 1), Trace::Low)
                << "the recorded steps on both sides of the gap";
        }
        std::ostringstream dump;
        recording.writeVcd(dump);
        // In a VCD dump "#5" is the time and "x!" sets the signal with the code "!", here the
        // blinker's, to unknown. The comparison with backAfter > 4 also demands that the entry is
        // absent when there was no gap.
        EXPECT_EQ(dump.str().find("#5\nx!\n") != std::string::npos, backAfter > 4)
            << "the dump says the blinker is unknown while away:\n"
            << dump.str();
    }
}

TEST(TimingRecording, ARowAwayAtResetComesBackRecordingFromItsReturnAndForgottenRowsStayAway) {
    Simulation simulation;
    TimingRecording recording(simulation);
    ASSERT_TRUE(simulation.readText(kSwitchLightBlinker).ok());
    // Fixes the set of rows. A set still following the circuit could take the light up again as a
    // default row, and the test would not show that its old place was remembered.
    recording.choose();
    Circuit& circuit = simulation.circuit();
    Primitive* light = circuit.at(1);
    simulation.step(5);
    DetachedElements away = circuit.takeOut(light);
    simulation.edited();
    // Step numbers start again from 0 while the light is out, so it returns after step 2 of the
    // new recording and its first recorded step is 3.
    simulation.reset();
    simulation.step(2);
    circuit.putBack(std::move(away));
    simulation.edited();
    simulation.step();
    ASSERT_EQ(recording.rows(), 2u);
    EXPECT_EQ(recording.level(1, 2), Trace::NotRecorded);
    EXPECT_EQ(recording.level(1, 3), Trace::Low);

    away = circuit.takeOut(light);
    simulation.edited();
    // Drops the place kept for the light, so the same putBack that restored its row above now
    // leaves the switch alone.
    recording.forgetDeparted();
    circuit.putBack(std::move(away));
    simulation.edited();
    EXPECT_EQ(recording.rows(), 1u);
}
