// Destroyers of the physical records.
#include "di/newdel.h"

#include <initializer_list>

#include "di/comgroup.h"
#include "di/connector.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/panel.h"
#include "di/physobj.h"
#include "di/twilconn.h"
#include "objs/oglobals.h"
#include "objs/set.h"
#include "objs/utilwin.h"
#include "physrec.h"

namespace {

constexpr int32_t kCabinetWaitCursor = 32514; // the system wait cursor

// The links of a CU interface or control unit that is going.
void deleteLinks(tagVLA* const& links)
{
    while (links != nullptr && vla_size(links) > 0)
        cuIntCu_delete(reinterpret_cast<tagCUINTCU*>(vla_get(links, 0)));
}

// After a controller has gone from its subsystem: the last one takes the
// subsystem along, else a type with communicator cables has them adjusted
// among the others.
void controllerGoneFrom(tagSUBSYSTEM* subsystem)
{
    if (subsystem == nullptr)
        return;
    if (vla_size(subsystem->vlaControllers) == 0) {
        subsystem_destroy(subsystem);
        return;
    }
    if (subsystem->lpSubsysType == nullptr || subsystem->lpSubsysType->lComGroup == 0)
        return;
    OCL others = set_new(vla_size(subsystem->vlaControllers));
    set_addVla(&others, subsystem->vlaControllers);
    resync_comGroupCableAdjust(others, subsystem);
    ocl_del(others);
}

} // namespace

void CA_destroy(tagCA* ca)
{
    RECORD_CHECK(ca, TYPE_CA);
    physrec_save(ca);
    CA_removeFromSegment(ca);
    CA_destroyCuInts(ca);
    physrec_freeArray(ca->vlaCuInts);
    physrec_free(ca);
}

void cabinet_destroy(tagCABINET* cabinet)
{
    RECORD_CHECK(cabinet, TYPE_CABINET);
    ScopedCursor wait(kCabinetWaitCursor);
    physrec_save(cabinet);
    // Connections first, so that no chain keeps a freed patchport.
    for (int32_t i = 0; i < physrec_count(cabinet->vlaPanels); ++i)
        panel_disconnectPatchports(reinterpret_cast<tagPANEL*>(vla_get(cabinet->vlaPanels, i)));
    for (int32_t i = 0; i < physrec_count(cabinet->vlaPanels); ++i)
        panel_destroy(reinterpret_cast<tagPANEL*>(vla_get(cabinet->vlaPanels, i)));
    physrec_freeArray(cabinet->vlaPanels);
    physrec_freeUserFields(cabinet->lpUserFields);
    physrec_free(cabinet);
}

void controller_destroy(tagCONTROLLER* controller)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    physrec_save(controller);
    tagSUBSYSTEM* subsystem = controller->lpSubsystem;
    controller_removeFromSubsystem(controller);
    controller_destroySegments(controller);
    physrec_freeArray(controller->vlaSegments);
    physrec_freeUserFields(controller->lpUserFields);
    undo_savePCuOrphans();
    removeOCLPCuOrphans(physrec_hdr(controller));
    physrec_free(controller);
    controllerGoneFrom(subsystem);
}

void ctrlunit_destroy(tagCTRLUNIT* ctrlUnit)
{
    RECORD_CHECK(ctrlUnit, TYPE_CTRLUNIT);
    physrec_save(ctrlUnit);
    LOCALASSERT(ctrlUnit->lpHCu == nullptr);
    ctrlunit_removeFromSegment(ctrlUnit);
    // Links left would point at a freed record.
    while (ctrlUnit->vlaCuCuIntLinksSrc != nullptr && vla_size(ctrlUnit->vlaCuCuIntLinksSrc) > 0)
        cuIntCu_unjoinFromSourceCu(reinterpret_cast<tagCUINTCU*>(vla_get(ctrlUnit->vlaCuCuIntLinksSrc, 0)));
    deleteLinks(ctrlUnit->vlaCuCuIntLinks);
    physrec_free(ctrlUnit);
}

void cuInt_destroy(tagCUINT* cuInt)
{
    RECORD_CHECK(cuInt, TYPE_CUINT);
    physrec_save(cuInt);
    cuInt_removeFromCA(cuInt);
    LOCALASSERT(cuInt->lpSuper == nullptr && cuInt->cm.lpCable == nullptr);
    deleteLinks(cuInt->vlaCuIntCuLinks);
    physrec_free(cuInt);
}

void cuIntCu_delete(tagCUINTCU* link)
{
    RECORD_CHECK(link, TYPE_CUINTCU);
    physrec_save(link);
    cuIntCu_unjoinFromCu(link);
    if (link->lpCtrlunitSrc != nullptr)
        cuIntCu_unjoinFromSourceCu(link);
    cuIntCu_unjoinFromCuInt(link);
    // The remote-copy list holds link records: it is built anew after this.
    TWILConnectionList::deleteInstance();
    physrec_free(link);
}

