/*
 * Keeps the model's CHPID objects and their links to partitions in step with the host's LH
 * records. A record comes in through an HObjLoader, which joins an object type and a record type
 * to one function that creates the object and one that copies the fields; HChpid_toLHCPI carries
 * the fields back out. Lookups go by processor, CHPID number and channel subsystem together, so a
 * spanned CHPID can have one instance per subsystem. The functions that fill an OCL add to a list
 * the caller has already made.
 */
#include "hi/hchpid.h"

#include <cstring>

#include <plat/text.h>

#include "hi/hhobj.h"
#include "hi/hilink.h"
#include "hi/hobj.h"
#include "hi/hobjload.h"
#include "hi/hproc.h"
#include "hi/rhkey.h"
#include "lhtext.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/op.h"
#include "objs/vla.h"

namespace {

tagHCHPID* checkedChpid(tagHCHPID* chpid)
{
    return reinterpret_cast<tagHCHPID*>(HObj_check(chpid, TYPE_HCHPID));
}

tagHOBJ* saveNewChpid(const void* record)
{
    const auto* r = static_cast<const LHCPI*>(record);
    return reinterpret_cast<tagHOBJ*>(
        HChpid_saveNew(r->szProcId, static_cast<uint32_t>(r->ulCssId), static_cast<uint32_t>(r->ulChpid)));
}

// Runs for a new object and for one that is loaded again, so each field named here is overwritten.
// The host's signed words are stored unsigned with the same bits: -1 becomes 0xFFFFFFFF. The
// record's szDescription lands in szLocation, and HChpid_toLHCPI reverses that, so a field added
// here usually needs its line there too.
void copyChpid(tagHOBJ* object, const void* lh)
{
    auto* c = reinterpret_cast<tagHCHPID*>(object);
    const auto* r = static_cast<const LHCPI*>(lh);
    auto u = [](int32_t value) { return static_cast<uint32_t>(value); };
    c->ulChpid = u(r->ulChpid);
    c->ulType = u(r->ulType);
    c->ulAccessMode = u(r->ulAccessMode);
    c->eDynamicSwIdPresent = u(r->eDynamicSwIdPresent);
    c->ulDynamicSwId = u(r->ulDynamicSwId);
    copyLHText(c->szLocation, r->szDescription);
    c->eManaged = u(r->eManaged);
    copyLHText(c->szIOCluster, r->szIOCluster);
    c->ulMFS = u(r->ulMFS);
    c->ulCssId = u(r->ulCssId);
    c->ePCHIDPresent = u(r->ePCHIDPresent);
    c->ulPCHID = u(r->ulPCHID);
    c->ulSpannedCount = u(r->ulSpannedCount);
    c->bCssMask = r->bCssMask;
    c->eOSDPrio = u(r->eOSDPrio);
    c->eOccupied = u(r->eOccupied);
    c->eHCAPresent = u(r->eHCAPresent);
    c->ulAdapterId = u(r->ulAdapterId);
    c->ulAdapterPort = u(r->ulAdapterPort);
    c->ulIQDFunction = u(r->ulIQDFunction);
}

// Filled by position: object type, record type, creator, copier. The creator and the copier must
// both expect the record type named here, because each gets the record as an untyped pointer and
// casts it.
constexpr HObjLoader kChpidLoader = {TYPE_HCHPID, LHT_CPI, saveNewChpid, copyChpid};

// Creating a link takes nothing from the record: copyChpidPart brings in ulLinkType afterwards,
// and HChpidPart_loadAndLink joins the two ends.
tagHOBJ* saveNewChpidPart(const void*)
{
    return reinterpret_cast<tagHOBJ*>(HChpidPart_saveNew());
}

void copyChpidPart(tagHOBJ* object, const void* lh)
{
    reinterpret_cast<tagHCHPIDPART*>(object)->ulLinkType =
        static_cast<uint32_t>(static_cast<const LHCHI*>(lh)->ulLinkType);
}

constexpr HObjLoader kChpidPartLoader = {TYPE_HCHPIDPART, LHT_CHI, saveNewChpidPart, copyChpidPart};

// Serves the CHPID side and the partition side alike, as both keep their links in a
// vlaHChpidParts. Entries are appended with no search for duplicates, and the result counts what
// the list held before: 2 old entries and 3 links give 5.
int32_t chpidPartLinksOf(const tagVLA* links, OCL* set)
{
    LOCALASSERT(set != nullptr);
    ocl_size(*set);
    for (int32_t i = 0, n = vla_size(links); i < n; ++i)
        *set = ocl_add(
            *set, reinterpret_cast<intptr_t>(HObj_check(reinterpret_cast<void*>(vla_get(links, i)), TYPE_HCHPIDPART)));
    return ocl_size(*set);
}

} // namespace

