/*
 * Gives model objects their host records through one cache per record type. A lookup first
 * compares the object's key fields with the cached records; on a miss it makes one host request
 * for the object's type, or fetches the whole port list of a switch for a port. A production file
 * is answered from its cache alone, without a request. The record pointer handed out points into a
 * cache slot, not to a copy, and the slot remembers the object it was last matched with. Loaders
 * that already hold a record put it into the cache directly through the add functions.
 */
#include "hi/lhobj.h"

#include <cstring>

#include "hi/hiframe.h"
#include "hi/hobj.h"
#include "hi/lhcache.h"
#include "hi/lhrec.h"
#include "hi/rhcalls.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"

namespace {

// The width counts the terminating zero, so a width of 9 compares names of up to eight characters
// in full. "SYS1" and "SYS10" differ at the fifth character, where one has its terminator, and
// whatever follows the terminator in a fixed-size field is not looked at.
bool sameText(const char* lh, const char* host, size_t width)
{
    return std::strncmp(lh, host, width) == 0;
}

// Objects below a processor hold no copy of its name, so keys are built through the parent
// pointer. An object not yet linked to its processor therefore has no usable key and stops at the
// assertion.
const char* procName(const tagHPROC* proc)
{
    LOCALASSERT(proc != nullptr);
    return proc->szProcId;
}

const char* opsysName(const tagHOPSYS* opsys)
{
    LOCALASSERT(opsys != nullptr);
    return opsys->szId;
}

uint32_t switchNumber(const tagHSWITCH* sw)
{
    LOCALASSERT(sw != nullptr);
    return sw->ulSwitchNum;
}

// Checks both ends of the link, although only the CHPID is returned, because the callers go on to
// read the control unit number through the same link.
const tagHCHPID* chpidOf(const tagHCUCHPID* link)
{
    LOCALASSERT(link->lpHChpid != nullptr && link->lpHCu != nullptr);
    return link->lpHChpid;
}

// An esoteric reaches its operating system only through its EDT, so this link has to exist before
// any part of the esoteric's key above its own name can be read.
const tagHEDT* edtOf(const tagHESOTERIC* esoteric)
{
    LOCALASSERT(esoteric->lpHEDT != nullptr);
    return esoteric->lpHEDT;
}

// Record numbers are signed and model numbers unsigned. Converting first makes the comparison one
// of equal types; a record value of -1 becomes 4294967295 and does not equal any small number.
uint32_t asU(int32_t value)
{
    return static_cast<uint32_t>(value);
}

// The key fields of the record against those of the host object.
bool matches(const void* record, const tagHOBJ* hobj)
{
    // The object's type alone decides how the untyped record is read. The caller must therefore
    // pass a record from the cache that belongs to that type; a record of another type would be
    // read through the wrong layout without any error.
    switch (hobj->hdr.type) {
    case TYPE_HPROC: {
        auto* o = reinterpret_cast<const tagHPROC*>(hobj);
        return sameText(static_cast<const LHPRI*>(record)->szProcId, o->szProcId, 9);
    }
    case TYPE_HCS: {
        auto* o = reinterpret_cast<const tagHCS*>(hobj);
        auto* r = static_cast<const LHCSSI*>(record);
        return asU(r->ulCssId) == o->ulCssId && sameText(r->szProcId, procName(o->lpHProc), 9);
    }
    case TYPE_HPART: {
        auto* o = reinterpret_cast<const tagHPART*>(hobj);
        auto* r = static_cast<const LHPAI*>(record);
        return sameText(r->szName, o->szName, 9) && sameText(r->szProcId, procName(o->lpHProc), 9) &&
               asU(r->ulCssId) == o->ulCssId;
    }
    case TYPE_HCHPID: {
        auto* o = reinterpret_cast<const tagHCHPID*>(hobj);
        auto* r = static_cast<const LHCPI*>(record);
        // The number alone does not identify a CHPID: 10 in channel subsystem 0 and 10 in channel
        // subsystem 1 of one processor are two objects, so processor and subsystem take part in
        // the key.
        return asU(r->ulChpid) == o->ulChpid && sameText(r->szProcId, procName(o->lpChpidProc), 9) &&
               asU(r->ulCssId) == o->ulCssId;
    }
    case TYPE_HCU:
        return asU(static_cast<const LHCUI*>(record)->ulCuNumber) == reinterpret_cast<const tagHCU*>(hobj)->ulCuNumber;
    case TYPE_HDEV:
        return asU(static_cast<const LHDVI*>(record)->ulDevId) == reinterpret_cast<const tagHDEV*>(hobj)->ulDevId;
    case TYPE_HSWITCH:
        return asU(static_cast<const LHSWI*>(record)->ulSwitchNum) ==
               reinterpret_cast<const tagHSWITCH*>(hobj)->ulSwitchNum;
    case TYPE_HPORT: {
        auto* o = reinterpret_cast<const tagHPORT*>(hobj);
        auto* r = static_cast<const LHPOI*>(record);
        return asU(r->ulPortNum) == o->ulPortNum && asU(r->ulSwitchNum) == switchNumber(o->lpHSwitch);
    }
    case TYPE_HSWITCHCONFIG: {
        auto* o = reinterpret_cast<const tagHSWITCHCONFIG*>(hobj);
        auto* r = static_cast<const LHSCI*>(record);
        return sameText(r->szId, o->szId, 9) && asU(r->ulSwitchNum) == switchNumber(o->lpHSwitch);
    }
    case TYPE_HOPSYS:
        return sameText(static_cast<const LHOSI*>(record)->szId, reinterpret_cast<const tagHOPSYS*>(hobj)->szId, 9);
    case TYPE_HEDT: {
        auto* o = reinterpret_cast<const tagHEDT*>(hobj);
        auto* r = static_cast<const LHEDI*>(record);
        return sameText(r->szId, o->szId, 3) && sameText(r->szOpsysId, opsysName(o->lpHOpsys), 9);
    }
    case TYPE_HESOTERIC: {
        auto* o = reinterpret_cast<const tagHESOTERIC*>(hobj);
        auto* r = static_cast<const LHEGI*>(record);
        // The same esoteric name may stand in several EDTs, and the same EDT id under several
        // operating systems, so all three levels are compared.
        const tagHEDT* edt = edtOf(o);
        return sameText(r->szName, o->szName, 9) && sameText(r->szOpsysId, opsysName(edt->lpHOpsys), 9) &&
               sameText(r->szEDTId, edt->szId, 3);
    }
    case TYPE_HCUPROC: {
        auto* o = reinterpret_cast<const tagHCUPROC*>(hobj);
        auto* r = static_cast<const LHCAI*>(record);
        LOCALASSERT(o->lpHCu != nullptr);
        return asU(r->ulCuNumber) == o->lpHCu->ulCuNumber && sameText(r->szProcId, procName(o->lpHProc), 9) &&
               asU(r->ulCssId) == o->ulCssId;
    }
    case TYPE_HDEVPROC: {
        auto* o = reinterpret_cast<const tagHDEVPROC*>(hobj);
        auto* r = static_cast<const LHDAI*>(record);
        LOCALASSERT(o->lpHDev != nullptr);
        return asU(r->ulDevId) == o->lpHDev->ulDevId && sameText(r->szProcId, procName(o->lpHProc), 9) &&
               asU(r->ulCssId) == o->ulCssId;
    }
    case TYPE_HCUCHPID: {
        auto* o = reinterpret_cast<const tagHCUCHPID*>(hobj);
        auto* r = static_cast<const LHCOI*>(record);
        const tagHCHPID* chpid = chpidOf(o);
        // A link has no number of its own; its key is the full CHPID key plus the control unit
        // number, all taken from the two linked objects.
        return asU(r->ulChpid) == chpid->ulChpid && sameText(r->szProcId, procName(chpid->lpChpidProc), 9) &&
               asU(r->ulCssId) == chpid->ulCssId && asU(r->ulCuNumber) == o->lpHCu->ulCuNumber;
    }
    case TYPE_HDEVOS: {
        auto* o = reinterpret_cast<const tagHDEVOS*>(hobj);
        auto* r = static_cast<const LHODI*>(record);
        LOCALASSERT(o->lpHDev != nullptr);
        return asU(r->ulDevId) == o->lpHDev->ulDevId && sameText(r->szOpsysId, opsysName(o->lpHOpsys), 9);
    }
    default:
        // A type without a case has no record key here. Should execution continue past the
        // assertion, the answer is no match.
        LOCALASSERT(false);
    }
    return false;
}

// The one request of the host object's type into the slot's record.
int32_t readRecord(const tagHOBJ* hobj, void* out)
{
    // The requests use the same key fields that matches() compares, so a record fetched here is
    // found again by the next lookup. A new object type needs its case in both switches and in
    // lh_cacheOfHObjType. Ports have no case because HObj_getLHObj sends them to readPorts.
    switch (hobj->hdr.type) {
    case TYPE_HCHPID: {
        auto* o = reinterpret_cast<const tagHCHPID*>(hobj);
        return rhCPI_get(procName(o->lpChpidProc), o->ulCssId, o->ulChpid, static_cast<LHCPI*>(out));
    }
    case TYPE_HCU:
        return rhCUI_get(reinterpret_cast<const tagHCU*>(hobj)->ulCuNumber, static_cast<LHCUI*>(out));
    case TYPE_HCUCHPID: {
        auto* o = reinterpret_cast<const tagHCUCHPID*>(hobj);
        const tagHCHPID* chpid = chpidOf(o);
        // The subsystem comes from the CHPID, not from the link, just as in the comparison of
        // cached link records.
        return rhCOI_getlink(procName(chpid->lpChpidProc), chpid->ulCssId, chpid->ulChpid, o->lpHCu->ulCuNumber,
                             static_cast<LHCOI*>(out));
    }
    case TYPE_HCUPROC: {
        auto* o = reinterpret_cast<const tagHCUPROC*>(hobj);
        LOCALASSERT(o->lpHCu != nullptr);
        return rhCAI_getlink(procName(o->lpHProc), o->ulCssId, o->lpHCu->ulCuNumber, 0, static_cast<LHCAI*>(out));
    }
    case TYPE_HDEV:
        return rhDVI_get(reinterpret_cast<const tagHDEV*>(hobj)->ulDevId, static_cast<LHDVI*>(out));
    case TYPE_HDEVOS: {
        auto* o = reinterpret_cast<const tagHDEVOS*>(hobj);
        LOCALASSERT(o->lpHDev != nullptr);
        return rhODI_getlink(opsysName(o->lpHOpsys), o->lpHDev->ulDevId, 0, static_cast<LHODI*>(out));
    }
    case TYPE_HEDT: {
        auto* o = reinterpret_cast<const tagHEDT*>(hobj);
        return rhEDI_get(opsysName(o->lpHOpsys), o->szId, static_cast<LHEDI*>(out));
    }
    case TYPE_HESOTERIC: {
        auto* o = reinterpret_cast<const tagHESOTERIC*>(hobj);
        const tagHEDT* edt = edtOf(o);
        return rhEGI_get(opsysName(edt->lpHOpsys), edt->szId, o->szName, static_cast<LHEGI*>(out));
    }
    case TYPE_HOPSYS:
        return rhOSI_get(reinterpret_cast<const tagHOPSYS*>(hobj)->szId, static_cast<LHOSI*>(out));
    case TYPE_HDEVPROC: {
        auto* o = reinterpret_cast<const tagHDEVPROC*>(hobj);
        LOCALASSERT(o->lpHDev != nullptr);
        return rhDAI_getlink(procName(o->lpHProc), o->ulCssId, o->lpHDev->ulDevId, 0, static_cast<LHDAI*>(out));
    }
    case TYPE_HPART: {
        auto* o = reinterpret_cast<const tagHPART*>(hobj);
        return rhPAI_get(procName(o->lpHProc), o->ulCssId, o->szName, static_cast<LHPAI*>(out));
    }
    case TYPE_HPROC:
        return rhPRI_get(reinterpret_cast<const tagHPROC*>(hobj)->szProcId, static_cast<LHPRI*>(out));
    case TYPE_HSWITCH:
        return rhSWI_get(reinterpret_cast<const tagHSWITCH*>(hobj)->ulSwitchNum, static_cast<LHSWI*>(out));
    case TYPE_HSWITCHCONFIG: {
        auto* o = reinterpret_cast<const tagHSWITCHCONFIG*>(hobj);
        return rhSCI_get(switchNumber(o->lpHSwitch), o->szId, static_cast<LHSCI*>(out));
    }
    case TYPE_HCS: {
        auto* o = reinterpret_cast<const tagHCS*>(hobj);
        return rhCSS_get(procName(o->lpHProc), o->ulCssId, static_cast<LHCSSI*>(out));
    }
    default:
        LOCALASSERT(false);
    }
    return 0;
}

// All ports of the port's switch into the POI cache, then the port's slot.
int32_t readPorts(const tagHPORT* port, LLCache* cache, ROItem** found)
{
    // One request brings all ports of the switch, so later lookups of its other ports can be
    // answered from the cache. For a switch with 16 ports, 16 records are added and the wanted one
    // is then searched for by key, as the host's order is not relied on.
    uint32_t count = 0;
    int32_t rc = rhPOI_all(switchNumber(port->lpHSwitch), &count);
    if (rh_failed(rc))
        return rc;
    for (uint32_t k = 0; k < count; ++k) {
        ROItem* item = ll_newRecord(cache);
        rc = rhPOI_next(static_cast<LHPOI*>(item->lpLHObj));
        // The slot was taken before the fetch, so a failed fetch has to give it back, or a slot in
        // use would hold no valid record. Ports fetched before the failure stay cached. From here
        // on each way out must also release the host's port list.
        if (rh_failed(rc)) {
            ll_giveBackHead(item, cache);
            rhPOI_release();
            return rc;
        }
    }
    *found = lh_findCachedLHObj(port, cache);
    rhPOI_release();
    // The host's port list lacks the port it was asked for: host data, not a
    // fault of ours.
    return *found != nullptr ? 0 : RH_RC_BAD_HOST_DATA;
}

// Copies as many bytes as the cache's record size says, so the source must be at least that long
// and of the cache's type. No search is made for a record with the same key, and the slot is not
// tied to an object until a lookup matches it.
void* addRecord(LLCache* cache, const void* record)
{
    ROItem* item = ll_newRecord(cache);
    std::memcpy(item->lpLHObj, record, cache->recordSize);
    return item->lpLHObj;
}

LLCache* cacheOfLHType(uint32_t lhType)
{
    // A record type without a case yields nullptr, which lh_addLHObj passes on as "not cached"
    // rather than treating it as an error.
    switch (lhType) {
    case LHT_PRI:
        return &lhPRICache;
    case LHT_PAI:
        return &lhPAICache;
    case LHT_CPI:
        return &lhCPICache;
    case LHT_CHI:
        return &lhCHICache;
    case LHT_DVI:
        return &lhDVICache;
    case LHT_SWI:
        return &lhSWICache;
    case LHT_POI:
        return &lhPOICache;
    case LHT_CUI:
        return &lhCUICache;
    case LHT_OSI:
        return &lhOSICache;
    case LHT_EDI:
        return &lhEDICache;
    case LHT_EGI:
        return &lhEGICache;
    case LHT_CAI:
        return &lhCAICache;
    case LHT_DAI:
        return &lhDAICache;
    case LHT_COI:
        return &lhCOICache;
    case LHT_ODI:
        return &lhODICache;
    case LHT_CSS:
        return &lhCSSCache;
    default:
        return nullptr;
    }
}

} // namespace

