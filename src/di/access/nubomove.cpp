// Discovery's moves of host CUs between controllers: the move records the
// wizard shows, the strings and CU-interface connections that follow a
// moved CU into its new segment, and the controller it leaves, deleted when
// nothing is left in it.
#include "di/nubo.h"

#include "di/bind.h"
#include "di/cable.h"
#include "di/cmint.h"
#include "di/conintf.h"
#include "di/connect.h"
#include "di/deleters.h"
#include "di/hcuplace.h"
#include "di/hdevstring.h"
#include "di/hiterat.h"
#include "di/hos.h"
#include "di/join.h"
#include "di/movepaths.h"
#include "di/objname.h"
#include "di/pcu.h"
#include "di/relsets.h"
#include "di/resynclinks.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/oclcpp.h"
#include "objs/op.h"
#include "objs/recordcheck.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "physrec.h"
#include "relset.h"

namespace nubomove {
namespace {

constexpr int32_t kMaxCuIntsPerAdapter = 16;

const char* nameOf(const void* object)
{
    return nameObjectBarTextPtr(object);
}

int32_t sizeOf(const tagVLA* array)
{
    return array == nullptr ? 0 : vla_size(array);
}

// The segment of a bound CU. Null, traced, for one that description-file
// data left unplaced.
tagSEGMENT* segmentOf(const tagHCU* hcu)
{
    if (hcu->lpCtrlunit == nullptr) {
        obuTrace(NUBO_TRACE, __FILE__, __LINE__, "HCU %04lX is not bound to a controller, can't move", hcu->ulCuNumber);
        return nullptr;
    }
    tagSEGMENT* segment = hcu->lpCtrlunit->lpCtrlunitSegment;
    LOCALASSERT(segment != nullptr && segment->lpController != nullptr);
    return segment;
}

NuboMove* recordOf(OCL moves, const tagHCU* hcu)
{
    for (int32_t i = 0; moves != nullptr && i < ocl_size(moves); ++i) {
        auto* move = reinterpret_cast<NuboMove*>(ocl_at(moves, i));
        if (move->lpHCu == hcu)
            return move;
    }
    return nullptr;
}

// A new record of the CU at the end of *moves (made when null).
NuboMove* appendRecord(OCL* moves, tagHCU* hcu)
{
    auto* move = static_cast<NuboMove*>(op_allocMem(sizeof(NuboMove)));
    move->lpHCu = hcu;
    if (*moves == nullptr)
        *moves = ocl_new(8);
    *moves = ocl_add(*moves, reinterpret_cast<intptr_t>(move));
    return move;
}

void fill(NuboMove* move, const tagCONTROLLER* from, const tagCONTROLLER* to)
{
    lstrcpyn(move->szOldController, from->szName, sizeof move->szOldController);
    if (to != nullptr)
        lstrcpyn(move->szNewController, to->szName, sizeof move->szNewController);
}

bool linksThrough(const tagVLA* links, const tagCUINT* cuInt)
{
    bool found = false;
    rel_forEach<tagCUINTCU>(links, [&](tagCUINTCU* link) { found = found || link->lpCuInt == cuInt; });
    return found;
}

bool hasPort(const tagHCU* hcu, const tagHPORT* port)
{
    bool found = false;
    rel_forEach<tagHPORT>(hcu->vlaHPorts, [&](tagHPORT* own) { found = found || own == port; });
    return found;
}

bool hasChpidOf(const tagHCU* hcu, const tagPATH* path)
{
    bool found = false;
    rel_forEach<tagHCHPID>(path->vlaPathHChpids, [&](tagHCHPID* chpid) {
        rel_forEach<tagHCUCHPID>(hcu->vlaHCuChpids,
                                 [&](tagHCUCHPID* link) { found = found || link->lpHChpid == chpid; });
    });
    return found;
}

// The CU's traffic runs through the interface: a remote-copy link of its
// control unit, a director link to one of its ports, or a channel path of
// one of its CHPIDs.
bool uses(const tagHCU* hcu, const tagCUINT* cuInt)
{
    const tagCTRLUNIT* unit = hcu->lpCtrlunit;
    if (unit != nullptr &&
        (linksThrough(unit->vlaCuCuIntLinks, cuInt) || linksThrough(unit->vlaCuCuIntLinksSrc, cuInt)))
        return true;
    const tagHEADER* upper = cmInt_logSuper(cuInt);
    if (upper == nullptr)
        return false;
    if (upper->type == TYPE_DIRLINK) {
        const tagDIRSOC* socket = reinterpret_cast<const tagDIRLINK*>(upper)->lpDirSoc;
        return socket != nullptr && socket->lpHPort != nullptr && hasPort(hcu, socket->lpHPort);
    }
    return upper->type == TYPE_PATH && hasChpidOf(hcu, reinterpret_cast<const tagPATH*>(upper));
}

template <class Visit> void forEachCuInt(const tagSEGMENT* segment, Visit visit)
{
    rel_forEach<tagCA>(segment->vlaCAs, [&](tagCA* ca) { rel_forEach<tagCUINT>(ca->vlaCuInts, visit); });
}

// A free interface of the type in the segment, else a new one in its first
// adapter with room, else the first of a new adapter.
tagCUINT* targetCuInt(tagSEGMENT* segment, int32_t type)
{
    if (tagCUINT* cuInt = segment_freeCuInt(segment, type))
        return cuInt;
    for (int32_t a = 0; a < sizeOf(segment->vlaCAs); ++a) {
        auto* ca = reinterpret_cast<tagCA*>(vla_get(segment->vlaCAs, a));
        if (sizeOf(ca->vlaCuInts) < kMaxCuIntsPerAdapter)
            return CA_addCuIntOfType(ca, type);
    }
    return segment_addCuIntAdapter(segment, type);
}

// What a CU interface plugs into: the director socket behind a director
// link or port, else the upper end itself.
ConnectionInterface plugOf(tagHEADER* upper)
{
    if (upper->type == TYPE_DIRLINK)
        return ConnectionInterface(reinterpret_cast<tagDIRLINK*>(upper)->lpDirSoc);
    if (upper->type == TYPE_DIRPORT)
        return ConnectionInterface(reinterpret_cast<tagDIRPORT*>(upper)->lpDirSoc);
    return ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(upper));
}

// A connection's cable and permanence, taken off its carrier before a cut
// so that the cut neither keeps nor deletes the cable, and given to the
// end that takes the connection.
struct CarriedCable {
    tagCABLE* cable = nullptr;
    bool permanent = false;

