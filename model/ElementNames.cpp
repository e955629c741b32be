#include "ElementNames.h"

#include "ElementKinds.h"

std::string elementName(const Circuit& circuit, std::size_t position) {
    return std::string(kindName(circuit.at(position)->getID())) + '_' +
           std::to_string(position + 1);
}
