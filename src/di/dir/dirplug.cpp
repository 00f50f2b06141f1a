// The plugs of director sockets: gender, upper objects of director ports,
// chained ports and the chain heads of director links.
#include "cmrec.h"
#include "di/cmint.h"
#include "di/dirsoc.h"
#include "di/gen.h"
#include "di/join.h"
#include "di/newdel.h"
#include "physrec.h"

namespace {

// Follows a chain of connectors from the port's upper object, downwards or
// upwards, to the director port or cable source at its other end. A port
// hung below a director or crossbar link ends there like one below a path;
// anything else on the way is an internal failure.
template <class Meet> tagHEADER* walkChain(const tagDIRPORT* port, bool downwards, Meet meet)
{
    CmIntWalk walk("director port chain");
    // The walk starts at the upper object, so meet never sees the starting port, but it does see
    // the record at the far end. A port without an upper object, or a chain that breaks off, gives
    // null.
    for (tagHEADER* q = port->lpSuper; q != nullptr;) {
        walk.step();
        meet(q);
        switch (q->type) {
        case TYPE_CONNECTOR: {
            auto* connector = cmrec_as<tagCONNECTOR>(q);
            // The direction holds for the whole walk. Changing it midway would lead back to the
            // connector just left.
            q = downwards ? connector->lpLower : connector->lpUpper;
            break;
        }
        case TYPE_DIRPORT:
        case TYPE_PATH:
        case TYPE_DIRLINK:
        case TYPE_LINK:
            return q;
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
    return nullptr;
}

// A chain that ends at a path or link, or at nothing, gives null here instead of a failure.
tagDIRPORT* asDirPort(tagHEADER* end)
{
    return cmrec_type(end) == TYPE_DIRPORT ? cmrec_as<tagDIRPORT>(end) : nullptr;
}

} // namespace

// Replaces the socket's plug unless it already has the wanted type. Pointers to the old plug must
// not be used afterwards.
void dirSoc_setGender(tagDIRSOC* socket, OBJTYPEID gender)
{
    RECORD_CHECK(socket, TYPE_DIRSOC);
    LOCALASSERT(gender == TYPE_DIRLINK || gender == TYPE_DIRPORT);
    if (cmrec_type(socket->lpDirPL) == gender)
        return;
    if (socket->lpDirPL != nullptr) {
        // A director port must be disconnected before it is replaced, or its upper object would be
        // left joined to a destroyed port.
        if (socket->lpDirPL->type == TYPE_DIRPORT)
            LOCALASSERT(cmrec_as<tagDIRPORT>(socket->lpDirPL)->lpSuper == nullptr);
        dirPlug_destroy(socket->lpDirPL);
    }
    if (gender == TYPE_DIRLINK)
        dirLink_createInDirSoc(socket);
    else
        dirPort_createInDirSoc(socket);
}

tagDIRPORT* dirPort_setSuper(tagDIRPORT* port, void* object)
{
    RECORD_CHECK(port, TYPE_DIRPORT);
    switch (cmrec_type(object)) {
    case TYPE_FREE:
    case TYPE_DIRPORT:
        // TYPE_FREE covers the null object, which clears the link. The call accepts only null or a
        // director port, so a free record that is not null fails there.
        return dirPort_setSuperDirPort(port, static_cast<tagDIRPORT*>(object));
    case TYPE_PATH:
    case TYPE_LINK:
    case TYPE_DIRLINK:
    case TYPE_CONNECTOR:
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    // The save comes before the change so that it captures the old upper object. Only the port's
    // side of the link is written here; the object's own pointer to the port is the caller's job.
    physrec_save(port);
    port->lpSuper = cmrec_hdr(object);
    return port;
}

tagDIRPORT* dirPort_setSuperDirPort(tagDIRPORT* port, tagDIRPORT* upper)
{
    RECORD_CHECK(port, TYPE_DIRPORT);
    LOCALASSERT(upper == nullptr || upper->cm.hdr.type == TYPE_DIRPORT);
    physrec_save(port);
    port->lpSuper = cmrec_hdr(upper);
    return port;
}

tagDIRPORT* dirPort_findChainedDirPort(const tagDIRPORT* port)
{
    RECORD_CHECK(port, TYPE_DIRPORT);
    const tagHEADER* first = port->lpSuper;
    // The port is the upper end if the first connector names it as lpUpper. With port A above
    // connector K and port B below it, the walk from A goes down to B, and the walk from B goes up
    // to A. Without a connector the direction does not matter, since the walk ends at once.
    const bool downwards =
        cmrec_type(first) == TYPE_CONNECTOR && cmrec_as<tagCONNECTOR>(first)->lpUpper == cmrec_hdr(port);
    return asDirPort(walkChain(port, downwards, [](const tagHEADER*) {}));
}

// Also tells whether via lies on the chain, counting both the starting port and the record at the
// far end. The flag is set even when the result is null.
tagDIRPORT* dirPort_findChainedDirPortVia(const tagDIRPORT* port, const void* via, bool* met)
{
    RECORD_CHECK(port, TYPE_DIRPORT);
    LOCALASSERT(met != nullptr);
    *met = via == port;
    // Here the direction comes from the port's own lpTamboLink, not from the first connector: a
    // port without one walks downwards.
    const bool downwards = port->cm.lpTamboLink == nullptr;
    return asDirPort(walkChain(port, downwards, [via, met](const tagHEADER* q) {
        if (q == via)
            *met = true;
    }));
}

tagPATH* dirPort_findPath(const tagDIRPORT* port)
{
    RECORD_CHECK(port, TYPE_DIRPORT);
    // The walk goes upwards only, so a chain that ends at a link or another director port gives
    // null.
    tagHEADER* end = walkChain(port, false, [](const tagHEADER*) {});
    return cmrec_type(end) == TYPE_PATH ? cmrec_as<tagPATH>(end) : nullptr;
}

tagDIRPORT* dirPort_getCableOwningDirPort(tagDIRPORT* port)
{
    tagDIRPORT* chained = dirPort_findChainedDirPort(port);
    // Of two chained ports, the one with lpTamboLink is the owner. An unchained port answers for
    // itself, and a chained pair where neither has the link is an internal failure.
    if (chained == nullptr || port->cm.lpTamboLink != nullptr)
        return port;
    LOCALASSERT(chained->cm.lpTamboLink != nullptr);
    return chained;
}

tagHEADER* dirPort_getRealCableOwningDirPort(tagDIRPORT* port)
{
    RECORD_CHECK(port, TYPE_DIRPORT);
    tagHEADER* upper = port->lpSuper;
    // A connector directly above that carries its own cable comes before the chained port, but
    // only when this port has no lpTamboLink. The result may therefore be a connector or a
    // director port.
    if (cmrec_type(upper) == TYPE_CONNECTOR && cmrec_as<tagCONNECTOR>(upper)->cm.lpCable != nullptr &&
        port->cm.lpTamboLink == nullptr)
        return upper;
    return cmrec_hdr(dirPort_getCableOwningDirPort(port));
}

namespace {

void checkLinkAndHead(const tagDIRLINK* link, const void* cableEnd)
{
    RECORD_CHECK(link, TYPE_DIRLINK);
    LOCALASSERT(cmInt_isCableEnd(cableEnd));
}

} // namespace

void dirLink_addSub(tagDIRLINK* link, void* cableEnd, int32_t index)
{
    checkLinkAndHead(link, cableEnd);
    // Inserting may use the index just past the end, replacing may not: with 2 cable ends, 0 to 2
    // are valid here but only 0 and 1 in dirLink_putSub.
    LOCALASSERT(index >= 0 && index <= vla_size(link->vlaSubs));
    physrec_save(link);
    vla_insert(link->vlaSubs, index, reinterpret_cast<intptr_t>(cableEnd));
}

void dirLink_putSub(tagDIRLINK* link, int32_t index, void* cableEnd)
{
    checkLinkAndHead(link, cableEnd);
    LOCALASSERT(index >= 0 && index < vla_size(link->vlaSubs));
    physrec_save(link);
    vla_put(link->vlaSubs, index, reinterpret_cast<intptr_t>(cableEnd));
}

// Removing the last cable end turns the socket back into a director port, which destroys the link,
// so callers must not use the link afterwards unless they know that it still has ends. The CUP
// socket is the exception and keeps its empty link.
void dirLink_delSub(tagDIRLINK* link, const void* cableEnd)
{
    RECORD_CHECK(link, TYPE_DIRLINK);
    LOCALASSERT(vla_findObjIndex(link->vlaSubs, reinterpret_cast<intptr_t>(cableEnd)) >= 0);
    physrec_save(link);
    vla_removeObj(link->vlaSubs, reinterpret_cast<intptr_t>(cableEnd));
    if (vla_size(link->vlaSubs) > 0)
        return;
    // The emptied link is deselected while it still exists, before the change of gender can
    // destroy it.
    gen_deselectObject(physrec_hdr(link));
    tagDIRSOC* socket = link->lpDirSoc;
    if (socket != nullptr && !dirSoc_isCUP(socket))
        dirSoc_setGender(socket, TYPE_DIRPORT);
}