// Walks the ring of slots once from its head and returns the first record whose key matches. A hit
// also ties the slot to the object, so the search changes the cache even though it reads like a
// query.
ROItem* lh_findCachedLHObj(const void* hobj, LLCache* cache)
{
    LOCALASSERT(cache != nullptr && cache->initialised && cache->lpHead != nullptr);
    const tagHOBJ* object = HObj_check(hobj);
    ROItem* item = cache->lpHead;
    do {
        // Slots in use stand together at the front of the ring, so the first one not in use ends
        // the search. Code that frees a slot has to keep this order, or records behind the gap
        // would no longer be found.
        if (item->eROItemStatus != ROI_InUse)
            break;
        if (matches(item->lpLHObj, object)) {
            item->lpHObj = const_cast<tagHOBJ*>(object);
            return item;
        }
        item = ll_next(item);
    } while (item != cache->lpHead);
    // A production file's saved cache comes from the file: a record missing
    // there is answered as not allowed by the caller, not as a fault.
    return nullptr;
}

// Returns 0 with the record in lhObj, or a failing code with lhObj left as it was. The cache must
// be the one for the object's type, as lh_cacheOfHObjType gives it. CHPID-partition links are
// excluded because neither the key comparison nor the request switch has a case for them.
int32_t HObj_getLHObj(const void* hobj, void** lhObj, LLCache* cache)
{
    LOCALASSERT(hobj != nullptr && lhObj != nullptr && cache != nullptr && cache->initialised);
    const tagHOBJ* object = HObj_check(hobj);
    LOCALASSERT(object->hdr.type != TYPE_HCHPIDPART);
    ROItem* item = lh_findCachedLHObj(object, cache);
    if (item == nullptr) {
        // A production file is never completed by a host request; a record that its cache lacks is
        // reported with this code.
        if (getConfigIsProd())
            return RH_RC_PROD_FILE;
        if (object->hdr.type == TYPE_HPORT) {
            const int32_t rc = readPorts(reinterpret_cast<const tagHPORT*>(object), cache, &item);
            if (rc != 0)
                return rc;
        } else {
            item = ll_newRecord(cache);
            const int32_t rc = readRecord(object, item->lpLHObj);
            // Only failing codes end here. A nonzero code that does not count as failed keeps the
            // record, and the caller gets 0.
            if (rh_failed(rc)) {
                ll_giveBackHead(item, cache);
                return rc;
            }
        }
    }
    LOCALASSERT(item != nullptr);
    *lhObj = item->lpLHObj;
    // Needed for a freshly fetched record, whose slot has not been through a successful search;
    // after a hit it only repeats the assignment.
    item->lpHObj = const_cast<tagHOBJ*>(object);
    ll_touchRecord(item, cache);
    return 0;
}

