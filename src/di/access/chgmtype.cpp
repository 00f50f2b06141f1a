// A CHPID's type or access mode changed with every CHPID the host says it
// affects, after the user saw them all.
#include "di/chgmtype.h"

#include <plat/dlg.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "di/chpidupd.h"
#include "di/distart.h"
#include "di/find.h"
#include "di/gen.h"
#include "di/hostupd.h"
#include "hi/hchpidhost.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/recordcheck.h"
#include "objs/status.h"

namespace chgmtype {
namespace {

constexpr int32_t MSG_GETTING_AFFECTED = 7322;
constexpr int32_t MSG_UPDATING = 7323;
constexpr int32_t MSG_TYPE_MISMATCH = 3264;
constexpr int32_t AFFECTED_ROOM = 8;
constexpr int32_t STATUS_SIZE = 64;

// A status text for the length of a call.
class StatusText {
public:
    explicit StatusText(const char* text) { msgstack_pushMessage(text); }
    ~StatusText() { msgstack_popMessage(); }
    StatusText(const StatusText&) = delete;
    StatusText& operator=(const StatusText&) = delete;
};

tagHCHPID* chpidAt(OCL list, int32_t i)
{
    auto* chpid = reinterpret_cast<tagHCHPID*>(ocl_at(list, i));
    RECORD_CHECK(chpid, TYPE_HCHPID);
    return chpid;
}

void sortByNumber(OCL list)
{
    std::vector<intptr_t> members;
    for (int32_t i = 0; i < ocl_size(list); ++i)
        members.push_back(ocl_at(list, i));
    std::stable_sort(members.begin(), members.end(), [](intptr_t a, intptr_t b) {
        return reinterpret_cast<const tagHCHPID*>(a)->ulChpid < reinterpret_cast<const tagHCHPID*>(b)->ulChpid;
    });
    for (int32_t i = 0; i < ocl_size(list); ++i)
        ocl_put(list, i, members[static_cast<size_t>(i)]);
}

// True when the user confirmed the set.
bool confirmed(OCL affected, uint32_t type, uint32_t mode, HWND owner)
{
    sortByNumber(affected);
    ChpidUpdateParms parms{affected, type, mode};
    return DialogBoxParam(di_moduleHandle(), DI_DLG_SHOW_CHPID_UPDATE, owner, dlgShowChpidUpdate,
                          reinterpret_cast<LPARAM>(&parms)) != 0;
}

// One message, however many paths no longer fit their CHPIDs' types.
void checkPaths(OCL affected)
{
    for (int32_t i = 0; i < ocl_size(affected); ++i) {
        const tagHCHPID* chpid = chpidAt(affected, i);
        LOCALASSERT(chpid->lpPath != nullptr);
        if (HChpid_theoreticalPathType(chpid) != chpid->lpPath->lInterfaceType) {
            gen_messageInfo(RingString(MSG_TYPE_MISMATCH));
            return;
        }
    }
}

} // namespace
} // namespace chgmtype

using namespace chgmtype;

int32_t chgmtype_updateChpid(tagHCHPID* chpid, uint32_t number, const char* description, uint32_t switchPresent,
                             uint32_t switchId, uint32_t type, uint32_t mode, uint32_t managed, const char* ioCluster,
                             uint32_t pchid, uint32_t pchidPresent, uint32_t spannedCount, uint8_t& spanMask,
                             uint32_t osdStacks, uint32_t occupied, uint32_t hcaPresent, uint32_t hcaId,
                             uint32_t hcaPort, HWND owner, int32_t* cancelled)
{
    RECORD_CHECK(chpid, TYPE_HCHPID);
    LOCALASSERT(cancelled != nullptr);
    *cancelled = 0;
    OCL affected = ocl_new(AFFECTED_ROOM);
    int32_t rc = 0;
    {
        StatusText status(RingString(MSG_GETTING_AFFECTED));
        rc = hu_completeImplied(HChpid_affectedHChpidSet(chpid, type, mode, &affected), "the affected CHPIDs' query");
    }
    if (rh_failed(rc)) {
        ocl_del(affected);
        return rc;
    }
    if (ocl_size(affected) >= 2 && !confirmed(affected, type, mode, owner)) {
        HChpidSet_cancelUpdate();
        *cancelled = 1;
        ocl_del(affected);
        return rc;
    }
    HChpidNewAttrs attrs;
    attrs.newChpidId = number;
    attrs.description = description;
    attrs.dynamicSwitchPresent = switchPresent == 'Y';
    attrs.dynamicSwitchId = switchId;
    attrs.managed = managed == 'Y';
    attrs.ioClusterName = ioCluster;
    attrs.type = type;
    attrs.mode = mode;
    attrs.pchid = pchid;
    attrs.pchidPresent = pchidPresent == 'Y';
    attrs.furtherAttribute = spannedCount;
    attrs.cssMask = &spanMask;
    attrs.osdPriorityQueuing = osdStacks == 'Y';
    attrs.occupied = occupied == 'Y';
    attrs.hcaPresent = hcaPresent == 'Y';
    attrs.hcaAdapterId = hcaId;
    attrs.hcaPort = hcaPort;
    {
        char text[STATUS_SIZE];
        std::snprintf(text, sizeof text, RingString(MSG_UPDATING), ocl_size(affected));
        StatusText status(text);
        rc = hu_completeImplied(HChpidSet_update(attrs), "a CHPID type change");
    }
    if (!rh_failed(rc))
        checkPaths(affected);
    ocl_del(affected);
    return rc;
}
