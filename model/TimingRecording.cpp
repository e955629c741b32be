/*
 * Keeps one bit per watched element and step in a ring, and answers what a row did over a stretch
 * of steps. The simulation's callbacks drive it: a step writes a bit into each row, an edit sets
 * aside rows whose elements left and brings back those that returned, and a load or reset starts
 * over. Bits alone don't say whether a step was recorded; a row's `first`, its gaps and oldest()
 * do, and span combines them. Step numbers grow without wrapping, and only the place in the ring
 * is taken modulo kCapacity.
 */
#include "TimingRecording.h"

#include "Clock.h"
#include "ElementNames.h"
#include "Light.h"
#include "Switch.h"
#include "VcdWriter.h"

#include <algorithm>
#include <bit>

namespace {
// 131072 / 64 = 2048 words, so a row takes 16 KiB however few steps it has recorded.
constexpr uint64_t kWords = TimingRecording::kCapacity / 64;

bool watchedByDefault(const Primitive& element) {
    const primID kind = element.getID();
    return kind == pSWITCH || kind == pCLOCK || kind == pLIGHT;
}

// Ones among bits from..to (both included) of one word.
int onesBetween(uint64_t word, unsigned from, unsigned to) {
    // Bit 63 is a case of its own because shifting a 64-bit value by 64 is undefined. For bits 2
    // to 4, upTo is 11111 in binary and the second mask clears the lowest two, leaving 11100.
    const uint64_t upTo = to == 63 ? ~uint64_t{0} : (uint64_t{1} << (to + 1)) - 1;
    return std::popcount(word & upTo & (~uint64_t{0} << from));
}
} // namespace

TimingRecording::TimingRecording(Simulation& s) : simulation(s) {
    simulation.addListener(*this);
    restart();
}

TimingRecording::~TimingRecording() {
    // The simulation holds a bare pointer to this listener, so it must still be alive here.
    simulation.removeListener(*this);
}

std::string TimingRecording::name(std::size_t row) const {
    const Circuit& circuit = simulation.circuit();
    // numberOf counts from 1 and gives 0 for an element outside the circuit, so the row's element
    // must be in it.
    return elementName(circuit, circuit.numberOf(held[row].element) - 1);
}

bool TimingRecording::watches(const Primitive& element) const {
    return std::any_of(held.begin(), held.end(),
                       [&](const Row& row) { return row.element == &element; });
}

void TimingRecording::watch(Primitive& element) {
    // Ends the default set even if append then leaves the element alone.
    followingDefaults = false;
    append(element);
}

void TimingRecording::append(Primitive& element) {
    if (watches(element) || simulation.circuit().numberOf(&element) == 0)
        return;
    Row row{&element, firstRecordable(), std::vector<uint64_t>(kWords), {}};
    // The present level belongs to the newest step only while nothing has moved since; otherwise
    // the row starts at the next step and its bits stay 0. Step 200 lands in word 3, bit 8.
    if (!levelsMoved)
        row.bits[(newestStep % kCapacity) / 64] |= uint64_t{element.getOutput() != 0}
                                                   << (newestStep % 64);
    held.push_back(std::move(row));
}

void TimingRecording::stopWatching(const Primitive& element) {
    followingDefaults = false;
    std::erase_if(held, [&](const Row& row) { return row.element == &element; });
}

