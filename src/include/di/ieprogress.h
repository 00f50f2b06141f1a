// The progress message of the import's, the export's and the discrepancy
// searches' long passes: one text on the status-line message stack, first
// "<text>...", then "<text> (<n>% complete)" as the work proceeds, replaced
// only when the whole percentage changes. One progress message at a time.
#pragma once

#include <cstdint>

#include <plat/core.h>

// The position, and the first position past the whole percentage shown (0
// while none is shown): a step below it changes nothing shown and is
// counted in place, without a call (the import and the export step once per
// record).
struct ieProgressWindow {
    int32_t position = 0;
    int64_t until = 0;
};
extern ieProgressWindow g_ieProgressWindow;

// Ends an active progress message first; a total below 1 counts as 1.
void ieProgress_start(LPCSTR text, int32_t total);
// Beyond the total the percentage goes past 100.
void ieProgress_setPosition(int32_t n);
// The position plus 1, or plus n.
inline void ieProgress_step()
{
    ieProgressWindow& window = g_ieProgressWindow;
    if (window.position + int64_t{1} < window.until)
        ++window.position;
    else
        ieProgress_setPosition(window.position + 1);
}
void ieProgress_advance(int32_t n);
// Pops the progress text; nothing when none is active.
void ieProgress_end();
