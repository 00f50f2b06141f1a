#include "hi/hcuproc.h"

#include <cstring>

#include "hi/hchpid.h"
#include "hi/hcuchpidconn.h"
#include "hi/hcuchpidset.h"
#include "hi/hiframe.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/homcall.h"
#include "hi/lhcache.h"
#include "hi/lhobj.h"
#include "hi/lhreply.h"
#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhtrans.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"

namespace {

// From level 16 the host counts the managed CHPIDs itself.
constexpr int32_t LEVEL_MANAGED_COUNT = 16;
constexpr int32_t LEVEL_CSS_CONNECT = 8;
constexpr uint32_t QUAL_CONNECT_IN_CSS = 97;
constexpr int32_t NO_CHANGE = -1;

// The caller's record sizes the copy of the pairs: more than eight would
// write past the record's slots.
void checkAttrs(const HCuProcAttrs* attrs)
{
    LOCALASSERT(attrs != nullptr && attrs->ulUnitAddrNum <= LHCAI_RANGES);
}

void putAttrs(LHCAI& record, const tagHCU* cu, const HCuProcAttrs& attrs, uint8_t cuAddrGiven)
{
    record.ulCuNumber = static_cast<int32_t>(cu->ulCuNumber);
    record.ulCuAddr = static_cast<int32_t>(attrs.ulCuAddr);
    record.bCuAddrGiven = cuAddrGiven;
    record.ulProtocol = static_cast<int32_t>(attrs.ulProtocol);
    record.ulRangeCount = static_cast<int32_t>(attrs.ulUnitAddrNum);
    for (uint32_t i = 0; i < attrs.ulUnitAddrNum; ++i) {
        record.alRanges[i][0] = static_cast<int32_t>(attrs.aRanges[i].ulUnitAddr);
        record.alRanges[i][1] = static_cast<int32_t>(attrs.aRanges[i].ulUnitAddrRange);
    }
    record.ulConcurrency = static_cast<int32_t>(attrs.ulConcurrency);
    if (hi_rhomSupports(LEVEL_MANAGED_COUNT) != 0 && attrs.lMngdChpidCount != NO_CHANGE)
        record.ulMngdChpidCount = attrs.lMngdChpidCount;
}

int32_t updateOne(tagHCU* cu, tagHCP* container, const HCuProcAttrs& attrs)
{
    ISHCP(container);
    tagHCUPROC* attachment = HCuProc_find(cu, container);
    LOCALASSERT(attachment != nullptr);
    void* cached = nullptr;
    if (const int32_t rc = HObj_getLHObj(attachment, &cached, &lhCAICache))
        return rc;
    LHCAI record = *static_cast<const LHCAI*>(cached);
    putAttrs(record, cu, attrs, attrs.bCuAddrGiven);
    const auto rc = static_cast<int32_t>(rhCAI_putlink(&record));
    if (rh_failed(rc))
        return rc;
    lh_addLHCAI(&record);
    LOCALASSERT(HCuProc_updateFromLHCAI(&attachment, &record) == 0);
    return rc;
}

// The control unit connected to the CHPID in the CHPID's channel
// subsystem; the reply loaded.
int32_t connectToChpid(const tagHCU* cu, const tagHCHPID* chpid, const tagHPROC* proc, const HCuChpidConnEntry& entry)
{
    try {
        HOMCall call(HRB_CONNECT, HRB_PCU, "HRB_CONNECT", 0);
        uint8_t* hrb = call.getHRB();
        le_put32(hrb + HRB_OBJ_NR, cu->ulCuNumber);
        le_put32(hrb + HRB_SOBJ_CODE, HRB_CHPID);
        le_put32(hrb + HRB_SOBJ_NR, chpid->ulChpid);
        rhFamily_putPath(hrb, HRB_SOBJ_PATH, 0, HRB_PROC, proc->szProcId, 0);
        rhFamily_putPath(hrb, HRB_SOBJ_PATH, 1, HRB_CSS, nullptr, chpid->ulCssId);
        if (hi_rhomSupports(LEVEL_CSS_CONNECT) == 0)
            call.addQueryCode(QUAL_CONNECT_IN_CSS);
        const LHCOI connection = HCu_connectionRecord(cu, entry);
        lh2rh_COI(&connection, call.appendObject("COI ", static_cast<int32_t>(RH_COI_SIZE)));
        obuTrace(HCUPROC_TRACE, __FILE__, __LINE__,
                 "$cu$ connect cu %04lX to chpid %s.%lu.%02lx with linkaddress %04lX",
                 static_cast<unsigned long>(cu->ulCuNumber), proc->szProcId, static_cast<unsigned long>(chpid->ulCssId),
                 static_cast<unsigned long>(chpid->ulChpid), static_cast<unsigned long>(entry.ulDLA));
        call.issueCall(1);
        HIRHReplyLoader reply(call.takeReplyContext());
        return reply.load();
    } catch (uint32_t code) {
        return static_cast<int32_t>(code);
    }
}

} // namespace