int32_t HChpid_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HCHPID, set);
}

// A typeCode of 0 means no filter, so CHPIDs whose ulType is 0 cannot be asked for by themselves.
int32_t hiHChpid_allSetByType(OCL* set, uint32_t typeCode)
{
    if (typeCode == 0)
        return HChpid_allSet(set);
    LOCALASSERT(set != nullptr);
    ocl_size(*set); // proves that the list exists before the walk
    // The callback captures nothing, so the list and the wanted type travel through the data
    // pointer. The list goes by address because ocl_add returns the list to carry on with, and the
    // caller has to see that value.
    struct Walk {
        OCL* set;
        uint32_t type;
    } walk{set, typeCode};
    op_forAllObjects(
        TYPE_HCHPID,
        [](tagHEADER* record, void* data) -> int32_t {
            auto* w = static_cast<Walk*>(data);
            if (reinterpret_cast<tagHCHPID*>(record)->ulType == w->type)
                *w->set = ocl_add(*w->set, reinterpret_cast<intptr_t>(record));
            return 1;
        },
        &walk);
    return ocl_size(*set);
}

// The processor's list can mix CHPIDs of several subsystems, so the container's CSS id picks out
// its own. With CHPIDs in CSS 0, 1 and 1, the container for CSS 1 adds two entries.
int32_t HCP_HChpidSet(tagHCP* container, OCL* set)
{
    LOCALASSERT(set != nullptr);
    uint32_t cssId = HCP_getCSId(container);
    tagHPROC* proc = HCP_getHProc(container);
    for (int32_t i = 0, n = vla_size(proc->vlaHChpids); i < n; ++i) {
        tagHCHPID* chpid = checkedChpid(reinterpret_cast<tagHCHPID*>(vla_get(proc->vlaHChpids, i)));
        if (chpid->ulCssId == cssId)
            *set = ocl_add(*set, reinterpret_cast<intptr_t>(chpid));
    }
    return ocl_size(*set);
}

// The container follows from the pair of processor and CSS id, so instances of one spanned CHPID
// lead to different containers.
tagHCP* HChpid_getHCP(tagHCHPID* chpid)
{
    checkedChpid(chpid);
    return HProc_getHCP(chpid->lpChpidProc, chpid->ulCssId);
}

// Only a spanned CHPID is looked up elsewhere. With any other access mode the CHPID itself comes
// back even if its ulCssId is not cssId, so a caller that relies on the subsystem must compare it.
// Null means that the span does not reach cssId or that the model holds no instance there.
tagHCHPID* HChpid_instanceInCSS(tagHCHPID* chpid, uint32_t cssId)
{
    if (checkedChpid(chpid)->ulAccessMode != CHPID_ACCESS_SPAN || chpid->ulCssId == cssId)
        return chpid;
    if (!obuChpidIsSpannedInCSS(chpid, cssId))
        return nullptr;
    auto* proc = reinterpret_cast<const tagHPROC*>(HObj_check(chpid->lpChpidProc, TYPE_HPROC));
    RHKey key;
    RHKey_chpid(key, proc->szProcId, chpid->ulChpid, cssId);
    tagHOBJ* instance = HFind(key);
    // Finding nothing is a valid answer, but an object of another type is not: the cast below
    // would read its memory as a CHPID.
    LOCALASSERT(instance == nullptr || instance->hdr.type == TYPE_HCHPID);
    return reinterpret_cast<tagHCHPID*>(instance);
}

