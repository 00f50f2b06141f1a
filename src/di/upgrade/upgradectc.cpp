// Upgrade steps of the channel-to-channel and coupling structures: host
// objects that the resynchronisation re-creates are removed, CTC control
// units move into controllers of their own, old linkage controllers go.
#include <cstring>
#include <string>
#include <vector>

#include "di/bind.h"
#include "di/cmint.h"
#include "di/deleters.h"
#include "di/diupgrade.h"
#include "di/find.h"
#include "di/hiterat.h"
#include "di/join.h"
#include "di/newdel.h"
#include "di/pcuquery.h"
#include "di/physobj.h"
#include "di/relsets.h"
#include "di/resync.h"
#include "di/sctc.h"
#include "di/tambolink.h"
#include "hi/hobj.h"
#include "hi/hsctc.h"
#include "objs/records_dir.h"
#include "physrec.h"
#include "poolset.h"
#include "relset.h"
#include "textbuf.h"

namespace {

// Written to wClass by diUpgradeCoupling, together with the linkage flag, on controllers whose
// first CU interface hangs below a path of the old coupling type.
constexpr uint16_t UPGRADE_CLASS_COUPLING = 128;
// diUpgradeCoupling replaces this value by INTTYPE_SERIAL on CU interfaces and on paths alike.
constexpr int32_t OLD_COUPLING_INTERFACE = 3;
constexpr uint16_t UPGRADE_DIRSOC_NA = 0x20;

// The loops below walk a list of records fetched before they start deleting, so an entry may be
// gone by its turn. The type is compared first, and only a record that still has it is asked for
// its deleted mark.
bool live(const void* record, OBJTYPEID type)
{
    return static_cast<const tagHEADER*>(record)->type == type && !HObj_isDeleted(record);
}

// Matches the whole name, not a prefix: against "SCTC" the comparison runs on to the terminator at
// index 4, so "SCTC2" differs there. The last test matters only for a type that fills all 8
// characters.
bool typeIs(const char* text, const char* type)
{
    return std::strncmp(text, type, 8) == 0 && text[std::strlen(type)] == '\0';
}

// Unbound from its physical counterpart and deleted in the model only.
void deleteHostObject(void* hostObject)
{
    di_hiDeleteHObjLocallyWithImpliedDels(hostObject);
}

// True as soon as one control unit in one segment still has a host control unit. The upgrade steps
// ask this before they delete a controller that a host control unit has just left.
bool controllerHasHostCus(const tagCONTROLLER* controller)
{
    bool any = false;
    rel_forEach<tagSEGMENT>(controller->vlaSegments, [&](tagSEGMENT* segment) {
        rel_forEach<tagCTRLUNIT>(segment->vlaCtrlunits, [&](tagCTRLUNIT* unit) { any |= unit->lpHCu != nullptr; });
    });
    return any;
}

// The host control unit moves into a new controller of its own; the old
// controller, the one it leaves. Without a controller type it stays where
// it is, and there is no old one to clear.
tagCONTROLLER* moveToNewController(tagHCU* hostCu)
{
    tagCONTROLLER* fresh = resync_createControllerForHCu(hostCu);
    if (fresh == nullptr)
        return nullptr;
    // Looked up before the rebinding below, after which the host control unit belongs to the new
    // controller.
    tagCONTROLLER* old = HCu_findController(hostCu);
    // The vacated control unit is remembered first, then detached, then destroyed, so that no
    // empty unit stays behind in the old controller.
    if (tagCTRLUNIT* unit = hostCu->lpCtrlunit) {
        HCu_detachFromCtrlUnit(hostCu);
        ctrlunit_destroy(unit);
    }
    // Relies on the new controller coming with at least one segment; the unit is made in the
    // first.
    auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(fresh->vlaSegments, 0));
    HCu_bindToCtrlUnit(hostCu, ctrlunit_createInSegment(segment));
    return old;
}

// For a controller that no host control unit uses any more. Its CU interfaces are disconnected
// before the controller itself is deleted.
void deleteEmptied(tagCONTROLLER* controller)
{
    RelTemp cuInts;
    controller_cuIntSet(controller, cuInts.handle());
    rel_forEachIn<tagCUINT>(cuInts.get(), [](tagCUINT* cuInt) { physObj_disconnectPhysically(&cuInt->cm.hdr); });
    LOCALASSERT(controller_delete(nullptr, controller));
}

