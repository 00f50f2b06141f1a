/*
 * Takes records out of their relations and destroys what is left without a use. A controller moved
 * to another subsystem may leave an empty one behind, which is deleted; unbinding a host port
 * destroys its director socket; and unbinding an HCS destroys its PCS and the paths that carry no
 * channel path any more. Each routine reads what it needs from the old relation before cutting it.
 */
#include "di/unbinders.h"

#include "di/bind.h"
#include "di/deleters.h"
#include "di/dirsoc.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/physobj.h"
#include "di/relsets.h"
#include "objs/imt.h"
#include "objs/obuname.h"
#include "physrec.h"

namespace {

// Whether the host-object iterator finds anything on the record.
template <class T> bool hasAny(const T* record, int32_t (*collect)(const T*, OCL*))
{
    OCL found = ocl_new(4);
    const bool any = collect(record, &found) > 0;
    ocl_del(found);
    return any;
}

} // namespace

tagSUBSYSTEM* controller_moveToSubsystem(tagCONTROLLER* controller, tagSUBSYSTEM* target)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    tagSUBSYSTEM* old = controller->lpSubsystem;
    RECORD_CHECK(old, TYPE_SUBSYSTEM);
    // Read before the old subsystem can be deleted, as a new one is made of the same type.
    tagSUBSYSTYPE* type = old->lpSubsysType;
    controller_removeFromSubsystem(controller);
    if (vla_size(old->vlaControllers) == 0)
        subsystem_delete(nullptr, old);
    if (target == nullptr)
        target = subsystem_saveNew(type);
    controller_joinToSubsystem(controller, target);
    return target;
}

void HPort_unbindFromDir(tagHPORT* port)
{
    RECORD_CHECK(port, TYPE_HPORT);
    tagDIRSOC* socket = port->lpDirSoc;
    if (socket == nullptr)
        return;
    RECORD_CHECK(socket, TYPE_DIRSOC);
    // The internal controller and string are found through the CUP socket,
    // which goes now.
    const bool cup = dirSoc_isCUP(socket);
    tagCONTROLLER* controller = cup ? dir_findInternalController(socket->lpDir) : nullptr;
    tagHOS* hos = cup ? dir_findInternalHos(socket->lpDir) : nullptr;
    physrec_save(port);
    physrec_save(socket);
    physObj_disconnectPhysically(physrec_hdr(socket));
    // physrec_unbind clears both links, so the socket is destroyed with no port pointing at it.
    physrec_unbind(port, &tagHPORT::lpDirSoc, &tagDIRSOC::lpHPort, TYPE_DIRSOC);
    dirSoc_destroy(socket);
    // Looked up above, but deleted only when no host control unit or host device is left on them.
    if (controller != nullptr && !hasAny<tagCONTROLLER>(controller, controller_HCuSet))
        controller_delete(nullptr, controller);
    if (hos != nullptr && !hasAny<tagHOS>(hos, hos_HDevSet))
        hos_delete(nullptr, hos);
}

void HCS_unbindFromPCS(tagHCS* hcs)
{
    RECORD_CHECK(hcs, TYPE_HCS);
    tagPCS* pcs = hcs->lpPcs;
    if (pcs == nullptr)
        return;
    RECORD_CHECK(pcs, TYPE_PCS);
    physrec_save(hcs);
    physrec_save(pcs);
    // Paths are cleared only for an HCS that still has its processor; one with channel paths left
    // is kept and traced.
    if (hcs->lpHProc != nullptr) {
        OCL paths = ocl_new(8);
        PCS_pathSet(pcs, &paths);
        for (int32_t i = 0; i < ocl_size(paths); ++i) {
            auto* path = reinterpret_cast<tagPATH*>(ocl_at(paths, i));
            if (vla_size(path->vlaPathHChpids) == 0) {
                path_delete(nullptr, path, 0);
                continue;
            }
            char name[OBU_NAME_MAX];
            obuTrace(0, __FILE__, __LINE__, "unusual: delete CSS %lu, but keep path %s",
                     static_cast<DWORD>(hcs->ulCssId), obuGetObjectName(name, path));
        }
        ocl_del(paths);
    }
    HCS_detachFromPCS(hcs);
    PCS_destroy(pcs);
}
