// The plugs of director sockets: gender, upper objects of director ports,
// chained ports and the chain heads of director links.
#include "cmrec.h"
#include "di/cmint.h"
#include "di/dirsoc.h"
#include "di/gen.h"
#include "di/join.h"
#include "di/newdel.h"
#include "physrec.h"

void dirSoc_setGender(tagDIRSOC* socket, OBJTYPEID gender)
{
    PHYSREC_CHECK(socket, TYPE_DIRSOC);
    LOCALASSERT(gender == TYPE_DIRLINK || gender == TYPE_DIRPORT);
    // A plug that already fits is kept. Otherwise the old one is destroyed before its replacement
    // is created, so pointers to it must not be used after the call.
    if (cmrec_type(socket->lpDirPL) == gender)
        return;
    if (socket->lpDirPL != nullptr)
        dirPlug_destroy(socket->lpDirPL);
    if (gender == TYPE_DIRLINK)
        dirLink_createInDirSoc(socket);
    else
        dirPort_createInDirSoc(socket);
}

// Sets this port's side only; a pointer from the object back to the port is left to the caller.
tagDIRPORT* dirPort_setSuper(tagDIRPORT* port, void* object)
{
    PHYSREC_CHECK(port, TYPE_DIRPORT);
    switch (cmrec_type(object)) {
    case TYPE_FREE:
    case TYPE_DIRPORT:
    case TYPE_PATH:
    case TYPE_LINK:
    case TYPE_DIRLINK:
    case TYPE_CONNECTOR:
        break;
    default:
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    physrec_save(port);
    port->lpSuper = cmrec_hdr(object);
    return port;
}

tagDIRPORT* dirPort_findChainedDirPort(const tagDIRPORT* port)
{
    PHYSREC_CHECK(port, TYPE_DIRPORT);
    tagHEADER* q = port->lpSuper;
    // The direction is fixed before the walk: a port that is the connector's lpUpper continues
    // through lpLower, any other through lpUpper. Ports chained without a connector are matched in
    // the first step.
    const bool downwards = cmrec_type(q) == TYPE_CONNECTOR && cmrec_as<tagCONNECTOR>(q)->lpUpper == cmrec_hdr(port);
    while (q != nullptr) {
        switch (q->type) {
        case TYPE_CONNECTOR: {
            auto* connector = cmrec_as<tagCONNECTOR>(q);
            q = downwards ? connector->lpLower : connector->lpUpper;
            break;
        }
        case TYPE_DIRPORT:
            return cmrec_as<tagDIRPORT>(q);
        case TYPE_PATH:
            return nullptr;
        default:
            LocalAssertFail(__FILE_NAME__, __LINE__);
        }
    }
    return nullptr;
}

// Of two chained ports, the one with lpTamboLink set owns the cable, and port wins if both have
// it. An unchained port is returned even without one.
tagDIRPORT* dirPort_getCableOwningDirPort(tagDIRPORT* port)
{
    tagDIRPORT* chained = dirPort_findChainedDirPort(port);
    if (chained == nullptr || port->cm.lpTamboLink != nullptr)
        return port;
    LOCALASSERT(chained->cm.lpTamboLink != nullptr);
    return chained;
}

namespace {

void checkLinkAndHead(const tagDIRLINK* link, const void* cableEnd)
{
    PHYSREC_CHECK(link, TYPE_DIRLINK);
    LOCALASSERT(cmInt_isCableEnd(cableEnd));
}

} // namespace

void dirLink_addSub(tagDIRLINK* link, void* cableEnd, int32_t index)
{
    checkLinkAndHead(link, cableEnd);
    // The index may equal the size, which appends, whereas dirLink_putSub replaces an entry and
    // needs an existing one. With 3 entries the highest index is 3 here and 2 there.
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

void dirLink_delSub(tagDIRLINK* link, const void* cableEnd)
{
    PHYSREC_CHECK(link, TYPE_DIRLINK);
    LOCALASSERT(vla_findObjIndex(link->vlaSubs, reinterpret_cast<intptr_t>(cableEnd)) >= 0);
    physrec_save(link);
    vla_removeObj(link->vlaSubs, reinterpret_cast<intptr_t>(cableEnd));
    // Losing the last cable end also ends the link's role in its socket: unless the socket is a
    // CUP, the plug there is destroyed and a director port takes its place. Callers must not count
    // on link afterwards.
    if (vla_size(link->vlaSubs) > 0)
        return;
    gen_deselectObject(physrec_hdr(link));
    tagDIRSOC* socket = link->lpDirSoc;
    if (socket != nullptr && !dirSoc_isCUP(socket))
        dirSoc_setGender(socket, TYPE_DIRPORT);
}
