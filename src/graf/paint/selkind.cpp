/*
 * Spreads the marks of one selected record over the records connected with it. select_markerFor
 * finds a marker by record type; the marker sets the record's own bits and, with select cables on,
 * walks to its interfaces, strings, paths and host routes. Most walks first collect host control
 * units or links and then pass them to select_markRoutes. The same walk serves for setting and
 * clearing, so clearing takes back what was set only while the relations and the select cables
 * setting are unchanged.
 */
#include "graf/selkind.h"

#include <algorithm>
#include <vector>

#include "di/cmint.h"
#include "di/connector.h"
#include "di/cuint.h"
#include "di/hiterat.h"
#include "di/relsets.h"
#include "di/routecollect.h"
#include "di/switch.h"
#include "graf/graf.h"
#include "graf/selmarks.h"
#include "graf/selwalk.h"
#include "hi/hchpid.h"
#include "hi/hproc.h"
#include "objs/fatal.h"
#include "objs/obuhcp.h"
#include "objs/oclcpp.h"
#include "objs/records.h"
#include "objs/set.h"
#include "objs/vla.h"

namespace {

// Bits that a marker puts on the selected record itself, as opposed to those its walk puts on
// others.
constexpr uint16_t OWN_OBJECT = SELMARK_SELECTED;
// For records that are also shown as containers. walkString sets the container bit alone on the
// units of a string.
constexpr uint16_t OWN_CONTAINER = SELMARK_SELECTED | SELMARK_CONTAINER;
// The partition's paths: its CHPIDs' access list and the shared or spanned
// candidates.
constexpr uint16_t PARTITION_PATHS = HCHPIDPART_ACCESS | HCHPIDPART_CANDIDATE_SHARED;

// A null array has no members. The cast is unchecked, so T must be the type the array really
// holds.
template <class T, class Visit> void eachMember(const tagVLA* array, Visit visit)
{
    for (int32_t i = 0; array != nullptr && i < vla_size(array); ++i)
        visit(reinterpret_cast<T*>(vla_get(array, i)));
}

template <class Visit> void forEachDevInt(const tagSEGMENT* segment, Visit visit)
{
    eachMember<tagDA>(segment->vlaDAs, [&](tagDA* da) { eachMember<tagDEVINT>(da->vlaDevInts, visit); });
}

// A device interface must belong to an adapter; the segment is reached through it.
tagSEGMENT* segmentOf(const tagDEVINT* devInt)
{
    LOCALASSERT(devInt->lpDevIntDA != nullptr);
    return devInt->lpDevIntDA->lpDASegment;
}

// Null for a segment without a controller, which inComGroup takes as not being in a group.
const tagSUBSYSTEM* subsystemOf(const tagSEGMENT* segment)
{
    const tagCONTROLLER* controller = segment->lpController;
    return controller != nullptr ? controller->lpSubsystem : nullptr;
}

// The controllers of the subsystem are joined by communicator cables.
bool inComGroup(const tagSEGMENT* segment)
{
    const tagSUBSYSTEM* subsystem = subsystemOf(segment);
    return subsystem != nullptr && subsystem->lpSubsysType != nullptr && subsystem->lpSubsysType->lComGroup != 0;
}

// Every segment of every controller of the segment's subsystem but the
// segment itself.
template <class Visit> void forEachOtherSegment(const tagSEGMENT* segment, Visit visit)
{
    // The subsystem is used without a null test, so callers must have had a true result from
    // inComGroup first.
    eachMember<tagCONTROLLER>(subsystemOf(segment)->vlaControllers, [&](tagCONTROLLER* controller) {
        eachMember<tagSEGMENT>(controller->vlaSegments, [&](tagSEGMENT* other) {
            if (other != segment)
                visit(other);
        });
    });
}

void markRoutesOf(OCL connections, const void* through, bool on)
{
    // The result is dropped here. walkCuInt calls select_markRoutes directly because it needs to
    // know whether a route was found.
    select_markRoutes(connections, through, on);
}

// Goes from host control units to their links and marks the routes without naming a record they
// must pass through.
void markRoutesOfHostCus(OCL hostCus, bool on)
{
    OclTemplate<tagHEADER> links(16);
    HCuSet_collectHCuChpids(hostCus, links.getOclRef(), false);
    markRoutesOf(links.getOcl(), nullptr, on);
}

// The connection mark on a link and the chains below it.
void markChainsBelow(tagHEADER* link, bool on)
{
    select_setMarks(link, SELMARK_ON_CONNECTION, on);
    const int32_t heads = logcableSrc_getnSubCmInts(link);
    for (int32_t i = 0; i < heads; ++i)
        select_markDownward(logcableSrc_getSubCmInt(link, i), on, SELMARK_ON_CONNECTION);
}

void walkCuInt(tagHEADER* record, bool on)
{
    auto* cuInt = record_as<tagCUINT>(record);
    select_markUpward(record, on, SELMARK_ON_CONNECTION);
    // With nothing logically above the interface there are no routes to follow, and the upward
    // mark is all it gets.
    if (cmInt_logSuper(cuInt) == nullptr)
        return;
    tagSEGMENT* segment = cuInt_getSegment(cuInt);
    OclTemplate<tagHCU> hostCus(8);
    segment_HCuSet(segment, hostCus.getOclRef());
    OclTemplate<tagHCU> routed(8);
    // Each host control unit is tried by itself, because a single call for all of them could not
    // tell which ones have a route through this interface. Those that do are kept in routed.
    for (int32_t i = 0; i < hostCus.size(); ++i) {
        OclTemplate<tagHCU> one(1);
        one.add(hostCus.at(i));
        OclTemplate<tagHEADER> links(16);
        HCuSet_collectHCuChpids(one.getOcl(), links.getOclRef(), false);
        if (select_markRoutes(links.getOcl(), cuInt, on))
            routed.add(hostCus.at(i));
    }
    // Remote-copy links have a source control unit; their routes are not
    // this interface's.
    OclTemplate<tagHEADER> cuLinks(4);
    eachMember<tagCUINTCU>(cuInt->vlaCuIntCuLinks, [&](tagCUINTCU* link) {
        if (link->lpCtrlunitSrc == nullptr)
            cuLinks.add(record_header(link));
    });
    markRoutesOf(cuLinks.getOcl(), nullptr, on);
    if (routed.size() == 0)
        return;
    OclTemplate<tagDEVINT> devInts(16);
    controller_devIntSet(segment->lpController, devInts.getOclRef());
    // Strings are marked only behind device interfaces that share a host control unit with the
    // routed ones. With A and B routed, an interface serving B and C is marked and one serving
    // only C is not. set_compare returns flags, so the shared bit is tested by itself.
    for (int32_t d = 0; d < devInts.size(); ++d) {
        OclTemplate<tagHCU> below(8);
        select_hostCusOfDevInt(devInts.at(d), below.getOclRef());
        if (set_compare(below.getOcl(), routed.getOcl()) & SET_SHARED)
            select_markStringInterfaces(devInts.at(d), on);
    }
}

// The routes are limited to the host control units that select_hostCusOfDevInt leaves, those on
// this interface's own segment.
void walkDevInt(tagHEADER* record, bool on)
{
    auto* devInt = record_as<tagDEVINT>(record);
    select_markStringInterfaces(devInt, on);
    OclTemplate<tagHCU> hostCus(8);
    select_hostCusOfDevInt(devInt, hostCus.getOclRef());
    markRoutesOfHostCus(hostCus.getOcl(), on);
}

void walkSegment(tagHEADER* record, bool on)
{
    select_markSegmentInterfaces(record_as<tagSEGMENT>(record), on);
    select_markSegmentStrings(record_as<tagSEGMENT>(record), on);
}

void walkController(tagHEADER* record, bool on)
{
    // Uses the walk of each segment and not its marker, so the segments do not get the selected
    // bit.
    eachMember<tagSEGMENT>(record_as<tagCONTROLLER>(record)->vlaSegments,
                           [on](tagSEGMENT* segment) { walkSegment(record_header(segment), on); });
}

void walkString(tagHEADER* record, bool on)
{
    auto* hos = record_as<tagHOS>(record);
    // Goes over all interfaces of the string, while the routes below are collected once for the
    // string as a whole.
    eachMember<tagHOSINT>(hos->vlaHosInts, [on](tagHOSINT* hosInt) { select_markStringInterface(hosInt, on); });
    eachMember<tagUNIT>(hos->vlaUnits, [on](tagUNIT* unit) { select_setMarks(unit, SELMARK_CONTAINER, on); });
    OclTemplate<tagHCU> hostCus(8);
    hos_HCuLogicalSet(hos, hostCus.getOclRef());
    markRoutesOfHostCus(hostCus.getOcl(), on);
}

void walkStringInterface(tagHEADER* record, bool on)
{
    auto* hosInt = record_as<tagHOSINT>(record);
    select_markStringInterface(hosInt, on);
    if (hosInt->lpDevInt == nullptr)
        return;
    OclTemplate<tagHCU> hostCus(8);
    hos_HCuLogicalSet(hosInt->lpHos, hostCus.getOclRef());
    OclTemplate<tagHCU> below(8);
    select_hostCusOfDevInt(hosInt->lpDevInt, below.getOclRef());
    OclTemplate<tagHCU> both(8);
    // Keeps the host control units of the string that are also served by this one device
    // interface. If the string has A, B and C and the interface serves B, C and D, the routes of B
    // and C are marked.
    for (int32_t i = 0; i < hostCus.size(); ++i)
        if (ocl_getIndex(below.getOcl(), reinterpret_cast<intptr_t>(hostCus.at(i))) >= 0)
            both.add(hostCus.at(i));
    markRoutesOfHostCus(both.getOcl(), on);
}

void walkUnit(tagHEADER* record, bool on)
{
    auto* unit = record_as<tagUNIT>(record);
    OclTemplate<tagHCU> hostCus(8);
    unit_HCuLogicalSet(unit, hostCus.getOclRef());
    markRoutesOfHostCus(hostCus.getOcl(), on);
    LOCALASSERT(unit->lpHos != nullptr);
    eachMember<tagHOSINT>(unit->lpHos->vlaHosInts, [&](tagHOSINT* hosInt) {
        if (hosInt->lpDevInt == nullptr)
            return;
        OclTemplate<tagHCU> below(8);
        select_hostCusOfDevInt(hosInt->lpDevInt, below.getOclRef());
        // An interface of the unit's string is marked only if it serves at least one host control
        // unit of the unit itself, so a selected unit may mark fewer interfaces than its string
        // would.
        if (set_compare(hostCus.getOcl(), below.getOcl()) & SET_SHARED)
            select_markStringInterface(hosInt, on);
    });
}

void walkDirector(tagHEADER* record, bool on)
{
    auto* dir = record_as<tagDIR>(record);
    // Links are followed downward and ports upward. The host routes are then marked with the
    // director as the record they pass through.
    OclTemplate<tagHEADER> links(64);
    dir_dirLinkSet(dir, links.getOclRef());
    for (int32_t i = 0; i < links.size(); ++i)
        markChainsBelow(links.at(i), on);
    OclTemplate<tagHEADER> ports(64);
    dir_dirPortSet(dir, ports.getOclRef());
    for (int32_t i = 0; i < ports.size(); ++i)
        select_markUpward(ports.at(i), on, SELMARK_ON_CONNECTION);
    OclTemplate<tagHEADER> hostLinks(64);
    dir_collectHCuChpids(dir, hostLinks.getOclRef(), false, false);
    markRoutesOf(hostLinks.getOcl(), dir, on);
}

// Serves links and ports alike; the plug itself is what the routes must pass through.
void markPlugRoutes(tagHEADER* plug, bool on)
{
    OclTemplate<tagHEADER> hostLinks(16);
    dirPL_collectHCuChpids(plug, hostLinks.getOclRef(), false);
    markRoutesOf(hostLinks.getOcl(), plug, on);
}

void walkDirLink(tagHEADER* record, bool on)
{
    markChainsBelow(record, on);
    markPlugRoutes(record, on);
}

void walkDirPort(tagHEADER* record, bool on)
{
    select_markUpward(record, on, SELMARK_ON_CONNECTION);
    markPlugRoutes(record, on);
}

void walkCrossbarLink(tagHEADER* record, bool on)
{
    markChainsBelow(record, on);
    // A link has no host links of its own to ask for, so they are collected from the segments
    // behind it.
    OclTemplate<tagSEGMENT> segments(8);
    link_segmentSet(record_as<tagLINK>(record), segments.getOclRef());
    OclTemplate<tagHEADER> hostLinks(16);
    segmentSet_collectHCuChpids(segments.getOcl(), hostLinks.getOclRef(), false);
    markRoutesOf(hostLinks.getOcl(), record, on);
}

void walkCrossbarPort(tagHEADER* record, bool on)
{
    auto* port = record_as<tagPORT>(record);
    select_markUpward(record, on, SELMARK_ON_CONNECTION);
    // Both steps can come out null: nothing may be attached above the port, or the chain above may
    // have no logical source. In either case only the upward mark remains.
    tagHEADER* above = cmInt_superObj(port);
    tagHEADER* source = above != nullptr ? cableSrc_logSuper(above) : nullptr;
    if (source == nullptr)
        return;
    OclTemplate<tagHEADER> hostLinks(16);
    // A path as source gives its own CHPIDs. For another source the host links are gathered from
    // the control unit interfaces of the whole switch, and passing the port to markRoutesOf
    // narrows them down.
    if (source->type == TYPE_PATH) {
        path_HCuChpidSet(record_as<tagPATH>(source), hostLinks.getOclRef(), false);
    } else {
        OclTemplate<tagCUINT> cuInts(16);
        switch_cuIntSet(port->lpSwitch, cuInts.getOclRef());
        cuIntSet_collectHCuChpids(cuInts.getOcl(), hostLinks.getOclRef(), false);
    }
    markRoutesOf(hostLinks.getOcl(), record, on);
}

// The ports' routes, the chains below the links, but no routes through the
// links.
void walkCrossbar(tagHEADER* record, bool on)
{
    auto* crossbar = record_as<tagSWITCH>(record);
    // Counts of a damaged file go no further than the slots.
    const int32_t ports = std::clamp<int32_t>(crossbar->lPortCount, 0, SWITCH_MAX_PORTS);
    for (int32_t i = 0; i < ports; ++i)
        if (crossbar->lpPorts[i] != nullptr)
            walkCrossbarPort(record_header(crossbar->lpPorts[i]), on);
    const int32_t links = std::clamp<int32_t>(crossbar->lLinkCount, 0, SWITCH_MAX_LINKS);
    // Empty slots may occur between used ones, so each is tested and the loop does not stop at the
    // first null.
    for (int32_t i = 0; i < links; ++i)
        if (crossbar->lpLinks[i] != nullptr)
            markChainsBelow(record_header(crossbar->lpLinks[i]), on);
}

// A partition's own selection adds no path mark to its paths.
void walkPartition(tagHEADER* record, bool on)
{
    OclTemplate<tagPATH> paths(16);
    lpar_pathSet(record_as<tagLPAR>(record), paths.getOclRef(), PARTITION_PATHS);
    // The marks of all paths are read before the first path is marked, so these loops must not be
    // merged. Afterwards the path bit is removed where it was not set before: a path that already
    // had it through its own selection keeps it, and one that got it just now loses it.
    std::vector<uint16_t> before;
    before.reserve(static_cast<size_t>(paths.size()));
    for (int32_t i = 0; i < paths.size(); ++i)
        before.push_back(select_marks(record_header(paths.at(i))));
    for (int32_t i = 0; i < paths.size(); ++i)
        select_markPath(paths.at(i), on);
    for (int32_t i = 0; i < paths.size(); ++i)
        if (!(before[static_cast<size_t>(i)] & SELMARK_PATH))
            select_setMarks(paths.at(i), SELMARK_PATH, false);
}

// Shared by the walks of a processor and of a channel subsystem. Partitions get the selected bit
// as if chosen themselves, while paths go through select_markPath. The lists are untyped, so each
// record's type is asserted before it is used.
void markPartitionsAndPaths(OCL lpars, OCL paths, bool on)
{
    for (int32_t i = 0; i < ocl_size(lpars); ++i) {
        auto* lpar = reinterpret_cast<tagHEADER*>(ocl_at(lpars, i));
        LOCALASSERT(lpar != nullptr && lpar->type == TYPE_LPAR);
        select_setMarks(lpar, SELMARK_SELECTED, on);
    }
    for (int32_t i = 0; i < ocl_size(paths); ++i) {
        auto* path = reinterpret_cast<tagHEADER*>(ocl_at(paths, i));
        LOCALASSERT(path != nullptr && path->type == TYPE_PATH);
        select_markPath(record_as<tagPATH>(path), on);
    }
}

void walkMachine(tagHEADER* record, bool on)
{
    auto* machine = record_as<tagMACHINE>(record);
    OclTemplate<tagHEADER> lpars(16);
    machine_lparSet(machine, lpars.getOclRef());
    OclTemplate<tagHEADER> paths(64);
    machine_pathSet(machine, paths.getOclRef());
    markPartitionsAndPaths(lpars.getOcl(), paths.getOcl(), on);
}

void walkChannelSubsystem(tagHEADER* record, bool on)
{
    auto* pcs = record_as<tagPCS>(record);
    OclTemplate<tagHEADER> lpars(16);
    PCS_lparSet(pcs, lpars.getOclRef());
    OclTemplate<tagHEADER> paths(64);
    PCS_pathSet(pcs, paths.getOclRef());
    markPartitionsAndPaths(lpars.getOcl(), paths.getOcl(), on);
}

// The instance of the spanned CHPID in the channel subsystem: the first
// CHPID there with its number and mask.
tagHCHPID* instanceIn(tagHCHPID* chpid, tagHCS* css)
{
    // In its own channel subsystem the CHPID is its own instance, and no list has to be searched.
    if (css->ulCssId == chpid->ulCssId)
        return chpid;
    OclTemplate<tagHCHPID> chpids(16);
    HCP_HChpidSet(reinterpret_cast<tagHCP*>(css), chpids.getOclRef());
    for (int32_t i = 0; i < chpids.size(); ++i) {
        tagHCHPID* candidate = chpids.at(i);
        // The number alone is not enough, as different CHPIDs may carry the same number in
        // different channel subsystems. The mask has to agree too. Without a match the result is
        // null and the caller skips that subsystem.
        if (candidate->ulChpid == chpid->ulChpid && candidate->bCssMask == chpid->bCssMask)
            return candidate;
    }
    return nullptr;
}

// The selected bit does not depend on select cables; the rest of the path's marks does.
void markOnePath(tagPATH* path, bool on)
{
    select_setMarks(path, SELMARK_SELECTED, on);
    if (getGbSelectCables())
        select_markPath(path, on);
}

// A spanned CHPID of a processor of several channel subsystems selects the
// paths of its instances with it.
void markChannelPath(tagHEADER* record, bool on)
{
    auto* path = record_as<tagPATH>(record);
    OclTemplate<tagHCHPID> chpids(4);
    path_HChpidSet(path, chpids.getOclRef());
    // Without a CHPID, or on a processor with a single channel subsystem, there are no other
    // instances to look for. The size test must come first, since the second test reads the first
    // CHPID.
    if (chpids.size() == 0 || !HProc_isXMP(chpids.at(0)->lpChpidProc)) {
        markOnePath(path, on);
        return;
    }
    tagHCHPID* first = chpids.at(0);
    if (first->ulAccessMode == CHPID_ACCESS_SPAN) {
        OclTemplate<tagHCS> subsystems(8);
        HProc_HCSSet(first->lpChpidProc, subsystems.getOclRef());
        for (int32_t i = 0; i < subsystems.size(); ++i) {
            tagHCS* css = subsystems.at(i);
            // The mask counts channel subsystems from its high bit: 0x80 is CSS 0 and 0x20 is CSS
            // 2, so a mask of 0xA0 selects the instances in CSS 0 and CSS 2. Testing the id
            // against CSS_COUNT first keeps the shift in range.
            if (css->ulCssId >= CSS_COUNT || !(first->bCssMask & (0x80u >> css->ulCssId)))
                continue;
            tagHCHPID* instance = instanceIn(first, css);
            if (instance != nullptr && instance->lpPath != nullptr)
                markOnePath(instance->lpPath, on);
        }
    } else {
        select_setMarks(path, SELMARK_SELECTED, on);
    }
    // Applies to spanned and unspanned CHPIDs. A spanned one may have had this path marked in the
    // loop already, and setting the same bits again changes nothing.
    if (getGbSelectCables())
        select_markPath(path, on);
}

// A connector stands for the interface its chain belongs to, without
// selecting it.
void walkConnector(tagHEADER* record, bool on)
{
    // A chain without a logical interface leaves just the connector's own mark.
    tagHEADER* interface = connector_getLogInterface(record_as<tagCONNECTOR>(record));
    if (interface == nullptr)
        return;
    switch (interface->type) {
    case TYPE_CUINT:
        walkCuInt(interface, on);
        break;
    case TYPE_DIRLINK:
        walkDirLink(interface, on);
        break;
    case TYPE_DIRPORT:
        walkDirPort(interface, on);
        break;
    case TYPE_LINK:
        walkCrossbarLink(interface, on);
        break;
    case TYPE_PATH:
        // Marks this path only. The other instances of a spanned CHPID are brought in by
        // markChannelPath, which is not used here.
        select_markPath(record_as<tagPATH>(interface), on);
        break;
    case TYPE_PORT:
        walkCrossbarPort(interface, on);
        break;
    default:
        break;
    }
}

// The record's own bits always; its walk only with select cables on.
template <uint16_t Own, void (*Walk)(tagHEADER*, bool)> void markKind(tagHEADER* record, bool on)
{
    select_setMarks(record, Own, on);
    // Decided at compile time, so a kind without a walk, such as the cabinet, can pass nullptr and
    // no call is generated for it.
    if constexpr (Walk != nullptr) {
        if (getGbSelectCables())
            Walk(record, on);
    }
}

// A named function because markChannelAdapter uses it as well as the table.
void markCuInt(tagHEADER* record, bool on)
{
    markKind<OWN_OBJECT, walkCuInt>(record, on);
}

void markDevInt(tagHEADER* record, bool on)
{
    markKind<OWN_OBJECT, walkDevInt>(record, on);
}

void markChannelAdapter(tagHEADER* record, bool on)
{
    select_setMarks(record, OWN_OBJECT, on);
    // The interfaces get their full marker, so they appear selected together with the adapter and
    // do their own walks.
    eachMember<tagCUINT>(record_as<tagCA>(record)->vlaCuInts,
                         [on](tagCUINT* cuInt) { markCuInt(record_header(cuInt), on); });
}

void markDeviceAdapter(tagHEADER* record, bool on)
{
    select_setMarks(record, OWN_OBJECT, on);
    // Treats device interfaces as markChannelAdapter treats control unit interfaces.
    eachMember<tagDEVINT>(record_as<tagDA>(record)->vlaDevInts,
                          [on](tagDEVINT* devInt) { markDevInt(record_header(devInt), on); });
}

// Ties a record type to the function that sets and clears its marks.
struct KindRow {
    uint32_t type;
    SelectMarker marker;
};

// Makes a separate instance of markKind for each row, with the own bits and the walk fixed as
// template arguments.
#define KIND(type, own, walk)                                                                                          \
    {                                                                                                                  \
        type, markKind<own, walk>                                                                                      \
    }

// Each type appears once, so the order of the rows does not matter. A type that can be selected
// needs a row here, or select_markerFor fails for it.
constexpr KindRow kKinds[] = {
    {TYPE_CA, markChannelAdapter},
    KIND(TYPE_CONNECTOR, OWN_OBJECT, walkConnector),
    KIND(TYPE_CONTROLLER, OWN_CONTAINER, walkController),
    {TYPE_CUINT, markCuInt},
    {TYPE_DA, markDeviceAdapter},
    {TYPE_DEVINT, markDevInt},
    KIND(TYPE_DIR, OWN_CONTAINER, walkDirector),
    KIND(TYPE_DIRLINK, OWN_CONTAINER, walkDirLink),
    KIND(TYPE_DIRPORT, OWN_CONTAINER, walkDirPort),
    KIND(TYPE_HOS, OWN_OBJECT, walkString),
    KIND(TYPE_HOSINT, OWN_OBJECT, walkStringInterface),
    KIND(TYPE_LINK, OWN_OBJECT, walkCrossbarLink),
    KIND(TYPE_LPAR, OWN_OBJECT, walkPartition),
    KIND(TYPE_MACHINE, OWN_OBJECT, walkMachine),
    {TYPE_PATH, markChannelPath},
    KIND(TYPE_PORT, OWN_OBJECT, walkCrossbarPort),
    KIND(TYPE_SEGMENT, OWN_OBJECT, walkSegment),
    KIND(TYPE_SWITCH, OWN_OBJECT, walkCrossbar),
    KIND(TYPE_UNIT, OWN_CONTAINER, walkUnit),
    KIND(TYPE_CABINET, OWN_OBJECT, nullptr),
    KIND(TYPE_PCS, OWN_OBJECT, walkChannelSubsystem),
};

#undef KIND

} // namespace

