/*
 * Turns circuit positions into the names that outputs use. Names are made distinct in two passes,
 * one counting them and one adding numbers to the shared ones. Counting follows spelling, so for
 * signalNames the labels "A B" and "A_B" clash.
 */
#include "ElementNames.h"

#include "ElementKinds.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

std::string elementName(const Circuit& circuit, std::size_t position) {
    const Primitive* element = circuit.at(position);
    if (!element->getLabel().empty())
        return std::string(element->getLabel());
    // Positions count from 0 and names from 1: an unlabelled AND at position 2 is "AND_3".
    return std::string(kindName(element->getID())) + '_' + std::to_string(position + 1);
}

std::vector<std::string>
distinctElementNames(const Circuit& circuit,
                     const std::function<std::string(std::string_view)>& spell) {
    std::vector<std::string> names;
    names.reserve(circuit.size());
    std::unordered_map<std::string, std::size_t> uses;
    for (std::size_t i = 0; i < circuit.size(); ++i) {
        names.push_back(spell(elementName(circuit, i)));
        ++uses[names.back()];
    }
    std::unordered_set<std::string> taken;
    // Names used once are claimed first, so no numbered name can take them. With labels A, A and
    // A_1, the first A finds A_1 taken and becomes A_1_1, and the second becomes A_2.
    for (const auto& [name, count] : uses) {
        if (count == 1)
            taken.insert(name);
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (uses[names[i]] == 1)
            continue;
        do
            names[i] += '_' + std::to_string(i + 1);
        while (!taken.insert(names[i]).second);
    }
    return names;
}

std::string columnName(const Circuit& circuit, std::size_t position) {
    std::string name = elementName(circuit, position);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

std::vector<std::string> signalNames(const Circuit& circuit) {
    return distinctElementNames(circuit, [](std::string_view name) {
        std::string reference(name);
        std::replace(reference.begin(), reference.end(), ' ', '_');
        return reference;
    });
}