// Goes through the slot array by index, not along the ring, so the order says nothing about recent
// use. A callback returning 0 stops the walk and makes the result 0; otherwise it is 1, also when
// no slot qualified. With inUseOnly false the callback is handed records of unused slots too and
// must cope with their content.
int32_t lh_forAllCachedRecords(LLCache* cache, bool inUseOnly, LHRECORDCALLBACK callback, void* a, void* b, void* c)
{
    LOCALASSERT(cache != nullptr && cache->initialised);
    for (int32_t k = 0; k < cache->slotCount; ++k) {
        ROItem* item = &cache->items[k];
        if (inUseOnly && item->eROItemStatus != ROI_InUse)
            continue;
        if (callback(item->lpLHObj, a, b, c) == 0)
            return 0;
    }
    return 1;
}

// The adders from here on differ only in the cache they fill. Their untyped parameter hides a
// wrong record type from the compiler, so the caller has to choose the one that fits its record.
void* lh_addLHPRI(const void* record)
{
    return addRecord(&lhPRICache, record);
}
void* lh_addLHCSS(const void* record)
{
    return addRecord(&lhCSSCache, record);
}
void* lh_addLHPAI(const void* record)
{
    return addRecord(&lhPAICache, record);
}
void* lh_addLHCHI(const void* record)
{
    return addRecord(&lhCHICache, record);
}
void* lh_addLHCPI(const void* record)
{
    return addRecord(&lhCPICache, record);
}
void* lh_addLHSWI(const void* record)
{
    return addRecord(&lhSWICache, record);
}
void* lh_addLHPOI(const void* record)
{
    return addRecord(&lhPOICache, record);
}
void* lh_addLHCUI(const void* record)
{
    return addRecord(&lhCUICache, record);
}
void* lh_addLHCAI(const void* record)
{
    return addRecord(&lhCAICache, record);
}
void* lh_addLHCOI(const void* record)
{
    return addRecord(&lhCOICache, record);
}
void* lh_addLHOSI(const void* record)
{
    return addRecord(&lhOSICache, record);
}
void* lh_addLHEDI(const void* record)
{
    return addRecord(&lhEDICache, record);
}
void* lh_addLHEGI(const void* record)
{
    return addRecord(&lhEGICache, record);
}
void* lh_addLHODI(const void* record)
{
    return addRecord(&lhODICache, record);
}
void* lh_addLHDAI(const void* record)
{
    return addRecord(&lhDAICache, record);
}
void* lh_addLHDVI(const void* record)
{
    return addRecord(&lhDVICache, record);
}
void* lh_addLHSCI(const void* record)
{
    return addRecord(&lhSCICache, record);
}
void* lh_addLHPCI(const void* record)
{
    return addRecord(&lhPCICache, record);
}
void* lh_addLHGGI(const void* record)
{
    return addRecord(&lhGGICache, record);
}