// Gives the instances of a span a common representative by trying the subsystems upwards from 0.
// If the span covers CSS 1 and 3 and both instances are loaded, the one in CSS 3 yields the one in
// CSS 1. A subsystem that is covered but has no loaded instance is passed over, and when none is
// found the CHPID given is returned, so the result is not null.
tagHCHPID* HChpid_firstSpannedInstance(tagHCHPID* chpid)
{
    if (checkedChpid(chpid)->ulAccessMode != CHPID_ACCESS_SPAN)
        return chpid;
    for (uint32_t css = 0; css < CSS_COUNT; ++css) {
        if (!obuChpidIsSpannedInCSS(chpid, css))
            continue;
        if (tagHCHPID* instance = HChpid_instanceInCSS(chpid, css)) {
            HObj_check(instance, TYPE_HCHPID);
            return instance;
        }
    }
    return chpid;
}

// Upper-case hexadecimal with at least two digits: 5 becomes 05 and 26 becomes 1A.
LPCSTR HChpid_szChpid(tagHCHPID* chpid)
{
    LPSTR text = RingString(0);
    wsprintf(text, "%02.2X", checkedChpid(chpid)->ulChpid);
    return text;
}

// The processor id is accepted but not stored: a CHPID names its processor through lpChpidProc,
// which this function does not set.
tagHCHPID* HChpid_saveNew(const char*, uint32_t cssId, uint32_t chpidId)
{
    auto* chpid = reinterpret_cast<tagHCHPID*>(HObj_saveNew(TYPE_HCHPID));
    chpid->ulChpid = chpidId;
    chpid->ulCssId = cssId;
    return chpid;
}

int32_t HChpid_updateFromLHCPI(tagHCHPID** chpid, const LHCPI* record)
{
    return HObj_updateFromLHAs(chpid, kChpidLoader, record);
}

// Prepares a host record inside a handle and leaves the model alone. Just the three key values are
// filled in: number, processor id and CSS id.
int32_t HChpid_accessAsNew(uint32_t chpidId, const char* processorId, uint32_t cssId, HHObj** out)
{
    LOCALASSERT(processorId != nullptr && out != nullptr);
    HHObj* handle = HHObj_create(TYPE_HCHPID, sizeof(LHCPI));
    auto* record = static_cast<LHCPI*>(handle->lpLHObj);
    record->ulChpid = static_cast<int32_t>(chpidId);
    putLHText(record->szProcId, processorId);
    record->ulCssId = static_cast<int32_t>(cssId);
    *out = handle;
    return 0;
}

int32_t HChpid_destroy(tagHCHPID* chpid)
{
    if (chpid == nullptr)
        return 0;
    return HObj_destroy(checkedChpid(chpid));
}

// Both number fields receive the present CHPID number. The processor id is not written, so
// szProcId stays as the caller left it.
void HChpid_toLHCPI(LHCPI* record, const tagHCHPID* chpid)
{
    LOCALASSERT(record != nullptr);
    HObj_check(chpid, TYPE_HCHPID);
    auto i = [](uint32_t value) { return static_cast<int32_t>(value); };
    const tagHCHPID* c = chpid;
    record->ulChpid = i(c->ulChpid);
    record->ulNewChpid = i(c->ulChpid);
    record->ulType = i(c->ulType);
    record->ulAccessMode = i(c->ulAccessMode);
    record->eDynamicSwIdPresent = i(c->eDynamicSwIdPresent);
    record->ulDynamicSwId = i(c->ulDynamicSwId);
    copyLHText(record->szDescription, c->szLocation);
    record->eManaged = i(c->eManaged);
    copyLHText(record->szIOCluster, c->szIOCluster);
    record->ulMFS = i(c->ulMFS);
    record->ulCssId = i(c->ulCssId);
    record->ePCHIDPresent = i(c->ePCHIDPresent);
    record->ulPCHID = i(c->ulPCHID);
    record->ulSpannedCount = i(c->ulSpannedCount);
    record->bCssMask = c->bCssMask;
    record->eOSDPrio = i(c->eOSDPrio);
    record->eOccupied = i(c->eOccupied);
    record->eHCAPresent = i(c->eHCAPresent);
    record->ulAdapterId = i(c->ulAdapterId);
    record->ulAdapterPort = i(c->ulAdapterPort);
    record->ulIQDFunction = i(c->ulIQDFunction);
}

