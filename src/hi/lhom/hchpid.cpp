#include "hi/hchpid.h"

#include <cstring>

#include <plat/text.h>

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

constexpr HObjLoader kChpidLoader = {TYPE_HCHPID, LHT_CPI, saveNewChpid, copyChpid};

} // namespace

int32_t HChpid_allSet(OCL* set)
{
    return HObj_allSet(TYPE_HCHPID, set);
}

int32_t hiHChpid_allSetByType(OCL* set, uint32_t typeCode)
{
    if (typeCode == 0)
        return HChpid_allSet(set);
    LOCALASSERT(set != nullptr);
    ocl_size(*set); // proves that the list exists before the walk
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

tagHCP* HChpid_getHCP(tagHCHPID* chpid)
{
    checkedChpid(chpid);
    return HProc_getHCP(chpid->lpChpidProc, chpid->ulCssId);
}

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
    LOCALASSERT(instance == nullptr || instance->hdr.type == TYPE_HCHPID);
    return reinterpret_cast<tagHCHPID*>(instance);
}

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

LPCSTR HChpid_szChpid(tagHCHPID* chpid)
{
    LPSTR text = RingString(0);
    wsprintf(text, "%02.2X", checkedChpid(chpid)->ulChpid);
    return text;
}

tagHCHPID* HChpid_saveNew(const char*, uint32_t cssId, uint32_t chpidId)
{
    auto* chpid = reinterpret_cast<tagHCHPID*>(HObj_saveNew(TYPE_HCHPID));
    chpid->ulChpid = chpidId;
    chpid->ulCssId = cssId;
    return chpid;
}

int32_t HChpid_updateFromLHCPI(tagHCHPID** chpid, const LHCPI* record)
{
    LOCALASSERT(chpid != nullptr);
    auto* object = reinterpret_cast<tagHOBJ*>(*chpid);
    const int32_t rc = HObj_updateFromLH(&object, kChpidLoader, record);
    *chpid = reinterpret_cast<tagHCHPID*>(object);
    return rc;
}
