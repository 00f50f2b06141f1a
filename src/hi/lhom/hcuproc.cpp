/*
 * Handles the attachment of a control unit to a processor within one channel subsystem.
 * HCuProc_updateFromLHCAI stores a host record in an HCUPROC object, while HCuProc_getAttrs reads
 * the record through the LHCAI cache and returns a fuller set of values without changing the
 * object. Both routes test the record's range count before copying, because it controls loops over
 * fixed arrays. The processor and the CSS id together tell the attachments of one control unit
 * apart.
 */
#include "hi/hcuproc.h"

#include "hi/hiframe.h"
#include "hi/hobj.h"
#include "hi/hobjload.h"
#include "hi/hproc.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "objs/fatal.h"
#include "objs/vla.h"

namespace {

uint32_t caiValue(int32_t value)
{
    return static_cast<uint32_t>(value);
}

// The host's range count sizes the copy: one above the eight slots (or
// below zero) would write past them.
bool caiRangeCountFits(const LHCAI* record)
{
    return record->ulRangeCount >= 0 && record->ulRangeCount <= LHCAI_RANGES;
}

tagHCUPROC* cuAttachmentAt(const tagVLA* links, int32_t i)
{
    return reinterpret_cast<tagHCUPROC*>(HObj_check(reinterpret_cast<void*>(vla_get(links, i)), TYPE_HCUPROC));
}

tagHOBJ* saveNewCuAttachment(const void*)
{
    return reinterpret_cast<tagHOBJ*>(HCuProc_create());
}

// Relies on HCuProc_updateFromLHCAI having tested the range count, as the loop below does not
// limit it. Slots past the count keep their old values: going from 3 ranges to 2 leaves slot 2
// filled, so readers must stop at ulUnitAddrNum.
void copyCuAttachment(tagHOBJ* object, const void* lh)
{
    auto* a = reinterpret_cast<tagHCUPROC*>(object);
    const auto* r = static_cast<const LHCAI*>(lh);
    a->ulMngdChpidCount = caiValue(r->ulMngdChpidCount);
    a->ulCuAddr = caiValue(r->ulCuAddr);
    a->bCuAddrGiven = r->bCuAddrGiven;
    a->ulUnitAddrNum = caiValue(r->ulRangeCount);
    for (int32_t i = 0; i < r->ulRangeCount; ++i) {
        // Each host range is a pair, split here over two parallel arrays: the first value is the
        // unit address, the second its range.
        a->ulUnitAddr[i] = caiValue(r->alRanges[i][0]);
        a->ulUnitAddrRange[i] = caiValue(r->alRanges[i][1]);
    }
    a->ulCssId = caiValue(r->ulCssId);
}

constexpr HObjLoader kCuAttachmentLoader = {TYPE_HCUPROC, LHT_CAI, saveNewCuAttachment, copyCuAttachment};

// With all set, proc and cssId are ignored and may be null and 0. Otherwise both must match: the
// processor's own list can hold attachments from several of its subsystems.
int32_t appendCuAttachments(const tagVLA* links, OCL* list, tagHPROC* proc, uint32_t cssId, bool all)
{
    LOCALASSERT(list != nullptr);
    ocl_size(*list);
    for (int32_t i = 0, n = vla_size(links); i < n; ++i) {
        tagHCUPROC* a = cuAttachmentAt(links, i);
        if (all || (a->lpHProc == proc && a->ulCssId == cssId))
            *list = ocl_add(*list, reinterpret_cast<intptr_t>(a));
    }
    return ocl_size(*list);
}

} // namespace

tagHCUPROC* HCuProc_create()
{
    return reinterpret_cast<tagHCUPROC*>(HObj_saveNew(TYPE_HCUPROC));
}

int32_t HCuProc_destroy(tagHCUPROC* attachment)
{
    if (attachment == nullptr)
        return 0;
    return HObj_destroy(HObj_check(attachment, TYPE_HCUPROC));
}

int32_t HCuProc_updateFromLHCAI(tagHCUPROC** attachment, const LHCAI* record)
{
    LOCALASSERT(attachment != nullptr && record != nullptr);
    // Has to come before the loader runs, since copyCuAttachment trusts the count. A refused
    // record leaves *attachment and the model unchanged.
    if (!caiRangeCountFits(record))
        return static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
    return HObj_updateFromLHAs(attachment, kCuAttachmentLoader, record);
}

int32_t HCuProc_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HCUPROC, set);
}

int32_t HCP_HCuProcSet(tagHCP* container, OCL* list)
{
    tagHPROC* proc = HCP_getHProc(container);
    return appendCuAttachments(proc->vlaHCuProcs, list, proc, HCP_getCSId(container), false);
}

int32_t HCu_HCuProcSet(const tagHCU* cu, OCL* list)
{
    HObj_check(cu, TYPE_HCU);
    return appendCuAttachments(cu->vlaHCuProcs, list, nullptr, 0, true);
}

// Searches the control unit's own attachments and returns the first that matches both processor
// and subsystem, or null if there is none. A match on the processor alone would not do, because a
// control unit can be attached to two subsystems of one processor.
tagHCUPROC* HCuProc_find(const tagHCU* cu, tagHCP* container)
{
    HObj_check(cu, TYPE_HCU);
    const tagHPROC* proc = HCP_getHProc(container);
    const uint32_t cssId = HCP_getCSId(container);
    for (int32_t i = 0, n = vla_size(cu->vlaHCuProcs); i < n; ++i) {
        tagHCUPROC* a = cuAttachmentAt(cu->vlaHCuProcs, i);
        if (a->lpHProc == proc && a->ulCssId == cssId)
            return a;
    }
    return nullptr;
}

tagHCP* HCuProc_getHCP(tagHCUPROC* link)
{
    HObj_check(link, TYPE_HCUPROC);
    return HProc_getHCP(link->lpHProc, link->ulCssId);
}

// Goes back to the host record because the protocol and the concurrency are not kept in the
// object. If the record cannot be had, the code is passed on and attrs stays unwritten.
int32_t HCuProc_getAttrs(tagHCUPROC* attachment, HCuProcAttrs* attrs)
{
    HObj_check(attachment, TYPE_HCUPROC);
    LOCALASSERT(attrs != nullptr);
    void* record = nullptr;
    if (const int32_t rc = HObj_getLHObj(attachment, &record, &lhCAICache))
        return rc;
    return HCuProcAttrs_fromLHCAI(static_cast<const LHCAI*>(record), attrs);
}

// A range count that does not fit is refused before the first assignment, so attrs is either left
// alone or filled. Entries of aRanges from ulUnitAddrNum on are not written.
int32_t HCuProcAttrs_fromLHCAI(const LHCAI* record, HCuProcAttrs* attrs)
{
    LOCALASSERT(record != nullptr && attrs != nullptr);
    if (!caiRangeCountFits(record))
        return static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);
    attrs->ulCuAddr = caiValue(record->ulCuAddr);
    attrs->bCuAddrGiven = record->bCuAddrGiven;
    attrs->ulProtocol = caiValue(record->ulProtocol);
    attrs->ulUnitAddrNum = caiValue(record->ulRangeCount);
    for (int32_t i = 0; i < record->ulRangeCount; ++i)
        attrs->aRanges[i] = {caiValue(record->alRanges[i][0]), caiValue(record->alRanges[i][1])};
    attrs->ulConcurrency = caiValue(record->ulConcurrency);
    attrs->lMngdChpidCount = record->ulMngdChpidCount;
    return 0;
}
