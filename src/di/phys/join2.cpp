// Joins of the processor side, segments, units and CU-interface links, and
// the bindings of host objects to physical records.
#include "di/join2.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "di/bind.h"
#include "di/find.h"
#include "di/join.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/physobj.h"
#include "di/view.h"
#include "objs/set.h"
#include "physrec.h"

namespace {

// The machine's list that the path's number selects.
tagVLA* pathListOf(const tagPATH* path, const tagMACHINE* machine)
{
    return path->lNumber == -1 ? machine->vlaFloatingPaths : machine->vlaPaths;
}

// The CU-interface link joins and unjoins against one target kind.
template <class T> void linkJoin(tagCUINTCU* link, T* target, T* tagCUINTCU::*field, tagVLA* T::*list, OBJTYPEID type)
{
    RECORD_CHECK(link, TYPE_CUINTCU);
    RECORD_CHECK(target, type);
    physrec_save(link);
    LOCALASSERT(link->*field == nullptr);
    link->*field = target;
    if (target->*list == nullptr) {
        physrec_save(target);
        target->*list = vla_saveNew(0);
    }
    vla_append(target->*list, reinterpret_cast<intptr_t>(link));
}

template <class T> void linkUnjoin(tagCUINTCU* link, T* tagCUINTCU::*field, tagVLA* T::*list, OBJTYPEID type)
{
    RECORD_CHECK(link, TYPE_CUINTCU);
    physrec_save(link);
    T* target = link->*field;
    RECORD_CHECK(target, type);
    LOCALASSERT(target->*list != nullptr);
    vla_removeObj(target->*list, reinterpret_cast<intptr_t>(link));
    if (vla_size(target->*list) == 0) {
        physrec_save(target);
        vla_destroy(target->*list);
        target->*list = nullptr;
    }
    link->*field = nullptr;
}

const char* firstProcId(const tagDOMAIN* domain)
{
    RECORD_CHECK(domain, TYPE_DOMAIN);
    LOCALASSERT(vla_size(domain->vlaViews) > 0);
    const auto* view = reinterpret_cast<const tagVIEW*>(vla_get(domain->vlaViews, 0));
    RECORD_CHECK(view->lpHProc, TYPE_HPROC);
    return view->lpHProc->szProcId;
}

} // namespace

void HPort_joinToDirSoc(tagHPORT* port, tagDIRSOC* socket)
{
    RECORD_CHECK(port, TYPE_HPORT);
    RECORD_CHECK(socket, TYPE_DIRSOC);
    physrec_bind(port, &tagHPORT::lpDirSoc, socket, &tagDIRSOC::lpHPort);
}

void HProc_joinToView(tagHPROC* proc, tagVIEW* view)
{
    RECORD_CHECK(proc, TYPE_HPROC);
    RECORD_CHECK(view, TYPE_VIEW);
    physrec_bind(proc, &tagHPROC::lpView, view, &tagVIEW::lpHProc);
}

tagHSWITCH* HSwitch_joinToDir(tagHSWITCH* hswitch, tagDIR* dir)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    RECORD_CHECK(dir, TYPE_DIR);
    physrec_bind(hswitch, &tagHSWITCH::lpDir, dir, &tagDIR::lpHSwitch);
    return hswitch;
}

void HSwitch_unjoinFromDir(tagHSWITCH* hswitch)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    physrec_unbind(hswitch, &tagHSWITCH::lpDir, &tagDIR::lpHSwitch, TYPE_DIR);
}

void lpar_unbindHPart(tagLPAR* lpar)
{
    RECORD_CHECK(lpar, TYPE_LPAR);
    physrec_unbind(lpar, &tagLPAR::lpHPart, &tagHPART::lpLpar, TYPE_HPART);
}

void view_unbindHProc(tagVIEW* view)
{
    RECORD_CHECK(view, TYPE_VIEW);
    physrec_unbind(view, &tagVIEW::lpHProc, &tagHPROC::lpView, TYPE_HPROC);
}