void DA_destroy(tagDA* da)
{
    RECORD_CHECK(da, TYPE_DA);
    physrec_save(da);
    DA_removeFromSegment(da);
    DA_destroyDevInts(da);
    physrec_freeArray(da->vlaDevInts);
    physrec_free(da);
}

void device_destroy(tagDEVICE* device)
{
    RECORD_CHECK(device, TYPE_DEVICE);
    physrec_save(device);
    LOCALASSERT(device->lpHDev == nullptr);
    device_removeFromUnit(device);
    physrec_free(device);
}

void devInt_destroy(tagDEVINT* devInt)
{
    RECORD_CHECK(devInt, TYPE_DEVINT);
    physrec_save(devInt);
    devInt_removeFromDA(devInt);
    LOCALASSERT(devInt->vlaHosInts == nullptr || vla_size(devInt->vlaHosInts) == 0);
    physrec_freeArray(devInt->vlaHosInts);
    physrec_free(devInt);
}

void dir_destroy(tagDIR* dir)
{
    RECORD_CHECK(dir, TYPE_DIR);
    physrec_save(dir);
    LOCALASSERT(dir->vlaDirSocs == nullptr || vla_size(dir->vlaDirSocs) == 0);
    physrec_freeArray(dir->vlaDirSocs);
    LOCALASSERT(dir->lpHSwitch == nullptr);
    physrec_freeUserFields(dir->lpUserFields);
    physrec_free(dir);
}

void dirAssoc_destroy(tagDIRASSOC* assoc)
{
    RECORD_CHECK(assoc, TYPE_DIRASSOC);
    for (tagDIRSOC* socket : {assoc->lpDirSoc1, assoc->lpDirSoc2}) {
        if (socket != nullptr && socket->lpAssocSet != nullptr)
            socket->lpAssocSet = set_remove(socket->lpAssocSet, reinterpret_cast<intptr_t>(assoc));
    }
    assoc->lpDirSoc1 = nullptr;
    assoc->lpDirSoc2 = nullptr;
    physrec_free(assoc);
}

void dirSoc_destroy(tagDIRSOC* socket)
{
    RECORD_CHECK(socket, TYPE_DIRSOC);
    physrec_save(socket);
    if (socket->lpDirPL != nullptr)
        dirPlug_destroy(socket->lpDirPL);
    dirSoc_removeFromDir(socket);
    physrec_free(socket);
}

void dirPlug_destroy(tagHEADER* plug)
{
    LOCALASSERT(plug != nullptr);
    undo_save(plug);
    tagDIRSOC* socket = nullptr;
    if (plug->type == TYPE_DIRLINK) {
        auto* link = reinterpret_cast<tagDIRLINK*>(plug);
        LOCALASSERT(link->vlaSubs == nullptr || vla_size(link->vlaSubs) == 0);
        physrec_freeArray(link->vlaSubs);
        socket = link->lpDirSoc;
    } else if (plug->type == TYPE_DIRPORT) {
        auto* port = reinterpret_cast<tagDIRPORT*>(plug);
        LOCALASSERT(port->cm.lpCable == nullptr && port->cm.lpTamboLink == nullptr);
        socket = port->lpDirSoc;
    } else {
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    if (socket != nullptr) {
        physrec_save(socket);
        socket->lpDirPL = nullptr;
    }
    gen_deleteObject(plug);
}

void domain_destroy(tagDOMAIN* domain)
{
    RECORD_CHECK(domain, TYPE_DOMAIN);
    physrec_save(domain);
    tagMACHINE* machine = domain->lpMachine;
    domain_removeFromMachine(domain);
    domain_destroyViews(nullptr, domain);
    physrec_freeArray(domain->vlaViews);
    physrec_free(domain);
    // While a style change runs, a machine without domains survives.
    if (machine != nullptr && vla_size(machine->vlaDomains) == 0 && (machine->wStyle & MACHINE_STYLE_CHANGING) == 0)
        machine_disconnectAndDestroy(machine);
}

void hos_destroy(tagHOS* hos)
{
    RECORD_CHECK(hos, TYPE_HOS);
    physrec_save(hos);
    hos_destroyUnits(hos);
    physrec_freeArray(hos->vlaUnits);
    hos_destroyHosInts(hos);
    physrec_freeArray(hos->vlaHosInts);
    physrec_freeUserFields(hos->lpUserFields);
    undo_saveHosOrphans();
    removeOCLHosOrphans(physrec_hdr(hos));
    physrec_free(hos);
}

void hosInt_destroy(tagHOSINT* hosInt)
{
    RECORD_CHECK(hosInt, TYPE_HOSINT);
    physrec_save(hosInt);
    hosInt_removeFromHos(hosInt);
    LOCALASSERT(hosInt->lpDevInt == nullptr && hosInt->cm.lpCable == nullptr);
    physrec_free(hosInt);
}

void link_destroy(tagLINK* link)
{
    RECORD_CHECK(link, TYPE_LINK);
    physrec_free(link);
}

void lpar_destroy(tagLPAR* lpar)
{
    RECORD_CHECK(lpar, TYPE_LPAR);
    physrec_save(lpar);
    lpar_unjoinFromView(lpar);
    lpar_unbindHPart(lpar);
    physrec_freeUserFields(lpar->lpUserFields);
    physrec_free(lpar);
}

void machine_destroy(tagMACHINE* machine)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    physrec_save(machine);
    removeLPMachine(machine);
    machine_destroyPaths(machine);
    physrec_freeArray(machine->vlaPaths);
    physrec_freeArray(machine->vlaFloatingPaths);
    machine_destroyDomains(machine);
    physrec_freeArray(machine->vlaDomains);
    physrec_free(machine);
}

