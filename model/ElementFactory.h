#pragma once

#include "Primitive.h"

#include <memory>

// A new element of the given kind, as its constructor makes it.
std::unique_ptr<Primitive> makeElement(primID kind);

// The kind's name in capitals, as the element classes are called.
const char* kindName(primID kind);
