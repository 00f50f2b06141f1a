/*
 * Prepares a switch handle for a new host object, sends a range of changed port records to the
 * host, and rereads the ports of a switch. Both port functions end in HPort_updateFromLHPOI, which
 * brings a host record into the model and can supply the port object when none is known.
 */
#include <vector>

#include "hi/hhobj.h"
#include "hi/histatusshown.h"
#include "hi/hobj.h"
#include "hi/hport.h"
#include "hi/hswitchhost.h"
#include "hi/lhobj.h"
#include "hi/rhcalls.h"
#include "hi/rhswitch.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/set.h"
#include "objs/status.h"
#include "objs/undo.h"

namespace {

constexpr int32_t MSG_REFRESHING_PORTS = 3622;

} // namespace

// Fills in just the switch number and makes no host request of its own; the caller receives the
// handle.
int32_t HSwitch_accessAsNewOnHost(uint32_t switchNum, HHObj** copy)
{
    LOCALASSERT(copy != nullptr);
    HHObj* handle = HHObj_create(TYPE_HSWITCH, sizeof(LHSWI));
    static_cast<LHSWI*>(handle->lpLHObj)->ulSwitchNum = static_cast<int32_t>(switchNum);
    *copy = handle;
    return 0;
}

int32_t HPort_updateRange(HHObj* handle, OCL* set)
{
    LOCALASSERT(handle != nullptr && set != nullptr);
    const uint32_t n = handle->ulRange;
    if (n == 0)
        return 0;
    std::vector<HHObj*> blocks;
    // Stops at ulRange or at the end of the chain, whichever comes first: a range of 5 with 3
    // chained blocks sends 3 records.
    for (HHObj* block = handle; block != nullptr && blocks.size() < n; block = block->lpChain) {
        LOCALASSERT(block->wType == TYPE_HPORT && block->ulLHSize == sizeof(LHPOI));
        blocks.push_back(block);
    }
    // The request takes one contiguous array, while the blocks are chained, so the records are
    // copied; records[i] keeps belonging to blocks[i].
    std::vector<LHPOI> records;
    records.reserve(blocks.size());
    for (const HHObj* block : blocks)
        records.push_back(*static_cast<const LHPOI*>(block->lpLHObj));
    int32_t rc = static_cast<int32_t>(rhPOI_updateRange(static_cast<uint32_t>(records.size()), records.data()));
    if (rh_failed(rc))
        return rc;
    SetCollector updated(set);
    for (size_t i = 0; i < blocks.size(); ++i) {
        lh_addLHPOI(&records[i]);
        auto* port = reinterpret_cast<tagHPORT*>(blocks[i]->lpHObj);
        rc = HPort_updateFromLHPOI(&port, &records[i]);
        // Ports handled before the failure stay updated and collected; the rest keep their update
        // flag.
        if (rh_failed(rc))
            break;
        port->wStatus &= static_cast<uint16_t>(~HOBJS_ACCESSED_FOR_UPDATE);
        updated.add(port);
    }
    return rc;
}

int32_t HSwitch_refreshPortsOnHost(tagHSWITCH* hswitch)
{
    HObj_check(hswitch, TYPE_HSWITCH);
    // Saved before the refresh so that undo has the earlier state of the switch.
    undo_save(&hswitch->hdr);
    const HIStatusShown shown(MSG_REFRESHING_PORTS, hswitch->ulSwitchNum);
    uint32_t n = 0;
    int32_t rc = static_cast<int32_t>(rhPOI_allFromHost(hswitch->ulSwitchNum, &n));
    if (rh_failed(rc))
        return rc;
    for (uint32_t i = 0; i < n; ++i) {
        LHPOI record{};
        rc = rhPOI_nextFromHost(&record);
        // Leaves the loop instead of returning, since the host's list must still be released
        // below.
        if (rh_failed(rc))
            break;
        // Found by key or made; the host's new ports join the switch when
        // a later load links them.
        tagHPORT* port = nullptr;
        HPort_updateFromLHPOI(&port, &record);
    }
    rhPOI_releaseFromHost();
    return rc;
}
