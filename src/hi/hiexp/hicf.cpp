#include "hi/hicf.h"

#include <cstring>

#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "hi/hcu.h"
#include "hi/hcuchpidconn.h"
#include "hi/hcureload.h"
#include "hi/hdev.h"
#include "hi/hifind.h"
#include "hi/hiframe.h"
#include "hi/hilink.h"
#include "hi/hiuow.h"
#include "hi/hobj.h"
#include "hi/homcall.h"
#include "hi/lhobj.h"
#include "hi/rhcalls.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhtrans.h"
#include "hi/rhver.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/obuhcp.h"
#include "objs/safestr.h"

namespace {

// Query codes, each in its own entry of the request block.
constexpr uint32_t QUERY_PEER = 108;
constexpr uint32_t QUERY_ZTK = 116;
constexpr uint32_t QUERY_LEVEL_29 = 134;
constexpr uint32_t ENTRY_PEER = 0;
constexpr uint32_t ENTRY_ZTK = 1;
constexpr uint32_t ENTRY_LEVEL_29 = 2;
constexpr int32_t LEVEL_ZTK = 21;
constexpr int32_t LEVEL_29 = 29;
constexpr int32_t ZTK_LINK = 1;
// Records of the host: the implied-change record's fields, the numbers of
// a control-unit and a device record (a device's in the upper 16 bits).
constexpr uint32_t IDI_FUNCTION = 8;
constexpr uint32_t IDI_OBJECT = 12;
constexpr uint32_t IDI_NUMBER = 24;
constexpr uint32_t IDI_NEEDED = IDI_NUMBER + 4;
constexpr uint32_t CUI_HOST_SIZE = 124;
constexpr uint32_t DVI_HOST_SIZE = 140;
constexpr uint32_t CUI_NUMBER = 8;
constexpr uint32_t DVI_NUMBER = 8;
constexpr uint32_t DEVICE_NUMBERS = 0x10000;
constexpr int32_t CF_FLAG_YES = 'Y';
constexpr int32_t LINK_ADDRESS_NO = 'N';

const auto kUnexpected = static_cast<int32_t>(HI_RC_UNEXPECTED_OUTPUT);

const tagHPROC* procOf(const tagHCHPID* chpid)
{
    HObj_check(chpid, TYPE_HCHPID);
    return reinterpret_cast<const tagHPROC*>(HObj_check(chpid->lpChpidProc, TYPE_HPROC));
}

// The two CHPIDs as object and second object, and the query codes.
void fillRequest(HOMCall& call, const HiCFSide& source, const HiCFSide& destination, int32_t ztkLinkMode, bool query)
{
    uint8_t* hrb = call.getHRB();
    if (HChpid_isPeerCFType(source.chpid) || HChpid_isPeerCFType(destination.chpid))
        rhFamily_putQualifier(hrb, ENTRY_PEER, QUERY_PEER);
    if (query && rhomSupports(LEVEL_29))
        rhFamily_putQualifier(hrb, ENTRY_LEVEL_29, QUERY_LEVEL_29);
    le_put32(hrb + HRB_OBJ_NR, source.chpid->ulChpid);
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 0, HRB_PROC, procOf(source.chpid)->szProcId, 0);
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 1, HRB_CSS, nullptr, source.chpid->ulCssId);
    le_put32(hrb + HRB_SOBJ_CODE, HRB_CHPID);
    le_put32(hrb + HRB_SOBJ_NR, destination.chpid->ulChpid);
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 0, HRB_PROC, procOf(destination.chpid)->szProcId, 0);
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 1, HRB_CSS, nullptr, destination.chpid->ulCssId);
    if (ztkLinkMode == ZTK_LINK && rhomSupports(LEVEL_ZTK))
        rhFamily_putQualifier(hrb, ENTRY_ZTK, QUERY_ZTK);
}

uint32_t field(const uint8_t* record, uint32_t offset)
{
    return le_get32(record + offset);
}

// An implied-change record whole up to its number, of the object and not a
// delete.
bool impliedAdd(const uint8_t* record, uint32_t object)
{
    return rhHOMRecLength(record) >= IDI_NEEDED && field(record, IDI_OBJECT) == object &&
           field(record, IDI_FUNCTION) != HRB_DELETE;
}

