/*
 * Lays out a crossbar box horizontally: its ports in columns from the left, then its links stacked
 * in one column to the right of them. graf_sw_place sets the boxes, measures the lane room beside
 * them and calls graf_sw_offset if the result would cross a page break. Vertical positions here
 * start at 0.
 */
#include "graf/sw.h"

#include <algorithm>

#include "di/cmint.h"
#include "graf/boxes.h"
#include "graf/dgmfield.h"
#include "graf/graf.h"
#include "graf/layparams.h"
#include "graf/pagebreak.h"
#include "objs/fatal.h"

namespace {

constexpr const char* SW_SOURCE = "graf_sw";

void checkCrossbar(const tagSWITCH* crossbar)
{
    if (!crossbar || crossbar->hdr.type != TYPE_SWITCH)
        LocalAssertFail(SW_SOURCE, __LINE__);
}

template <class Visit> void forEachCrossbarPort(const tagSWITCH* crossbar, Visit visit)
{
    // Null entries are skipped but still counted in the index passed to the visitor, which the
    // callers compare with the last position.
    for (int32_t i = 0; i < crossbar->lPortCount; ++i)
        if (tagPORT* port = crossbar->lpPorts[i]) {
            if (port->cm.hdr.type != TYPE_PORT)
                LocalAssertFail(SW_SOURCE, __LINE__);
            visit(port, i);
        }
}

template <class Visit> void forEachCrossbarLink(const tagSWITCH* crossbar, Visit visit)
{
    for (int32_t i = 0; i < crossbar->lLinkCount; ++i)
        if (tagLINK* link = crossbar->lpLinks[i]) {
            if (link->hdr.type != TYPE_LINK)
                LocalAssertFail(SW_SOURCE, __LINE__);
            visit(link, i);
        }
}

void graf_sw_placePort(tagPORT* port, int32_t x, bool last, bool only, int32_t columnWidth)
{
    DIAGPLACE& place = port->cm.place;
    dgmRect(place).left = x;
    // A crossbar's single port takes two columns, and likewise a single link takes two stub
    // heights below.
    dgmRect(place).right = x + (only ? 2 * columnWidth : columnWidth);
    extentLeft(place) = dgmRect(place).left;
    extentRight(place) = dgmRect(place).right;
    graf_setLastInRow(port, last);
}

void graf_sw_placeLink(tagLINK* link, int32_t x, int32_t y, bool last, bool only)
{
    const LayoutParams& p = layoutParams();
    link->place.rc = RECT{x, y, x + p.gnInterfacePitch, y + (only ? 2 : 1) * p.gnStubHeight};
    graf_setLastInRow(link, last);
}

} // namespace

int32_t graf_sw_place(tagSWITCH* crossbar, int32_t x)
{
    checkCrossbar(crossbar);
    const LayoutParams& p = layoutParams();
    const int32_t start = x;
    const int32_t ports = crossbar->lPortCount;
    // The extra column in the test below stands for the links. With a pitch of 20, a paper width
    // of 800 and 49 ports, 50 * 20 = 1000 is too wide, so each port column becomes 800 / 50 = 16.
    // The width never drops below 1.
    int32_t columnWidth = p.gnInterfacePitch;
    // Ports that do not fit the paper side by side get narrower columns.
    if ((ports + 1) * p.gnInterfacePitch > getGPaperWidth())
        columnWidth = std::max(1, getGPaperWidth() / (ports + 1));
    forEachCrossbarPort(crossbar, [&](tagPORT* port, int32_t i) {
        graf_sw_placePort(port, x, i == ports - 1, ports == 1, columnWidth);
        x = dgmRect(port->cm.place).right;
    });

    int32_t y = 0;
    int32_t usedLinks = 0;
    const int32_t links = crossbar->lLinkCount;
    forEachCrossbarLink(crossbar, [&](tagLINK* link, int32_t i) {
        graf_sw_placeLink(link, x, y, i == links - 1, links == 1);
        y = link->place.rc.bottom;
        // Links without sub-interfaces still take a place in the stack but need no lane beside the
        // box.
        if (logcableSrc_getnSubCmInts(link) > 0)
            ++usedLinks;
    });

    RECT& box = dgmRect(crossbar->place);
    box = RECT{start, 0, x + p.gnInterfacePitch, y + p.gnUnit};
    // The middle of the port columns, leaving out the link column. With start 100, a pitch of 20
    // and 3 ports, the box ends at 180 and the line stands at 100 + 60 / 2 = 130.
    lineX(crossbar->place) = box.left + (box.right - p.gnInterfacePitch - box.left) / 2;

    // Room for a lane per used link after the box.
    const int32_t room = (usedLinks - 1) * p.gnLanePitch + 2 * p.gnLaneOffset;
    x = box.right + room;
    // The break test covers the lane room as well as the box. After a shift the room is added
    // again, because graf_sw_offset returns the box's right edge without it.
    if (const int32_t shift = snk_pageBreakShiftX(start, x))
        x = graf_sw_offset(crossbar, shift) + room;
    return x;
}

// Moves the box, its line and its ports and links together, in x only. Ports carry their extents
// separately from their rectangles, so both have to move.
int32_t graf_sw_offset(tagSWITCH* crossbar, int32_t dx)
{
    checkCrossbar(crossbar);
    dgmRect(crossbar->place).left += dx;
    dgmRect(crossbar->place).right += dx;
    lineX(crossbar->place) += dx;
    forEachCrossbarPort(crossbar, [dx](tagPORT* port, int32_t) {
        DIAGPLACE& place = port->cm.place;
        dgmRect(place).left += dx;
        dgmRect(place).right += dx;
        extentLeft(place) += dx;
        extentRight(place) += dx;
    });
    forEachCrossbarLink(crossbar, [dx](tagLINK* link, int32_t) {
        link->place.rc.left += dx;
        link->place.rc.right += dx;
    });
    return dgmRect(crossbar->place).right;
}
