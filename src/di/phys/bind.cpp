#include "di/bind.h"

#include <cstring>

#include "di/cmint.h"
#include "di/deleters.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/join.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "di/pcu.h"
#include "di/relsets.h"
#include "di/unit.h"
#include "di/view.h"
#include "di/volser.h"
#include "hi/hsctc.h"
#include "objs/status.h"
#include "physrec.h"

namespace {

bool isCouplingCu(const tagHCU* hcu)
{
    return hcu->eCFFlag == 'Y' || HCu_isCTC(hcu);
}

// The controller's control units are the host CU's alone: the first other
// one ends the walk, so a controller of many CUs is not collected whole.
bool onlyCuIs(const tagCONTROLLER* controller, const tagHCU* hcu)
{
    bool found = false;
    for (int32_t s = 0; controller->vlaSegments != nullptr && s < vla_size(controller->vlaSegments); ++s) {
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        RECORD_CHECK(segment, TYPE_SEGMENT);
        for (int32_t c = 0; segment->vlaCtrlunits != nullptr && c < vla_size(segment->vlaCtrlunits); ++c) {
            const auto* ctrlUnit = reinterpret_cast<const tagCTRLUNIT*>(vla_get(segment->vlaCtrlunits, c));
            RECORD_CHECK(ctrlUnit, TYPE_CTRLUNIT);
            RECORD_CHECK(ctrlUnit->lpHCu, TYPE_HCU);
            if (ctrlUnit->lpHCu != hcu)
                return false;
            found = true;
        }
    }
    return found;
}

bool nothingLeftOn(const tagCONTROLLER* controller)
{
    return controller_countBoundCtrlUnits(controller) == 0 && controller_countCabledCuInts(controller) == 0 &&
           controller_countLinkedDevInts(controller) == 0;
}

} // namespace

void controller_adoptFirstHCu(tagCONTROLLER* controller, tagHCU* hcu)
{
    RECORD_CHECK(controller, TYPE_CONTROLLER);
    RECORD_CHECK(hcu, TYPE_HCU);
    if (!onlyCuIs(controller, hcu))
        return;
    physrec_save(controller);
    const uint16_t pending = controller->wClass;
    if ((pending & CONTROLLER_CLASS_PENDING) != 0) {
        RECORD_CHECK(controller->lpSubsystem, TYPE_SUBSYSTEM);
        controller_setControllerClass(controller, controller->lpSubsystem->lpSubsysType, hcu);
        controller->wClass &= static_cast<uint16_t>(~CONTROLLER_CLASS_PENDING);
    }
    if ((pending & CONTROLLER_INTEGRATED_PENDING) != 0) {
        controller_setIntegrated(controller, hcu);
        controller->wClass &= static_cast<uint16_t>(~CONTROLLER_INTEGRATED_PENDING);
    }
    OCL cuInts = ocl_new(16);
    controller_cuIntSet(controller, &cuInts);
    for (int32_t i = 0; i < ocl_size(cuInts); ++i) {
        auto* cuInt = reinterpret_cast<tagCUINT*>(ocl_at(cuInts, i));
        if ((cuInt->cm.wCmIntFlags & CUINT_TYPE_PENDING) == 0)
            continue;
        physrec_save(cuInt);
        cmInt_setType(&cuInt->cm, pcu_HCu_getDefaultInterfaceType(hcu));
        cuInt->cm.wCmIntFlags &= static_cast<uint16_t>(~CUINT_TYPE_PENDING);
    }
    ocl_del(cuInts);
}

void HCu_bindToCtrlUnit(tagHCU* hcu, tagCTRLUNIT* ctrlUnit)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    RECORD_CHECK(ctrlUnit, TYPE_CTRLUNIT);
    physrec_bind(hcu, &tagHCU::lpCtrlunit, ctrlUnit, &tagCTRLUNIT::lpHCu);
    RECORD_CHECK(ctrlUnit->lpCtrlunitSegment, TYPE_SEGMENT);
    controller_adoptFirstHCu(ctrlUnit->lpCtrlunitSegment->lpController, hcu);
}

void HCu_unbindFromCtrlUnit(tagHCU* hcu)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    tagCTRLUNIT* ctrlUnit = hcu->lpCtrlunit;
    if (ctrlUnit == nullptr)
        return;
    tagCONTROLLER* controller = isCouplingCu(hcu) ? HCu_findController(hcu) : nullptr;
    physrec_unbind(hcu, &tagHCU::lpCtrlunit, &tagCTRLUNIT::lpHCu, TYPE_CTRLUNIT);
    while (ctrlUnit->vlaCuCuIntLinksSrc != nullptr && vla_size(ctrlUnit->vlaCuCuIntLinksSrc) > 0)
        cuIntCu_unjoinFromSourceCu(reinterpret_cast<tagCUINTCU*>(vla_get(ctrlUnit->vlaCuCuIntLinksSrc, 0)));
    while (ctrlUnit->vlaCuCuIntLinks != nullptr && vla_size(ctrlUnit->vlaCuCuIntLinks) > 0)
        cuIntCu_delete(reinterpret_cast<tagCUINTCU*>(vla_get(ctrlUnit->vlaCuCuIntLinks, 0)));
    ctrlunit_destroy(ctrlUnit);
    if (controller != nullptr && nothingLeftOn(controller))
        controller_destroy(controller);
}

