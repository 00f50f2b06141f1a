// CU interfaces for new links: the choice of one in a segment, and the
// refresh's new CU-port links cabled through it.
#include <algorithm>

#include "di/cmint.h"
#include "di/cmtype.h"
#include "di/connect.h"
#include "di/dirsoc.h"
#include "di/join.h"
#include "di/path.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/resynclinks.h"
#include "di/resyncsets.h"
#include "di/subsystp.h"
#include "hi/hcuport.h"
#include "hi/hilink.h"
#include "hi/hirefresh.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/recordcheck.h"
#include "objs/status.h"
#include "objs/vla.h"
#include "physrec.h"

namespace resynccuport {
namespace {

constexpr int32_t kResyncCuPortTrace = 1329;
constexpr int32_t kMaxChannelAdapters = 32;
constexpr int32_t kParallel = 1;
constexpr int32_t kSerial = 2;

// Elements are stored as integers and cast back to the type the caller names, so that type must
// match the array. Loops bound the index with sizeOf, which also covers a null array.
template <class T> T* at(const tagVLA* array, int32_t index)
{
    return reinterpret_cast<T*>(vla_get(array, index));
}

// A null array counts as empty, so loops over it simply do not run.
int32_t sizeOf(const tagVLA* array)
{
    return array == nullptr ? 0 : vla_size(array);
}

// Free means that no logical connection hangs on the interface; its type plays no part.
bool isFree(const tagCUINT* cuInt)
{
    return cmInt_logSuper(cuInt) == nullptr;
}

// Only asks and changes nothing. Types other than parallel and serial share one test, though
// retype passes the exact type on.
bool canRetype(const tagCUINT* cuInt, int32_t type)
{
    if (type == kParallel)
        return cmInt_canChangeToParallel(cuInt, nullptr);
    if (type == kSerial)
        return cmInt_canChangeToSerial(cuInt, nullptr);
    return cmInt_canChangeToOther(cuInt, nullptr);
}

void retype(tagCUINT* cuInt, int32_t type)
{
    if (cuInt->cm.lInterfaceType == type)
        return;
    if (type == kParallel)
        cmInt_changeTypeToParallel(cuInt);
    else if (type == kSerial)
        cmInt_changeTypeToSerial(cuInt);
    else
        cmInt_changeTypeToOther(cuInt, type);
}

// An adapter whose first interface is free takes the type whole, while
// the controller's units are all new and nothing of it would refuse.
tagCUINT* retypedAdapter(const tagSEGMENT* segment, int32_t type)
{
    // Retyping alters existing equipment, so it is ruled out once the controller has a unit that
    // is not new.
    if (!controller_hasOnlyNewHCus(segment->lpController))
        return nullptr;
    for (int32_t a = 0; a < sizeOf(segment->vlaCAs); ++a) {
        const tagCA* ca = at<tagCA>(segment->vlaCAs, a);
        // Only the first interface has to be free, as it is the one handed back; the others need
        // only accept the new type.
        if (sizeOf(ca->vlaCuInts) == 0 || !isFree(at<tagCUINT>(ca->vlaCuInts, 0)))
            continue;
        bool fits = true;
        // All interfaces are asked before the first is changed. With four interfaces of which the
        // third refuses, the adapter is passed over untouched instead of being left with mixed
        // types.
        for (int32_t k = 0; k < sizeOf(ca->vlaCuInts) && fits; ++k)
            fits = canRetype(at<tagCUINT>(ca->vlaCuInts, k), type);
        if (!fits)
            continue;
        for (int32_t k = 0; k < sizeOf(ca->vlaCuInts); ++k)
            retype(at<tagCUINT>(ca->vlaCuInts, k), type);
        return at<tagCUINT>(ca->vlaCuInts, 0);
    }
    return nullptr;
}

int32_t indexIn(const tagVLA* array, const void* element)
{
    // An element that is not in the array gives 0, the same as the first one, so callers must pass
    // an element the array holds.
    for (int32_t i = 0; i < sizeOf(array); ++i)
        if (vla_get(array, i) == reinterpret_cast<intptr_t>(element))
            return i;
    return 0;
}

// Where an adapter of the segment stands in its controller type: the
// controller's index in its subsystem and the segment's in its controller.
struct TypePosition {
    const tagSUBSYSTYPE* type;
    int32_t c;
    int32_t s;
};

TypePosition positionOf(const tagSEGMENT* segment)
{
    // The segment must have a controller and the controller a subsystem; both are followed without
    // a test.
    const tagCONTROLLER* controller = segment->lpController;
    return {controller->lpSubsystem->lpSubsysType, indexIn(controller->lpSubsystem->vlaControllers, controller),
            indexIn(controller->vlaSegments, segment)};
}

tagCUINT* addCuInt(tagCA* ca, const TypePosition& place, int32_t a, int32_t type)
{
    // The present count is the index of the interface about to be added: an adapter with two
    // interfaces gets the label and SAID of index 2. It must therefore be read before the
    // addition.
    const int32_t k = sizeOf(ca->vlaCuInts);
    return cuInt_addToCA(ca, subsystp_getCuIntLabel(place.type, place.c, place.s, a, k),
                         subsystp_getCuIntSAID(place.type, place.c, place.s, a, k), type);
}

// Type 1 when a CHPID of the CU on the director needs a converter.
int32_t cuIntTypeFor(const tagHCU* cu, const tagDIR* dir)
{
    // The first CHPID of the unit whose port lies on the director's switch decides, and later ones
    // are not looked at. Without such a CHPID the type is serial.
    for (int32_t i = 0; i < sizeOf(cu->vlaHCuChpids); ++i) {
        const tagHCHPID* chpid = at<tagHCUCHPID>(cu->vlaHCuChpids, i)->lpHChpid;
        if (chpid != nullptr && chpid->lpHPort != nullptr && chpid->lpHPort->lpHSwitch == dir->lpHSwitch)
            return HChpid_requiresConverter(chpid) ? kParallel : kSerial;
    }
    return kSerial;
}

bool reachedFrom(const tagSEGMENT* segment, const tagHEADER* dirLink)
{
    OclTemplate<tagHEADER> links(8);
    // Collects the director links the segment already leads to, so that the caller does not cable
    // the same link a second time.
    segment_dirLinkSet(segment, links.getOclRef());
    for (int32_t i = 0; i < links.size(); ++i)
        if (links.at(i) == dirLink)
            return true;
    return false;
}

// Traces why the link is left; true, as leaving it is no failure.
bool skip(const tagHCU* cu, const char* why)
{
    obuTrace(kResyncCuPortTrace, __FILE__, __LINE__, "CU %04lX to port skipped: %s",
             static_cast<unsigned long>(cu->ulCuNumber), why);
    return true;
}

// False only when the plant refused a connection the rule called for; a
// link the rule leaves is no failure.
bool connectCuPort(tagHCU* cu, tagHPORT* port)
{
    // The checks run from missing data to existing cabling, and an interface is sought only after
    // all of them, because that search may retype an adapter or add one.
    if (cu->lpCtrlunit == nullptr || cu->lpCtrlunit->lpCtrlunitSegment == nullptr)
        return skip(cu, "the CU lies in no segment");
    tagSEGMENT* segment = cu->lpCtrlunit->lpCtrlunitSegment;
    tagDIRSOC* socket = port->lpDirSoc;
    if (socket == nullptr || socket->lpDir == nullptr || socket->lpDirPL == nullptr)
        return skip(cu, "the port is bound to no director socket");
    // These cases are left without a trace, unlike the missing bindings above, which are reported.
    if (dirSoc_isCUP(socket) || HCu_isInternalSwitchCU(cu) || controller_isSCTCContainer(segment->lpController))
        return true;
    const tagHEADER* plug = socket->lpDirPL;
    if (plug->type == TYPE_DIRPORT && dirSoc_isLogicallyConnected(socket))
        return true;
    if (plug->type == TYPE_DIRLINK && reachedFrom(segment, plug))
        return true;
    const int32_t type = cuIntTypeFor(cu, socket->lpDir);
    // A connected director port has already returned above, so this concerns other plugs. There a
    // serial link counts as done, while a parallel one goes on to get an interface.
    if (dirSoc_isLogicallyConnected(socket) && type != kParallel)
        return true;
    tagCUINT* cuInt = segment_findOrAddCuInt(segment, type);
    if (cuInt == nullptr)
        return skip(cu, "no CU interface of the type can be had");
    if (doConnectPhysically(ConnectionInterface(cuInt), ConnectionInterface(socket), -1, false, nullptr, nullptr))
        return true;
    // The return value of skip is dropped here: this is the one outcome reported as a failure.
    skip(cu, "the plant refused the connection");
    return false;
}

// The number of links the plant refused.
int32_t connectAll(OCL links, int32_t total, bool withProgress)
{
    int32_t refused = 0;
    for (int32_t i = 0; i < total; ++i) {
        if (withProgress)
            updateProgressIndicator(static_cast<uint32_t>(i + 1));
        const auto* link = reinterpret_cast<const HObjLinkTriple*>(ocl_at(links, i));
        // A triple of the wrong types is traced and passed over, and does not count as refused.
        if (!resync_linkJoins(link, TYPE_HCU, TYPE_HPORT)) {
            obuTrace(kResyncCuPortTrace, __FILE__, __LINE__, "CU-port link %ld is not a CU and a port", i);
            continue;
        }
        if (!connectCuPort(static_cast<tagHCU*>(link->first), static_cast<tagHPORT*>(link->second)))
            ++refused;
    }
    return refused;
}

} // namespace
} // namespace resynccuport

