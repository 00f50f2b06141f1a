#include <plat/msgbox.h>

#include "di/dirsoc.h"
#include "di/find.h"
#include "hi/hswitch.h"
#include "hi/hswitchhost.h"
#include "hi/swqinfo.h"
#include "main/validat.h"
#include "objs/fatal.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records_dir.h"
#include "objs/records_host.h"
#include "objs/utilwin.h"
#include "objs/vla.h"

namespace {

std::vector<tagHSWITCH*> hostSwitches()
{
    std::vector<tagHSWITCH*> switches;
    for (tagHEADER* record : op_recordsOf(TYPE_HSWITCH))
        switches.push_back(reinterpret_cast<tagHSWITCH*>(record));
    return switches;
}

// At most one partner, which has no other partner of this kind.
template <typename Partner> bool linkedOnce(const tagVLA* partners, tagVLA* Partner::*back)
{
    if (vla_size(partners) >= 2)
        return false;
    for (int32_t i = 0; i < vla_size(partners); ++i)
        if (vla_size(reinterpret_cast<const Partner*>(vla_get(partners, i))->*back) != 1)
            return false;
    return true;
}

} // namespace

bool validateSWQ_internalDevsLinkedCorrectly(bool showMessages)
{
    LOCALASSERT(!getRunningStandalone());
    bool passed = true;
    for (tagHSWITCH* hswitch : hostSwitches()) {
        OclTemplate<tagHCU> hcus(8);
        HSwitch_internalHCuSet(hswitch, hcus.getOclRef());
        for (const tagHCU* hcu : hcus.toVector())
            passed = linkedOnce(hcu->vlaHDevs, &tagHDEV::vlaHCus) && passed;
        OclTemplate<tagHDEV> hdevs(8);
        HSwitch_internalHDevSet(hswitch, hdevs.getOclRef());
        for (const tagHDEV* hdev : hdevs.toVector())
            passed = linkedOnce(hdev->vlaHCus, &tagHCU::vlaHDevs) && passed;
    }
    if (!passed && showMessages)
        util_appMessageBox("validateSWQ_internalDevsLinkedCorrectly: A switch internal HDev is linked to more than one "
                           "HCu or an internal HCu is linked to more than one HDev.",
                           MB_OK);
    return passed;
}

bool validateSWQ_dirInternalDevsPlacedCorrectly(bool showMessages)
{
    bool cupMismatch = false;
    bool hcuOutside = false;
    bool hdevOutside = false;
    for (tagHSWITCH* hswitch : hostSwitches()) {
        const tagDIR* dir = hswitch->lpDir;
        const tagDIRSOC* cup = dir != nullptr ? dir_findCUPDirSoc(dir) : nullptr;
        // A switch drawn without a director, or a director without its
        // control-unit port, has no internal devices to place.
        if (cup == nullptr)
            continue;
        const tagCONTROLLER* controller = dir_findInternalController(dir);
        const tagHOS* hos = dir_findInternalHos(dir);
        const tagDIRSOC* socket = cup;
        if (const SWQInfo* info = HSwitch_getSWQInfo(hswitch))
            socket = dir_findDirSoc(dir, info->getInternalPort());
        if (socket != cup) {
            cupMismatch = true;
            continue;
        }
        LOCALASSERT((socket->wFlags & DIRSOC_CUP) != 0 && socket->lpDirPL != nullptr);
        if (socket->lpHPort != nullptr) {
            const tagVLA* hcus = socket->lpHPort->vlaHCus;
            for (int32_t i = 0; i < vla_size(hcus); ++i) {
                const auto* hcu = reinterpret_cast<const tagHCU*>(vla_get(hcus, i));
                LOCALASSERT(hcu->hdr.type == TYPE_HCU);
                if (HCu_findController(hcu) != controller)
                    hcuOutside = true;
            }
        }
        if (!getRunningStandalone()) {
            OclTemplate<tagHDEV> hdevs(8);
            HSwitch_internalHDevSet(hswitch, hdevs.getOclRef());
            for (const tagHDEV* hdev : hdevs.toVector())
                if (HDev_findHos(hdev) != hos)
                    hdevOutside = true;
        }
    }
    if (showMessages) {
        if (cupMismatch)
            util_appMessageBox("validateSWQ_dirInternalDevsPlacedCorrectly: The real CUP does not match the one found "
                               "inside a switch.",
                               MB_OK);
        if (hcuOutside)
            util_appMessageBox("validateSWQ_dirInternalDevsPlacedCorrectly: An HCu logically linked to an HSwitch was "
                               "found outside the internal controller to which it should belong.",
                               MB_OK);
        if (hdevOutside)
            util_appMessageBox("validateSWQ_dirInternalDevsPlacedCorrectly: An HDev logically linked to an HSwitch was "
                               "found outside the internal string to which it should belong.",
                               MB_OK);
    }
    return !cupMismatch && !hcuOutside && !hdevOutside;
}
