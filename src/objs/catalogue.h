// Texts of the message catalogue by id, for this library's own texts until
// the catalogue is read through RingString.
#pragma once

#include <cstdint>

#include <plat/core.h>

// The text of id, or null when the catalogue has none.
LPCSTR catalogue_text(int32_t id);
