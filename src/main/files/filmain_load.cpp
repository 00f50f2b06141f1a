#include "main/filmain_load.h"

#include <cstring>

#include <plat/msgbox.h>

#include "di/find.h"
#include "di/pdfparse.h"
#include "hi/chpidtype.h"
#include "hi/hiframe.h"
#include "main/mainlib.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/records.h"
#include "objs/savehdr.h"
#include "objs/status.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t MSG_LOADING_CONTROLLERS = 4703;
constexpr int32_t MSG_LOADING_STRINGS = 4704;
constexpr int32_t MSG_MULTIPLE_DIR_CUS = 4269;
constexpr int32_t FEATURE_MULTIPLE_DIR_CUS = 3;
constexpr int32_t MARKER_EXTENDED_IQD = 23;
constexpr char PROCESSOR_WITH_EXTENDED_IQD[] = "6452";
constexpr char kExtendedIQDWarning[] =
    "WARNING: The connected NLT does not support IQD CHPIDs with extended IQD function.\r\nThe configuration contains "
    "IQD CHPIDs on an 6452 processor.\r\nIf any of these IQD CHPIDs have an IQD function other than 'basic "
    "quillnet',\r\nthis may lead to inconsistencies between the KWB configuration file and the UPKO.\r\nIt is "
    "recommended to resynchronize the configuration with a newer version of NLT.";

bool loadUnderStatus(int32_t message, bool (*load)(HWND))
{
    msgstack_pushMessage(RingString(message));
    const bool loaded = load(main_getMainHwnd());
    msgstack_popMessage();
    return loaded;
}

// Both warnings concern only a configuration that may be changed on a host.
bool writableOnline()
{
    return !getRunningStandalone() && !getTreatPWSAsReadOnly() && !getConfigIsProd();
}

int32_t isExtendedIQDCandidate(tagHEADER* record, void* /*data*/)
{
    auto* chpid = reinterpret_cast<tagHCHPID*>(record);
    if (!HChpid_isMFSType(chpid))
        return 1;
    tagHPROC* proc = chpid->lpChpidProc;
    LOCALASSERT(proc != nullptr && proc->hdr.type == TYPE_HPROC);
    return std::strcmp(proc->szProcUnit, PROCESSOR_WITH_EXTENDED_IQD) != 0;
}

} // namespace

bool filmain_loadPhysicalDescriptions()
{
    if (!loadUnderStatus(MSG_LOADING_CONTROLLERS, &pdfparse_loadControllerPDFs))
        return false;
    return loadUnderStatus(MSG_LOADING_STRINGS, &pdfparse_loadStringPDFs);
}

void filmain_warnMultipleDirCUs()
{
    if (!writableOnline() || !diConfigHasMultipleDirCUs() || hi_rhomSupports(FEATURE_MULTIPLE_DIR_CUS) == 0)
        return;
    util_appMessageBox(RingString(MSG_MULTIPLE_DIR_CUS), MB_OK | MB_ICONEXCLAMATION);
}

int32_t filmain_warnExtendedIQD(int32_t resyncDone, int32_t newLoad)
{
    if (!writableOnline() || getNLTHandlesIQDx() || (!resyncDone && !newLoad))
        return 0;
    // The resynchronisation's confirmation gave this warning already.
    if (resyncDone && savehdr_isPoisoned(MARKER_EXTENDED_IQD))
        return 0;
    if (op_forAllObjects(TYPE_HCHPID, &isExtendedIQDCandidate, nullptr))
        return 0;
    util_appMessageBox(kExtendedIQDWarning, MB_OK | MB_ICONEXCLAMATION);
    return 1;
}
