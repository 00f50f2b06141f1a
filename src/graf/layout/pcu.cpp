/*
 * Places a controller, its segments, adapters and interfaces along x. The adapters go into a table
 * of two rows, channel adapters in the upper and device adapters in the lower, filled from the
 * whole controller or from one segment at a time. graf_pcu_place() moves the start past a page
 * boundary if needed, places the tables and spans the controller's box over them. graf_pcu_width()
 * works out the width without placing anything, and graf_pcu_offset() moves what has been placed.
 */
#include "graf/pcu.h"

#include "di/pcu.h"
#include "di/pcuquery.h"
#include "graf/boxes.h"
#include "graf/dgmfield.h"
#include "graf/layparams.h"
#include "graf/pagebreak.h"
#include "graf/pcutable.h"
#include "graf/visibility.h"
#include "objs/fatal.h"
#include "objs/globalflags.h"
#include "objs/vla.h"

namespace {

constexpr const char* PCU_SOURCE = "graf_pcu";

template <class T, class Visit> void forEachIn(const tagVLA* array, uint32_t type, Visit visit)
{
    graf_forEachOf<T>(array, type, PCU_SOURCE, visit);
}

void checkController(const tagCONTROLLER* controller)
{
    if (!controller || controller->hdr.type != TYPE_CONTROLLER)
        LocalAssertFail(PCU_SOURCE, __LINE__);
}

// The whole controller's table, adapters of its segments interleaved, or
// a table per segment.
bool interleaved(const tagCONTROLLER* controller)
{
    // The preference forces one table per segment even where interleaving is possible. Width and
    // placement both ask here, so they choose the same layout.
    return controller_canOrderAdaptersBySegment(controller) && !getGlobalFlag(PREF_ADAPTERS_BY_SEGMENT);
}

void pcuSetSpan(DIAGPLACE& place, int32_t left, int32_t right)
{
    dgmRect(place).left = left;
    dgmRect(place).right = right;
    lineX(place) = graf_rectMidX(dgmRect(place));
}

// An adapter's interfaces side by side from x, each `spacing` interface
// pitches wide, moved as one past a page boundary; the adapter spans them.
template <class Adapter, class Interface>
int32_t placeAdapter(Adapter* adapter, tagVLA* Adapter::*interfaces, uint32_t interfaceType, int32_t x, bool last,
                     int32_t spacing)
{
    // At a pitch of 10, spacing 2 makes an interface 20 wide and an adapter with three of them 60.
    // That full width is tested at once, so the adapter moves as a whole.
    const int32_t width = spacing * layoutParams().gnInterfacePitch;
    const int32_t k = graf_countOf(adapter->*interfaces);
    const int32_t shift = snk_pageBreakShiftX(x, x + k * width);
    if (shift > 0)
        x += shift;
    const int32_t left = x;
    forEachIn<Interface>(adapter->*interfaces, interfaceType, [&](Interface* item) {
        DIAGPLACE& place = *dgm_place(reinterpret_cast<tagHEADER*>(item));
        pcuSetSpan(place, x, x + width);
        extentLeft(place) = x;
        extentRight(place) = x + width;
        x += width;
    });
    pcuSetSpan(adapter->place, left, x);
    graf_setLastInRow(adapter, last);
    return x;
}

int32_t graf_pcu_placeChannelAdapter(tagCA* adapter, int32_t x, bool last, int32_t spacing)
{
    return placeAdapter<tagCA, tagCUINT>(adapter, &tagCA::vlaCuInts, TYPE_CUINT, x, last, spacing);
}

int32_t graf_pcu_placeDeviceAdapter(tagDA* adapter, int32_t x, bool last, int32_t spacing)
{
    return placeAdapter<tagDA, tagDEVINT>(adapter, &tagDA::vlaDevInts, TYPE_DEVINT, x, last, spacing);
}

// The last filled slot of a row carries the row's last mark.
template <class T, class Place> int32_t placeRow(const std::vector<T*>& row, int32_t x, int32_t spacing, Place place)
{
    // Null slots take no room and cannot carry the mark: in a row filled at 0 and 1 and empty at
    // 2, slot 1 gets it. In a row without adapters x comes back unchanged.
    size_t last = row.size();
    for (size_t i = 0; i < row.size(); ++i)
        if (row[i])
            last = i;
    for (size_t i = 0; i < row.size(); ++i)
        if (row[i])
            x = place(row[i], x, i == last, spacing);
    return x;
}

int32_t graf_pcu_placeTable(PcuInterfaceTable& table, int32_t x, DIAGPLACE& box)
{
    // Has to come first, since the rows below are placed with the spacings it works out.
    PcuInterfaceTable_computeSpacing(table);
    const int32_t upperEnd = placeRow(table.upper, x, table.upperSpacing, graf_pcu_placeChannelAdapter);
    const int32_t lowerEnd = placeRow(table.lower, x, table.lowerSpacing, graf_pcu_placeDeviceAdapter);
    dgmRect(box).left = x;
    // Both rows start at the same x, so the longer one sets the right edge.
    dgmRect(box).right = std::max(upperEnd, lowerEnd);
    return dgmRect(box).right;
}

int32_t graf_pcu_groupWidth(const tagSUBSYSTEM* subsystem)
{
    const bool comGroup = subsystem->lpSubsysType && subsystem->lpSubsysType->lComGroup;
    int32_t width = 0;
    int32_t count = 0;
    forEachIn<tagCONTROLLER>(subsystem->vlaControllers, TYPE_CONTROLLER, [&](const tagCONTROLLER* member) {
        // Gaps stand between members, not before the first, and only if lComGroup is set: three
        // members of 60 with a gap of 20 take 220, otherwise 180.
        if (comGroup && count++ > 0)
            width += layoutParams().gnColumnGap;
        width += graf_pcu_width(member);
    });
    return width;
}

// The width checked against the page boundaries: a subsystem of several
// controllers is checked as one at its first controller.
int32_t pageCheckWidth(const tagCONTROLLER* controller)
{
    const tagSUBSYSTEM* subsystem = controller->lpSubsystem;
    if (!subsystem || graf_countOf(subsystem->vlaControllers) <= 1)
        return graf_pcu_width(controller);
    // The first member answers for the whole group, so later ones report 0. With lComGroup set,
    // they are still tested again by their own width.
    if (vla_get(subsystem->vlaControllers, 0) == intptr_t(controller))
        return graf_pcu_groupWidth(subsystem);
    return subsystem->lpSubsysType && subsystem->lpSubsysType->lComGroup ? graf_pcu_width(controller) : 0;
}

void pcuOffsetSpan(DIAGPLACE& place, int32_t dx)
{
    // Boxes without a place are left alone, for instance segments whose adapters were placed
    // through the controller's interleaved table.
    if (!dgm_isPlaced(place))
        return;
    pcuSetSpan(place, dgmRect(place).left + dx, dgmRect(place).right + dx);
}

} // namespace

