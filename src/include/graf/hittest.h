// The diagram's hit test: the object under a point of the diagram, found
// band by band from the top, within a band by the sorted lists of
// graf/dgmsort.h. The mouse handlers convert the mouse position to diagram
// units first.
#pragma once

#include <cstdint>

#include "objs/records.h"

// The processor box's header row, above its partitions.
inline constexpr int32_t PROCESSOR_HEADER_HEIGHT = 12;

// The object at the diagram point, or null: nothing while a unit of work has
// logged changes or painting is not allowed.
tagHEADER* graph_identifyObject(int32_t x, int32_t y);
