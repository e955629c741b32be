/*
 * Drives single elements by hand, without a circuit, and pins down how their levels, links, icons
 * and menu entries change. The tests wire elements with link_input1 and link_input2 and mostly
 * advance them through stepAll, where evaluate prepares the next level and commit makes it the
 * output. Two sources behave differently here: a SWITCH shows its new level as soon as it is hit,
 * while a HIGH reads low until it has been stepped once. LIGHT breaks the two-phase pattern by
 * writing its output during evaluate, so its tests call evaluate and commit separately.
 */
#include "model/Clock.h"
#include "model/ElementCommands.h"
#include "model/ElementKinds.h"
#include "model/Gates.h"
#include "model/Light.h"
#include "model/Sources.h"
#include "model/Switch.h"
#include "tests/support/RecordingMenu.h"

#include <gtest/gtest.h>

namespace {

const primID kAllKinds[] = {pAND,   pOR,    pNOT, pHIGH, pLOW, pSWITCH,
                            pLIGHT, pCLOCK, pXOR, pNAND, pNOR, pXNOR};

// A two-input gate's level for inputs (low, low), (low, high), (high, low), (high, high).
struct TruthTable {
    primID kind;
    // Indexed by the row number, whose bit 1 is the first input and bit 0 the second: out[2] is
    // the level for (high, low).
    Level out[4];
};
const TruthTable kTruthTables[] = {
    {pAND, {0, 0, 0, 1}},  {pOR, {0, 1, 1, 1}},  {pXOR, {0, 1, 1, 0}},
    {pNAND, {1, 1, 1, 0}}, {pNOR, {1, 0, 0, 0}}, {pXNOR, {1, 0, 0, 1}},
};

// One evaluate-then-commit over the given elements, as a circuit step does.
void stepAll(std::initializer_list<Primitive*> elements) {
    // Evaluating everything before the first commit lets a gate read its sources' levels from the
    // previous step, whatever the order of the list. A gate stepped together with a new HIGH
    // therefore still sees it low.
    for (Primitive* e : elements)
        e->evaluate();
    for (Primitive* e : elements)
        e->commit();
}

// Entries come back in the order the element added them, as pairs of command id and text; an
// element that offers nothing gives an empty list.
std::vector<RecordingMenu::Entry> menuOf(Primitive& element) {
    RecordingMenu menu;
    element.AddToMenu(&menu);
    return menu.entries;
}

} // namespace

TEST(Elements, NewElementOfEveryKindIsLowUnlinkedAtOrigin) {
    // Looked up by the numeric value of the kind, so the order here must follow the primID values.
    // A new kind needs its icon at its own value, or the lookup reads the wrong entry or past the
    // end.
    const IconId expectedIcon[] = {IDI_AND, IDI_OR,        IDI_NOT,      IDI_HIGH,
                                   IDI_LOW, IDI_SWITCHOFF, IDI_LIGHTOFF, IDI_CLOCK,
                                   IDI_XOR, IDI_NAND,      IDI_NOR,      IDI_XNOR};
    for (primID kind : kAllKinds) {
        SCOPED_TRACE(kindName(kind));
        auto e = makeElement(kind);
        EXPECT_EQ(e->getID(), kind);
        EXPECT_EQ(e->getOutput(), 0);
        EXPECT_EQ(e->getTempOutput(), 0);
        EXPECT_EQ(e->getLink1(), nullptr);
        EXPECT_EQ(e->getLink2(), nullptr);
        EXPECT_EQ(e->getPosition(), TPoint(0, 0));
        EXPECT_EQ(e->getIcon().id(), expectedIcon[kind]);
        // A commit with no evaluate before it publishes the pending level, which starts at 0, so
        // the element must stay low.
        e->commit();
        EXPECT_EQ(e->getOutput(), 0);
    }
}

