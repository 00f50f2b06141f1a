// The refresh steps after the resynchronisation of an upgraded file: each
// reloads one kind of host data and stops at the first host error, which
// is shown once.
#include "di/diupgrade.h"

#include "di/dierror.h"
#include "di/distart.h"
#include "hi/rhcalls.h"
#include "objs/op.h"
#include "objs/records_host.h"
#include "poolset.h"

namespace {

// Shows the first failure over the main window's last active pop-up.
int32_t succeeded(int32_t code)
{
    if (!rh_failed(code))
        return 1;
    diDisplayHIError(di_boxOwner(), static_cast<uint32_t>(code));
    return 0;
}

int32_t refreshEverySwitch(int32_t (*refresh)(tagHSWITCH*))
{
    for (tagHSWITCH* hswitch : poolset_records<tagHSWITCH>(TYPE_HSWITCH))
        if (!succeeded(refresh(hswitch)))
            return 0;
    return 1;
}

} // namespace

int32_t diUpgradeFetchSCTCSemiliteData()
{
    const int32_t code = hiRefreshFetchSCTCSemiliteData();
    if (!rh_failed(code))
        return 1;
    diDisplayHIError(nullptr, static_cast<uint32_t>(code));
    return 0;
}

int32_t diRefreshSwitchConfigs()
{
    return refreshEverySwitch(HSwitch_refreshSwitchConfigs);
}

int32_t diRefreshPorts()
{
    return refreshEverySwitch(HSwitch_refreshPorts);
}

int32_t diRefreshHCuProcs()
{
    return succeeded(HCuProc_refreshAll());
}