// One director link whose socket carries the flag is enough; links without a socket are passed
// over.
bool segmentsReachNALink(const tagCONTROLLER* controller)
{
    RelTemp links;
    controller_dirLinkSet(controller, links.handle());
    bool reaches = false;
    rel_forEachIn<tagDIRLINK>(links.get(), [&](tagDIRLINK* link) {
        reaches |= link->lpDirSoc != nullptr && (link->lpDirSoc->wFlags & UPGRADE_DIRSOC_NA) != 0;
    });
    return reaches;
}

// Linkage flag, kind 256, two segments and two CU interfaces each below a
// channel path.
bool properSCTCLinkage(const tagCONTROLLER* controller)
{
    if (!controller_isPhysicalSCTC(controller) || vla_size(controller->vlaSegments) != 2)
        return false;
    RelTemp cuInts;
    controller_cuIntSet(controller, cuInts.handle());
    // The two interfaces are counted over the whole controller, not per segment.
    if (ocl_size(cuInts.get()) != 2)
        return false;
    bool belowPaths = true;
    rel_forEachIn<tagCUINT>(cuInts.get(), [&](tagCUINT* cuInt) {
        // Two steps up: from the interface to what it is connected to, then to the logical owner
        // of that. An interface with nothing above it yields null and makes the whole answer
        // false.
        const tagHEADER* upper = cmInt_superObj(cuInt);
        const tagHEADER* source = upper != nullptr ? cableSrc_logSuper(upper) : nullptr;
        belowPaths &= source != nullptr && source->type == TYPE_PATH;
    });
    return belowPaths;
}

// Every host device of the type gets a physical device: in the unit the
// caller names, else a new string for the first and its unit for the rest.
void placeCTCDevices(bool (*wanted)(const tagHDEV*), tagUNIT* unit, int32_t* found)
{
    for (tagHDEV* hostDevice : poolset_records<tagHDEV>(TYPE_HDEV)) {
        if (!live(hostDevice, TYPE_HDEV) || !wanted(hostDevice))
            continue;
        // Set for a matching device even if it cannot be placed afterwards. It is not cleared
        // here, so the caller has to start it at 0.
        if (found != nullptr)
            *found = 1;
        if (hostDevice->lpDevice != nullptr)
            HDev_unbindFromDevice(hostDevice);
        // With no unit given and three matching devices, the first gets a new string and the other
        // two get devices in that string's unit. If no string can be made for the first, the
        // second tries again.
        if (unit != nullptr) {
            HDev_bindToDevice(hostDevice, device_createInUnit(unit));
            continue;
        }
        // Without a string type for it the device stays unplaced (traced).
        if (resync_createStringForHDev(hostDevice) != nullptr)
            unit = hostDevice->lpDevice->lpUnit;
    }
}

} // namespace

void diUpgradeRemoveInternalCUsAndDevs()
{
    for (tagDIR* dir : poolset_records<tagDIR>(TYPE_DIR)) {
        tagCONTROLLER* controller = dir_findInternalController(dir);
        tagHOS* hos = dir_findInternalHos(dir);
        if (controller != nullptr)
            rel_forEach<tagSEGMENT>(controller->vlaSegments, [](tagSEGMENT* segment) {
                // Counted down from the end, so that a control unit which drops out along with its
                // host object shifts only entries already visited.
                for (int32_t i = vla_size(segment->vlaCtrlunits) - 1; i >= 0; --i) {
                    auto* unit = reinterpret_cast<tagCTRLUNIT*>(vla_get(segment->vlaCtrlunits, i));
                    if (unit->lpHCu != nullptr)
                        deleteHostObject(unit->lpHCu);
                }
            });
        // The controller half is done by now: a director with an internal controller but no
        // internal string still loses its host control units.
        if (hos == nullptr)
            continue;
        RelTemp devices;
        hos_deviceSet(hos, devices.handle());
        for (int32_t i = ocl_size(devices.get()) - 1; i >= 0; --i) {
            auto* device = reinterpret_cast<tagDEVICE*>(ocl_at(devices.get(), i));
            if (device->lpHDev != nullptr)
                deleteHostObject(device->lpHDev);
        }
    }
}