// One end from the records at *at: its control unit, then its devices.
bool readSide(const std::vector<const uint8_t*>& records, size_t* at, HiCFSide* side)
{
    side->firstDevNum = 0;
    side->devCount = 0;
    side->canChangeCuNum = false;
    if (*at >= records.size() || !impliedAdd(records[*at], HRB_PCU))
        return false;
    side->cuNumber = field(records[(*at)++], IDI_NUMBER);
    if (side->cuNumber == HI_CF_NO_CU)
        return true;
    side->hasCu = true;
    side->canChangeCuNum = hiHCu_find(side->cuNumber) == nullptr;
    for (; *at < records.size() && field(records[*at], IDI_OBJECT) != HRB_PCU; ++*at) {
        if (!impliedAdd(records[*at], HRB_DEV))
            return false;
        if (side->devCount++ == 0)
            side->firstDevNum = field(records[*at], IDI_NUMBER) >> 16;
    }
    return true;
}

// The side's control unit and its devices, numbered on from the first.
void appendSide(HOMCall& call, const HiCFSide& side)
{
    LOCALASSERT(side.devCount <= DEVICE_NUMBERS);
    le_put32(call.appendObject("CUI ", CUI_HOST_SIZE) + CUI_NUMBER, side.cuNumber);
    for (uint32_t i = 0; i < side.devCount; ++i)
        le_put32(call.appendObject("DVI ", DVI_HOST_SIZE) + DVI_NUMBER, (side.firstDevNum + i) << 16);
}

const uint8_t* replyCu(const std::vector<const uint8_t*>& cus, uint32_t cuNumber)
{
    for (const uint8_t* record : cus)
        if (rhHOMRecLength(record) >= CUI_NUMBER + 4 && field(record, CUI_NUMBER) == cuNumber)
            return record;
    return nullptr;
}

// The CHPID, or each instance of a spanned one that the model has.
std::vector<tagHCHPID*> instancesOf(tagHCHPID* chpid)
{
    if (chpid->ulAccessMode != CHPID_ACCESS_SPAN)
        return {chpid};
    std::vector<tagHCHPID*> instances;
    for (uint32_t css = 0; css < CSS_COUNT; ++css)
        if (tagHCHPID* instance = HChpid_instanceInCSS(chpid, css))
            instances.push_back(instance);
    return instances;
}

int32_t linkConnections(tagHCU* cu, const std::vector<tagHCHPID*>& instances)
{
    for (tagHCHPID* instance : instances) {
        LHCOI coi{};
        coi.ulChpid = static_cast<int32_t>(instance->ulChpid);
        safe_lstrcpyWithTrunc(coi.szProcId, procOf(instance)->szProcId, sizeof coi.szProcId);
        coi.ulCuNumber = static_cast<int32_t>(cu->ulCuNumber);
        coi.eDLAFlg = LINK_ADDRESS_NO;
        coi.eDLA2ByteFlg = LINK_ADDRESS_NO;
        coi.ulCssId = static_cast<int32_t>(instance->ulCssId);
        if (const int32_t rc = HCuChpid_loadAndLink(&coi))
            return rc;
    }
    return HCu_reloadWithAttachments(cu);
}

int32_t loadDevices(tagHCU* cu, const std::vector<tagHCHPID*>& instances, const std::vector<const uint8_t*>& devices,
                    uint32_t start, uint32_t count)
{
    if (uint64_t{start} + count > devices.size())
        return kUnexpected;
    // Only a sender keeps CF devices, and only CF devices join it.
    for (const tagHCHPID* instance : instances)
        if (!HChpid_isCFsenderType(instance))
            return kUnexpected;
    for (uint32_t k = start; k < start + count; ++k) {
        LHDVI lh{};
        rh_HOM2LH(devices[k], &lh, sizeof lh);
        if (lh.eCFFlag != CF_FLAG_YES)
            return kUnexpected;
        lh_addLHDVI(&lh);
        tagHDEV* device = nullptr;
        HDev_updateFromLHDVI(&device, &lh);
        LOCALASSERT(device != nullptr);
        if (const int32_t rc = HObjs_link(cu, device))
            return rc;
        for (tagHCHPID* instance : instances)
            if (const int32_t rc = HObjs_link(instance, device))
                return rc;
    }
    return 0;
}

} // namespace

HiCFConnectionInfo::HiCFConnectionInfo(tagHCHPID* source, tagHCHPID* destination, int32_t ztkLinkMode)
    : ztkLinkMode_(ztkLinkMode)
{
    source_.chpid = source;
    destination_.chpid = destination;
}