SelectMarker select_markerFor(uint32_t type)
{
    for (const KindRow& row : kKinds)
        if (row.type == type)
            return row.marker;
    // No value is returned for an unknown type, so LocalAssertFail must not come back here.
    LocalAssertFail(__FILE_NAME__, __LINE__);
}

// Adds the host control units of all strings on the interface, then removes those whose control
// unit is missing or lies on another segment. The removal goes over the whole set, including what
// was in it before, so callers pass an empty one. If the strings give A, B and C and B belongs to
// another segment, A and C remain and the result is 2.
int32_t select_hostCusOfDevInt(const tagDEVINT* devInt, OCL* set)
{
    OclTemplate<tagHOS> strings(8);
    devInt_hosSet(devInt, strings.getOclRef());
    for (int32_t i = 0; i < strings.size(); ++i)
        hos_HCuLogicalSet(strings.at(i), set);
    const tagSEGMENT* segment = segmentOf(devInt);
    // Runs backward so that a removal does not shift members still to be checked.
    for (int32_t i = ocl_size(*set) - 1; i >= 0; --i) {
        const auto* hostCu = reinterpret_cast<const tagHCU*>(ocl_at(*set, i));
        const tagCTRLUNIT* ctrlUnit = hostCu->lpCtrlunit;
        if (ctrlUnit == nullptr || ctrlUnit->lpCtrlunitSegment != segment)
            ocl_remove_at(set, i);
    }
    return ocl_size(*set);
}

