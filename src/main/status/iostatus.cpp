#include "main/status/iostatus.h"

#include <vector>

#include "main/status/skelda.h"
#include "main/status/statusres.h"
#include "main/status/statussheet.h"
#include "main/status/sysstatus.h"
#include "objs/recordcheck.h"

namespace {

// The query fills the records; false after its message.
template <class Kind> using StatusQuery = bool (*)(typename Kind::Object*, std::vector<typename Kind::Info>&, HWND);

template <class Kind> bool runStatusSheet(HWND owner, typename Kind::Object* object, StatusQuery<Kind> query)
{
    if (!iostatus_ensureEntityHostData(owner))
        return false;
    std::vector<typename Kind::Info> records;
    if (!query(object, records, owner))
        return true;
    StatusSheet<Kind> sheet(object, std::move(records));
    return sheet.run(owner) != 0;
}

bool queryCu(tagHCU* cu, std::vector<HCuStatusInfo>& records, HWND owner)
{
    return HCu_getStatusInfo(cu, records, owner);
}

} // namespace

bool iostatus_ensureEntityHostData(HWND owner)
{
    // The Operations menu's refresh: the status bar follows the registry.
    return skelda_ensureEntityHostData(owner);
}

bool iostatus_showSystemStatus(HWND owner, void* object)
{
    if (!iostatus_ensureEntityHostData(owner))
        return false;
    SystemStatusDialog dialog;
    dialog.run(owner, SYSSTATUS_DIALOG, static_cast<tagHEADER*>(object));
    return true;
}

bool iostatus_runChpidStatusSheet(HWND owner, tagHCHPID* chpid)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    return runStatusSheet<ChpidStatusKind>(owner, chpid, &HChpid_getStatusInfo);
}

bool iostatus_runDeviceStatusSheet(HWND owner, tagHDEV* device)
{
    RECORD_CHECK(device, TYPE_HDEV);
    return runStatusSheet<DeviceStatusKind>(owner, device, &HDev_getStatusInfo);
}

bool iostatus_showSwitchStatus(HWND owner, tagHSWITCH* hswitch)
{
    RECORD_CHECK(hswitch, TYPE_HSWITCH);
    return runStatusSheet<DirStatusKind>(owner, hswitch, &HSwitch_getStatusInfo);
}

bool iostatus_showCuStatus(HWND owner, tagHCU* cu)
{
    RECORD_CHECK(cu, TYPE_HCU);
    return runStatusSheet<CuStatusKind>(owner, cu, &queryCu);
}

bool iostatus_showPortStatus(HWND owner, tagHPORT* port)
{
    RECORD_CHECK(port, TYPE_HPORT);
    return runStatusSheet<PortStatusKind>(owner, port, &HPort_getStatusInfo);
}
