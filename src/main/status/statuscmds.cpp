#include "main/status/statuscmds.h"

#include "di/dirsoc.h"
#include "di/find.h"
#include "di/machine.h"
#include "di/offending.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/mainlib.h"
#include "main/status/iostatus.h"
#include "objs/fatal.h"
#include "objs/recordcheck.h"
#include "objs/records_dir.h"
#include "objs/records_phys.h"

namespace {

// The selected channel path's host CHPID; per channel subsystem the
// machine's CHPID of the path's number there, or null.
tagHCHPID* statusChpid(tagHEADER* selected, UINT id, UINT perCssFirst)
{
    RECORD_CHECK(selected, TYPE_PATH);
    const auto* path = record_as<tagPATH>(selected);
    if (id < perCssFirst)
        return path_findHChpid(path);
    return machine_findHChpidWithID(path->lpMachine, id - perCssFirst, path->lNumber);
}

void showDevice(HWND owner, tagHDEV* device)
{
    if (device != nullptr)
        iostatus_runDeviceStatusSheet(owner, device);
}

} // namespace

int32_t statuscmd_showStatus(UINT id, int32_t* /*validate*/, int32_t* mayValidate)
{
    *mayValidate = 0;
    tagHEADER* selected = command_selection();
    const HWND owner = main_getHWndDisplay();
    if (id == IDM_POPUP_PROC_STATUS) {
        RECORD_CHECK(selected, TYPE_MACHINE);
        tagHPROC* hproc = machine_firstCurrentHProc(record_as<tagMACHINE>(selected));
        RECORD_CHECK(hproc, TYPE_HPROC);
        iostatus_showSystemStatus(owner, hproc);
    } else if (id == IDM_POPUP_PART_STATUS) {
        RECORD_CHECK(selected, TYPE_LPAR);
        tagHPART* hpart = record_as<tagLPAR>(selected)->lpHPart;
        RECORD_CHECK(hpart, TYPE_HPART);
        iostatus_showSystemStatus(owner, hpart);
    } else if (id == IDM_POPUP_CHPID_STATUS ||
               (id >= IDM_POPUP_CHPID_STATUS_CSS_FIRST && id < IDM_POPUP_CHPID_STATUS_CSS_FIRST + 4)) {
        if (tagHCHPID* chpid = statusChpid(selected, id, IDM_POPUP_CHPID_STATUS_CSS_FIRST))
            iostatus_runChpidStatusSheet(owner, chpid);
    } else if (id == IDM_POPUP_CHPID_DEVICE_STATUS ||
               (id >= IDM_POPUP_CHPID_DEVICE_STATUS_CSS_FIRST && id < IDM_POPUP_CHPID_DEVICE_STATUS_CSS_FIRST + 4)) {
        if (tagHCHPID* chpid = statusChpid(selected, id, IDM_POPUP_CHPID_DEVICE_STATUS_CSS_FIRST))
            showDevice(owner, HChpid_findOffendingSCTCHDev(chpid));
    } else if (id == IDM_POPUP_DIR_STATUS) {
        RECORD_CHECK(selected, TYPE_DIR);
        iostatus_showSwitchStatus(owner, record_as<tagDIR>(selected)->lpHSwitch);
    } else if (id == IDM_POPUP_DIRSOC_STATUS) {
        iostatus_showPortStatus(owner, dirPL_dirSoc(selected)->lpHPort);
    } else if (id == IDM_POPUP_PCU_DEVICE_STATUS) {
        RECORD_CHECK(selected, TYPE_CONTROLLER);
        showDevice(owner, controller_findOffendingHDev(record_as<tagCONTROLLER>(selected)));
    } else {
        LOCALASSERT(id == IDM_POPUP_UNIT_DEVICE_STATUS);
        RECORD_CHECK(selected, TYPE_UNIT);
        showDevice(owner, unit_findOffendingHDev(record_as<tagUNIT>(selected)));
    }
    return 1;
}
