// A change of a CHPID's type or mode: the host names the CHPIDs it affects,
// their records wait until the user's attributes go out with them, or the
// change is given up.
#include <vector>

#include "chpidlinks.h"
#include "hi/hchpid.h"
#include "hi/hchpidhost.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hobj.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/rhcalls.h"
#include "hi/rhchpid.h"
#include "lhtext.h"
#include "objs/fatal.h"

namespace {

// The records of the CHPIDs the last query named, the changed one first.
struct PendingTypeChange {
    // Tells a pending change from none; it is set only after the records are in place.
    bool exists = false;
    std::vector<LHCPI> records;
};

// There is one pending change for the whole program, so a second query must wait until the first
// is updated or cancelled.
PendingTypeChange& pendingTypeChange()
{
    static PendingTypeChange pending;
    return pending;
}

int32_t yesNo(bool value)
{
    return value ? 'Y' : 'N';
}

// Null when the model has no CHPID of that processor, CSS and number.
tagHCHPID* chpidOfRecord(const LHCPI& record)
{
    return hiHChpid_find(record.szProcId, static_cast<uint32_t>(record.ulCssId), static_cast<uint32_t>(record.ulChpid));
}

// The query's records read into the pending change and their CHPIDs into
// the set; the host's first record must be the changed CHPID's.
int32_t readAffected(tagHCHPID* chpid, uint32_t count, OCL* set)
{
    // The reply is read to its end and released before anything is judged, so each return below
    // leaves no reply open. A count of 0 gives no records and is refused.
    std::vector<LHCPI> records(count);
    for (LHCPI& record : records)
        rhCPI_next(&record);
    rhCPI_release();
    if (records.empty())
        return static_cast<int32_t>(HI_RC_UNEXPECTED_NUMOF_OBJECTS);
    std::vector<tagHCHPID*> affected;
    for (const LHCPI& record : records) {
        tagHCHPID* named = chpidOfRecord(record);
        // The affected list is empty only at the first record, so the order is checked there
        // alone; later records need only name a CHPID of the model.
        if (named == nullptr || (affected.empty() && named != chpid))
            return static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID);
        affected.push_back(named);
    }
    // Runs after all records have passed, so a refused reply adds nothing. The changed CHPID is
    // normally in the set already and is not added twice.
    for (tagHCHPID* named : affected)
        if (ocl_getIndex(*set, reinterpret_cast<intptr_t>(named)) < 0)
            *set = ocl_add(*set, reinterpret_cast<intptr_t>(named));
    pendingTypeChange().records = std::move(records);
    pendingTypeChange().exists = true;
    return 0;
}

// Puts the user's values over the host's record. Null texts are sent as empty, while a null CSS
// mask keeps the mask the host gave.
void applyTo(LHCPI& record, const HChpidNewAttrs& a)
{
    record.ulNewChpid = static_cast<int32_t>(a.newChpidId);
    putLHText(record.szDescription, a.description != nullptr ? a.description : "");
    record.eDynamicSwIdPresent = yesNo(a.dynamicSwitchPresent);
    record.ulDynamicSwId = static_cast<int32_t>(a.dynamicSwitchId);
    record.eManaged = yesNo(a.managed);
    putLHText(record.szIOCluster, a.ioClusterName != nullptr ? a.ioClusterName : "");
    // Derived from the text just written, so it has to follow that line.
    record.eIOClusterPresent = yesNo(record.szIOCluster[0] != '\0');
    record.ulType = static_cast<int32_t>(a.type);
    record.ulAccessMode = static_cast<int32_t>(a.mode);
    record.ulPCHID = static_cast<int32_t>(a.pchid);
    record.ePCHIDPresent = yesNo(a.pchidPresent);
    record.ulSpannedCount = static_cast<int32_t>(a.furtherAttribute);
    if (a.cssMask != nullptr)
        record.bCssMask = *a.cssMask;
    record.eOSDPrio = yesNo(a.osdPriorityQueuing);
    record.eOccupied = yesNo(a.occupied);
    record.eHCAPresent = yesNo(a.hcaPresent);
    record.ulAdapterId = static_cast<int32_t>(a.hcaAdapterId);
    record.ulAdapterPort = static_cast<int32_t>(a.hcaPort);
}

} // namespace

