// Host-interface errors shown by the data interface.
// Partial: the calls are recorded; the message texts come with the host
// error catalogue.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

// Shows the texts of the host-interface return code in a box owned by the
// window (may be null).
void diDisplayHIError(HWND window, uint32_t code);

struct DiHIErrorCall {
    HWND window;
    uint32_t code;
};
const std::vector<DiHIErrorCall>& diDisplayHIErrorLog();
void diClearHIErrorLog();
