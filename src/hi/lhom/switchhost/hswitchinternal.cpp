#include "hi/hdev.h"
#include "hi/hobj.h"
#include "hi/hport.h"
#include "hi/hswitch.h"
#include "hi/hswitchhost.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/vla.h"

namespace {

const tagHSWITCH* checkedSwitch(const tagHSWITCH* hswitch, const OCL* list)
{
    LOCALASSERT(list != nullptr);
    ocl_size(*list); // proves that the list exists
    return reinterpret_cast<const tagHSWITCH*>(HObj_check(hswitch, TYPE_HSWITCH));
}

} // namespace

// Standalone there is no switch type information, so these give the list
// as it is rather than end the program: they only read the model.
int32_t HSwitch_internalHCuSet(const tagHSWITCH* hswitch, OCL* list)
{
    const tagHSWITCH* sw = checkedSwitch(hswitch, list);
    const SWQInfo* info = getRunningStandalone() ? nullptr : HSwitch_getSWQInfo(sw);
    if (info == nullptr)
        return ocl_size(*list);
    const tagHPORT* internal = nullptr;
    for (int32_t i = 0, n = vla_size(sw->vlaHPorts); i < n; ++i) {
        const auto* port = reinterpret_cast<const tagHPORT*>(vla_get(sw->vlaHPorts, i));
        if (port->ulPortNum == static_cast<uint32_t>(info->getInternalPort()))
            internal = port;
    }
    return internal == nullptr ? ocl_size(*list) : hiHPort_HCuSet(internal, list);
}

int32_t HSwitch_internalHDevSet(const tagHSWITCH* hswitch, OCL* list)
{
    checkedSwitch(hswitch, list);
    OCL cus = ocl_new(1);
    HSwitch_internalHCuSet(hswitch, &cus);
    for (int32_t i = 0, n = ocl_size(cus); i < n; ++i)
        HCu_HDevSet(reinterpret_cast<const tagHCU*>(HObj_check(reinterpret_cast<void*>(ocl_at(cus, i)), TYPE_HCU)),
                    list);
    ocl_del(cus);
    return ocl_size(*list);
}
