#pragma once

#include "Display.h"
#include "model/Circuit.h"

#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

class TTextMeasure;

// Every item of a circuit with its shape, found once for a layout of the circuit (until it
// is edited) and a way of measuring labels, so that the items a view reaches are found
// from their shapes alone, without visiting the elements again. Moving a view of a large
// circuit costs a pass over this list instead of one over the circuit.
class ItemIndex {
public:
    struct Entry {
        DrawnItem item;
        ItemShape shape;
        // The position in the circuit of the element whose state the item shows.
        uint32_t shows;
    };
    // The items of one layout, labels' texts their own, so that they outlive an edit.
    struct Items {
        std::vector<Entry> entries;
        // A deque never moves what it holds, so the shapes' views of the texts stay valid.
        std::deque<std::string> texts;
    };
    // Each element's level and icon at one moment, by position.
    struct States {
        std::vector<uint8_t> levels;
        std::vector<IconId> icons;
    };

    // The items in the states they had when it was taken. It reads nothing of the circuit,
    // so another thread may cull and draw from it while the circuit steps or is edited.
    class Snapshot {
    public:
        Snapshot() = default;
        Snapshot(std::shared_ptr<const Items> items, std::shared_ptr<const States> states);
        // The items reaching into the area (see forEachItemIn), in drawing order, each with
        // its shape in the state of the snapshot.
        template <typename Visit> void forEachIn(const TRect& area, const Visit& visit) const {
            for (const Entry& entry : items->entries) {
                if (!shapeReaches(entry.shape, area))
                    continue;
                ItemShape shape = entry.shape;
                shape.icon = states->icons[entry.shows];
                shape.high = states->levels[entry.shows] != 0;
                visit(entry.item, shape);
            }
        }

    private:
        friend class ItemIndex;
        std::shared_ptr<const Items> items;
        std::shared_ptr<const States> states;
    };

    // Whether the index holds the circuit as it stands.
    bool fits(const Circuit& circuit) const;
    void build(const Circuit& circuit, const TTextMeasure& measure);
    // Forgets the items, for another way of measuring labels.
    void clear();
    // Brings the shapes of the moved elements' own items and of the wires they feed to where
    // they are now, so that a nudge or a drag costs what it moved rather than the circuit.
    // Only when these moves (one change each) are all the circuit was edited by since the
    // index last fitted it, and while no other thread culls a snapshot; else, or when the
    // index fits already, it changes nothing and says whether it fits.
    bool followMoves(const Circuit& circuit, std::span<const Primitive* const> moved,
                     const TTextMeasure& measure);
    // The shapes of the element's own items, and with `fed` of the wires it feeds, as the
    // index holds them: what a move of the element redraws.
    template <typename Visit>
    void forEachShapeOf(const Circuit& circuit, const Primitive& element, bool fed,
                        const Visit& visit) const {
        const std::size_t position = circuit.numberOf(&element) - 1;
        for (uint32_t e = firstEntryOf[position]; e < firstEntryOf[position + 1]; ++e)
            visit(items->entries[e].shape);
        if (!fed)
            return;
        for (uint32_t f = firstFedOf[position]; f < firstFedOf[position + 1]; ++f)
            visit(items->entries[fedWires[f]].shape);
    }
    // How many items reach into the area, counted no further than `upTo`: whether a view is
    // crowded is known long before a view of the whole circuit is counted.
    std::size_t countIn(const TRect& area,
                        std::size_t upTo = std::numeric_limits<std::size_t>::max()) const;

    // The items in their present states. The states are read element by element first: a
    // wire's source is anywhere in memory, and reading each through its element would miss
    // the cache for nearly every wire.
    Snapshot snapshot();
    template <typename Visit> void forEachIn(const TRect& area, const Visit& visit) {
        snapshot().forEachIn(area, visit);
    }
    // Whether every element still shows the state the snapshot holds.
    bool holdsStatesOf(const Snapshot& snapshot);

private:
    void readStates(States& into) const;
    // Where each element's items start in the list, and the wires each element feeds.
    void indexElements(std::size_t elementCount);
    void reshape(const Primitive& element, const TTextMeasure& measure);
    std::shared_ptr<Items> unreadList();

    const Circuit* indexed = nullptr;
    uint64_t indexedAt = 0;
    std::shared_ptr<Items> items;
    // The list before, reused by the next build when nothing reads it any more.
    std::shared_ptr<Items> spare;
    // The states last read, used again while no snapshot holds them.
    std::shared_ptr<States> states;
    // The states read to compare with a snapshot's.
    States compared;
    // By position: the entries [firstEntryOf[p], firstEntryOf[p + 1]) are element p's own,
    // and fedWires[firstFedOf[p], firstFedOf[p + 1]) the wires whose source it is.
    std::vector<uint32_t> firstEntryOf;
    std::vector<uint32_t> firstFedOf;
    std::vector<uint32_t> fedWires;
};
