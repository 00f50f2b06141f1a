// The progress message of the import's, the export's and the discrepancy
// searches' long passes: one text on the status-line message stack, first
// "<text>...", then "<text> (<n>% complete)" as the work proceeds, replaced
// only when the whole percentage changes. One progress message at a time.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Ends an active progress message first; a total below 1 counts as 1.
void ieProgress_start(LPCSTR text, int32_t total);
// The position plus 1, or plus n.
void ieProgress_step();
void ieProgress_advance(int32_t n);
// Beyond the total the percentage goes past 100.
void ieProgress_setPosition(int32_t n);
// Pops the progress text; nothing when none is active.
void ieProgress_end();