int32_t HiCFConnectionInfo_issueQueryOnHost(HiCFSide* source, HiCFSide* destination, int32_t ztkLinkMode)
{
    LOCALASSERT(source != nullptr && destination != nullptr);
    HOMCall call(HRB_QUERY, HRB_CHPID, "HRB_QUERY_CF", 0);
    fillRequest(call, *source, *destination, ztkLinkMode, true);
    try {
        call.issueCall(0);
    } catch (uint32_t failure) {
        return static_cast<int32_t>(failure);
    }
    source->hasCu = false;
    destination->hasCu = false;
    const std::vector<const uint8_t*> records = call.getOutputObjects("IDI ");
    size_t at = 0;
    if (!readSide(records, &at, source) || !readSide(records, &at, destination) || at != records.size())
        return kUnexpected;
    return 0;
}

int32_t HiCFConnectionInfo_connectOnHost(const HiCFSide* source, const HiCFSide* destination, int32_t ztkLinkMode)
{
    LOCALASSERT(source != nullptr && destination != nullptr);
    HOMCall call(HRB_CONNECT, HRB_CHPID, "HRB_CONNECT_CF", 0);
    fillRequest(call, *source, *destination, ztkLinkMode, false);
    const bool peer = HChpid_isPeerCFType(source->chpid);
    appendSide(call, *source);
    if (peer || destination->hasCu)
        appendSide(call, *destination);
    if (const auto opened = static_cast<int32_t>(hiUOWBeginHOMUpdate()); rh_failed(opened))
        return opened;
    try {
        call.issueCall(1);
    } catch (uint32_t failure) {
        return static_cast<int32_t>(failure);
    }
    if (const int32_t rc = HObjs_link(source->chpid, destination->chpid))
        return rc;
    const std::vector<const uint8_t*> cus = call.getOutputObjects("CUI ");
    const std::vector<const uint8_t*> devices = call.getOutputObjects("DVI ");
    uint32_t start = 0;
    if (peer || source->hasCu) {
        if (const int32_t rc = hiCF_loadConnectSide(source->chpid, source->cuNumber, cus, devices, 0, source->devCount))
            return rc;
        start = source->devCount;
    }
    if (peer || destination->hasCu)
        return hiCF_loadConnectSide(destination->chpid, destination->cuNumber, cus, devices, start,
                                    destination->devCount);
    return 0;
}

int32_t hiCF_loadConnectSide(tagHCHPID* chpid, uint32_t cuNumber, const std::vector<const uint8_t*>& cus,
                             const std::vector<const uint8_t*>& devices, uint32_t start, uint32_t count)
{
    HObj_check(chpid, TYPE_HCHPID);
    if (cuNumber == HI_CF_NO_CU)
        return 0;
    const std::vector<tagHCHPID*> instances = instancesOf(chpid);
    tagHCU* cu = hiHCu_find(cuNumber);
    const uint8_t* record = replyCu(cus, cuNumber);
    // A new control unit comes back from the host, an existing one does not;
    // between peers either may.
    if (cu == nullptr && record == nullptr)
        return kUnexpected;
    if (cu != nullptr && record != nullptr && !HChpid_isPeerCFType(chpid))
        return kUnexpected;
    if (cu == nullptr) {
        LHCUI lh{};
        rh_HOM2LH(record, &lh, sizeof lh);
        HCu_updateFromLHCUI(&cu, &lh);
        lh_addLHCUI(&lh);
    }
    if (const int32_t rc = linkConnections(cu, instances))
        return rc;
    if (const int32_t rc = loadDevices(cu, instances, devices, start, count))
        return rc;
    return HCu_createImpliedHDevProcs(cu, nullptr);
}

int32_t HiCFConnectionInfo::issueQuery()
{
    return HiCFConnectionInfo_issueQuery(&source_, &destination_, ztkLinkMode_);
}

int32_t HiCFConnectionInfo::connect()
{
    return HiCFConnectionInfo_connect(&source_, &destination_, ztkLinkMode_);
}

const HiCFSide& HiCFConnectionInfo::side(const tagHCHPID* chpid) const
{
    LOCALASSERT(chpid != nullptr && (chpid == source_.chpid || chpid == destination_.chpid));
    return chpid == source_.chpid ? source_ : destination_;
}

HiCFSide& HiCFConnectionInfo::side(const tagHCHPID* chpid)
{
    return const_cast<HiCFSide&>(static_cast<const HiCFConnectionInfo*>(this)->side(chpid));
}
