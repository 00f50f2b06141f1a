// Horizontal compression of a diagram too wide for normal viewing: the flag
// the build reads at each attempt, the width check that switches it on, and
// the one-time notice the command handler shows afterwards. The flag is off
// at program start and not saved.
#pragma once

#include <cstdint>

#include <plat/core.h>

BOOL snk_compressed();
// Stores the flag and returns it.
BOOL snk_setCompressed(BOOL on);
// Switches compression on and arms the notice when the width exceeds the
// platform's limit; returns the width.
int32_t snk_checkWidth(int32_t width);
// Shows the notice once after it was armed: the box's result, else 0.
int32_t snk_tellUSerIfCompressActivated();

// The widest diagram shown uncompressed: 30000 outside the NT family, the
// largest 32-bit value on it.
int32_t snk_widthLimit();
// Tests stand in for a platform outside the NT family; 0 restores the
// platform's own limit.
void snk_setWidthLimitForTest(int32_t limit);
// Clears the flag and the notice as at program start.
void snk_resetCompressionForTest();