TEST(Elements, LinkRulesOfEachKind) {
    struct Case {
        primID kind;
        bool viaInput2;
        bool expectLink1, expectLink2;
    };
    // Two-input gates keep the inputs apart, NOT and LIGHT store a wire to either input in link 1,
    // and sources take no wire at all.
    const Case cases[] = {
        {pAND, false, true, false},   {pAND, true, false, true},      {pOR, false, true, false},
        {pOR, true, false, true},     {pNOT, false, true, false},     {pNOT, true, true, false},
        {pLIGHT, false, true, false}, {pLIGHT, true, true, false},    {pHIGH, false, false, false},
        {pHIGH, true, false, false},  {pLOW, true, false, false},     {pCLOCK, false, false, false},
        {pCLOCK, true, false, false}, {pSWITCH, false, false, false}, {pSWITCH, true, false, false},
        {pXOR, false, true, false},   {pXOR, true, false, true},      {pNAND, false, true, false},
        {pNAND, true, false, true},   {pNOR, false, true, false},     {pNOR, true, false, true},
        {pXNOR, false, true, false},  {pXNOR, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kindName(c.kind)) + (c.viaInput2 ? " input 2" : " input 1"));
        HIGH source;
        auto target = makeElement(c.kind);
        // The return value tells whether the link was taken: the source if it was stored, null if
        // the kind has no inputs.
        Primitive* returned =
            c.viaInput2 ? target->link_input2(&source) : target->link_input1(&source);
        EXPECT_EQ(target->getLink1(), c.expectLink1 ? &source : nullptr);
        EXPECT_EQ(target->getLink2(), c.expectLink2 ? &source : nullptr);
        EXPECT_EQ(returned, (c.expectLink1 || c.expectLink2) ? &source : nullptr);
    }
}

TEST(Elements, NullLinkUnlinksAndSelfLinkIsAccepted) {
    AND gate;
    gate.link_input1(&gate);
    EXPECT_EQ(gate.getLink1(), &gate);
    // Null is also what a source kind returns when it refuses a wire, so the result alone does not
    // tell an unlink from a refusal.
    EXPECT_EQ(gate.link_input1(nullptr), nullptr);
    EXPECT_EQ(gate.getLink1(), nullptr);
}

TEST(Elements, GateTruthTables) {
    for (const TruthTable& table : kTruthTables) {
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(testing::Message() << kindName(table.kind) << " row " << row);
            SWITCH a, b;
            // Row 2 is binary 10: a is hit and b is not, giving (high, low). The switches need no
            // step of their own because a hit changes their output at once, so one step of the
            // gates is enough.
            if (row & 2)
                a.hit();
            if (row & 1)
                b.hit();
            auto gate = makeElement(table.kind);
            gate->link_input1(&a);
            gate->link_input2(&b);
            NOT notGate;
            notGate.link_input1(&a);
            stepAll({gate.get(), &notGate});
            EXPECT_EQ(gate->getOutput(), table.out[row]);
            EXPECT_EQ(notGate.getOutput(), row & 2 ? 0 : 1);
        }
    }
}

// Half linked, a gate whose rule is high for two lows stays low; linked, it follows its
// rule; unlinked again, it keeps the level it had while its sources change.
TEST(Elements, EveryTwoInputGateHoldsWhileAnInputIsUnlinked) {
    for (const TruthTable& table : kTruthTables) {
        SCOPED_TRACE(kindName(table.kind));
        SWITCH a, b;
        auto gate = makeElement(table.kind);
        gate->link_input2(&b);
        // Several steps rather than one, so that a level creeping in later would show too. NAND,
        // NOR and XNOR are the telling kinds, as reading the missing input as low would make them
        // high.
        for (int i = 0; i < 3; ++i)
            stepAll({gate.get()});
        EXPECT_EQ(gate->getOutput(), 0);
        gate->link_input1(&a);
        stepAll({gate.get()});
        const Level linked = table.out[0];
        EXPECT_EQ(gate->getOutput(), linked);
        // Input 1 stays linked and goes high while input 2 is gone. A gate that read the missing
        // input as low would see (high, low) and change: OR from 0 to 1, NOR from 1 to 0. XOR and
        // XNOR would change as well.
        gate->link_input2(nullptr);
        a.hit();
        b.hit();
        stepAll({gate.get()});
        EXPECT_EQ(gate->getOutput(), linked);
    }
}

