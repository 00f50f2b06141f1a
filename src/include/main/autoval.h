// The in-house check of the whole model after a command: structural faults
// are internal failures; the reporting checks tell what they find in message
// boxes. Needs in-house mode. Always returns 1.
#pragma once

#include <cstdint>

int32_t AutoValidate();