// `to` is the place the row has afterwards: moving 0 to 2 in A B C gives B C A.
void TimingRecording::moveRow(std::size_t from, std::size_t to) {
    if (from >= held.size() || to >= held.size() || from == to)
        return;
    followingDefaults = false;
    Row moved = std::move(held[from]);
    held.erase(held.begin() + static_cast<std::ptrdiff_t>(from));
    held.insert(held.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
}

uint64_t TimingRecording::oldest() const {
    // From start 0, step 131071 still leaves 0 the oldest; step 131072 overwrites it and makes 1
    // the oldest. Adding to startStep rather than subtracting from newestStep avoids going below
    // zero.
    return newestStep >= startStep + kCapacity ? newestStep - kCapacity + 1 : startStep;
}

void TimingRecording::afterStep(uint64_t step) {
    newestStep = step;
    levelsMoved = false;
    if (step % kCapacity == 0)
        dropOldGaps();
    const uint64_t word = (step % kCapacity) / 64;
    const unsigned shift = step % 64;
    const uint64_t bit = uint64_t{1} << shift;
    const Circuit& circuit = simulation.circuit();
    // Without a branch: levels change at random, and a mispredicted branch on each row cost
    // a running window a tenth of its steps.
    for (Row& row : held) {
        uint64_t& bits = row.bits[word];
        // The bit still holds the level of one lap earlier, so it is cleared before the new one is
        // put in.
        bits = (bits & ~bit) | uint64_t{circuit.outputOf(*row.element) != 0} << shift;
    }
}

void TimingRecording::afterEdit() {
    const Circuit& circuit = simulation.circuit();
    // Set before bringBack, which asks firstRecordable where returning rows resume: after an edit
    // that is the next step.
    levelsMoved = true;
    // From the last row up, so that each place is the one the row goes back to when the
    // rows after it are back too.
    for (std::size_t place = held.size(); place-- > 0;)
        if (circuit.numberOf(held[place].element) == 0)
            setAside(held[place], place);
    // setAside has moved these rows' vectors away, but a moved row's element pointer is still
    // readable, and that is what finds them.
    std::erase_if(held, [&](const Row& row) { return circuit.numberOf(row.element) == 0; });
    // Comes before followDefaults, so that a returning row is found there with its recording
    // instead of being made anew.
    bringBack();
    if (followingDefaults)
        followDefaults();
}

void TimingRecording::setAside(Row& row, std::size_t place) {
    departed.push_back({std::move(row), place, newestStep});
}

// The rows whose elements are in the circuit again take their places back, lowest first.
void TimingRecording::bringBack() {
    const Circuit& circuit = simulation.circuit();
    const auto back = std::partition(departed.begin(), departed.end(), [&](const Departed& d) {
        return circuit.numberOf(d.row.element) == 0;
    });
    // Lowest first, since an insertion shifts the rows after it. If A and B left A B C, A at 0 and
    // then B at 1 restore the order; B first would end as A C B.
    std::sort(back, departed.end(),
              [](const Departed& a, const Departed& b) { return a.place < b.place; });
    const uint64_t resumes = firstRecordable();
    for (auto it = back; it != departed.end(); ++it) {
        Row& row = it->row;
        // A row that had recorded nothing when it left simply starts later. Otherwise the absence
        // becomes a gap: last recorded 10, resuming at 15, gives 11 to 14. With no step taken in
        // between, resuming at 11 adds none.
        if (row.first > it->lastRecorded)
            row.first = resumes;
        else if (resumes > it->lastRecorded + 1)
            row.gaps.push_back({it->lastRecorded + 1, resumes - 1});
        // Fewer rows may be held now than when this one left.
        const std::size_t place = std::min(it->place, held.size());
        held.insert(held.begin() + static_cast<std::ptrdiff_t>(place), std::move(row));
    }
    departed.erase(back, departed.end());
}

// A new circuit: the rows start again from the default set, chosen if the old one was.
void TimingRecording::afterLoad() {
    const bool chosen = !followingDefaults;
    held.clear();
    departed.clear();
    // Makes restart take the default set whatever was chosen before; the old choice is restored
    // after it.
    followingDefaults = true;
    restart();
    followingDefaults = !chosen;
}

void TimingRecording::restart() {
    startStep = simulation.stepCount();
    const bool keepRows = !followingDefaults;
    std::vector<Row> kept = keepRows ? std::move(held) : std::vector<Row>{};
    // Emptied in either case: append skips elements already watched, and followDefaults would
    // carry over old bits. The steps and levelsMoved are set before either runs, as append reads
    // them.
    held.clear();
    levelsMoved = false;
    newestStep = startStep;
    // A row away now recorded nothing of the new recording.
    for (Departed& d : departed) {
        // Putting `first` after lastRecorded is how bringBack recognises a row that has recorded
        // nothing.
        d.lastRecorded = startStep;
        d.row.first = startStep + 1;
        d.row.gaps.clear();
    }
    if (keepRows)
        for (Row& row : kept)
            append(*row.element);
    else
        followDefaults();
}

// The rows become the default set; rows of elements still in it keep what they recorded.
void TimingRecording::followDefaults() {
    const Circuit& circuit = simulation.circuit();
    std::vector<Row> before = std::move(held);
    held.clear();
    defaultsLeftOut = 0;
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        Primitive& element = *circuit.at(i);
        if (!watchedByDefault(element))
            continue;
        // Counting goes on past the limit: 40 candidates give 32 rows and 8 left out.
        if (held.size() == kDefaultRows) {
            ++defaultsLeftOut;
            continue;
        }
        const auto old = std::find_if(before.begin(), before.end(),
                                      [&](const Row& row) { return row.element == &element; });
        if (old != before.end())
            held.push_back(std::move(*old));
        else
            append(element);
    }
}