void machine_disconnectAndDestroy(tagMACHINE* machine)
{
    machine_disconnectPaths(machine);
    machine_destroy(machine);
}

void path_destroy(tagPATH* path)
{
    RECORD_CHECK(path, TYPE_PATH);
    physrec_save(path);
    LOCALASSERT(path->lConnCount == 0);
    path_unjoinFromMachine(path);
    LOCALASSERT(path->vlaPathHChpids == nullptr || vla_size(path->vlaPathHChpids) == 0);
    physrec_freeArray(path->vlaPathHChpids);
    physrec_free(path);
}

void PCS_destroy(tagPCS* pcs)
{
    RECORD_CHECK(pcs, TYPE_PCS);
    LOCALASSERT(pcs->lpHCs == nullptr);
    physrec_save(pcs);
    physrec_free(pcs);
}

void panel_destroy(tagPANEL* panel)
{
    RECORD_CHECK(panel, TYPE_PANEL);
    physrec_save(panel);
    for (int32_t i = 0; i < physrec_count(panel->vlaConnectors); ++i)
        connector_destroy(reinterpret_cast<tagCONNECTOR*>(vla_get(panel->vlaConnectors, i)));
    physrec_freeArray(panel->vlaConnectors);
    physrec_free(panel);
}

void port_destroy(tagPORT* port)
{
    RECORD_CHECK(port, TYPE_PORT);
    physrec_save(port);
    LOCALASSERT(port->cm.lpCable == nullptr);
    physrec_free(port);
}

void segment_destroy(tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    physrec_save(segment);
    segment_unjoinFromController(segment);
    segment_destroyCAs(segment);
    physrec_freeArray(segment->vlaCAs);
    segment_destroyDAs(segment);
    physrec_freeArray(segment->vlaDAs);
    segment_destroyCtrlUnits(segment);
    physrec_freeArray(segment->vlaCtrlunits);
    physrec_free(segment);
}

void subsystem_destroy(tagSUBSYSTEM* subsystem)
{
    RECORD_CHECK(subsystem, TYPE_SUBSYSTEM);
    physrec_save(subsystem);
    subsystem_destroyControllers(subsystem);
    physrec_freeArray(subsystem->vlaControllers);
    physrec_free(subsystem);
}

void switch_destroy(tagSWITCH* crossbar)
{
    RECORD_CHECK(crossbar, TYPE_SWITCH);
    physrec_save(crossbar);
    physrec_freeUserFields(crossbar->lpUserFields);
    LOCALASSERT(crossbar->lPortCount == 0 && crossbar->lLinkCount == 0);
    undo_saveSwitchOrphans();
    removeOCLSwitchOrphans(physrec_hdr(crossbar));
    physrec_free(crossbar);
}

void unit_destroy(tagUNIT* unit)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    physrec_save(unit);
    unit_unjoinFromHos(unit);
    unit_destroyDevices(unit);
    physrec_freeArray(unit->vlaDevices);
    physrec_freeUserFields(unit->lpUserFields);
    physrec_free(unit);
}

void view_destroy(tagVIEW* view)
{
    RECORD_CHECK(view, TYPE_VIEW);
    physrec_save(view);
    tagDOMAIN* domain = view->lpDomain;
    view_unjoinFromDomain(view);
    view_unbindHProc(view);
    view_destroyLpars(view);
    physrec_freeArray(view->vlaLpars);
    physrec_freeUserFields(view->lpUserFields);
    physrec_free(view);
    if (domain != nullptr && vla_size(domain->vlaViews) == 0)
        domain_destroy(domain);
}
