// The control units of the UPKO with their CU-CHPID links and port lists,
// then their processor attachments after all of them; then the devices
// with their control-unit, partition and coupling-facility lists, the
// exposures of a multiple-exposure or group device folded into its base.
#include "hi/hcu.h"
#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "hi/hiframe.h"
#include "hi/hirefresh.h"
#include "hi/hirefreshread.h"
#include "hi/hlinkloaded.h"
#include "hi/hobj.h"
#include "hi/lhcache.h"
#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "hi/rhdvi.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "readstep.h"

namespace {

using hirefresh::readLists;
using hirefresh::slot;
using hirefresh::Step;

constexpr int32_t kCusMsg = 6980;
constexpr int32_t kCusProcessingMsg = 6981;
constexpr int32_t kDevicesMsg = 6982;
constexpr int32_t kDevicesProcessingMsg = 6983;
constexpr const char kCuProcsTitle[] = "UPKO read: control unit <=> processors - processing";
constexpr uint32_t kFlagYes = 'Y';
// A control unit's lists name CHPIDs and ports (CII, CXI), never partitions.
constexpr int32_t kCuLastListKind = 2;

// Traces what was wrong with which number and gives back the code that ends the read, so a caller
// can return the result directly.
int32_t refusedUnit(const char* what, unsigned long number)
{
    obuTrace(10000, __FILE__, __LINE__, "refresh refused: %s (%lu)", what, number);
    return static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
}

// The calls must follow the order of the host's reply: the unit's own record, then its CU-CHPID
// links, then its lists. The first call yields the counts for the other two, and the object it
// leads to has to exist before readLists can reconcile links against it.
int32_t readControlUnit()
{
    auto* record = slot<LHCUI>(lhCUICache);
    uint32_t lists = 0;
    uint32_t links = 0;
    tagHCU* cu = nullptr;
    int32_t rc = rhCUI_nextCUI(record, &lists, &links);
    if (!rh_failed(rc))
        rc = HCu_updateFromLHCUI(&cu, record);
    for (uint32_t i = 0; i < links && !rh_failed(rc); ++i) {
        auto* link = slot<LHCOI>(lhCOICache);
        if (rc = rhCUI_nextCOI(link); !rh_failed(rc))
            rc = HCuChpid_loadAndLink(link);
    }
    if (!rh_failed(rc))
        rc = readLists(cu, lists, rhCUI_nextCII, nullptr, hiRefresh_reconcileCuLinks, kCuLastListKind);
    return rc;
}

// Takes one attachment record; the caller must have read all control units first, because these
// records follow them in the same reply.
int32_t readCuProcessor()
{
    auto* record = slot<LHCAI>(lhCAICache);
    tagHCUPROC* attachment = nullptr;
    int32_t rc = rhCUI_nextCAI(record);
    if (!rh_failed(rc))
        rc = HCuProc_updateFromLHCAI(&attachment, record);
    if (rh_failed(rc))
        return rc;
    // The update can succeed and still leave the pointer null; this test has to come before the
    // dereference below.
    if (attachment == nullptr)
        return refusedUnit("a CU-processor record that gives no attachment", static_cast<uint32_t>(record->ulCuNumber));
    // An attachment that already has its processor is left as it is; only one without a processor
    // is linked from the record.
    return attachment->lpHProc == nullptr ? HCuProc_linkLoaded(attachment, record) : 0;
}

// Either flag alone is not enough, as the base carries it too. With the flag set, device 101 on
// base 100 is an exposure, while device 100 on base 100 is the base itself and is read as a normal
// device.
bool isExposure(const LHDVI* record)
{
    return (static_cast<uint32_t>(record->eMultExpFlag) == kFlagYes ||
            static_cast<uint32_t>(record->eGroupDevFlag) == kFlagYes) &&
           record->ulBaseDevId != record->ulDevId;
}

bool isBlank(const LHDVI* record)
{
    // All three fields must be empty: device number 0 is still read when its unit or model is
    // filled.
    return record->ulDevId == 0 && record->szDevUnit[0] == '\0' && record->szDevModel[0] == '\0';
}

// An exposure's number joins its base's list of exposures.
int32_t foldExposure(const LHDVI* record, uint32_t lists, tagHDEV* base)
{
    const auto number = static_cast<uint32_t>(record->ulDevId);
    // Folding keeps nothing of an exposure but its number, so lists that came with it would have
    // no object to be linked to.
    if (lists != 0)
        return refusedUnit("an exposure device with lists of its own", number);
    // The base must be the last ordinary device read. After base 200, exposures 201 and 202 fold
    // into it; once device 300 has been read, an exposure 203 that names 200 is refused.
    if (base == nullptr || base->ulDevId != static_cast<uint32_t>(record->ulBaseDevId) || base->vlaExposures == nullptr)
        return refusedUnit("an exposure device with no current base", number);
    // A number already in the list changes nothing and so needs no undo entry. For a new one the
    // state is saved before the list is changed.
    if (vla_findObjIndex(base->vlaExposures, number) < 0) {
        undo_save(&base->hdr);
        vla_appendUnique(base->vlaExposures, number);
    }
    return 0;
}

// The device of a record that is no exposure; *base becomes it when it has
// exposures, else none.
int32_t readDevice(const LHDVI* record, uint32_t lists, tagHDEV** base)
{
    *base = nullptr;
    tagHDEV* device = nullptr;
    if (const int32_t rc = HDev_updateFromLHDVI(&device, record); rh_failed(rc))
        return rc;
    // A placeholder loses its mark once its real record has arrived, but only if that record left
    // it with the coupling-facility flag; otherwise the read ends here.
    if ((device->wStatus & HOBJS_CF_PLACEHOLDER) != 0) {
        if (device->eCFFlag != kFlagYes)
            return refusedUnit("a coupling-facility device read without its flag", device->ulDevId);
        undo_save(&device->hdr);
        device->wStatus &= static_cast<uint16_t>(~HOBJS_CF_PLACEHOLDER);
    }
    if (HDev_hasExposures(device)) {
        LOCALASSERT(device->ulDevId == static_cast<uint32_t>(record->ulDevId));
        *base = device;
    }
    // A device's lists may be of all three kinds, since the default lastKind of 3 applies; no
    // partition set is handed in for the matching.
    return readLists(device, lists, rhDVI_nextCII, nullptr, hiRefresh_reconcileDeviceLinks);
}

} // namespace

