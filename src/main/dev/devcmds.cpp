#include "main/dev/devcmds.h"

#include "di/find.h"
#include "hi/hchpid.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/dev/devtypes.h"
#include "main/devcre1.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"
#include "objs/records_phys.h"

namespace {

// The CHPID of the selected channel path; per channel subsystem, its
// instance there.
tagHCHPID* selectedChpid(tagHEADER* selected, UINT id)
{
    RECORD_CHECK(selected, TYPE_PATH);
    tagHCHPID* chpid = path_findHChpid(record_as<tagPATH>(selected));
    LOCALASSERT(chpid != nullptr);
    if (id == IDM_POPUP_CHPID_SCTC_DEVICES)
        return chpid;
    tagHCHPID* instance = HChpid_instanceInCSS(chpid, id - IDM_POPUP_CHPID_SCTC_DEVICES_CSS_FIRST);
    LOCALASSERT(instance != nullptr);
    return instance;
}

} // namespace

int32_t devcmd_listDevices(UINT id, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    tagHEADER* selected = command_selection();
    HWND owner = main_getHWndDisplay();
    switch (id) {
    case IDM_POPUP_HOS_DEVS:
        RECORD_CHECK(selected, TYPE_HOS);
        devcre1_runStringDeviceList(owner, record_as<tagHOS>(selected));
        return 1;
    case IDM_POPUP_HOSINT_DEVS:
        RECORD_CHECK(selected, TYPE_HOSINT);
        devcre1_runStringDeviceList(owner, record_as<tagHOSINT>(selected)->lpHos);
        return 1;
    case IDM_POPUP_DIR_DEVS: {
        RECORD_CHECK(selected, TYPE_DIR);
        tagHOS* internal = dir_findInternalHos(record_as<tagDIR>(selected));
        // The menu offers the entry only with an internal controller.
        LOCALASSERT(internal != nullptr);
        devcre1_runStringDeviceList(owner, internal);
        return 1;
    }
    case IDM_POPUP_UNIT_DEVS:
        RECORD_CHECK(selected, TYPE_UNIT);
        devcre1_runUnitDeviceList(owner, record_as<tagUNIT>(selected));
        return 1;
    case IDM_POPUP_PCU_DEVS:
        RECORD_CHECK(selected, TYPE_CONTROLLER);
        devcre1_runControllerDeviceList(owner, record_as<tagCONTROLLER>(selected));
        return 1;
    default:
        devcre1_runChpidSctcDeviceList(owner, selectedChpid(selected, id));
        return 1;
    }
}

int32_t devcmd_changeViewAttributes(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    devtypes_changeViewAttributes();
    return 1;
}
