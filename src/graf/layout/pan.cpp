/*
 * Places cabinets left to right, with one cursor per row holding the x where that row's next
 * cabinet starts. The cursors must be reset to the starting x before a new layout, because each
 * placement moves its row's cursor on.
 */
#include "graf/pan.h"

#include "graf/boxes.h"
#include "graf/dgmfield.h"
#include "graf/layparams.h"
#include "graf/pagebreak.h"
#include "objs/fatal.h"

namespace {

constexpr const char* PAN_SOURCE = "graf_pan";

int32_t g_cabinetCursors[CABINET_ROWS] = {};

int32_t& cursorOf(int32_t position)
{
    if (position < 0 || position >= CABINET_ROWS)
        LocalAssertFail(PAN_SOURCE, __LINE__);
    return g_cabinetCursors[position];
}

} // namespace

void graf_pan_resetCabinetCursors(int32_t x)
{
    for (int32_t& cursor : g_cabinetCursors)
        cursor = x;
}

int32_t graf_pan_cabinetCursor(int32_t position)
{
    return cursorOf(position);
}

void graf_pan_placeCabinet(tagCABINET* cabinet)
{
    if (!cabinet || cabinet->hdr.type != TYPE_CABINET)
        LocalAssertFail(PAN_SOURCE, __LINE__);
    int32_t& cursor = cursorOf(cabinet->lGraphPos);
    const LayoutParams& p = layoutParams();
    RECT& box = dgmRect(cabinet->place);
    box.left = cursor;
    box.right = box.left + p.gnPanelWidth + p.gnLaneOffset;
    // With a panel width of 100, a lane offset of 10, a gap of 20 and the cursor at 0, the box
    // takes 0..110 and the cursor moves to 130.
    cursor = box.right + p.gnColumnGap;
    lineX(cabinet->place) = graf_rectMidX(box);
    // The lane beside the cabinet stays on the same page.
    if (const int32_t shift = snk_pageBreakShiftX(box.left, box.right + p.gnLaneOffset)) {
        box.left += shift;
        box.right += shift;
        lineX(cabinet->place) += shift;
        // The cursor shifts too, so the next cabinet keeps its gap.
        cursor += shift;
    }
}
