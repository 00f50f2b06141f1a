// The compare dialog's test copies: with the debug switch "TestRepeatOps"
// of section "qavtrace" on, and only in in-house mode (so that a stray key
// in a planner's profile cannot write to the host), choosing an entry in
// some limitation lists offers to copy the chosen object on the host, for
// a compare that then has differences to list. Each copy asks first (OK or
// Cancel, Cancel the default), is a unit of work of its own and shows the
// host's refusal.
#pragma once

#include <string>

#include <plat/core.h>

// The limitation fields as they stand when an entry is chosen: the chosen
// entry in `chosen`, the others as typed.
struct NltCopyFields {
    int list = 0;
    std::string chosen;
    std::string newProcessor, oldProcessor, newCss;
    bool oldIsNew = false;
};

// The switch and the mode allow the test copies.
bool nltcopies_offered();
// Offers the copies that the chosen entry of the list allows, one question
// after the other until one is taken.
void nltcopies_offer(HWND dialog, const NltCopyFields& fields);
