#pragma once

#include "IconDrawings.h"
#include "resources/CommandIds.h"

// The tool bar pictures as vector drawings in their 32 x 32 coordinates: black lettering
// on white, placed where their bitmaps have it, so that a denser screen shows the same
// button sharp. Empty for an id that has none.
const IconDrawing& glyphDrawing(ResourceId id);