void lpar_joinToView(tagLPAR* lpar, tagVIEW* view)
{
    RECORD_CHECK(lpar, TYPE_LPAR);
    RECORD_CHECK(view, TYPE_VIEW);
    physrec_join(lpar, &tagLPAR::lpView, view, &tagVIEW::vlaLpars);
}

void lpar_unjoinFromView(tagLPAR* lpar)
{
    RECORD_CHECK(lpar, TYPE_LPAR);
    physrec_unjoin(lpar, &tagLPAR::lpView, &tagVIEW::vlaLpars, TYPE_VIEW);
}

void view_destroyLpars(tagVIEW* view)
{
    RECORD_CHECK(view, TYPE_VIEW);
    physrec_destroyAll(view->vlaLpars, lpar_destroy);
}

tagVIEW* view_createInDomain(tagDOMAIN* domain)
{
    RECORD_CHECK(domain, TYPE_DOMAIN);
    tagVIEW* view = view_saveNew();
    physrec_join(view, &tagVIEW::lpDomain, domain, &tagDOMAIN::vlaViews);
    if (domain->lpMachine != nullptr && machine_MDFActive(domain->lpMachine))
        lpar_joinToView(lpar_saveNew(), view);
    return view;
}

void view_unjoinFromDomain(tagVIEW* view)
{
    RECORD_CHECK(view, TYPE_VIEW);
    tagDOMAIN* domain = view->lpDomain;
    if (domain == nullptr)
        return;
    RECORD_CHECK(domain, TYPE_DOMAIN);
    physrec_save(view);
    physrec_save(domain);
    view->lpDomain = nullptr;
    int32_t count = vla_size(domain->vlaViews);
    int32_t at = vla_findObjIndex(domain->vlaViews, reinterpret_cast<intptr_t>(view));
    if (at < 0) {
        LOCALASSERT(count == 0);
        return;
    }
    // The index never points into an empty list.
    if (at == domain->lCurrentView)
        domain->lCurrentView = count > 1 ? 0 : -1;
    else if (at < domain->lCurrentView)
        --domain->lCurrentView;
    vla_remove(domain->vlaViews, at);
}

void machine_destroyDomains(tagMACHINE* machine)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    physrec_unjoinAndDestroyAll(machine->vlaDomains, domain_removeFromMachine, domain_destroy);
}

void machine_destroyPaths(tagMACHINE* machine)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    machine_destroyPathList(machine->vlaPaths);
    machine_destroyPathList(machine->vlaFloatingPaths);
}

void machine_destroyPathList(tagVLA* paths)
{
    physrec_destroyAll(paths, path_destroy);
}

void machine_disconnectPaths(tagMACHINE* machine)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    for (int32_t i = 0; i < vla_size(machine->vlaPaths); ++i)
        physObj_disconnectPhysically(reinterpret_cast<tagHEADER*>(vla_get(machine->vlaPaths, i)));
}

tagPATH* path_addToMachine(int32_t number, int32_t pathType, tagMACHINE* machine)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    tagPATH* path = path_saveNew(number, pathType);
    path_joinToMachine(path, machine);
    return path;
}

void path_collectHChpids(tagPATH* path)
{
    RECORD_CHECK(path, TYPE_PATH);
    tagMACHINE* machine = path->lpMachine;
    RECORD_CHECK(machine, TYPE_MACHINE);
    if (path->lNumber < 0)
        return;
    std::vector<tagHCHPID*> moving;
    OCL procs = set_new(4);
    machine_HProcSet(machine, &procs);
    for (int32_t i = 0, n = ocl_size(procs); i < n; ++i) {
        const auto* proc = reinterpret_cast<const tagHPROC*>(ocl_at(procs, i));
        for (int32_t k = 0, m = vla_size(proc->vlaHChpids); k < m; ++k) {
            auto* chpid = reinterpret_cast<tagHCHPID*>(vla_get(proc->vlaHChpids, k));
            if (chpid->lpPath != path && HChpid_findPath(chpid, machine) == path)
                moving.push_back(chpid);
        }
    }
    ocl_del(procs);
    for (tagHCHPID* chpid : moving) {
        tagPATH* old = chpid->lpPath;
        if (old != nullptr) {
            HChpid_detachFromPath(chpid);
            if (old->lNumber == -1 && old->lConnCount == 0 && vla_size(old->vlaPathHChpids) == 0)
                path_destroy(old);
        }
        HChpid_bindToPath(chpid, path);
    }
}

