// Joins of the processor side, segments, units and CU-interface links, and
// the bindings of host objects to physical records.
#include "di/join2.h"

#include "di/join.h"
#include "di/machine.h"
#include "di/newdel.h"
#include "di/physobj.h"
#include "physrec.h"

namespace {

// Bind: both records logged, each pointing to the other.
template <class A, class B> void bind(A* a, B* A::*toB, B* b, A* B::*toA)
{
    physrec_save(a);
    physrec_save(b);
    a->*toB = b;
    b->*toA = a;
}

// Unbind: nothing when unbound; else the other side is checked, both are
// logged and both links cleared.
template <class A, class B> void unbind(A* a, B* A::*toB, A* B::*toA, OBJTYPEID otherType)
{
    B* b = a->*toB;
    if (b == nullptr)
        return;
    PHYSREC_CHECK(b, otherType);
    physrec_save(a);
    physrec_save(b);
    a->*toB = nullptr;
    b->*toA = nullptr;
}

// The machine's list that the path's number selects.
tagVLA* pathListOf(const tagPATH* path, const tagMACHINE* machine)
{
    return path->lNumber == -1 ? machine->vlaFloatingPaths : machine->vlaPaths;
}

// The CU-interface link joins and unjoins against one target kind.
template <class T> void linkJoin(tagCUINTCU* link, T* target, T* tagCUINTCU::*field, tagVLA* T::*list, OBJTYPEID type)
{
    PHYSREC_CHECK(link, TYPE_CUINTCU);
    PHYSREC_CHECK(target, type);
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
    PHYSREC_CHECK(link, TYPE_CUINTCU);
    physrec_save(link);
    T* target = link->*field;
    PHYSREC_CHECK(target, type);
    LOCALASSERT(target->*list != nullptr);
    vla_removeObj(target->*list, reinterpret_cast<intptr_t>(link));
    if (vla_size(target->*list) == 0) {
        physrec_save(target);
        vla_destroy(target->*list);
        target->*list = nullptr;
    }
    link->*field = nullptr;
}

} // namespace

void HPort_joinToDirSoc(tagHPORT* port, tagDIRSOC* socket)
{
    PHYSREC_CHECK(port, TYPE_HPORT);
    PHYSREC_CHECK(socket, TYPE_DIRSOC);
    bind(port, &tagHPORT::lpDirSoc, socket, &tagDIRSOC::lpHPort);
}

void HProc_joinToView(tagHPROC* proc, tagVIEW* view)
{
    PHYSREC_CHECK(proc, TYPE_HPROC);
    PHYSREC_CHECK(view, TYPE_VIEW);
    bind(proc, &tagHPROC::lpView, view, &tagVIEW::lpHProc);
}

tagHSWITCH* HSwitch_joinToDir(tagHSWITCH* hswitch, tagDIR* dir)
{
    PHYSREC_CHECK(hswitch, TYPE_HSWITCH);
    PHYSREC_CHECK(dir, TYPE_DIR);
    bind(hswitch, &tagHSWITCH::lpDir, dir, &tagDIR::lpHSwitch);
    return hswitch;
}

void HSwitch_unjoinFromDir(tagHSWITCH* hswitch)
{
    PHYSREC_CHECK(hswitch, TYPE_HSWITCH);
    unbind(hswitch, &tagHSWITCH::lpDir, &tagDIR::lpHSwitch, TYPE_DIR);
}

void lpar_unbindHPart(tagLPAR* lpar)
{
    PHYSREC_CHECK(lpar, TYPE_LPAR);
    unbind(lpar, &tagLPAR::lpHPart, &tagHPART::lpLpar, TYPE_HPART);
}

void view_unbindHProc(tagVIEW* view)
{
    PHYSREC_CHECK(view, TYPE_VIEW);
    unbind(view, &tagVIEW::lpHProc, &tagHPROC::lpView, TYPE_HPROC);
}

void lpar_joinToView(tagLPAR* lpar, tagVIEW* view)
{
    PHYSREC_CHECK(lpar, TYPE_LPAR);
    PHYSREC_CHECK(view, TYPE_VIEW);
    physrec_join(lpar, &tagLPAR::lpView, view, &tagVIEW::vlaLpars);
}

void lpar_unjoinFromView(tagLPAR* lpar)
{
    PHYSREC_CHECK(lpar, TYPE_LPAR);
    physrec_unjoin(lpar, &tagLPAR::lpView, &tagVIEW::vlaLpars, TYPE_VIEW);
}

void view_destroyLpars(tagVIEW* view)
{
    PHYSREC_CHECK(view, TYPE_VIEW);
    physrec_destroyAll(view->vlaLpars, lpar_destroy);
}

tagVIEW* view_createInDomain(tagDOMAIN* domain)
{
    PHYSREC_CHECK(domain, TYPE_DOMAIN);
    tagVIEW* view = view_saveNew();
    physrec_join(view, &tagVIEW::lpDomain, domain, &tagDOMAIN::vlaViews);
    if (domain->lpMachine != nullptr && machine_MDFActive(domain->lpMachine))
        lpar_joinToView(lpar_saveNew(), view);
    return view;
}

