// How the data interface calls the host interface on the user's behalf:
// the status text on the message stack, the wait cursor while the host
// works (the previous cursor back on every path), a failure shown once
// through diDisplayHIError, and a truth value that only the low 16 bits of
// the code decide (the high bits, 0x800000 among them, are not looked at).
#pragma once

#include <cstdint>
#include <functional>

#include <plat/core.h>

// Who owns the display of a failure.
enum class HiErrorOwner {
    LastPopup, // the main window's last active pop-up
    None,      // no owner window
    NotShown,  // the failure is not shown at all
};

struct HiConduct {
    bool waitCursor = true;
    HiErrorOwner owner = HiErrorOwner::LastPopup;
    // The catalogue text pushed for the call; 0: none.
    int32_t statusText = 0;
};

// Runs the call with the conduct; true when the low 16 bits of its code are
// zero. The code itself goes to *code when given.
BOOL di_hiConduct(const std::function<int32_t()>& call, const HiConduct& how = {}, int32_t* code = nullptr);