void path_joinToMachine(tagPATH* path, tagMACHINE* machine)
{
    RECORD_CHECK(path, TYPE_PATH);
    RECORD_CHECK(machine, TYPE_MACHINE);
    physrec_save(path);
    path->lpMachine = machine;
    tagVLA* list = pathListOf(path, machine);
    if (path->lNumber == -1) {
        vla_append(list, reinterpret_cast<intptr_t>(path));
        return;
    }
    // Binary search for the first path with a greater number.
    int32_t low = 0;
    int32_t high = vla_size(list);
    while (low < high) {
        int32_t mid = low + (high - low) / 2;
        if (reinterpret_cast<const tagPATH*>(vla_get(list, mid))->lNumber <= path->lNumber)
            low = mid + 1;
        else
            high = mid;
    }
    vla_insert(list, low, reinterpret_cast<intptr_t>(path));
}

void path_unjoinFromMachine(tagPATH* path)
{
    RECORD_CHECK(path, TYPE_PATH);
    tagMACHINE* machine = path->lpMachine;
    if (machine == nullptr)
        return;
    RECORD_CHECK(machine, TYPE_MACHINE);
    physrec_save(path);
    path->lpMachine = nullptr;
    // A file saved before renumbering moved paths between the lists can
    // hold a renumbered path in the other list: it leaves that one.
    tagVLA* list = pathListOf(path, machine);
    if (vla_findObjIndex(list, reinterpret_cast<intptr_t>(path)) < 0)
        list = list == machine->vlaPaths ? machine->vlaFloatingPaths : machine->vlaPaths;
    LOCALASSERT(vla_findObjIndex(list, reinterpret_cast<intptr_t>(path)) >= 0);
    vla_removeObj(list, reinterpret_cast<intptr_t>(path));
}

void path_setNumber(tagPATH* path, int32_t number)
{
    RECORD_CHECK(path, TYPE_PATH);
    tagMACHINE* machine = path->lpMachine;
    if (path->lNumber == number)
        return;
    if (machine != nullptr)
        path_unjoinFromMachine(path);
    physrec_save(path);
    path->lNumber = number;
    if (machine != nullptr)
        path_joinToMachine(path, machine);
}

tagSEGMENT* segment_createInController(tagCONTROLLER* controller, const char* label)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    tagSEGMENT* segment = segment_saveNew();
    physrec_copyName(segment->szName, label);
    segment_joinToController(segment, controller);
    return segment;
}

void segment_joinToController(tagSEGMENT* segment, tagCONTROLLER* controller)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    physrec_join(segment, &tagSEGMENT::lpController, controller, &tagCONTROLLER::vlaSegments);
}

void segment_unjoinFromController(tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    physrec_unjoin(segment, &tagSEGMENT::lpController, &tagCONTROLLER::vlaSegments, TYPE_CONTROLLER);
}

void segment_destroyCAs(tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    physrec_destroyAll(segment->vlaCAs, CA_destroy);
}

void segment_destroyDAs(tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    physrec_destroyAll(segment->vlaDAs, DA_destroy);
}

void segment_destroyCtrlUnits(tagSEGMENT* segment)
{
    RECORD_CHECK(segment, TYPE_SEGMENT);
    physrec_destroyAll(segment->vlaCtrlunits, ctrlunit_destroy);
}