void view_unjoinFromDomain(tagVIEW* view)
{
    PHYSREC_CHECK(view, TYPE_VIEW);
    tagDOMAIN* domain = view->lpDomain;
    if (domain == nullptr)
        return;
    PHYSREC_CHECK(domain, TYPE_DOMAIN);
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
    PHYSREC_CHECK(machine, TYPE_MACHINE);
    physrec_unjoinAndDestroyAll(machine->vlaDomains, domain_removeFromMachine, domain_destroy);
}

void machine_destroyPaths(tagMACHINE* machine)
{
    PHYSREC_CHECK(machine, TYPE_MACHINE);
    machine_destroyPathList(machine->vlaPaths);
    machine_destroyPathList(machine->vlaFloatingPaths);
}

void machine_destroyPathList(tagVLA* paths)
{
    physrec_destroyAll(paths, path_destroy);
}

void machine_disconnectPaths(tagMACHINE* machine)
{
    PHYSREC_CHECK(machine, TYPE_MACHINE);
    for (int32_t i = 0; i < vla_size(machine->vlaPaths); ++i)
        physObj_disconnectPhysically(reinterpret_cast<tagHEADER*>(vla_get(machine->vlaPaths, i)));
}

tagPATH* path_addToMachine(int32_t number, int32_t pathType, tagMACHINE* machine)
{
    PHYSREC_CHECK(machine, TYPE_MACHINE);
    tagPATH* path = path_saveNew(number, pathType);
    path_joinToMachine(path, machine);
    return path;
}

void path_joinToMachine(tagPATH* path, tagMACHINE* machine)
{
    PHYSREC_CHECK(path, TYPE_PATH);
    PHYSREC_CHECK(machine, TYPE_MACHINE);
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
    PHYSREC_CHECK(path, TYPE_PATH);
    tagMACHINE* machine = path->lpMachine;
    if (machine == nullptr)
        return;
    PHYSREC_CHECK(machine, TYPE_MACHINE);
    physrec_save(path);
    path->lpMachine = nullptr;
    vla_removeObj(pathListOf(path, machine), reinterpret_cast<intptr_t>(path));
}

tagSEGMENT* segment_createInController(tagCONTROLLER* controller, const char* label)
{
    PHYSREC_CHECK(controller, TYPE_CONTROLLER);
    tagSEGMENT* segment = segment_saveNew();
    physrec_copyName(segment->szName, label);
    segment_joinToController(segment, controller);
    return segment;
}

void segment_joinToController(tagSEGMENT* segment, tagCONTROLLER* controller)
{
    PHYSREC_CHECK(segment, TYPE_SEGMENT);
    PHYSREC_CHECK(controller, TYPE_CONTROLLER);
    physrec_join(segment, &tagSEGMENT::lpController, controller, &tagCONTROLLER::vlaSegments);
}

void segment_unjoinFromController(tagSEGMENT* segment)
{
    PHYSREC_CHECK(segment, TYPE_SEGMENT);
    physrec_unjoin(segment, &tagSEGMENT::lpController, &tagCONTROLLER::vlaSegments, TYPE_CONTROLLER);
}

void segment_destroyCAs(tagSEGMENT* segment)
{
    PHYSREC_CHECK(segment, TYPE_SEGMENT);
    physrec_destroyAll(segment->vlaCAs, CA_destroy);
}

void segment_destroyDAs(tagSEGMENT* segment)
{
    PHYSREC_CHECK(segment, TYPE_SEGMENT);
    physrec_destroyAll(segment->vlaDAs, DA_destroy);
}

void segment_destroyCtrlUnits(tagSEGMENT* segment)
{
    PHYSREC_CHECK(segment, TYPE_SEGMENT);
    physrec_destroyAll(segment->vlaCtrlunits, ctrlunit_destroy);
}

void subsystem_destroyControllers(tagSUBSYSTEM* subsystem)
{
    PHYSREC_CHECK(subsystem, TYPE_SUBSYSTEM);
    physrec_unjoinAndDestroyAll(subsystem->vlaControllers, controller_removeFromSubsystem, controller_destroy);
}

tagUNIT* unit_addToHos(tagHOS* hos, const char* label)
{
    PHYSREC_CHECK(hos, TYPE_HOS);
    tagUNIT* unit = unit_saveNew();
    physrec_copyName(unit->szName, label);
    unit_joinToHos(unit, hos);
    return unit;
}

void unit_joinToHos(tagUNIT* unit, tagHOS* hos)
{
    PHYSREC_CHECK(unit, TYPE_UNIT);
    PHYSREC_CHECK(hos, TYPE_HOS);
    physrec_join(unit, &tagUNIT::lpHos, hos, &tagHOS::vlaUnits);
}

void unit_unjoinFromHos(tagUNIT* unit)
{
    PHYSREC_CHECK(unit, TYPE_UNIT);
    physrec_unjoin(unit, &tagUNIT::lpHos, &tagHOS::vlaUnits, TYPE_HOS);
}

void unit_destroyDevices(tagUNIT* unit)
{
    PHYSREC_CHECK(unit, TYPE_UNIT);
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