TEST(Elements, GatesWithAnUnlinkedInputHoldTheirLastLevel) {
    HIGH high;
    LOW low;
    OR orGate;
    NOT notGate;
    // HIGH has to be stepped before it is linked, or the OR would stay at 0 merely because its
    // source is still low.
    stepAll({&high, &low});
    orGate.link_input1(&high);
    for (int i = 0; i < 5; ++i)
        stepAll({&high, &orGate, &notGate});
    EXPECT_EQ(orGate.getOutput(), 0) << "one input linked: OR does not follow it";
    EXPECT_EQ(notGate.getOutput(), 0) << "unlinked NOT stays low";

    orGate.link_input2(&low);
    stepAll({&high, &orGate});
    EXPECT_EQ(orGate.getOutput(), 1);
    orGate.link_input1(nullptr);
    // With HIGH back at 0 and LOW at 0, an OR that still computed would drop to 0; staying at 1
    // shows that it holds.
    high.reset();
    stepAll({&orGate});
    EXPECT_EQ(orGate.getOutput(), 1) << "unlinked again: holds the level it had";

    // A NOT wired through input 2 works like one wired through input 1, so the low source turns it
    // high after one step.
    notGate.link_input2(&low);
    stepAll({&low, &notGate});
    EXPECT_EQ(notGate.getOutput(), 1);
}

TEST(Elements, ConstantSourcesAreLowUntilTheirFirstStep) {
    HIGH high;
    LOW low;
    stepAll({&high, &low});
    EXPECT_EQ(high.getOutput(), 1);
    EXPECT_EQ(low.getOutput(), 0);
    // Reset clears the pending level along with the output; otherwise a later commit could bring
    // the old level back.
    high.reset();
    EXPECT_EQ(high.getOutput(), 0);
    EXPECT_EQ(high.getTempOutput(), 0);
}

TEST(Elements, ClockTogglesEveryPeriodSteps) {
    CLOCK clock;
    EXPECT_EQ(clock.getRate(), 1);
    EXPECT_EQ(clock.getPeriod(), 10);
    // With a period of 10 the level flips at steps 10 and 20. Stopping at 29 covers one whole high
    // phase and ends just before the next flip.
    for (int step = 1; step <= 29; ++step) {
        stepAll({&clock});
        const Level expected = (step >= 10 && step < 20) ? 1 : 0;
        EXPECT_EQ(clock.getOutput(), expected) << "after step " << step;
    }
}

TEST(Elements, ClockRateArithmeticIn16Bits) {
    struct Case {
        int rate;
        int16_t period, rateBack;
    };
    // The period is ten times the rate, cut to 16 bits, and the rate is read back by dividing by
    // ten. 3276 gives 32760, the last that fits; 3277 gives 32770, which wraps to -32766 and reads
    // back as -3276.
    const Case cases[] = {{1, 10, 1},    {3, 30, 3},          {10, 100, 10},        {0, 0, 0},
                          {-2, -20, -2}, {3276, 32760, 3276}, {3277, -32766, -3276}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        CLOCK clock;
        clock.setRate(c.rate);
        EXPECT_EQ(clock.getPeriod(), c.period);
        EXPECT_EQ(clock.getRate(), c.rateBack);
    }
}

TEST(Elements, ClockWithPeriodOneOrLessTogglesEveryStep) {
    // These rates give periods 0, -10 and -32766. The count after one step is already past them,
    // so the toggle must test for reaching the period, not for equality with it.
    for (int rate : {0, -1, 3277}) {
        SCOPED_TRACE(rate);
        CLOCK clock;
        clock.setRate(rate);
        for (int step = 1; step <= 4; ++step) {
            stepAll({&clock});
            EXPECT_EQ(clock.getOutput(), step % 2);
        }
    }
}