int32_t HCu_updateHProcSet(tagHCU* cu, OCL containers, const HCuProcAttrs* attrs)
{
    HObj_check(cu, TYPE_HCU);
    LOCALASSERT(ocl_size(containers) > 0);
    checkAttrs(attrs);
    if (const uint32_t opened = hiUOWBeginHOMUpdate())
        return static_cast<int32_t>(opened);
    int32_t rc = 0;
    for (int32_t i = 0, n = ocl_size(containers); i < n; ++i)
        if (rc = updateOne(cu, reinterpret_cast<tagHCP*>(ocl_at(containers, i)), *attrs); rh_failed(rc))
            break;
    return rc;
}

int32_t HCuProc_update(tagHCUPROC* attachment, const HCuProcAttrs* attrs)
{
    HObj_check(attachment, TYPE_HCUPROC);
    OCL containers = ocl_new(1);
    containers = ocl_add(containers, reinterpret_cast<intptr_t>(HCuProc_getHCP(attachment)));
    const int32_t rc = HCu_updateHProcSet(attachment->lpHCu, containers, attrs);
    ocl_del(containers);
    return rc;
}

int32_t HCuProc_connect(tagHCU* cu, const HCuChpidConnEntry* entry, const HCuProcAttrs* attrs)
{
    HObj_check(cu, TYPE_HCU);
    LOCALASSERT(entry != nullptr);
    checkAttrs(attrs);
    auto* chpid = reinterpret_cast<tagHCHPID*>(HObj_check(entry->chpid, TYPE_HCHPID));
    const auto* proc = reinterpret_cast<const tagHPROC*>(HObj_check(chpid->lpChpidProc, TYPE_HPROC));
    if (const uint32_t opened = hiUOWBeginHOMUpdate())
        return static_cast<int32_t>(opened);
    LHCAI record{};
    if (const int32_t rc = rhCAI_getlink(proc->szProcId, chpid->ulCssId, cu->ulCuNumber, 1, &record); rh_failed(rc))
        return rc;
    // "Given" stands only beside the not-set address 255.
    const uint8_t given = attrs->ulCuAddr == HCUPROCLINK_CUA_NOTSET && attrs->bCuAddrGiven == HCUPROC_GIVEN_YES
                              ? HCUPROC_GIVEN_YES
                              : HCUPROC_GIVEN_NO;
    putAttrs(record, cu, *attrs, given);
    if (const auto rc = static_cast<int32_t>(rhCAI_connect(&record)); rh_failed(rc))
        return rc;
    HCu_disconnectHDevsFromHParts(cu);
    if (const int32_t rc = connectToChpid(cu, chpid, proc, *entry))
        return rc;
    lh_addLHCAI(&record);
    if (const int32_t rc = LHOBJ_loadRecord(LHT_CAI, &record))
        return rc;
    return HCu_createImpliedHDevProcs(cu, HChpid_getHCP(chpid));
}
