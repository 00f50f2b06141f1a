/*
 * Checks that an object is physically disconnected, itself cutting only the uncabled link between
 * a director socket and a control-unit interface. Other connections must be gone already, as the
 * asserts demand.
 */
#include "di/physobj.h"

#include "di/conintf.h"
#include "di/connect.h"
#include "objs/records.h"
#include "physrec.h"

namespace {

// The CU interface that hangs straight from a director link, uncabled, as
// a director's internal controller hangs from its CUP socket.
tagHEADER* directCuIntBelow(const tagDIRSOC* socket)
{
    // Null unless there is exactly one interface, a CU interface without a cable; any other
    // arrangement is left to the caller's assert.
    if (socket->lpDirPL == nullptr || socket->lpDirPL->type != TYPE_DIRLINK)
        return nullptr;
    const tagVLA* subs = reinterpret_cast<const tagDIRLINK*>(socket->lpDirPL)->vlaSubs;
    if (subs == nullptr || vla_size(subs) != 1)
        return nullptr;
    auto* sub = reinterpret_cast<tagHEADER*>(vla_get(subs, 0));
    if (sub->type != TYPE_CUINT || reinterpret_cast<const tagCUINT*>(sub)->cm.lpCable != nullptr)
        return nullptr;
    return sub;
}

} // namespace

void physObj_disconnectPhysically(tagHEADER* object)
{
    LOCALASSERT(object != nullptr);
    // A path is judged by its own count and returns before the general check.
    if (object->type == TYPE_PATH) {
        LOCALASSERT(reinterpret_cast<const tagPATH*>(object)->lConnCount == 0);
        return;
    }
    if (object->type == TYPE_DIRSOC) {
        auto* socket = reinterpret_cast<tagDIRSOC*>(object);
        if (tagHEADER* cuInt = directCuIntBelow(socket))
            disconnectObjs(cuInt, socket->lpDirPL);
    }
    LOCALASSERT(!ConnectionInterface(reinterpret_cast<tagPHYSOBJ*>(object)).isConnected());
}
