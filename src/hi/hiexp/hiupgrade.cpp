/*
 * Strips links and stored marks from the whole model and rereads device data from the host. The
 * passes that break links or clear marks first collect their objects into a set and then walk it,
 * so changing an object does not disturb the search. Clearing the VOLSER flag and refreshing
 * belong together: the refresh reads just the devices whose flag is off, so after a clearing it
 * takes in all that were cleared. Larger reads build key tables first, which live exactly as long
 * as the read.
 */
#include "hi/hiupgrade.h"

#include <cstring>
#include <optional>

#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "hi/hdevhost.h"
#include "hi/hdevproc.h"
#include "hi/hiframe.h"
#include "hi/hihostcalls.h"
#include "hi/hilink.h"
#include "hi/histatusshown.h"
#include "hi/hitable.h"
#include "hi/hobj.h"
#include "hi/rhcalls.h"
#include "hi/rhsession.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"

namespace hiupgrade {
namespace {

constexpr int32_t kVolserCheck = 6990;
constexpr int32_t kVolserTables = 6991;
constexpr int32_t kVolserFetch = 6992;
constexpr int32_t kEclTables = 6993;
// Up to this many devices to read, a pool walk per lookup is cheaper than
// the tables.
constexpr int32_t kVolserTableThreshold = 500;

template <typename Record> void destroyAll(OBJTYPEID type, int32_t capacity, int32_t (*destroy)(Record*))
{
    OCL all = ocl_new(capacity);
    HObj_allSet(type, &all);
    for (int32_t i = 0, n = ocl_size(all); i < n; ++i) {
        tagHOBJ* object = HObj_check(reinterpret_cast<void*>(ocl_at(all, i)), type);
        // Links go first, while the record they hang on still exists; destroy then gets an object
        // without any.
        HObj_unlinkAll(object);
        destroy(reinterpret_cast<Record*>(object));
    }
    ocl_del(all);
}

// The key tables for the length of a read.
class KeyTables {
public:
    explicit KeyTables(int32_t statusText)
    {
        hitable_create();
        hitable_fill(RingString(statusText));
    }
    ~KeyTables() { hitable_destroy(); }
    // A copy would run hitable_destroy a second time for the same tables, so copying is ruled out.
    KeyTables(const KeyTables&) = delete;
    KeyTables& operator=(const KeyTables&) = delete;
};

} // namespace
} // namespace hiupgrade

using namespace hiupgrade;

void hiUpgradeBreakAllHDevProcLinks()
{
    destroyAll<tagHDEVPROC>(TYPE_HDEVPROC, 200, HDevProc_destroy);
}

void hiUpgradeBreakAllHCuProcLinks()
{
    destroyAll<tagHCUPROC>(TYPE_HCUPROC, 30, HCuProc_destroy);
}

void hiUpgradeBreakAllHPortHPortLinks()
{
    OCL ports = ocl_new(60);
    HObj_allSet(TYPE_HPORT, &ports);
    for (int32_t i = 0, n = ocl_size(ports); i < n; ++i) {
        auto* port = reinterpret_cast<tagHPORT*>(HObj_check(reinterpret_cast<void*>(ocl_at(ports, i)), TYPE_HPORT));
        // Both ends of a pair are in the set, so the pointer is tested at each port's own turn and
        // an end without a partner is passed over.
        if (port->lpHPortPartner != nullptr)
            HObjs_unlink(port, HObj_check(port->lpHPortPartner, TYPE_HPORT));
    }
    ocl_del(ports);
}

void hiUpgradeZeroTimestamp()
{
    // A configuration without its one UPKO record keeps no time stamp.
    if (op_countObjs(TYPE_HUPKO) != 1)
        return;
    tagHUPKO* upko = objs_getHUPKOPtr();
    // Saved before the token is overwritten, so that an undo can bring it back.
    undo_save(&upko->hdr);
    std::memset(upko->abUpkoToken, 0, sizeof upko->abUpkoToken);
}

void hiUpgrade_ClearVOLSERVALID()
{
    OCL devices = ocl_new(64);
    HDev_allSet(&devices);
    for (int32_t i = 0, n = ocl_size(devices); i < n; ++i) {
        auto* device = reinterpret_cast<tagHDEV*>(ocl_at(devices, i));
        undo_save(&device->hdr);
        device->wHDevFlags &= static_cast<uint16_t>(~HDEV_VOLSER_VALID);
    }
    ocl_del(devices);
}

int32_t hiUpgrade_refreshNeededVOLSERs()
{
    OCL needed = ocl_new(kVolserTableThreshold);
    {
        const HIStatusShown shown(RingString(kVolserCheck));
        HObj_collectLive(TYPE_HDEV, &needed, [](const tagHEADER* record) {
            return (reinterpret_cast<const tagHDEV*>(record)->wHDevFlags & HDEV_VOLSER_VALID) == 0;
        });
    }
    // The copy of each fetched VOLSER to its physical device waits for the
    // reconciliation that follows.
    if (getInHouse())
        LOCALASSERT(objs_getVOLSERPropagationSuppressed());
    std::optional<KeyTables> tables;
    // Exactly 500 devices still go without tables; 501 build them. The optional lets the tables
    // exist for one case only.
    if (ocl_size(needed) > kVolserTableThreshold)
        tables.emplace(kVolserTables);
    const int32_t rc = hiHDev_reloadMultiple(needed, RingString(kVolserFetch), 0, 0);
    // Drops the tables, if any were built, as soon as the read is over, whether it succeeded or
    // not.
    tables.reset();
    ocl_del(needed);
    return rc;
}

int32_t hiUpgrade_reloadECLs(const char* statusText)
{
    // Built without a threshold, since no set is counted here. The tables last until the return
    // value has been worked out.
    const KeyTables tables(kEclTables);
    return hiHDev_reloadMultiple(nullptr, statusText, 0, 1);
}

// Once a session stands; without one the standalone answer. A failure is
// shown here, as the data interface's wrapper would.
int32_t HIHostCalls::di_hiUpgrade_refreshNeededVOLSERs()
{
    if (rhSessionHandle() == nullptr || getRunningStandalone())
        return StandaloneCalls::di_hiUpgrade_refreshNeededVOLSERs();
    const int32_t rc = hiUpgrade_refreshNeededVOLSERs();
    if (rh_failed(rc))
        hiDisplayHIRCAndKeepAlive(rc);
    // The caller gets 1 for success and 0 for failure; the code itself is seen only in the message
    // shown above.
    return rh_failed(rc) ? 0 : 1;
}