void HCu_detachFromCtrlUnit(tagHCU* hcu)
{
    RECORD_CHECK(hcu, TYPE_HCU);
    physrec_unbind(hcu, &tagHCU::lpCtrlunit, &tagCTRLUNIT::lpHCu, TYPE_CTRLUNIT);
}

void HDev_bindToDevice(tagHDEV* hdev, tagDEVICE* device)
{
    RECORD_CHECK(hdev, TYPE_HDEV);
    RECORD_CHECK(device, TYPE_DEVICE);
    LOCALASSERT(hdev->lpDevice == nullptr && device->lpHDev == nullptr);
    physrec_bind(hdev, &tagHDEV::lpDevice, device, &tagDEVICE::lpHDev);
    RECORD_CHECK(device->lpUnit, TYPE_UNIT);
    unit_assignDefaultSerialNumber(device->lpUnit);
    diVOLSER_copyToPhysical(hdev);
}

void HDev_unbindFromDevice(tagHDEV* hdev)
{
    RECORD_CHECK(hdev, TYPE_HDEV);
    tagDEVICE* device = hdev->lpDevice;
    if (device == nullptr)
        return;
    // A coupling string exists for its host devices only.
    tagHOS* hos = hdev->eCFFlag == 'Y' || HDev_isSCTC(hdev) ? HDev_findHos(hdev) : nullptr;
    physrec_unbind(hdev, &tagHDEV::lpDevice, &tagDEVICE::lpHDev, TYPE_DEVICE);
    device_destroy(device);
    if (hos == nullptr)
        return;
    OCL left = ocl_new(4);
    const bool empty = hos_HDevSet(hos, &left) == 0;
    ocl_del(left);
    if (empty)
        hos_delete(nullptr, hos);
}

void HDev_detachFromDevice(tagHDEV* hdev)
{
    RECORD_CHECK(hdev, TYPE_HDEV);
    physrec_unbind(hdev, &tagHDEV::lpDevice, &tagDEVICE::lpHDev, TYPE_DEVICE);
}

void HChpid_bindToPath(tagHCHPID* hchpid, tagPATH* path)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    RECORD_CHECK(path, TYPE_PATH);
    physrec_join(hchpid, &tagHCHPID::lpPath, path, &tagPATH::vlaPathHChpids);
    physrec_save(path);
    path->lCssId = static_cast<int32_t>(hchpid->ulCssId);
}

void HChpid_bindToMachine(tagHCHPID* hchpid, tagMACHINE* machine, bool unnumberedAllowed)
{
    tagPATH* path = HChpid_findPath(hchpid, machine);
    if (path == nullptr) {
        if (!unnumberedAllowed || HChpid_findCurrentView(hchpid) != nullptr)
            path = path_addToMachine(HChpid_physicalNumber(hchpid), HChpid_theoreticalPathType(hchpid), machine);
        else
            path = path_addToMachine(-1, 0, machine);
    }
    HChpid_bindToPath(hchpid, path);
}

void HChpid_unbindFromPath(tagHCHPID* hchpid)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    tagPATH* path = hchpid->lpPath;
    if (path == nullptr)
        return;
    HChpid_detachFromPath(hchpid);
    const char* top = msgstack_top();
    bool deleting = top != nullptr && std::strcmp(top, RESYNC_DELETING_TEXT) == 0;
    bool empty = path->lConnCount == 0 && vla_size(path->vlaPathHChpids) == 0;
    if (path->lNumber == -1 || (deleting && empty))
        path_destroy(path);
}

void HChpid_detachFromPath(tagHCHPID* hchpid)
{
    RECORD_CHECK(hchpid, TYPE_HCHPID);
    physrec_unjoin(hchpid, &tagHCHPID::lpPath, &tagPATH::vlaPathHChpids, TYPE_PATH);
}

tagLPAR* HPart_bindToNewLpar(tagHPART* hpart, tagVIEW* view)
{
    RECORD_CHECK(hpart, TYPE_HPART);
    RECORD_CHECK(view, TYPE_VIEW);
    tagLPAR* lpar = lpar_saveNew();
    physrec_bind(hpart, &tagHPART::lpLpar, lpar, &tagLPAR::lpHPart);
    lpar_joinToView(lpar, view);
    view_sortLpars(view);
    return lpar;
}

void HPart_unbindFromLpar(tagHPART* hpart)
{
    RECORD_CHECK(hpart, TYPE_HPART);
    tagLPAR* lpar = hpart->lpLpar;
    if (lpar == nullptr)
        return;
    physrec_unbind(hpart, &tagHPART::lpLpar, &tagLPAR::lpHPart, TYPE_LPAR);
    lpar_destroy(lpar);
}

tagPCS* HCS_bindToNewPCS(tagHCS* hcs)
{
    RECORD_CHECK(hcs, TYPE_HCS);
    tagPCS* pcs = PCS_saveNew();
    physrec_bind(hcs, &tagHCS::lpPcs, pcs, &tagPCS::lpHCs);
    return pcs;
}

void HCS_detachFromPCS(tagHCS* hcs)
{
    RECORD_CHECK(hcs, TYPE_HCS);
    physrec_unbind(hcs, &tagHCS::lpPcs, &tagPCS::lpHCs, TYPE_PCS);
}
