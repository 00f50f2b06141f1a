// The diagram's selection. Stand-ins until the selection is built: each
// records its call in the call log.
#pragma once

#include <cstdint>

struct tagHEADER;

// Makes the object the current selection again, so that painting follows it.
void sel_setCurSel(tagHEADER* object, int32_t flags);
