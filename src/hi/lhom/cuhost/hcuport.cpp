#include "hi/hcuport.h"

#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/hswitch.h"
#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "hi/swqinfo.h"
#include "objs/vla.h"

namespace {

typedef uint32_t (*PortRequest)(uint32_t switchNum, uint32_t portNum, uint32_t cuNumber);
typedef int32_t (*ModelChange)(void* a, void* b);

// Both directions judge the host by the low 16 bits: a success with implied
// changes (0x800000) has changed the host, so the model must follow, and the
// caller still learns of the implied changes.
int32_t changePortConnection(tagHCU* cu, tagHPORT* port, PortRequest request, ModelChange change)
{
    HObj_check(cu, TYPE_HCU);
    HObj_check(port, TYPE_HPORT);
    const auto* sw = reinterpret_cast<const tagHSWITCH*>(HObj_check(port->lpHSwitch, TYPE_HSWITCH));
    int32_t rc = static_cast<int32_t>(hiUOWBeginHOMUpdate());
    if (rh_failed(rc))
        return rc;
    rc = static_cast<int32_t>(request(sw->ulSwitchNum, port->ulPortNum, cu->ulCuNumber));
    if (rh_failed(rc))
        return rc;
    if (const int32_t linked = change(cu, port))
        return linked;
    return rc;
}

} // namespace

int32_t HCu_connectHPortOnHost(tagHCU* cu, tagHPORT* port)
{
    return changePortConnection(cu, port, rhCUI_connectPort, HObjs_link);
}

int32_t HCu_disconnectHPortOnHost(tagHCU* cu, tagHPORT* port)
{
    return changePortConnection(cu, port, rhCUI_disconPort, HObjs_unlink);
}

bool HCu_isInternalSwitchCU(const tagHCU* cu)
{
    HObj_check(cu, TYPE_HCU);
    for (int32_t i = 0, n = vla_size(cu->vlaHPorts); i < n; ++i) {
        const auto* port = reinterpret_cast<const tagHPORT*>(
            HObj_check(reinterpret_cast<void*>(vla_get(cu->vlaHPorts, i)), TYPE_HPORT));
        const SWQInfo* info = HSwitch_getSWQInfo(port->lpHSwitch);
        if (info != nullptr && static_cast<uint32_t>(info->getInternalPort()) == port->ulPortNum)
            return true;
    }
    return false;
}