    explicit CarriedCable(tagCMINT* carrier)
    {
        if (carrier == nullptr)
            return;
        permanent = cmInt_isConnectionPermanent(carrier);
        if (carrier->lpCable != nullptr && carrier->lpCable->sCableType != 0) {
            cable = carrier->lpCable;
            undo_save(&carrier->hdr);
            carrier->lpCable = nullptr;
        }
    }
    void giveTo(tagCMINT* end) const
    {
        if (cable == nullptr)
            return;
        if (end->lpCable != nullptr)
            cable_disconnect(end);
        restoreCable(end, cable, false);
        cmInt_setConnectionPermanent(end, permanent);
    }
};

void moveConnection(tagCUINT* from, tagCUINT* to)
{
    obuTrace(NUBO_TRACE, __FILE__, __LINE__, "%s: move connection of CUINT (%s) to CUINT (%s)", "Nubo_Reconnect",
             nameOf(from), nameOf(to));
    LOCALASSERT(cmInt_logSuper(to) == nullptr);
    tagHEADER* upper = cmInt_logSuper(from);
    LOCALASSERT(upper != nullptr);
    const ConnectionInterface plug = plugOf(upper);
    const ConnectionInterface source(from);
    const CarriedCable carried(source.getConnectionCmInt());
    disconnectPhysically(source);
    const ConnectionInterface target(to);
    if (doConnectPhysically(target, plug, -1, false, nullptr, nullptr)) {
        carried.giveTo(target.getConnectionCmInt());
        return;
    }
    // The plant refuses the new interface: the connection stays where it was.
    obuTrace(NUBO_TRACE, __FILE__, __LINE__, "CUINT (%s) refused the connection, CUINT (%s) keeps it", nameOf(to),
             nameOf(from));
    LOCALASSERT(doConnectPhysically(source, plug, -1, false, nullptr, nullptr));
    carried.giveTo(source.getConnectionCmInt());
}

// Another host CU of the segment whose traffic runs through the interface.
const tagHCU* otherUser(const tagSEGMENT* segment, const tagHCU* hcu, const tagCUINT* cuInt)
{
    OclTemplate<tagHCU> cus(8);
    segment_HCuSet(segment, cus.getOclRef());
    for (int32_t i = 0; i < cus.size(); ++i)
        if (cus.at(i) != hcu && uses(cus.at(i), cuInt))
            return cus.at(i);
    return nullptr;
}

void moveCuIntConnections(const tagHCU* hcu, const tagSEGMENT* from, tagSEGMENT* to)
{
    obuTrace(NUBO_TRACE, __FILE__, __LINE__, "examine connections of HCU %04lX", hcu->ulCuNumber);
    std::vector<tagCUINT*> connected;
    forEachCuInt(from, [&](tagCUINT* cuInt) {
        if (cmInt_logSuper(cuInt) != nullptr)
            connected.push_back(cuInt);
    });
    const int32_t type = pcu_HCu_getDefaultInterfaceType(hcu);
    for (tagCUINT* cuInt : connected) {
        if (sizeOf(cuInt->vlaCuIntCuLinks) > 0) {
            obuTrace(NUBO_TRACE, __FILE__, __LINE__, "CuInt (%s) is used by TWIL connection(s), cannot reconnect",
                     nameOf(cuInt));
            continue;
        }
        if (!uses(hcu, cuInt)) {
            obuTrace(NUBO_TRACE, __FILE__, __LINE__, "HCU %04lX is not connected to CuInt (%s), ignore CuInt",
                     hcu->ulCuNumber, nameOf(cuInt));
            continue;
        }
        if (const tagHCU* other = otherUser(from, hcu, cuInt)) {
            obuTrace(NUBO_TRACE, __FILE__, __LINE__, "CuInt (%s) also connected to HCU %04lX, cannot reconnect",
                     nameOf(cuInt), other->ulCuNumber);
            continue;
        }
        tagCUINT* target = targetCuInt(to, type);
        if (target == nullptr) {
            obuTrace(NUBO_TRACE, __FILE__, __LINE__,
                     "no target CUINT available to move connection of HCU %04lX through CuInt (%s), skip",
                     hcu->ulCuNumber, nameOf(cuInt));
            continue;
        }
        moveConnection(cuInt, target);
    }
}

const tagSEGMENT* segmentOfHosInt(const tagHOSINT* hosInt)
{
    const tagDEVINT* devInt = hosInt->lpDevInt;
    if (devInt == nullptr || devInt->lpDevIntDA == nullptr)
        return nullptr;
    return devInt->lpDevIntDA->lpDASegment;
}

int32_t cusOfSegmentOn(const tagHOS* hos, const tagSEGMENT* segment, const tagHCU* hcu, bool* hcuAmong)
{
    OclTemplate<tagHCU> cus(8);
    hos_HCuLogicalSet(hos, cus.getOclRef());
    int32_t count = 0;
    for (int32_t i = 0; i < cus.size(); ++i) {
        const tagCTRLUNIT* unit = cus.at(i)->lpCtrlunit;
        if (unit == nullptr || unit->lpCtrlunitSegment != segment)
            continue;
        ++count;
        *hcuAmong = *hcuAmong || cus.at(i) == hcu;
    }
    return count;
}

void moveStrings(const tagHCU* hcu, tagSEGMENT* from, tagSEGMENT* to)
{
    OclTemplate<tagHOS> strings(8);
    segment_hosSet(from, strings.getOclRef());
    for (int32_t i = 0; i < strings.size(); ++i) {
        tagHOS* hos = strings.at(i);
        bool among = false;
        const int32_t sharing = cusOfSegmentOn(hos, from, hcu, &among);
        if (!among)
            continue;
        obuTrace(NUBO_TRACE, __FILE__, __LINE__,
                 "string (%s) connected to HCU %04lX: must connect to target segment (%s)", nameOf(hos),
                 hcu->ulCuNumber, nameOf(to));
        bool onTarget = false;
        for (int32_t k = 0; k < sizeOf(hos->vlaHosInts); ++k) {
            auto* hosInt = reinterpret_cast<tagHOSINT*>(vla_get(hos->vlaHosInts, k));
            const tagSEGMENT* at = segmentOfHosInt(hosInt);
            if (at == to && !onTarget) {
                onTarget = true;
                obuTrace(NUBO_TRACE, __FILE__, __LINE__,
                         "string (%s) connected to HCU %04lX is already connected to target segment (%s)", nameOf(hos),
                         hcu->ulCuNumber, nameOf(to));
            } else if (at == from && sharing == 1) {
                obuTrace(NUBO_TRACE, __FILE__, __LINE__, "disconnect HOSINT %d of string (%s) from source segment (%s)",
                         k, nameOf(hos), nameOf(from));
                hosInt_detach(hosInt);
            }
        }
        if (!onTarget)
            hos_connectToSegment(hos, to, nullptr);
    }
}

bool anyCuInt(const tagCONTROLLER* controller, bool (*test)(const tagCUINT*))
{
    bool found = false;
    rel_forEach<tagSEGMENT>(controller->vlaSegments, [&](tagSEGMENT* segment) {
        forEachCuInt(segment, [&](tagCUINT* cuInt) { found = found || test(cuInt); });
    });
    return found;
}

bool canDelete(const tagCONTROLLER* controller)
{
    const char* why = nullptr;
    OclTemplate<tagHCU> cus(8);
    OclTemplate<tagHOS> strings(8);
    controller_HCuSet(controller, cus.getOclRef());
    rel_forEach<tagSEGMENT>(controller->vlaSegments,
                            [&](tagSEGMENT* segment) { segment_hosSet(segment, strings.getOclRef()); });
    if (cus.size() > 0)
        why = "controller (%s) still has HCUs, cannot delete";
    else if (strings.size() > 0)
        why = "controller (%s) still has connected device strings, cannot delete";
    else if (anyCuInt(controller, [](const tagCUINT* cuInt) { return cmInt_logSuper(cuInt) != nullptr; }))
        why = "controller (%s) still has connected CUINTs, cannot delete";
    else if (anyCuInt(controller, [](const tagCUINT* cuInt) { return sizeOf(cuInt->vlaCuIntCuLinks) > 0; }))
        why = "controller (%s) still has CUINTCUs, cannot delete";
    if (why != nullptr)
        obuTrace(NUBO_TRACE, __FILE__, __LINE__, why, controller->szName);
    return why == nullptr;
}

} // namespace
} // namespace nubomove