// Gives the first match in adapter order, or null; nothing is changed, so it can be used as a
// plain query.
tagCUINT* segment_freeCuInt(const tagSEGMENT* segment, int32_t type)
{
    using namespace resynccuport;
    for (int32_t a = 0; a < sizeOf(segment->vlaCAs); ++a) {
        const tagCA* ca = at<tagCA>(segment->vlaCAs, a);
        for (int32_t k = 0; k < sizeOf(ca->vlaCuInts); ++k) {
            tagCUINT* cuInt = at<tagCUINT>(ca->vlaCuInts, k);
            if (isFree(cuInt) && cuInt->cm.lInterfaceType == type)
                return cuInt;
        }
    }
    return nullptr;
}

// Tries the least intrusive way first: a free interface of the type, then an adapter that can be
// retyped whole, then a new adapter. Null comes back only when the last step finds the segment
// full.
tagCUINT* segment_findOrAddCuInt(tagSEGMENT* segment, int32_t interfaceType)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    if (tagCUINT* cuInt = segment_freeCuInt(segment, interfaceType))
        return cuInt;
    if (tagCUINT* cuInt = resynccuport::retypedAdapter(segment, interfaceType))
        return cuInt;
    return segment_addCuIntAdapter(segment, interfaceType);
}

tagCUINT* CA_addCuIntOfType(tagCA* ca, int32_t interfaceType)
{
    RECORD_CHECK(ca, TYPE_CA);
    tagSEGMENT* segment = ca->lpCASegment;
    LOCALASSERT(segment != nullptr && segment->lpController != nullptr);
    // The adapter's own index in the segment is part of the lookup for label and SAID, so the
    // adapter must already be listed there.
    return resynccuport::addCuInt(ca, resynccuport::positionOf(segment), resynccuport::indexIn(segment->vlaCAs, ca),
                                  interfaceType);
}

