// The boxes of the configuration file reader and writer, in one place: the
// warning messages (a beep, then the library's warning box), the "Debug"
// boxes of the developer checks, and the continue confirmations of the
// poison and extended-IQD checks, answered as the continue-confirmation
// dialog answers.
#pragma once

#include <cstdint>

#include <plat/core.h>

void rdwrtbox_warn(LPCSTR text);
void rdwrtbox_debug(LPCSTR text);

// The forms of the confirmation: continue only, continue read-only or close,
// and all three.
enum RDWRTCONFIRM : int32_t {
    RDWRTCONFIRM_CONTINUE = 1,
    RDWRTCONFIRM_READONLY = 6,
    RDWRTCONFIRM_FULL = 7,
};
// The answers.
enum : int32_t {
    RDWRTANSWER_CONTINUE = 1,
    RDWRTANSWER_READONLY = 2,
    RDWRTANSWER_CLOSE = 4,
};
int32_t rdwrtbox_confirm(LPCSTR text, RDWRTCONFIRM form);