void diUpgradeRemoveSCTCandCF()
{
    // Deleting one host object can imply the deletion of others, so each entry is tested for being
    // live at its own turn.
    for (tagHCU* hostCu : poolset_records<tagHCU>(TYPE_HCU))
        if (live(hostCu, TYPE_HCU) && (hostCu->eCFFlag == 'Y' || HCu_isCTC(hostCu)))
            deleteHostObject(hostCu);
    for (tagHDEV* hostDevice : poolset_records<tagHDEV>(TYPE_HDEV))
        if (live(hostDevice, TYPE_HDEV) && (hostDevice->eCFFlag == 'Y' || HDev_isSCTC(hostDevice)))
            deleteHostObject(hostDevice);
}

// The first step reaches host objects through the physical records bound to them, the second
// through the host records themselves; the second skips what the first has already deleted.
void diUpgradePreResyncActions()
{
    diUpgradeRemoveInternalCUsAndDevs();
    diUpgradeRemoveSCTCandCF();
}

void diUpgradeSCTCStructure()
{
    for (tagHCU* hostCu : poolset_records<tagHCU>(TYPE_HCU)) {
        if (!live(hostCu, TYPE_HCU) || !typeIs(hostCu->szCuUnit, "SCTC"))
            continue;
        tagCONTROLLER* old = moveToNewController(hostCu);
        // A shared controller goes with the last one to leave. With two SCTC host control units on
        // it, the first move still finds the other there and keeps it; the second move finds none
        // and goes on to the removal.
        if (old == nullptr || controllerHasHostCus(old))
            continue;
        if (!controller_isLinkage(old)) {
            deleteEmptied(old);
        } else {
            RelTemp links;
            // An emptied linkage controller is deleted only if it has director links; without any
            // it stays.
            if (controller_dirLinkSet(old, links.handle()) > 0)
                LOCALASSERT(SCTCController_delete(old, nullptr));
        }
    }
    placeCTCDevices(
        [](const tagHDEV* device) { return typeIs(device->szDevUnit, "SCTC") || typeIs(device->szDevUnit, "BCTC"); },
        nullptr, nullptr);
}

// Works in two passes: the first settles class and linkage flag on all controllers, the second
// clears those of the SCTC class. The flag passed in is only ever raised, so the caller must
// initialise it.
void diCleanupOldSCTCLinkage(int32_t* refreshNeeded)
{
    LOCALASSERT(refreshNeeded != nullptr);
    const std::vector<tagCONTROLLER*> controllers = poolset_records<tagCONTROLLER>(TYPE_CONTROLLER);
    for (tagCONTROLLER* controller : controllers) {
        // After these three tests the class and the linkage flag go together: either one brings
        // the other, and a flagged director socket brings both.
        if (controller_isLinkage(controller))
            controller->wClass = CONTROLLER_CLASS_SCTC;
        if (controller->wClass == CONTROLLER_CLASS_SCTC)
            controller->wFlags |= CONTROLLER_LINKAGE;
        if (segmentsReachNALink(controller)) {
            controller->wClass = CONTROLLER_CLASS_SCTC;
            controller->wFlags |= CONTROLLER_LINKAGE;
        }
    }
    bool deletedHostObjects = false;
    for (tagCONTROLLER* controller : controllers) {
        // The list dates from before the deletions of this loop, so the type is checked again
        // before the class is trusted.
        if (controller->hdr.type != TYPE_CONTROLLER || controller->wClass != CONTROLLER_CLASS_SCTC)
            continue;
        RelTemp hostCus;
        controller_HCuSet(controller, hostCus.handle());
        rel_forEachIn<tagHCU>(hostCus.get(), [&](tagHCU* hostCu) {
            deleteHostObject(hostCu);
            deletedHostObjects = true;
        });
        RelTemp strings;
        controller_hosSet(controller, strings.handle());
        rel_forEachIn<tagHOS>(strings.get(), [&](tagHOS* hos) {
            RelTemp hostDevices;
            hos_HDevSet(hos, hostDevices.handle());
            rel_forEachIn<tagHDEV>(hostDevices.get(), [&](tagHDEV* hostDevice) {
                deleteHostObject(hostDevice);
                deletedHostObjects = true;
            });
            // Deleting its devices may have taken the string along.
            if (hos->hdr.type == TYPE_HOS)
                LOCALASSERT(hos_delete(nullptr, hos));
        });
        // A proper linkage controller is kept, though its host control units and strings are gone
        // by now.
        if (!properSCTCLinkage(controller))
            LOCALASSERT(controller_delete(nullptr, controller));
    }
    if (deletedHostObjects)
        *refreshNeeded = 1;
}

