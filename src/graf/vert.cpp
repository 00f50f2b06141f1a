#include "graf/vert.h"

#include <string>

#include "graf/bands.h"
#include "graf/extents.h"
#include "graf/graf.h"
#include "graf/layparams.h"
#include "objs/calllog.h"

namespace {

// The gap below a band without objects.
int32_t objectGap(const LayoutParams& p)
{
    if (p.gnCableDescHeight > 0)
        return p.gnCableDescHeight * getGnStaggerLevels() + 8;
    return p.gbDiagonalLines ? 8 : 12;
}

} // namespace

void vert_freeLanes()
{
    calllog_record("vert_freeLanes");
}

void layoutVertical()
{
    calllog_record("layoutVertical");
    diagramBottom = TITLE_HEIGHT + objectGap(layoutParams()) + 4;
    snk_setExtents(-1, diagramBottom + FOOTNOTE_HEIGHT);
}

int32_t placeCabinets(int32_t x, bool onlyMarked)
{
    calllog_record(std::string("placeCabinets(") + (onlyMarked ? "1" : "0") + ")");
    return x;
}