int32_t graf_pcu_width(const tagCONTROLLER* controller)
{
    checkController(controller);
    PcuInterfaceTable table;
    if (interleaved(controller)) {
        PcuInterfaceTable_fillFromController(controller, table);
        return PcuInterfaceTable_computeSpacing(table);
    }
    int32_t width = 0;
    // Segment tables stand side by side without a gap, so their widths simply add up. Shifts of
    // single adapters at page boundaries are not included.
    forEachIn<tagSEGMENT>(controller->vlaSegments, TYPE_SEGMENT, [&](const tagSEGMENT* segment) {
        PcuInterfaceTable_fillFromSegment(segment, table);
        width += PcuInterfaceTable_computeSpacing(table);
    });
    return width;
}

int32_t graf_pcu_place(tagCONTROLLER* controller, int32_t x)
{
    checkController(controller);
    // A controller that is not included yields 0 rather than x, so the result is not always the
    // next free position. The two kinds skipped after it return x unchanged, as they take up no
    // room.
    if (!included_isIncluded(controller))
        return 0;
    if (controller_isInternalDirectorCU(controller) || controller_isLinkage(controller))
        return x;
    const int32_t shift = snk_pageBreakShiftXOf(x, [&] { return x + pageCheckWidth(controller); });
    if (shift > 0)
        x += shift;
    // Taken after the shift, so that the box begins where its first table does.
    const int32_t start = x;
    PcuInterfaceTable table;
    if (interleaved(controller)) {
        PcuInterfaceTable_fillFromController(controller, table);
        x = graf_pcu_placeTable(table, x, controller->place);
    } else {
        forEachIn<tagSEGMENT>(controller->vlaSegments, TYPE_SEGMENT, [&](tagSEGMENT* segment) {
            PcuInterfaceTable_fillFromSegment(segment, table);
            x = graf_pcu_placeTable(table, x, segment->place);
            // graf_pcu_placeTable() sets only the box's edges; a segment gets its line position
            // here, and the controller gets its own from pcuSetSpan() below.
            lineX(segment->place) = graf_rectMidX(dgmRect(segment->place));
        });
    }
    // With a table per segment this is what sets the controller's box, from the first table's
    // start to the last one's end.
    pcuSetSpan(controller->place, start, x);
    graf_tracePlacement(PCU_SOURCE, __LINE__, "Placing controller %s at x=%d", controller, start);
    return x;
}

int32_t graf_pcu_offset(tagCONTROLLER* controller, int32_t dx)
{
    checkController(controller);
    pcuOffsetSpan(controller->place, dx);
    // Adapters are reached through their segments whichever way the tables were filled, so one
    // walk serves both layouts. Page boundaries are not tested again.
    forEachIn<tagSEGMENT>(controller->vlaSegments, TYPE_SEGMENT, [dx](tagSEGMENT* segment) {
        pcuOffsetSpan(segment->place, dx);
        forEachIn<tagCA>(segment->vlaCAs, TYPE_CA, [dx](tagCA* adapter) {
            pcuOffsetSpan(adapter->place, dx);
            forEachIn<tagCUINT>(adapter->vlaCuInts, TYPE_CUINT,
                                [dx](tagCUINT* cuInt) { pcuOffsetSpan(cuInt->cm.place, dx); });
        });
        forEachIn<tagDA>(segment->vlaDAs, TYPE_DA, [dx](tagDA* adapter) {
            pcuOffsetSpan(adapter->place, dx);
            forEachIn<tagDEVINT>(adapter->vlaDevInts, TYPE_DEVINT,
                                 [dx](tagDEVINT* devInt) { pcuOffsetSpan(devInt->place, dx); });
        });
    });
    return dgmRect(controller->place).right;
}
