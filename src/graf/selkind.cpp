/*
 * Finds, for a record type, the function that marks or unmarks a record of that type and what
 * hangs on it in the diagram. A table pairs the types with instances of one template, which sets
 * the record's own bits and then, if cables are to be selected too, runs a walk for that kind. The
 * walks gather interfaces and links into temporary lists and pass them to the marking functions
 * for chains, routes and paths. The on argument goes through every step unchanged, so marking and
 * unmarking cover the same ground.
 */
#include "graf/selkind.h"

#include "di/cmint.h"
#include "di/relsets.h"
#include "di/routecollect.h"
#include "graf/graf.h"
#include "graf/selmarks.h"
#include "graf/selwalk.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/records.h"

namespace {

constexpr uint16_t OWN_OBJECT = SELMARK_SELECTED;
// For kinds whose mark also carries the container bit; both bits are set or cleared together.
constexpr uint16_t OWN_CONTAINER = SELMARK_SELECTED | SELMARK_CONTAINER;

void markRoutesOf(OclTemplate<tagHEADER>& links, const void* through, bool on)
{
    select_markRoutes(links.getOcl(), through, on);
}

// Marks the link itself and then the chain below each of its sub interfaces; a link with none gets
// just its own mark.
void markLinkChains(tagHEADER* link, bool on)
{
    select_setMarks(link, SELMARK_ON_CONNECTION, on);
    const int32_t heads = logcableSrc_getnSubCmInts(link);
    for (int32_t i = 0; i < heads; ++i)
        select_markDownward(logcableSrc_getSubCmInt(link, i), on, SELMARK_ON_CONNECTION);
}

// Covers three groups in turn: chains below the director's links, chains above its ports, and the
// routes of its host links that pass through it.
void walkDirector(tagHEADER* record, bool on)
{
    auto* dir = reinterpret_cast<tagDIR*>(record);
    OclTemplate<tagHEADER> links(64);
    dir_dirLinkSet(dir, links.getOclRef());
    for (int32_t i = 0; i < links.size(); ++i)
        markLinkChains(links.at(i), on);
    OclTemplate<tagHEADER> ports(64);
    dir_dirPortSet(dir, ports.getOclRef());
    for (int32_t i = 0; i < ports.size(); ++i)
        select_markUpward(ports.at(i), on, SELMARK_ON_CONNECTION);
    OclTemplate<tagHEADER> hostLinks(64);
    dir_collectHCuChpids(dir, hostLinks.getOclRef(), false, false);
    // The director goes along as the object the routes lead through.
    markRoutesOf(hostLinks, dir, on);
}

// A link is followed downwards and a port upwards; their routes are then gathered by the same
// call.
void walkDirLink(tagHEADER* record, bool on)
{
    markLinkChains(record, on);
    OclTemplate<tagHEADER> hostLinks(16);
    dirPL_collectHCuChpids(record, hostLinks.getOclRef(), false);
    markRoutesOf(hostLinks, record, on);
}

void walkDirPort(tagHEADER* record, bool on)
{
    select_markUpward(record, on, SELMARK_ON_CONNECTION);
    OclTemplate<tagHEADER> hostLinks(16);
    dirPL_collectHCuChpids(record, hostLinks.getOclRef(), false);
    markRoutesOf(hostLinks, record, on);
}

void walkSegment(tagHEADER* record, bool on)
{
    auto* segment = reinterpret_cast<tagSEGMENT*>(record);
    OclTemplate<tagHEADER> cuInts(16);
    segment_cuIntSet(segment, cuInts.getOclRef());
    for (int32_t i = 0; i < cuInts.size(); ++i)
        select_markUpward(cuInts.at(i), on, SELMARK_ON_CONNECTION);
    OclTemplate<tagHEADER> hostLinks(64);
    segment_collectHCuChpids(segment, hostLinks.getOclRef(), false);
    // No through object is given here, unlike for directors, their links and their ports.
    markRoutesOf(hostLinks, nullptr, on);
}

// Calls walkSegment directly and not the segment's marker, so the segments themselves do not get
// the selected bit here.
void walkController(tagHEADER* record, bool on)
{
    OclTemplate<tagHEADER> segments(8);
    controller_segmentSet(reinterpret_cast<tagCONTROLLER*>(record), segments.getOclRef());
    for (int32_t i = 0; i < segments.size(); ++i)
        walkSegment(segments.at(i), on);
}

void walkChainAbove(tagHEADER* record, bool on)
{
    select_markUpward(record, on, SELMARK_ON_CONNECTION);
}

void walkPath(tagHEADER* record, bool on)
{
    select_markPath(reinterpret_cast<tagPATH*>(record), on);
}

// One table row; the marker is a plain function pointer, so a row holds no state.
struct KindRow {
    uint32_t type;
    SelectMarker marker;
};

// The record's own bits always; its walk only with select cables on.
template <uint16_t Own, void (*Walk)(tagHEADER*, bool)> void markKind(tagHEADER* record, bool on)
{
    select_setMarks(record, Own, on);
    // Decided at compile time, so that kinds without a walk contain no call through a null
    // pointer.
    if constexpr (Walk != nullptr) {
        // Read at each call, not when the marker is looked up, so a marker kept by a caller
        // follows later changes of the setting.
        if (getGbSelectCables())
            Walk(record, on);
    }
}

#define KIND(type, own, walk)                                                                                          \
    {                                                                                                                  \
        type, markKind<own, walk>                                                                                      \
    }

// Rows with the same bits and walk share one template instance. A null walk means that the
// record's own bits are all that is marked, even with select cables on.
constexpr KindRow kKinds[] = {
    KIND(TYPE_CA, OWN_OBJECT, nullptr),
    KIND(TYPE_CONNECTOR, OWN_OBJECT, nullptr),
    KIND(TYPE_CONTROLLER, OWN_CONTAINER, walkController),
    KIND(TYPE_CUINT, OWN_OBJECT, walkChainAbove),
    KIND(TYPE_DA, OWN_OBJECT, nullptr),
    KIND(TYPE_DEVINT, OWN_OBJECT, nullptr),
    KIND(TYPE_DIR, OWN_CONTAINER, walkDirector),
    KIND(TYPE_DIRLINK, OWN_CONTAINER, walkDirLink),
    KIND(TYPE_DIRPORT, OWN_CONTAINER, walkDirPort),
    KIND(TYPE_HOS, OWN_OBJECT, nullptr),
    KIND(TYPE_HOSINT, OWN_OBJECT, nullptr),
    KIND(TYPE_LINK, OWN_OBJECT, nullptr),
    KIND(TYPE_LPAR, OWN_OBJECT, nullptr),
    KIND(TYPE_MACHINE, OWN_OBJECT, nullptr),
    KIND(TYPE_PATH, OWN_OBJECT, walkPath),
    KIND(TYPE_PORT, OWN_OBJECT, walkChainAbove),
    KIND(TYPE_SEGMENT, OWN_OBJECT, walkSegment),
    KIND(TYPE_SWITCH, OWN_OBJECT, nullptr),
    KIND(TYPE_UNIT, OWN_CONTAINER, nullptr),
    KIND(TYPE_CABINET, OWN_OBJECT, nullptr),
};

#undef KIND

} // namespace

// Searches from the top and returns the first match, so a second row for a type would have no
// effect.
SelectMarker select_markerFor(uint32_t type)
{
    for (const KindRow& row : kKinds)
        if (row.type == type)
            return row.marker;
    // A type without a row ends here, with no marker to return; a new selectable type therefore
    // needs its row first.
    LocalAssertFail(__FILE_NAME__, __LINE__);
}