void Nubo_noteMove(OCL* moves, tagHCU* hcu, const tagCONTROLLER* from, const tagCONTROLLER* to)
{
    LOCALASSERT(moves != nullptr && from != nullptr);
    NuboMove* move = nubomove::recordOf(*moves, hcu);
    nubomove::fill(move != nullptr ? move : nubomove::appendRecord(moves, hcu), from, to);
}

NuboMoveIndex::NuboMoveIndex(OCL* moves) : moves_(moves)
{
    LOCALASSERT(moves != nullptr);
    for (int32_t i = 0; *moves != nullptr && i < ocl_size(*moves); ++i) {
        auto* move = reinterpret_cast<NuboMove*>(ocl_at(*moves, i));
        records_.emplace(move->lpHCu, move);
    }
}

void NuboMoveIndex::note(tagHCU* hcu, const tagCONTROLLER* from, const tagCONTROLLER* to)
{
    LOCALASSERT(from != nullptr);
    NuboMove*& move = records_[hcu];
    if (move == nullptr)
        move = nubomove::appendRecord(moves_, hcu);
    nubomove::fill(move, from, to);
}

int32_t Nubo_RecordDeleteEntries(OCL moves)
{
    const int32_t n = moves == nullptr ? 0 : ocl_size(moves);
    for (int32_t i = 0; i < n; ++i)
        op_freeMem(reinterpret_cast<NuboMove*>(ocl_at(moves, i)));
    return n;
}

