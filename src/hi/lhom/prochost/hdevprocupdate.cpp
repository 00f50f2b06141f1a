#include "hi/hdevproc.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "hi/hdevothers.h"

#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/hsctc.h"
#include "hi/lhobj.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "hi/rhdvi.h"
#include "hi/rhhrb.h"
#include "objs/fatal.h"

namespace {

constexpr int32_t MODE_EXPLICIT_CANDIDATES = 1;
constexpr int32_t MODE_VALUE_EXPLICIT = 3;

bool anySCTC(OCL devices)
{
    bool found = false;
    for (int32_t i = 0, n = ocl_size(devices); i < n; ++i)
        found = HDev_isSCTC(HDevOthersList::deviceAt(devices, i)) || found;
    return found;
}

int32_t yesUnless(uint32_t value)
{
    return value != 0 ? 'N' : 'Y';
}

LHDAI attachmentOf(OCL devices, const HDevProcAttrs& attrs, int32_t mode, int32_t flag)
{
    const auto* proc = reinterpret_cast<const tagHPROC*>(HObj_check(attrs.lpHProc, TYPE_HPROC));
    LHDAI record{};
    record.ulDevId = static_cast<int32_t>(HDevOthersList::deviceAt(devices, 0)->ulDevId);
    std::memcpy(record.szProcId, proc->szProcId, sizeof record.szProcId);
    record.alField16[0] = static_cast<int32_t>(attrs.ulUnitAddr);
    record.alField16[1] = static_cast<int32_t>(attrs.ePrefChpidGiven);
    record.alField16[2] = yesUnless(attrs.ulStatusDetection);
    record.alField16[3] = yesUnless(attrs.ulTimeout);
    record.alField16[4] = static_cast<int32_t>(attrs.eUnitAddrGiven);
    record.alField16[5] = flag == 1 ? 'Y' : 'N';
    record.lField40 = static_cast<int32_t>(attrs.ulPrefChpid);
    record.lField44 = mode == MODE_EXPLICIT_CANDIDATES ? MODE_VALUE_EXPLICIT : 0;
    record.ulCssId = static_cast<int32_t>(attrs.ulCssId);
    // The subchannel set travels in the field that reaches the host.
    record.ulSCHS = static_cast<int32_t>(attrs.ulSCHS);
    record.lField56 = static_cast<int32_t>(attrs.eSCHSGiven);
    return record;
}

} // namespace

int32_t HDevProcs_readRangeFromHost(const char* procId, uint32_t cssId, OCL devices, bool sctcOnly)
{
    if (const auto rc = static_cast<int32_t>(rhDAI_getlinkRange(procId, cssId, devices)); rh_failed(rc))
        return rc;
    int32_t rc = 0;
    for (int32_t i = 0, n = ocl_size(devices); i < n && rc == 0; ++i) {
        LHDAI record{};
        if (rc = rhDAI_next(&record); rc != 0)
            break;
        // Host data: an attachment the loader refuses is the host's fault,
        // and so is one of another device where serial CTC ones were asked.
        if (LHOBJ_loadRecord(LHT_DAI, lh_addLHDAI(&record)) != 0)
            rc = static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
        else if (sctcOnly &&
                 !HDevProc_pertainsToSCTC(hiHDevProc_find(procId, static_cast<uint32_t>(record.ulDevId), cssId)))
            rc = static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
    }
    // Released on every path: a reply left held would refuse the next read.
    LOCALASSERT(rhDAI_release() == 0);
    return rc;
}

int32_t HDev_updateHProcSet(OCL devices, OCL attrEntries, int32_t mode, int32_t flag)
{
    LOCALASSERT(ocl_size(devices) > 0 && ocl_size(attrEntries) > 0);
    if (const uint32_t opened = hiUOWBeginHOMUpdate(); rh_failed(static_cast<int32_t>(opened)))
        return static_cast<int32_t>(opened);
    HDevOthersList others(devices);
    const bool sctc = anySCTC(devices);
    int32_t rc = 0;
    for (int32_t i = 0, n = ocl_size(attrEntries); i < n; ++i) {
        const auto* attrs = reinterpret_cast<const HDevProcAttrs*>(ocl_at(attrEntries, i));
        LOCALASSERT(attrs != nullptr);
        const LHDAI record = attachmentOf(devices, *attrs, mode, flag);
        if (rc = static_cast<int32_t>(rhDAI_putlinkRange(&record, others.get())); rh_failed(rc))
            break;
        if (sctc)
            if (const int32_t read = HDevProcs_readRangeFromHost(
                    reinterpret_cast<const tagHPROC*>(attrs->lpHProc)->szProcId, attrs->ulCssId, devices, false))
                return read;
    }
    return rc;
}
