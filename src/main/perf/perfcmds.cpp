#include "main/perf/perfcmds.h"

#include <cstdio>

#include "di/find.h"
#include "di/gen.h"
#include "di/machine.h"
#include "di/osystem.h"
#include "main/cmdids.h"
#include "main/command.h"
#include "main/macprocprops.h"
#include "main/mainlib.h"
#include "main/perf/tpxc.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/recordcheck.h"
#include "objs/records_phys.h"

namespace {

constexpr char PERF_ALL_IS_ACTIVE_CLOWDER[] = "TPX_ALL_IS_ACTIVE_CLOWDER";

void showInActiveClowder(HWND owner, bool inClowder, const char* name, void* object)
{
    if (inClowder || GetProfileBoolean(getINISectionName(), PERF_ALL_IS_ACTIVE_CLOWDER)) {
        tpxc_showPerformanceData(owner, object);
        return;
    }
    gen_messageWarning(RingStringFilled(MSGID_NOT_IN_ACTIVE_CLOWDER, name).c_str());
}

void showChpid(HWND owner, tagHCHPID* chpid, tagPATH* path)
{
    char number[16];
    std::snprintf(number, sizeof number, "%02lX", static_cast<unsigned long>(chpid->ulChpid));
    showInActiveClowder(owner, path_isInActiveClowder(path), number, chpid);
}

} // namespace

int32_t perfcmd_showPerformance(UINT id, int32_t* /*validate*/, int32_t* mayValidate)
{
    *mayValidate = 0;
    if (!tpxc_isPerformanceDataAvailable())
        return 1;
    if (id == IDM_UTIL_PERFORMANCE_DATA) {
        tpxc_showPerformanceData(main_getMainHwnd(), nullptr);
        return 1;
    }
    tagHEADER* selected = command_selection();
    const HWND owner = main_getHWndDisplay();
    if (id == IDM_POPUP_PROC_PERFORMANCE) {
        RECORD_CHECK(selected, TYPE_MACHINE);
        auto* machine = record_as<tagMACHINE>(selected);
        tagHPROC* hproc = machine_firstCurrentHProc(machine);
        RECORD_CHECK(hproc, TYPE_HPROC);
        macproc_showPerformance(owner, machine, hproc);
    } else if (id == IDM_POPUP_PART_PERFORMANCE) {
        RECORD_CHECK(selected, TYPE_LPAR);
        auto* lpar = record_as<tagLPAR>(selected);
        RECORD_CHECK(lpar->lpHPart, TYPE_HPART);
        showInActiveClowder(owner, lpar_isInActiveClowder(lpar), lpar->lpHPart->szName, lpar->lpHPart);
    } else {
        RECORD_CHECK(selected, TYPE_PATH);
        auto* path = record_as<tagPATH>(selected);
        if (id == IDM_POPUP_CHPID_PERFORMANCE) {
            if (tagHCHPID* chpid = path_findHChpid(path))
                showChpid(owner, chpid, path);
            return 1;
        }
        LOCALASSERT(id >= IDM_POPUP_CHPID_PERFORMANCE_CSS_FIRST && id < IDM_POPUP_CHPID_PERFORMANCE_CSS_FIRST + 4);
        tagHCHPID* chpid =
            machine_findHChpidWithID(path->lpMachine, id - IDM_POPUP_CHPID_PERFORMANCE_CSS_FIRST, path->lNumber);
        if (chpid == nullptr)
            return 1;
        if (tagPATH* own = HChpid_findPath(chpid, path->lpMachine))
            showChpid(owner, chpid, own);
    }
    return 1;
}