// Asks the host which CHPIDs a new type and mode would affect, and leaves their records pending
// for HChpidSet_update or HChpidSet_cancelUpdate. No other change may be pending. The CHPID itself
// is in the set even when the query fails.
int32_t HChpid_affectedHChpidSet(tagHCHPID* chpid, uint32_t newType, uint32_t newMode, OCL* set)
{
    HObj_check(chpid, TYPE_HCHPID);
    LOCALASSERT(set != nullptr && !pendingTypeChange().exists);
    if (ocl_getIndex(*set, reinterpret_cast<intptr_t>(chpid)) < 0)
        *set = ocl_add(*set, reinterpret_cast<intptr_t>(chpid));
    void* cached = nullptr;
    if (const int32_t rc = HObj_getLHObj(chpid, &cached, &lhCPICache); rh_failed(rc))
        return rc;
    // The wanted type and mode go into a copy, because the cached record must go on showing what
    // the host holds.
    LHCPI changed = *static_cast<const LHCPI*>(cached);
    changed.ulType = static_cast<int32_t>(newType);
    changed.ulAccessMode = static_cast<int32_t>(newMode);
    uint32_t count = 0;
    const auto rc = static_cast<int32_t>(rhCPI_changeTypeModeQuery(&changed, &count));
    if (rh_failed(rc)) {
        // After a failed query the reply is released here; otherwise readAffected does it.
        rhCPI_release();
        return rc;
    }
    if (const int32_t read = readAffected(chpid, count, set)) {
        HChpidSet_cancelUpdate();
        return read;
    }
    return rc;
}

int32_t HChpidSet_update(const HChpidNewAttrs& attrs)
{
    LOCALASSERT(pendingTypeChange().exists);
    // Whatever happens, the pending change ends here.
    struct Drop {
        ~Drop() { HChpidSet_cancelUpdate(); }
    } drop;
    if (const int32_t rc = chpidhost::beginChange(); rh_failed(rc))
        return rc;
    // This refers into the pending change, which lasts until drop is destroyed on return.
    std::vector<LHCPI>& records = pendingTypeChange().records;
    // The first record is the changed CHPID's, and readAffected lets no empty list through. It
    // takes all the user's attributes; the others take only type and mode.
    applyTo(records[0], attrs);
    for (size_t i = 1; i < records.size(); ++i) {
        records[i].ulType = static_cast<int32_t>(attrs.type);
        records[i].ulAccessMode = static_cast<int32_t>(attrs.mode);
    }
    const auto rc = static_cast<int32_t>(rhCPI_changeTypeMode(records.data(), static_cast<uint32_t>(records.size())));
    if (rh_failed(rc))
        return rc;
    // Every CHPID is found before any is loaded, so that a record the model
    // has no CHPID of leaves the model as it was.
    std::vector<tagHCHPID*> chpids;
    for (const LHCPI& record : records) {
        tagHCHPID* chpid = chpidOfRecord(record);
        if (chpid == nullptr)
            return static_cast<int32_t>(HI_RC_UNEXPECTED_OBJECT_ID);
        chpids.push_back(chpid);
    }
    for (size_t i = 0; i < records.size(); ++i)
        if (const int32_t loaded = HChpid_updateFromLHCPI(&chpids[i], &records[i]))
            return loaded;
    return rc;
}

// Puts back the empty state, dropping records and flag together; with nothing pending it changes
// nothing.
void HChpidSet_cancelUpdate()
{
    pendingTypeChange() = PendingTypeChange();
}

// Null with a count of 0 when nothing is pending. The records stay owned by the pending change, so
// the pointer ends with the next update or cancel.
const LHCPI* HChpidSet_pendingRecords(uint32_t* count)
{
    LOCALASSERT(count != nullptr);
    *count = static_cast<uint32_t>(pendingTypeChange().records.size());
    return pendingTypeChange().exists ? pendingTypeChange().records.data() : nullptr;
}