tagHCHPIDPART* HChpidPart_saveNew()
{
    return reinterpret_cast<tagHCHPIDPART*>(HObj_saveNew(TYPE_HCHPIDPART));
}

int32_t HChpidPart_updateFromLHCHI(tagHCHPIDPART** link, const LHCHI* record, const void*)
{
    return HObj_updateFromLHAs(link, kChpidPartLoader, record);
}

int32_t HChpidPart_destroy(tagHCHPIDPART* link)
{
    if (link == nullptr)
        return 0;
    return HObj_destroy(HObj_check(link, TYPE_HCHPIDPART));
}

int32_t HChpidPart_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HCHPIDPART, set);
}

int32_t HChpidPart_createAndLink(tagHCHPID* chpid, tagHPART* partition, uint32_t linkType)
{
    checkedChpid(chpid);
    HObj_check(partition, TYPE_HPART);
    // The link record has a single ulCssId to describe both ends, so they must lie in the same
    // subsystem.
    LOCALASSERT(partition->ulCssId == chpid->ulCssId);
    const auto* proc = reinterpret_cast<const tagHPROC*>(HObj_check(partition->lpHProc, TYPE_HPROC));
    // Zeroed first, so that fields not set below reach the loader as 0.
    LHCHI record{};
    record.ulChpid = static_cast<int32_t>(chpid->ulChpid);
    copyLHText(record.szProcId, proc->szProcId);
    copyLHText(record.szPartName, partition->szName);
    record.ulLinkType = static_cast<int32_t>(linkType);
    record.ulCssId = static_cast<int32_t>(chpid->ulCssId);
    return HChpidPart_loadAndLink(&record, chpid, partition);
}

// Loading the same link twice updates the object that already joins the two ends instead of making
// a second one. The partition tells the links apart, since all of those searched belong to this
// CHPID.
int32_t HChpidPart_loadAndLink(const LHCHI* record, tagHCHPID* chpid, tagHPART* partition)
{
    // A link that the model has joins its ends already: found among the
    // CHPID's few links, not by its key among every link of the model (a
    // group's lists would search them once a partition each).
    for (int32_t i = 0, n = vla_size(chpid->vlaHChpidParts); i < n; ++i) {
        auto* link = reinterpret_cast<tagHCHPIDPART*>(vla_get(chpid->vlaHChpidParts, i));
        if (link->lpHPart == partition)
            return HChpidPart_updateFromLHCHI(&link, record, nullptr);
    }
    auto* link = reinterpret_cast<tagHCHPIDPART*>(HObj_createFromLH(kChpidPartLoader, record));
    // The partition end is joined first; a nonzero code stops here and the CHPID end is not
    // attempted.
    if (const int32_t rc = HObjs_link(link, partition))
        return rc;
    return HObjs_link(link, chpid);
}

int32_t HChpid_HChpidPartSet(const tagHCHPID* chpid, OCL* set)
{
    return chpidPartLinksOf(reinterpret_cast<const tagHCHPID*>(HObj_check(chpid, TYPE_HCHPID))->vlaHChpidParts, set);
}

int32_t HPart_HChpidPartSet(const tagHPART* partition, OCL* set)
{
    return chpidPartLinksOf(reinterpret_cast<const tagHPART*>(HObj_check(partition, TYPE_HPART))->vlaHChpidParts, set);
}