// For callers that know the record type only at run time, such as the pass over a reply context.
// The result is the cached copy, or nullptr when the type has no cache in the switch.
void* lh_addLHObj(const void* record, uint32_t lhType)
{
    LLCache* cache = cacheOfLHType(lhType);
    return cache != nullptr ? addRecord(cache, record) : nullptr;
}

// Selects by model object type, whereas cacheOfLHType selects by record type; the two numberings
// must not be mixed. An unknown type is a program fault here and asserts, since a lookup cannot go
// on without a cache.
LLCache* lh_cacheOfHObjType(uint32_t type)
{
    switch (type) {
    case TYPE_HCHPID:
        return &lhCPICache;
    case TYPE_HCU:
        return &lhCUICache;
    case TYPE_HCUCHPID:
        return &lhCOICache;
    case TYPE_HCUPROC:
        return &lhCAICache;
    case TYPE_HDEV:
        return &lhDVICache;
    case TYPE_HDEVOS:
        return &lhODICache;
    case TYPE_HEDT:
        return &lhEDICache;
    case TYPE_HESOTERIC:
        return &lhEGICache;
    case TYPE_HOPSYS:
        return &lhOSICache;
    case TYPE_HDEVPROC:
        return &lhDAICache;
    case TYPE_HPART:
        return &lhPAICache;
    case TYPE_HPORT:
        return &lhPOICache;
    case TYPE_HPROC:
        return &lhPRICache;
    case TYPE_HSWITCH:
        return &lhSWICache;
    case TYPE_HSWITCHCONFIG:
        return &lhSCICache;
    case TYPE_HCS:
        return &lhCSSCache;
    case TYPE_HCHPIDPART:
        return &lhCHICache;
    default:
        LOCALASSERT(false);
    }
    return nullptr;
}

// For callers that cannot continue without the record: every nonzero code, the one for a
// production file included, goes to the fatal display. Code that can handle a missing record calls
// HObj_getLHObj instead.
void* HObjToLHObj(const void* hobj)
{
    const tagHOBJ* object = HObj_check(hobj);
    void* record = nullptr;
    const int32_t rc = HObj_getLHObj(object, &record, lh_cacheOfHObjType(object->hdr.type));
    if (rc != 0)
        hiDisplayHIRCAndDie(rc);
    return record;
}
