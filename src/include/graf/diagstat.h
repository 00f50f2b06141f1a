// The diagram status window's contents. A stand-in until it is built:
// records its call in the call log.
#pragma once

#include <cstdint>

void diagramStatus_refresh(int32_t force);
