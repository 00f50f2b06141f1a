// The "Debug" box that a save and a read show while developer checks are on.
#pragma once

#include <cstddef>
#include <cstdint>

#include <plat/core.h>

// The first line, the header's poison summary, its history count and then
// its history entries while the text is shorter than limit.
void rdwrt_showDebug(LPCSTR firstLine, const uint8_t* header, size_t limit);
