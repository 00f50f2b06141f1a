// Which objects the diagram shows. A stand-in until the visibility pass is
// built: records its call in the call log.
#pragma once

#include <cstdint>

void snk_computeVisibility(int32_t crop);