TEST(Elements, ClockResetKeepsCountAndPeriod) {
    CLOCK clock;
    for (int i = 0; i < 7; ++i)
        stepAll({&clock});
    // Only the level is cleared. Counting goes on from 7, so steps 8 and 9 stay low and the tenth
    // turns the clock high.
    clock.reset();
    EXPECT_EQ(clock.getCount(), 7);
    EXPECT_EQ(clock.getPeriod(), 10);
    stepAll({&clock});
    stepAll({&clock});
    EXPECT_EQ(clock.getOutput(), 0);
    stepAll({&clock});
    EXPECT_EQ(clock.getOutput(), 1) << "turns high three steps after a reset at count 7";
}

TEST(Elements, ClockNewPeriodAppliesWithoutResettingTheCount) {
    CLOCK clock;
    for (int i = 0; i < 5; ++i)
        stepAll({&clock});
    // The count stands at 5 and the period drops to 0, so the very next step toggles instead of
    // waiting for a fresh count.
    clock.setRate(0);
    stepAll({&clock});
    EXPECT_EQ(clock.getOutput(), 1) << "count already reaches the new period";
}

TEST(Elements, SwitchHitIsImmediateAndResetTurnsItOff) {
    SWITCH sw;
    sw.hit();
    EXPECT_EQ(sw.getOutput(), 1);
    // A hit writes the pending level as well as the output. If it wrote the output alone, the
    // commit of the next step would copy the old level back.
    EXPECT_EQ(sw.getTempOutput(), 1);
    EXPECT_EQ(sw.getIcon().id(), IDI_SWITCHON);
    stepAll({&sw});
    EXPECT_EQ(sw.getOutput(), 1) << "a step does not change a switch";
    sw.hit();
    EXPECT_EQ(sw.getOutput(), 0);
    EXPECT_EQ(sw.getTempOutput(), 0);
    EXPECT_EQ(sw.getIcon().id(), IDI_SWITCHOFF);
    sw.hit();
    sw.reset();
    EXPECT_EQ(sw.getOutput(), 0);
    EXPECT_EQ(sw.getIcon().id(), IDI_SWITCHOFF);
}

TEST(Elements, LightWritesOutputDirectlyAndCommitClearsIt) {
    SWITCH sw;
    LIGHT light;
    light.link_input2(&sw);
    sw.hit();
    // Evaluated without a commit, since the level shows in between only: evaluate puts 1 straight
    // into the output and leaves the pending level at 0.
    light.evaluate();
    EXPECT_EQ(light.getOutput(), 1);
    EXPECT_EQ(light.getTempOutput(), 0);
    EXPECT_EQ(light.getIcon().id(), IDI_LIGHTON);
    light.commit();
    EXPECT_EQ(light.getOutput(), 0) << "Temp_output stays 0, so a commit turns the light low";
    EXPECT_EQ(light.getIcon().id(), IDI_LIGHTON) << "the icon changes only when it evaluates";
    light.evaluate();
    EXPECT_EQ(light.getOutput(), 1);
    light.reset();
    EXPECT_EQ(light.getOutput(), 0);
    EXPECT_EQ(light.getIcon().id(), IDI_LIGHTOFF);
}

TEST(Elements, UnlinkedLightKeepsItsLevelAndIconFollowsIt) {
    SWITCH sw;
    LIGHT light;
    light.link_input1(&sw);
    sw.hit();
    light.evaluate();
    light.link_input1(nullptr);
    // Without a link the light keeps its output of 1 and still redraws its icon from it. The
    // commit below drops the output to 0, and the evaluate after that turns the picture off.
    light.evaluate();
    EXPECT_EQ(light.getIcon().id(), IDI_LIGHTON) << "keeps its last picture until the next step";
    light.commit();
    light.evaluate();
    EXPECT_EQ(light.getIcon().id(), IDI_LIGHTOFF);
}