// One request serves both loops: the units are taken first, the attachments after them, and the
// reply is released once, at the end. The two Step objects live in separate blocks, so the first
// indicator has ended before the second starts.
int32_t hiRefresh_readControlUnits()
{
    uint32_t count = 0;
    uint32_t attachments = 0;
    hiRefresh_setStatusMessage(RingString(kCusMsg));
    int32_t rc = static_cast<int32_t>(rhCUI_all(&count, &attachments));
    if (!rh_failed(rc)) {
        const Step step(RingString(kCusMsg), RingString(kCusProcessingMsg), count, 50);
        for (uint32_t i = 0; i < count && !rh_failed(rc); ++i) {
            step.at(i);
            rc = readControlUnit();
        }
    }
    if (!rh_failed(rc)) {
        const Step step(RingString(kCusMsg), kCuProcsTitle, attachments, 50);
        for (uint32_t i = 0; i < attachments && !rh_failed(rc); ++i) {
            step.at(i);
            rc = readCuProcessor();
        }
    }
    // Reached after a failed request or a failed record as well, as neither loop returns early.
    LOCALASSERT(rhCUI_release() == 0);
    return rc;
}

int32_t hiRefresh_readDevices()
{
    uint32_t count = 0;
    hiRefresh_setStatusMessage(RingString(kDevicesMsg));
    // The attachments come from the control units' processors, not here.
    int32_t rc = static_cast<int32_t>(rhDVI_all(&count, nullptr));
    if (!rh_failed(rc)) {
        const Step step(RingString(kDevicesMsg), RingString(kDevicesProcessingMsg), count, 250);
        // Declared outside the loop because an exposure refers to a device read in an earlier
        // round.
        tagHDEV* base = nullptr;
        for (uint32_t i = 0; i < count && !rh_failed(rc); ++i) {
            step.at(i);
            auto* record = slot<LHDVI>(lhDVICache);
            uint32_t lists = 0;
            // A blank record is passed over with a good code and leaves base alone, so exposures
            // behind it can still be folded.
            if (rc = rhDVI_nextDVI(record, &lists); rh_failed(rc) || isBlank(record))
                continue;
            rc = isExposure(record) ? foldExposure(record, lists, base) : readDevice(record, lists, &base);
        }
    }
    LOCALASSERT(rhDVI_releaseFromHost() == 0);
    return rc;
}