void diUpgradeCoupling()
{
    for (tagCONTROLLER* controller : poolset_records<tagCONTROLLER>(TYPE_CONTROLLER)) {
        RelTemp cuInts;
        controller_cuIntSet(controller, cuInts.handle());
        if (ocl_size(cuInts.get()) == 0)
            continue;
        const auto* first = reinterpret_cast<const tagCUINT*>(ocl_at(cuInts.get(), 0));
        const tagHEADER* upper = cmInt_superObj(first);
        const tagHEADER* source = upper != nullptr ? cableSrc_logSuper(upper) : nullptr;
        // Only the first CU interface decides the class of the controller, while the conversion
        // below looks at every one.
        if (source != nullptr && source->type == TYPE_PATH &&
            reinterpret_cast<const tagPATH*>(source)->lInterfaceType == OLD_COUPLING_INTERFACE) {
            controller->wFlags |= CONTROLLER_LINKAGE;
            controller->wClass = UPGRADE_CLASS_COUPLING;
        }
        int32_t unconverted = 0;
        rel_forEachIn<tagCUINT>(cuInts.get(), [&](tagCUINT* cuInt) {
            if (cuInt->cm.lInterfaceType != OLD_COUPLING_INTERFACE)
                return;
            // An interface that already has a link keeps its old type and is only counted; the
            // count starts anew for each controller.
            if (cuInt->cm.lpTamboLink != nullptr) {
                ++unconverted;
                return;
            }
            cuInt->cm.lInterfaceType = INTTYPE_SERIAL;
            tamboLink_build(&cuInt->cm);
        });
        diUpgrade_reportUnconvertible("diUpgradeCoupling", unconverted,
                                      "a coupling CU interface that already has a serial link");
    }
    // Must come after the controllers: their test above reads the old interface type of the path,
    // which this loop overwrites.
    for (tagPATH* path : poolset_records<tagPATH>(TYPE_PATH))
        if (path->lInterfaceType == OLD_COUPLING_INTERFACE)
            path->lInterfaceType = INTTYPE_SERIAL;
}

void diRemoveEsLinkOnLinkageCuInt1()
{
    int32_t unconverted = 0;
    std::string first;
    for (tagCONTROLLER* controller : poolset_records<tagCONTROLLER>(TYPE_CONTROLLER)) {
        if (!controller_isLinkage(controller))
            continue;
        RelTemp cuInts;
        const int32_t count = controller_cuIntSet(controller, cuInts.handle());
        if (count != 2) {
            // Only the first misfit is described; later ones just add to the count.
            if (unconverted++ == 0)
                first = formatString("linkage controller %s has %d CU interfaces",
                                     fieldText(controller->szName).c_str(), count);
            continue;
        }
        // Exactly two interfaces are present here, so index 1 exists; the interface at index 0
        // keeps its link.
        tamboLink_destroy(&reinterpret_cast<tagCUINT*>(ocl_at(cuInts.get(), 1))->cm);
    }
    diUpgrade_reportUnconvertible("diRemoveEsLinkOnLinkageCuInt1", unconverted, first.c_str());
}

// Moves host control units as diUpgradeSCTCStructure does, but has no separate case for linkage
// controllers. The result tells only whether a live FCTC host device was found, not whether a
// control unit moved.
void diUpgradeFCTCStructure(int32_t* changed)
{
    LOCALASSERT(changed != nullptr);
    for (tagHCU* hostCu : poolset_records<tagHCU>(TYPE_HCU)) {
        if (!live(hostCu, TYPE_HCU) || !typeIs(hostCu->szCuUnit, "FCTC"))
            continue;
        tagCONTROLLER* old = moveToNewController(hostCu);
        if (old != nullptr && !controllerHasHostCus(old))
            deleteEmptied(old);
    }
    *changed = 0;
    // If no SCTC unit is found, the null makes the first device start a new string.
    placeCTCDevices([](const tagHDEV* device) { return typeIs(device->szDevUnit, "FCTC"); }, SCTC_findSCTCUnit(),
                    changed);
}
