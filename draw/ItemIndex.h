#pragma once

#include "Display.h"

#include <cstdint>
#include <vector>

class Circuit;
class TTextMeasure;

// Every item of a circuit with its shape, found once for a layout of the circuit (until it
// is edited) and a way of measuring labels, so that the items a view reaches are found
// from their shapes alone, without visiting the elements again. Moving a view of a large
// circuit costs a pass over this list instead of one over the circuit.
class ItemIndex {
public:
    // Whether the index holds the circuit as it stands.
    bool fits(const Circuit& circuit) const;
    void build(const Circuit& circuit, const TTextMeasure& measure);
    // Forgets the items, for another way of measuring labels.
    void clear();

    // The items reaching into the area (see forEachItemIn), in drawing order, each with its
    // shape in its present state. The states are read element by element first: a wire's
    // source is anywhere in memory, and reading each through its element would miss the
    // cache for nearly every wire.
    template <typename Visit> void forEachIn(const TRect& area, const Visit& visit) {
        readStates();
        for (const Entry& entry : entries) {
            if (!shapeReaches(entry.shape, area))
                continue;
            ItemShape shape = entry.shape;
            shape.icon = icons[entry.shows];
            shape.high = levels[entry.shows] != 0;
            visit(entry.item, shape);
        }
    }

private:
    void readStates();

    struct Entry {
        DrawnItem item;
        ItemShape shape;
        // The position in the circuit of the element whose state the item shows.
        uint32_t shows;
    };
    const Circuit* indexed = nullptr;
    uint64_t indexedAt = 0;
    std::vector<Entry> entries;
    // Each element's level and icon, by position.
    std::vector<uint8_t> levels;
    std::vector<IconId> icons;
};
