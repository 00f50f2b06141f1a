// Pages that show a window of rows under a scroll bar of their own: the
// first row a scroll request asks for.
#pragma once

#include <optional>

// The first visible row after the request (SB_LINEUP ... SB_THUMBTRACK,
// position the thumb's), moved by `page` rows a page and kept within
// 0 .. last; nothing for a request that scrolls nothing.
std::optional<int> scrollrows_firstRow(int request, int position, int first, int page, int last);