// Marks all string interfaces on the device interface, not only the one a walk came from.
void select_markStringInterfaces(const tagDEVINT* devInt, bool on)
{
    eachMember<tagHEADER>(devInt->vlaHosInts, [on](tagHEADER* hosInt) {
        LOCALASSERT(hosInt != nullptr && hosInt->type == TYPE_HOSINT);
        select_setMarks(hosInt, SELMARK_ON_CONNECTION, on);
    });
}

// Covers the host side of the segment, the chains above its interfaces and the host routes;
// select_markSegmentStrings covers the device side.
void select_markSegmentInterfaces(tagSEGMENT* segment, bool on)
{
    OclTemplate<tagHEADER> cuInts(16);
    segment_cuIntSet(segment, cuInts.getOclRef());
    for (int32_t i = 0; i < cuInts.size(); ++i)
        select_markUpward(cuInts.at(i), on, SELMARK_ON_CONNECTION);
    OclTemplate<tagHEADER> hostLinks(64);
    segment_collectHCuChpids(segment, hostLinks.getOclRef(), false);
    markRoutesOf(hostLinks.getOcl(), nullptr, on);
}

void select_markSegmentStrings(tagSEGMENT* segment, bool on)
{
    // The segment bit and the segment's own strings do not depend on a communicator group. What
    // follows applies only when the controllers are joined.
    select_setMarks(segment, SELMARK_SEGMENT, on);
    forEachDevInt(segment, [on](tagDEVINT* devInt) { select_markStringInterfaces(devInt, on); });
    if (!inComGroup(segment))
        return;
    forEachOtherSegment(segment, [&](tagSEGMENT* other) {
        forEachDevInt(other, [&](tagDEVINT* devInt) {
            // A single string interface on another segment is enough to put the connection mark on
            // this segment. Further ones set the same bit again.
            if (devInt->vlaHosInts != nullptr && vla_size(devInt->vlaHosInts) > 0)
                select_setMarks(segment, SELMARK_ON_CONNECTION, on);
            select_markStringInterfaces(devInt, on);
        });
    });
}

void select_markStringInterface(const tagHOSINT* hosInt, bool on)
{
    const tagDEVINT* devInt = hosInt->lpDevInt;
    // An interface not attached to a device interface has no neighbours or segment to mark.
    if (devInt == nullptr)
        return;
    select_markStringInterfaces(devInt, on);
    tagSEGMENT* segment = segmentOf(devInt);
    if (!inComGroup(segment))
        return;
    select_setMarks(segment, SELMARK_SEGMENT, on);
    // The visited segment itself is not used. The connection mark goes on the interface's own
    // segment as soon as the subsystem has at least one other.
    forEachOtherSegment(segment, [&](tagSEGMENT*) { select_setMarks(segment, SELMARK_ON_CONNECTION, on); });
}