// Once a lap of the ring, so that a row's gaps stay few however long it runs.
void TimingRecording::dropOldGaps() {
    // A gap partly inside the ring must stay, or span would count its steps as recorded.
    const uint64_t from = oldest();
    for (Row& row : held)
        std::erase_if(row.gaps, [&](const Gap& gap) { return gap.to < from; });
}

uint64_t TimingRecording::onesIn(const Row& row, uint64_t first, uint64_t last) const {
    uint64_t ones = 0;
    for (uint64_t step = first; step <= last;) {
        const uint64_t index = step % kCapacity;
        // Goes to the end of the word at most: steps 60 to 70 are read as 60 to 63 and 64 to 70.
        // As kCapacity is a multiple of 64, the ring wraps only between words.
        const uint64_t wordEnd = std::min(last, step + (63 - index % 64));
        ones += static_cast<uint64_t>(onesBetween(row.bits[index / 64],
                                                  static_cast<unsigned>(index % 64),
                                                  static_cast<unsigned>(wordEnd % 64)));
        step = wordEnd + 1;
    }
    return ones;
}

// The recorded steps are those from the row's first on, less its gaps.
Trace TimingRecording::span(std::size_t row, uint64_t first, uint64_t last) const {
    const Row& r = held[row];
    // Steps before the row's start or already overwritten are cut off, which onesIn relies on.
    first = std::max({first, r.first, oldest()});
    last = std::min(last, newestStep);
    uint64_t recorded = 0;
    uint64_t ones = 0;
    // Relies on the gaps being in step order. For 5 to 20 with a gap 11 to 14, 5 to 10 is counted,
    // `first` moves to 15 and the rest is counted below: 12 recorded steps.
    for (const Gap& gap : r.gaps) {
        if (first > last || gap.from > last)
            break;
        if (gap.to < first)
            continue;
        if (gap.from > first) {
            recorded += gap.from - first;
            ones += onesIn(r, first, gap.from - 1);
        }
        first = gap.to + 1;
    }
    if (first <= last) {
        recorded += last - first + 1;
        ones += onesIn(r, first, last);
    }
    // Also the answer for a stretch that is empty or wholly outside the recording.
    if (recorded == 0)
        return Trace::NotRecorded;
    if (ones == 0)
        return Trace::Low;
    return ones == recorded ? Trace::High : Trace::Mixed;
}

void TimingRecording::writeVcd(std::ostream& out) const {
    const Circuit& circuit = simulation.circuit();
    const std::vector<std::string> signals = signalNames(circuit);
    std::vector<std::string> names;
    for (std::size_t row = 0; row < held.size(); ++row)
        names.push_back(signals[circuit.numberOf(held[row].element) - 1]);
    VcdWriter writer(out, names);
    std::vector<char> levels(held.size());
    for (uint64_t step = oldest(); step <= newestStep; ++step) {
        for (std::size_t row = 0; row < held.size(); ++row) {
            const Trace trace = level(row, step);
            // A single step is never Mixed, so a recorded level that is not High is Low.
            levels[row] = trace == Trace::NotRecorded ? VcdWriter::kUnknown
                                                      : (trace == Trace::High ? '1' : '0');
        }
        writer.record(step, levels);
    }
    writer.finish(newestStep);
}