int32_t resync_moveHCuToController(tagHCU* hcu, tagCONTROLLER* target, OCL* moves)
{
    using namespace nubomove;
    RECORD_CHECK(hcu, TYPE_HCU);
    RECORD_CHECK(target, TYPE_CONTROLLER);
    tagSEGMENT* from = segmentOf(hcu);
    if (from == nullptr)
        return 0;
    tagCONTROLLER* source = from->lpController;
    if (source == target)
        return 0;
    // A remote-copy pair is bound to the box it is defined in.
    const tagCTRLUNIT* unit = hcu->lpCtrlunit;
    const bool twilTarget = sizeOf(unit->vlaCuCuIntLinks) > 0;
    const bool twilSource = sizeOf(unit->vlaCuCuIntLinksSrc) > 0;
    if (twilTarget)
        obuTrace(NUBO_TRACE, __FILE__, __LINE__, "HCU %04lX is TWIL target, can't move", hcu->ulCuNumber);
    if (twilSource)
        obuTrace(NUBO_TRACE, __FILE__, __LINE__, "HCU %04lX is TWIL source, can't move", hcu->ulCuNumber);
    if (twilTarget || twilSource)
        return 0;
    tagSEGMENT* to = HCu_chooseSegmentInController(hcu, target);
    if (to == nullptr)
        return 0;
    moveStrings(hcu, from, to);
    moveCuIntConnections(hcu, from, to);
    Nubo_noteMove(moves, hcu, source, target);
    HCu_unbindFromCtrlUnit(hcu);
    HCu_bindToCtrlUnit(hcu, ctrlunit_createInSegment(to));
    if (canDelete(source))
        controller_delete(nullptr, source);
    return 0;
}
