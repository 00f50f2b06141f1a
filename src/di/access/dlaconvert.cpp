// Switching a CHPID's link addresses between the one-byte and the two-byte
// form: by the host at once, or by rebuilding its first CU's links.
#include "di/dlaformat.h"

#include "di/dierror.h"
#include "di/find.h"
#include "di/hcuchpidapply.h"
#include "di/hcuchpidlist.h"
#include "hi/hchpidhost.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/recordcheck.h"
#include "objs/vla.h"

namespace {

constexpr int32_t kConvertTrace = 1327;

int32_t g_convertDLAMode = 0;

// The links of the CHPID's first CU rebuilt with the other form.
bool convertThroughList(tagHCHPID* chpid, HWND window)
{
    if (vla_size(chpid->vlaHCuChpids) == 0)
        return false;
    const auto* first = reinterpret_cast<const tagHCUCHPID*>(vla_get(chpid->vlaHCuChpids, 0));
    RECORD_CHECK(first, TYPE_HCUCHPID);
    // The links are rebuilt in the CU's segment: a CU the placing left
    // without a controller has none.
    const tagCTRLUNIT* unit = first->lpHCu->lpCtrlunit;
    if (unit == nullptr || unit->lpCtrlunitSegment == nullptr) {
        obuTrace(kConvertTrace, __FILE__, __LINE__, "CU %04X of CHPID %02X lies in no segment, links kept",
                 static_cast<unsigned>(first->lpHCu->ulCuNumber), static_cast<unsigned>(chpid->ulChpid));
        return false;
    }
    HCuChpidList list(first->lpHCu);
    const HCuChpidEntry* entry = list.find(chpid);
    LOCALASSERT(entry != nullptr);
    if (!entry->hasLinkAddress())
        return false;
    const uint32_t port = entry->getLinkAddress() & 0xFFu;
    uint32_t linkAddress = port;
    const bool toTwoByte = !entry->isTwoByte();
    if (toTwoByte) {
        const tagHSWITCH* dynamicSwitch =
            chpid->eDynamicSwIdPresent == 'Y' ? HSwitch_find(chpid->ulDynamicSwId) : nullptr;
        if (dynamicSwitch == nullptr || dynamicSwitch->eSwitchAddrPresent != 'Y')
            return false;
        linkAddress = (dynamicSwitch->ulSwitchAddr << 8) + port;
    }
    list.remove(chpid);
    list.add(chpid, true, linkAddress, toTwoByte);
    return HCu_setHChpidConnections(list, nullptr, window);
}

} // namespace

int32_t setConvertDLAMode(int32_t mode)
{
    g_convertDLAMode = mode;
    return mode;
}

bool HChpid_convertDLAs(tagHCHPID* chpid, HWND window)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    if (g_convertDLAMode != 0)
        return convertThroughList(chpid, window);
    LOCALASSERT(hasLinkAddresses(chpid));
    // The host takes the form to switch to.
    const int32_t rc = HChpid_changeLAFormat(chpid, !HChpid_uses2ByteDLAs(chpid));
    if (rh_failed(rc)) {
        diDisplayHIError(window, static_cast<uint32_t>(rc));
        return false;
    }
    return true;
}
