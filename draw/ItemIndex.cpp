#include "ItemIndex.h"

#include "model/Circuit.h"

bool ItemIndex::fits(const Circuit& circuit) const {
    return indexed == &circuit && indexedAt == circuit.changes();
}

void ItemIndex::build(const Circuit& circuit, const TTextMeasure& measure) {
    indexed = &circuit;
    indexedAt = circuit.changes();
    entries.clear();
    forEachItem(circuit, [this, &circuit, &measure](const DrawnItem& item) {
        const auto shows = static_cast<uint32_t>(circuit.numberOf(&shownElement(item)) - 1);
        entries.push_back({item, shapeOf(item, measure), shows});
    });
    levels.resize(circuit.size());
    icons.resize(circuit.size());
}

void ItemIndex::readStates() {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Primitive& element = *indexed->at(i);
        levels[i] = element.getOutput() != 0;
        icons[i] = element.getIcon().id();
    }
}

void ItemIndex::clear() {
    indexed = nullptr;
    entries.clear();
    levels.clear();
    icons.clear();
}
