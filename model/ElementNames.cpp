#include "ElementNames.h"

#include "ElementKinds.h"

#include <algorithm>

std::string elementName(const Circuit& circuit, std::size_t position) {
    return std::string(kindName(circuit.at(position)->getID())) + '_' +
           std::to_string(position + 1);
}

std::string columnName(const Circuit& circuit, std::size_t position) {
    std::string name = elementName(circuit, position);
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}
