/*
 * Turns a scroll bar request into the new first row, and gives no value for requests it does not
 * handle.
 */
#include "main/scrollrows.h"

#include <algorithm>

#include <plat/controls.h>

std::optional<int> scrollrows_firstRow(int request, int position, int first, int page, int last)
{
    int to = first;
    switch (request) {
    case SB_LINEUP:
        --to;
        break;
    case SB_LINEDOWN:
        ++to;
        break;
    case SB_PAGEUP:
        to -= page;
        break;
    case SB_PAGEDOWN:
        to += page;
        break;
    case SB_TOP:
        to = 0;
        break;
    case SB_BOTTOM:
        to = last;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        to = position;
        break;
    default:
        return std::nullopt;
    }
    // With first 3 and page 10 a page up asks for -7 and gets 0; a negative last also gives 0.
    return std::clamp(to, 0, std::max(0, last));
}
