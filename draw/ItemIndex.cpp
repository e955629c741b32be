/*
 * Keeps a circuit's items in a list, with tables that find them by element position. build fills
 * both; followMoves then corrects shapes in place after mere moves, and snapshot pairs the list
 * with freshly read states. Lists and states are shared with snapshots, and use counts decide
 * whether build and snapshot may write into old memory. Before build, and again after clear, there
 * is no list for countIn or snapshot to read.
 */
#include "ItemIndex.h"

#include "model/Circuit.h"

#include <algorithm>

ItemIndex::Snapshot::Snapshot(std::shared_ptr<const Items> i, std::shared_ptr<const States> s)
    : items(std::move(i)), states(std::move(s)) {}

std::size_t ItemIndex::countIn(const TRect& area, std::size_t upTo) const {
    std::size_t count = 0;
    for (auto entry = items->entries.begin(); entry != items->entries.end() && count < upTo;
         ++entry)
        count += shapeReaches(entry->shape, area) ? 1 : 0;
    return count;
}

bool ItemIndex::fits(const Circuit& circuit) const {
    return indexed == &circuit && indexedAt == circuit.changes();
}

// Not into the last list, since a snapshot of it may still be read elsewhere.
void ItemIndex::build(const Circuit& circuit, const TTextMeasure& measure) {
    indexed = &circuit;
    indexedAt = circuit.changes();
    std::shared_ptr<Items> built = unreadList();
    built->entries.reserve(items ? items->entries.size() : circuit.size());
    forEachItem(circuit, [&built, &circuit, &measure](const DrawnItem& item) {
        const auto shows = static_cast<uint32_t>(circuit.numberOf(&shownElement(item)) - 1);
        Entry& entry = built->entries.emplace_back(Entry{item, shapeOf(item, measure), shows});
        if (!entry.shape.text.empty())
            entry.shape.text = built->texts.emplace_back(entry.shape.text);
    });
    // indexElements reads `items`, so the new list must be in place before it is called.
    spare = std::move(items);
    items = std::move(built);
    states.reset();
    indexElements(circuit.size());
}

// Counting sorts by the element an entry belongs to (the list is in element order) and by
// the source a wire shows.
void ItemIndex::indexElements(std::size_t elementCount) {
    firstEntryOf.assign(elementCount + 1, 0);
    firstFedOf.assign(elementCount + 1, 0);
    const std::vector<Entry>& entries = items->entries;
    for (const Entry& entry : entries) {
        ++firstEntryOf[indexed->numberOf(entry.item.element)];
        if (entry.item.part != DrawnItem::Part::Icon && entry.item.part != DrawnItem::Part::Label)
            ++firstFedOf[entry.shows + 1];
    }
    // Counts sit one place past their element, so running sums turn them into starts: two items
    // for element 0 and three for element 1 give 0, 2, 3, then 0, 2, 5, and element 1 owns entries
    // 2 to 4.
    for (std::size_t p = 0; p < elementCount; ++p) {
        firstEntryOf[p + 1] += firstEntryOf[p];
        firstFedOf[p + 1] += firstFedOf[p];
    }
    fedWires.resize(firstFedOf.back());
    std::vector<uint32_t> next(firstFedOf.begin(), firstFedOf.end() - 1);
    for (uint32_t e = 0; e < entries.size(); ++e) {
        const DrawnItem::Part part = entries[e].item.part;
        if (part != DrawnItem::Part::Icon && part != DrawnItem::Part::Label)
            fedWires[next[entries[e].shows]++] = e;
    }
}

bool ItemIndex::followMoves(const Circuit& circuit, std::span<const Primitive* const> moved,
                            const TTextMeasure& measure) {
    if (fits(circuit))
        return true;
    // Each move counts as one change: an index made at change 7 follows two moves only if the
    // circuit stands at 9. Another edit in between breaks the sum, and the index must be built
    // again.
    if (indexed != &circuit || indexedAt + moved.size() != circuit.changes())
        return false;
    for (const Primitive* element : moved)
        reshape(*element, measure);
    indexedAt = circuit.changes();
    return true;
}

// A label keeps the text the list owns.
void ItemIndex::reshape(const Primitive& element, const TTextMeasure& measure) {
    const std::size_t position = indexed->numberOf(&element) - 1;
    std::vector<Entry>& entries = items->entries;
    const auto update = [&](Entry& entry) {
        // shapeOf would point the text back into the element.
        const std::string_view text = entry.shape.text;
        entry.shape = shapeOf(entry.item, measure);
        entry.shape.text = text;
    };
    for (uint32_t e = firstEntryOf[position]; e < firstEntryOf[position + 1]; ++e)
        update(entries[e]);
    // The wires it feeds end at its output pin, so they move with it though they belong to other
    // elements.
    for (uint32_t f = firstFedOf[position]; f < firstFedOf[position + 1]; ++f)
        update(entries[fedWires[f]]);
}

// The list before the last one once no snapshot reads it, emptied: an edit after an edit
// (every move of a drag) then writes into memory it already has instead of faulting in
// megabytes anew.
std::shared_ptr<ItemIndex::Items> ItemIndex::unreadList() {
    if (!spare || spare.use_count() > 1)
        return std::make_shared<Items>();
    std::shared_ptr<Items> reused = std::move(spare);
    reused->entries.clear();
    reused->texts.clear();
    return reused;
}

void ItemIndex::readStates(States& into) const {
    into.levels.resize(indexed->size());
    into.icons.resize(indexed->size());
    for (std::size_t i = 0; i < indexed->size(); ++i) {
        const Primitive& element = *indexed->at(i);
        into.levels[i] = element.getOutput() != 0;
        into.icons[i] = element.getIcon().id();
    }
}

ItemIndex::Snapshot ItemIndex::snapshot() {
    // A count above 1 means a snapshot shares these states, and rewriting them would change what
    // it shows.
    if (!states || states.use_count() > 1)
        states = std::make_shared<States>();
    readStates(*states);
    return {items, states};
}

bool ItemIndex::holdsStatesOf(const Snapshot& snapshot) {
    if (!indexed)
        return false;
    // Read into a buffer of its own, since `states` may be the very object the snapshot holds.
    readStates(compared);
    return compared.levels == snapshot.states->levels && compared.icons == snapshot.states->icons;
}

void ItemIndex::clear() {
    // With no circuit recorded, fits and followMoves refuse every circuit until the next build.
    indexed = nullptr;
    items.reset();
    spare.reset();
    states.reset();
}