void subsystem_destroyControllers(tagSUBSYSTEM* subsystem)
{
    RECORD_CHECK(subsystem, TYPE_SUBSYSTEM);
    physrec_unjoinAndDestroyAll(subsystem->vlaControllers, controller_removeFromSubsystem, controller_destroy);
}

tagUNIT* unit_addToHos(tagHOS* hos, const char* label)
{
    RECORD_CHECK(hos, TYPE_HOS);
    tagUNIT* unit = unit_saveNew();
    physrec_copyName(unit->szName, label);
    unit_joinToHos(unit, hos);
    return unit;
}

void unit_joinToHos(tagUNIT* unit, tagHOS* hos)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    RECORD_CHECK(hos, TYPE_HOS);
    physrec_join(unit, &tagUNIT::lpHos, hos, &tagHOS::vlaUnits);
}

void unit_unjoinFromHos(tagUNIT* unit)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    physrec_unjoin(unit, &tagUNIT::lpHos, &tagHOS::vlaUnits, TYPE_HOS);
}

void unit_destroyDevices(tagUNIT* unit)
{
    RECORD_CHECK(unit, TYPE_UNIT);
    physrec_destroyAll(unit->vlaDevices, device_destroy);
}

void cuIntCu_joinToCuInt(tagCUINTCU* link, tagCUINT* cuInt)
{
    linkJoin(link, cuInt, &tagCUINTCU::lpCuInt, &tagCUINT::vlaCuIntCuLinks, TYPE_CUINT);
}

void cuIntCu_joinToCu(tagCUINTCU* link, tagCTRLUNIT* ctrlUnit)
{
    linkJoin(link, ctrlUnit, &tagCUINTCU::lpCtrlunit, &tagCTRLUNIT::vlaCuCuIntLinks, TYPE_CTRLUNIT);
}

void cuIntCu_joinToSourceCu(tagCUINTCU* link, tagCTRLUNIT* ctrlUnit)
{
    linkJoin(link, ctrlUnit, &tagCUINTCU::lpCtrlunitSrc, &tagCTRLUNIT::vlaCuCuIntLinksSrc, TYPE_CTRLUNIT);
}

void cuIntCu_unjoinFromCuInt(tagCUINTCU* link)
{
    linkUnjoin(link, &tagCUINTCU::lpCuInt, &tagCUINT::vlaCuIntCuLinks, TYPE_CUINT);
}

tagCUINTCU* cuIntCu_unjoinFromCu(tagCUINTCU* link)
{
    linkUnjoin(link, &tagCUINTCU::lpCtrlunit, &tagCTRLUNIT::vlaCuCuIntLinks, TYPE_CTRLUNIT);
    return link;
}

tagCUINTCU* cuIntCu_unjoinFromSourceCu(tagCUINTCU* link)
{
    linkUnjoin(link, &tagCUINTCU::lpCtrlunitSrc, &tagCTRLUNIT::vlaCuCuIntLinksSrc, TYPE_CTRLUNIT);
    return link;
}

bool cuIntCu_rejoinToSourceCu(tagCUINTCU* link, tagCTRLUNIT* ctrlUnit)
{
    RECORD_CHECK(link, TYPE_CUINTCU);
    if (link->lpCtrlunitSrc == ctrlUnit)
        return false;
    if (link->lpCtrlunitSrc != nullptr)
        cuIntCu_unjoinFromSourceCu(link);
    cuIntCu_joinToSourceCu(link, ctrlUnit);
    return true;
}

void HProc_bindToMachine(tagHPROC* hproc, tagMACHINE* machine)
{
    RECORD_CHECK(hproc, TYPE_HPROC);
    RECORD_CHECK(machine, TYPE_MACHINE);
    tagDOMAIN* domain;
    if (machine_CorvellActive(machine)) {
        int32_t domains = vla_size(machine->vlaDomains);
        LOCALASSERT(domains <= 1);
        domain = domains == 0 ? domain_createInMachine(machine)
                              : reinterpret_cast<tagDOMAIN*>(vla_get(machine->vlaDomains, 0));
    } else {
        LOCALASSERT(machine_MDFActive(machine));
        domain = domain_createInMachine(machine);
    }
    tagVIEW* view = view_createInDomain(domain);
    if (vla_size(domain->vlaViews) == 1) {
        physrec_save(domain);
        domain->lCurrentView = 0;
    }
    HProc_joinToView(hproc, view);
    machine_sortDomains(machine);
}

