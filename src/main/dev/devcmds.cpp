/*
 * Runs the device commands of the diagram's popup menus: the command id picks which device list
 * opens, and the selected record is checked against the type that id expects before it is cast.
 * The matching devcre1_run function then shows the list over the main display window. The other
 * command goes straight on to the view attributes. Both return 1 whatever the dialog itself
 * reported.
 */
#include "main/dev/devcmds.h"

#include "di/dirsoc.h"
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
    // The ids per channel subsystem run on from the first one, so the distance is the index of the
    // instance: the first id asks for index 0, the one after it for index 1.
    tagHCHPID* instance = HChpid_instanceInCSS(chpid, id - IDM_POPUP_CHPID_SCTC_DEVICES_CSS_FIRST);
    LOCALASSERT(instance != nullptr);
    return instance;
}

// The switch's internal string. The menus offer the entry with an internal
// controller, which a file may hold without its string: nothing to list.
void listInternalDevices(HWND owner, tagDIR* dir)
{
    if (tagHOS* internal = dir_findInternalHos(dir))
        devcre1_runStringDeviceList(owner, internal);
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
    case IDM_POPUP_DIR_DEVS:
        RECORD_CHECK(selected, TYPE_DIR);
        listInternalDevices(owner, record_as<tagDIR>(selected));
        return 1;
    case IDM_POPUP_DIRLINK_DEVS:
        RECORD_CHECK(selected, TYPE_DIRLINK);
        listInternalDevices(owner, dirPL_dirSoc(selected)->lpDir);
        return 1;
    case IDM_POPUP_UNIT_DEVS:
        RECORD_CHECK(selected, TYPE_UNIT);
        devcre1_runUnitDeviceList(owner, record_as<tagUNIT>(selected));
        return 1;
    case IDM_POPUP_PCU_DEVS:
        RECORD_CHECK(selected, TYPE_CONTROLLER);
        devcre1_runControllerDeviceList(owner, record_as<tagCONTROLLER>(selected));
        return 1;
    default:
        // Any id without a case of its own is taken for a channel path command, so a new id routed
        // here needs its case, or selectedChpid checks a record of another type.
        devcre1_runChpidSctcDeviceList(owner, selectedChpid(selected, id));
        return 1;
    }
}

int32_t devcmd_changeViewAttributes(UINT /*id*/, int32_t* /*validate*/, int32_t* /*mayValidate*/)
{
    devtypes_changeViewAttributes();
    return 1;
}