TEST(Elements, ContextMenuEntriesByKindAndLinks) {
    HIGH source;
    struct Case {
        primID kind;
        bool link1, link2;
        std::vector<RecordingMenu::Entry> expected;
    };
    // The flags say which links are attempted, not which are made. HIGH, LOW, CLOCK and SWITCH
    // refuse them, so their menus are the same with true, true as without links.
    std::vector<Case> cases = {
        {pAND, false, false, {}},
        {pAND, true, false, {{CM_DLINK1, "Remove Top Link"}}},
        {pOR, false, true, {{CM_DLINK2, "Remove Bottom Link"}}},
        {pOR, true, true, {{CM_DLINK1, "Remove Top Link"}, {CM_DLINK2, "Remove Bottom Link"}}},
        {pNOT, false, false, {}},
        {pNOT, false, true, {{CM_DLINK1, "Remove Link"}}},
        {pLIGHT, true, false, {{CM_DLINK1, "Remove Link"}}},
        {pLIGHT, false, false, {}},
        {pHIGH, true, true, {}},
        {pLOW, true, true, {}},
        {pCLOCK, false, false, {{CM_SETDATA, "Set Clk Rate"}}},
        {pCLOCK, true, true, {{CM_SETDATA, "Set Clk Rate"}}},
        {pSWITCH, true, true, {{CM_CHANGESTATE, "Change Switch"}}},
    };
    // These gates must offer the same entries as AND and OR, so all four link combinations are
    // generated for each of them.
    for (primID gate : {pXOR, pNAND, pNOR, pXNOR}) {
        cases.push_back({gate, false, false, {}});
        cases.push_back({gate, true, false, {{CM_DLINK1, "Remove Top Link"}}});
        cases.push_back({gate, false, true, {{CM_DLINK2, "Remove Bottom Link"}}});
        cases.push_back({gate,
                         true,
                         true,
                         {{CM_DLINK1, "Remove Top Link"}, {CM_DLINK2, "Remove Bottom Link"}}});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << kindName(c.kind) << " " << c.link1 << c.link2);
        auto e = makeElement(c.kind);
        if (c.link1)
            e->link_input1(&source);
        if (c.link2)
            e->link_input2(&source);
        EXPECT_EQ(menuOf(*e), c.expected);
    }
}

TEST(Elements, RemoveLinkEntryOfNotClearsTheWireMadeThroughInput2) {
    HIGH source;
    NOT gate;
    // The wire lands in link 1, which is why the menu offers CM_DLINK1 and why unlinking input 1
    // removes it.
    gate.link_input2(&source);
    const auto entries = menuOf(gate);
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(entries[0].first, CM_DLINK1);
    gate.link_input1(nullptr);
    EXPECT_EQ(gate.getLink1(), nullptr);
}

TEST(Elements, ResetClearsLevelsOnly) {
    HIGH source;
    AND gate;
    gate.link_input1(&source);
    gate.move(TPoint(5, 6));
    // The source is stepped first so that it is high; one further step of the gate, with both
    // inputs on that source, then makes it 1.
    stepAll({&source});
    gate.link_input2(&source);
    stepAll({&gate});
    ASSERT_EQ(gate.getOutput(), 1);
    gate.reset();
    EXPECT_EQ(gate.getOutput(), 0);
    EXPECT_EQ(gate.getTempOutput(), 0);
    EXPECT_EQ(gate.getLink1(), &source);
    EXPECT_EQ(gate.getPosition(), TPoint(5, 6));
    EXPECT_EQ(gate.getIcon().id(), IDI_AND);
}

TEST(Elements, EqualityComparesLevelsPositionLinksAndKindOnly) {
    CLOCK a, b;
    EXPECT_TRUE(a == b);
    b.setRate(5);
    // Rate 5 means a period of 50, so this step moves the count without flipping the level. A rate
    // of 0 would raise the output and make the clocks unequal.
    stepAll({&b});
    EXPECT_TRUE(a == b) << "period and count are not compared";
    b.move(TPoint(1, 0));
    EXPECT_FALSE(a == b);

    AND x, y;
    HIGH h;
    x.link_input1(&h);
    EXPECT_FALSE(x == y);
    // Both gates must point to the very same source to be equal again.
    y.link_input1(&h);
    EXPECT_TRUE(x == y);
    EXPECT_FALSE(x == a) << "kinds differ";
}
