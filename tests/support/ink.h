// Whether a pixel is ink of a dark text: its glyphs are anti-aliased, so
// a pixel more than half covered counts, few being the text colour itself.
#pragma once

#include "plat/core.h"

namespace kwbtest {

inline bool inked(COLORREF pixel)
{
    return GetRValue(pixel) < 128 && GetGValue(pixel) < 128 && GetBValue(pixel) < 128;
}

} // namespace kwbtest
