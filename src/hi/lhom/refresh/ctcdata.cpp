// The unit-address data of the channel-to-channel devices: one attachment
// read per CTC kind the configuration has, and the validity of that data on
// every device-processor attachment.
#include <cstdint>
#include <string>

#include "hi/hdevproc.h"
#include "hi/hiframe.h"
#include "hi/hirefresh.h"
#include "hi/hirefreshread.h"
#include "hi/histate.h"
#include "hi/hobj.h"
#include "hi/hsctc.h"
#include "hi/lhcache.h"
#include "hi/rhcalls.h"
#include "hi/rhdvi.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/safestr.h"
#include "objs/undo.h"
#include "objs/utilwin.h"
#include "readstep.h"

namespace {

using hirefresh::formatted;
using hirefresh::slot;

constexpr int32_t kFetchingMsg = 6976;
constexpr const char* kKinds[] = {"SCTC", "BCTC", "FCTC"};
constexpr size_t kKindCount = std::size(kKinds);
// The filter's device type takes eight characters and the terminator.
constexpr int32_t kFilterTypeSize = 9;
constexpr const char kFilterWarning[] =
    "FILTER NOT WORKING -- Received a non-CTC CAI from host when asking for all CTC CAIs (nonfatal err, "
    "inhouse-only warning)";

struct CTCPresence {
    bool kinds[kKindCount] = {};
    bool all() const { return kinds[0] && kinds[1] && kinds[2]; }
};

int32_t noteCTCKind(tagHEADER* record, void* data)
{
    auto* presence = static_cast<CTCPresence*>(data);
    const auto* device = reinterpret_cast<const tagHDEV*>(HObj_check(record, TYPE_HDEV));
    if ((device->wStatus & HOBJS_STATUS_UNKNOWN) != 0)
        return 1;
    for (size_t k = 0; k < kKindCount; ++k)
        if (std::string(device->szDevUnit) == kKinds[k])
            presence->kinds[k] = true;
    return presence->all() ? 0 : 1;
}

int32_t readCTCAttachment()
{
    auto* record = slot<LHDAI>(lhDAICache);
    int32_t rc = rhDVI_nextDAI(record);
    if (rh_failed(rc))
        return rc;
    tagHDEVPROC* attachment = nullptr;
    if (rc = HDevProc_updateFromLHDAI(&attachment, record); rh_failed(rc) || attachment == nullptr) {
        obuTrace(10000, __FILE__, __LINE__, "CTC data refused: an attachment record of device %lu",
                 static_cast<unsigned long>(static_cast<uint32_t>(record->ulDevId)));
        return static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID);
    }
    if (getInHouse() && !HDevProc_pertainsToSCTC(attachment))
        util_showBlurb(nullptr, kFilterWarning, 5);
    return 0;
}

int32_t fetchKind(const char* kind)
{
    hiRefresh_setStatusMessage(formatted(RingString(kFetchingMsg), kind).c_str());
    LHDVF filter{};
    safe_lstrcpy(filter.szUnit, kind, kFilterTypeSize);
    uint32_t devices = 0;
    uint32_t attachments = 0;
    int32_t rc = static_cast<int32_t>(rhDVI_allWithDAIs(&devices, &attachments, &filter));
    for (uint32_t i = 0; i < attachments && !rh_failed(rc); ++i)
        rc = readCTCAttachment();
    if (const int32_t released = rhDVI_releaseFromHost(); !rh_failed(rc))
        rc = released;
    return rc;
}

int32_t setCTCValidity(tagHEADER* record, void* data)
{
    reinterpret_cast<tagHDEVPROC*>(HObj_check(record, TYPE_HDEVPROC))->ulLiteData = *static_cast<uint32_t*>(data);
    return 1;
}

} // namespace

int32_t hiRefreshFetchSCTCSemiliteDataOnHost()
{
    // A caller inside a unit of work would have the attachments changed
    // behind its back; a refresh's own unit is the one its read logs into.
    LOCALASSERT(hi_getHostState() == HISTATE_REFRESH || undo_inProgressIsNull());
    CTCPresence presence;
    op_forAllObjects(TYPE_HDEV, noteCTCKind, &presence);
    int32_t rc = 0;
    for (size_t k = 0; k < kKindCount && !rh_failed(rc); ++k)
        if (presence.kinds[k])
            rc = fetchKind(kKinds[k]);
    hiRefresh_setStatusMessage(nullptr);
    return rc;
}

int32_t hiSetSCTCSemiliteValid(int32_t valid)
{
    auto value = static_cast<uint32_t>(valid);
    const int32_t walked = op_forAllObjects(TYPE_HDEVPROC, setCTCValidity, &value);
    LOCALASSERT(walked != 0);
    return walked;
}