tagCUINT* segment_addCuIntAdapter(tagSEGMENT* segment, int32_t interfaceType)
{
    using namespace resynccuport;
    RECORD_CHECK(segment, TYPE_SEGMENT);
    // The count before the addition becomes the new adapter's index. The limit lets indexes run
    // from 0 to 31, and a segment with 32 adapters gets null.
    const int32_t a = sizeOf(segment->vlaCAs);
    if (a >= kMaxChannelAdapters)
        return nullptr;
    const TypePosition place = positionOf(segment);
    tagCA* ca = CA_addToSegment(segment, subsystp_getCALabel(place.type, place.c, place.s, a));
    // At least one interface is made even if the controller type names none, so that the first
    // element returned below exists. A default of 0 gives one interface, a default of 4 gives
    // four.
    const int32_t interfaces = std::max(1, subsystp_getDefCuInts(place.type, place.c, place.s, a));
    for (int32_t k = 0; k < interfaces; ++k)
        addCuInt(ca, place, a, interfaceType);
    return at<tagCUINT>(ca->vlaCuInts, 0);
}

void resync_connectNewHCuHPortLinks()
{
    OCL links = nullptr;
    const int32_t total = hiNewHCuHPortLinkSet(&links);
    startProgressIndicator("UPKO resynchronization: CU to Switch Port connection", static_cast<uint32_t>(total),
                           PROGRESS_COUNT, 50);
    // The number of refusals is not used here; each refusal has been traced on the way.
    resynccuport::connectAll(links, total, true);
    endProgressIndicator();
}

// Takes a list the caller supplies and shows no progress. A single refusal among ten links gives
// HI_RC_NO_LINK, yet the remaining links are still worked through and keep their cables.
int32_t resync_connectListedHCuHPortLinks(OCL triples)
{
    return resynccuport::connectAll(triples, ocl_size(triples), false) == 0 ? 0 : HI_RC_NO_LINK;
}
