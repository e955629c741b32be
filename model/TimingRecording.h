#pragma once

#include "Simulation.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// What a row shows over a stretch of steps.
enum class Trace : uint8_t { NotRecorded, Low, High, Mixed };

// The levels of the watched elements at every step of a simulation, kept in a ring of
// kCapacity steps so that memory stays bounded however long a circuit runs. A step's
// level is the one after that step was taken, as torvane-sim prints it: a switch toggled
// or an edit made between steps shows from the next step on. Reset and load start a new
// recording at the current step. Rows hold their elements by pointer, and leave when
// their element leaves the circuit; when it comes back (an undo), so does its row, in its
// old place, what it recorded before kept and the steps it was away not recorded.
class TimingRecording final : private SimulationListener {
public:
    static constexpr uint64_t kCapacity = uint64_t{1} << 17;
    // How many rows the default set takes at most.
    static constexpr std::size_t kDefaultRows = 32;

    explicit TimingRecording(Simulation& simulation);
    TimingRecording(const TimingRecording&) = delete;
    TimingRecording& operator=(const TimingRecording&) = delete;
    ~TimingRecording();

    std::size_t rows() const { return held.size(); }
    const Primitive& element(std::size_t row) const { return *held[row].element; }
    std::string name(std::size_t row) const;
    bool watches(const Primitive& element) const;
    // Appends a row; recorded from the current step when its level is known to be that
    // step's, else from the next one. A watched element or one the circuit does not hold
    // is left alone.
    void watch(Primitive& element);
    void stopWatching(const Primitive& element);
    void moveRow(std::size_t from, std::size_t to);
    // Gives up waiting for the elements of the rows that left: an element may be freed
    // once nothing can bring it back, and its memory reused by a new one.
    void forgetDeparted() { departed.clear(); }
    // Until the set is chosen, the rows are every SWITCH, CLOCK and LIGHT in circuit order
    // (at most kDefaultRows), following edits. Any change of the set, or choose(), ends
    // that.
    void choose() { followingDefaults = false; }
    // How many elements the default set left out.
    std::size_t leftOut() const { return defaultsLeftOut; }

    // The newest step recorded and the oldest still held.
    uint64_t newest() const { return newestStep; }
    uint64_t oldest() const;
    Trace level(std::size_t row, uint64_t step) const { return span(row, step, step); }
    // Over the steps first to last, both included.
    Trace span(std::size_t row, uint64_t first, uint64_t last) const;

    // The recorded steps of every row as a Value Change Dump, named as the rows are.
    void writeVcd(std::ostream& out) const;

private:
    // Steps from..to, both included, that a row did not record.
    struct Gap {
        uint64_t from;
        uint64_t to;
    };
    struct Row {
        Primitive* element;
        uint64_t first;
        std::vector<uint64_t> bits;
        // In step order; those older than the ring are dropped.
        std::vector<Gap> gaps;
    };
    // A row whose element left the circuit: where it stood, and the last step it recorded.
    struct Departed {
        Row row;
        std::size_t place;
        uint64_t lastRecorded;
    };

    void afterLoad() override;
    void afterStep(uint64_t step) override;
    void afterReset() override { restart(); }
    void afterToggle(const Primitive&) override { levelsMoved = true; }
    void afterEdit() override;

    void restart();
    void followDefaults();
    void append(Primitive& element);
    void setAside(Row& row, std::size_t place);
    void bringBack();
    void dropOldGaps();
    uint64_t firstRecordable() const { return levelsMoved ? newestStep + 1 : newestStep; }
    uint64_t onesIn(const Row& row, uint64_t first, uint64_t last) const;

    Simulation& simulation;
    std::vector<Row> held;
    std::vector<Departed> departed;
    uint64_t startStep = 0;
    uint64_t newestStep = 0;
    // True once a toggle or an edit may have moved a level since the newest step.
    bool levelsMoved = false;
    bool followingDefaults = true;
    std::size_t defaultsLeftOut = 0;
};