void HProc_unbindFromView(HWND window, tagHPROC* hproc)
{
    (void)window; // the destroy asks nothing
    RECORD_CHECK(hproc, TYPE_HPROC);
    tagVIEW* view = hproc->lpView;
    if (view == nullptr)
        return;
    view_unbindHProc(view);
    view_destroy(view);
}

tagDIRSOC* HPort_bindToDir(tagHPORT* port, tagDIR* dir)
{
    RECORD_CHECK(port, TYPE_HPORT);
    RECORD_CHECK(dir, TYPE_DIR);
    tagDIRSOC* socket = dirSoc_create(static_cast<int32_t>(port->ulPortNum), dir);
    HPort_joinToDirSoc(port, socket);
    return socket;
}

void HSwitch_unbindFromDir(tagHSWITCH* hswitch)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    tagDIR* dir = hswitch->lpDir;
    RECORD_CHECK(dir, TYPE_DIR);
    LOCALASSERT(dir->vlaDirSocs == nullptr || vla_size(dir->vlaDirSocs) == 0);
    HSwitch_unjoinFromDir(hswitch);
    dir_destroy(dir);
}

void machine_sortDomains(tagMACHINE* machine)
{
    RECORD_CHECK(machine, TYPE_MACHINE);
    physrec_stableSortVla<tagDOMAIN>(machine->vlaDomains, [](const tagDOMAIN* a, const tagDOMAIN* b) {
        return std::strcmp(firstProcId(a), firstProcId(b)) < 0;
    });
}

void view_sortLpars(tagVIEW* view)
{
    RECORD_CHECK(view, TYPE_VIEW);
    physrec_stableSortVla<tagLPAR>(view->vlaLpars, [](const tagLPAR* a, const tagLPAR* b) {
        bool boundA = a->lpHPart != nullptr;
        bool boundB = b->lpHPart != nullptr;
        if (boundA != boundB)
            return boundA;
        const char* nameA = boundA ? a->lpHPart->szName : a->szClusterName;
        const char* nameB = boundB ? b->lpHPart->szName : b->szClusterName;
        return std::strcmp(nameA, nameB) < 0;
    });
}

void path_adoptHChpids(tagPATH* path)
{
    RECORD_CHECK(path, TYPE_PATH);
    LOCALASSERT(path->lNumber != -1);
    tagMACHINE* machine = path->lpMachine;
    RECORD_CHECK(machine, TYPE_MACHINE);
    for (int32_t i = vla_size(machine->vlaFloatingPaths) - 1; i >= 0; --i) {
        auto* unnumbered = reinterpret_cast<tagPATH*>(vla_get(machine->vlaFloatingPaths, i));
        RECORD_CHECK(unnumbered, TYPE_PATH);
        LOCALASSERT(vla_size(unnumbered->vlaPathHChpids) == 1);
        auto* hchpid = reinterpret_cast<tagHCHPID*>(vla_get(unnumbered->vlaPathHChpids, 0));
        if (HChpid_findPath(hchpid, machine) != path)
            continue;
        HChpid_unbindFromPath(hchpid);
        HChpid_bindToPath(hchpid, path);
    }
}

tagCTRLUNIT* HCu_joinToSegment(tagHCU* hcu, tagSEGMENT* segment)
{
    tagCTRLUNIT* ctrlUnit = ctrlunit_createInSegment(segment);
    HCu_bindToCtrlUnit(hcu, ctrlUnit);
    return ctrlUnit;
}
