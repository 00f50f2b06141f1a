// The relations of devices (control units, esoteric groups, partition
// access) and their attachments to channel subsystems (DAI), singly and in
// ranges. Lists of host objects come as object collection lists; their
// devices travel as the HRB's object and a CII record of the others.
#include <cstring>
#include <vector>

#include "hi/rhcallpath.h"
#include "hi/rhdvi.h"
#include "hi/rhfamily.h"
#include "hi/rhgroup.h"
#include "hi/rhsession.h"
#include "hi/rhver.h"
#include "objs/imt.h"
#include "objs/obuhcp.h"
#include "rhdvreq.h"

namespace rhdvrel {
namespace {

using namespace rhdv;

constexpr int32_t TRACE_ATTACHMENTS = 40000;
constexpr uint32_t QUAL_RANGE_CONNECT = 97;
constexpr uint32_t QUAL_ADD_ONLY = 88;
// Host layouts of the records built here.
constexpr uint32_t EGI_NAME = 8;
constexpr uint32_t EGI_OPSYS = 16;
constexpr uint32_t EGI_EDT = 24;
constexpr uint32_t EDT_ID_LEN = 2;
constexpr uint32_t PL2_PROC = 8;
constexpr uint32_t PL2_COUNT = 16;
constexpr uint32_t PL2_OBJECT = 20;
constexpr uint32_t PL2_CSS = 32;
constexpr uint32_t PL2_NAME_LEN = 8;

const RHSingle NO_REPLY = {nullptr, 0, nullptr, 1, false};
const RHSingle DAI_CHANGE = {"DAI ", RH_DAI_SIZE, "DAI", 1, true};
const RHSingle DAI_READ = {"DAI ", RH_DAI_SIZE, "DAI", 0, true};

// The attachment reply: its own four words.
struct AttachmentReply {
    uint8_t* buffer;
    const uint8_t* current;
    uint32_t index;
    uint32_t count;
    uint32_t end;
};
AttachmentReply g_attachments;

void toDAI(const uint8_t* host, void* lh)
{
    rh2lh_DAI(host, static_cast<LHDAI*>(lh));
}

// The esoteric with its EDT and configuration, each of its type.
struct EsotericPath {
    const tagHESOTERIC* esoteric;
    const tagHEDT* edt;
    const tagHOPSYS* opsys;
};
EsotericPath pathOf(const tagHESOTERIC* esoteric)
{
    LOCALASSERT(esoteric != nullptr && esoteric->hdr.type == TYPE_HESOTERIC);
    const tagHEDT* edt = esoteric->lpHEDT;
    LOCALASSERT(edt != nullptr && edt->hdr.type == TYPE_HEDT);
    const tagHOPSYS* opsys = edt->lpHOpsys;
    LOCALASSERT(opsys != nullptr && opsys->hdr.type == TYPE_HOPSYS);
    return EsotericPath{esoteric, edt, opsys};
}

// The esoteric as the request's second object, under its EDT and
// configuration.
void nameEsoteric(uint8_t* hrb, const EsotericPath& path)
{
    le_put32(hrb + HRB_SOBJ_CODE, HRB_ESOTERIC);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_SOBJ_NAME), path.esoteric->szName, HRB_NAME_LEN);
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 0, HRB_EDT, path.edt->szId, 0);
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 1, HRB_OPSYS, path.opsys->szId, 0);
}

uint32_t controlUnit(uint32_t function, uint32_t cuNumber, uint32_t devKey, const char* text)
{
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = initRequest(request, function, devKey, text);
    le_put32(hrb + HRB_SOBJ_CODE, HRB_PCU);
    le_put32(hrb + HRB_SOBJ_NR, cuNumber);
    return rhFamily_single(request, 0, NO_REPLY, nullptr, nullptr);
}

uint32_t esoteric(uint32_t function, tagHESOTERIC* esoteric, uint32_t devKey, const char* text)
{
    const EsotericPath path = pathOf(esoteric);
    uint8_t request[IOBUF_OVERHEAD];
    nameEsoteric(initRequest(request, function, devKey, text), path);
    return rhFamily_single(request, 0, NO_REPLY, nullptr, nullptr);
}

// The devices of a range: the first in the HRB, the others in a CII
// record, sent also for none when `always`.
uint32_t esotericRange(uint32_t function, tagHESOTERIC* esoteric, OCL hdevs, bool always, const char* text)
{
    const EsotericPath path = pathOf(esoteric);
    LOCALASSERT(ocl_size(hdevs) >= 1);
    LHCII* others = otherDevices(hdevs);
    const uint32_t listSize = always || others->ulCount > 0 ? ciiSize(others) : 0;
    uint8_t* request = newRequest(listSize);
    nameEsoteric(initRequest(request, function, deviceKey(hdevs, 0), text), path);
    if (listSize > 0)
        putCII(request + IOBUF_RECORDS_OFFSET, others);
    op_freeMem(others);
    const uint32_t rc = rhFamily_single(request, listSize, NO_REPLY, nullptr, nullptr);
    op_freeMem(request);
    return rc;
}

// The HRB of an attachment: the device, the processor as second object
// under its channel subsystem, the text as a terminated string.
uint8_t* daiRequest(uint8_t* request, uint32_t function, uint32_t devKey, const char* procId, uint32_t cssId,
                    const char* text)
{
    uint8_t* hrb = rhFamily_hrb(request);
    rhInitHRB(hrb, function, HRB_DEV);
    le_put32(hrb + HRB_OBJ_NR, devKey);
    le_put32(hrb + HRB_SOBJ_CODE, HRB_PROC);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_SOBJ_NAME), procId, HRB_NAME_LEN);
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 0, HRB_CSS, nullptr, cssId);
    std::strncpy(reinterpret_cast<char*>(hrb + HRB_APPLICATION), text, HRB_APPLICATION_LEN - 1);
    return hrb;
}

uint8_t* attachmentOf(uint8_t* request, uint32_t function, const LHDAI* attachment, const char* text)
{
    uint8_t* hrb = daiRequest(request, function, static_cast<uint32_t>(attachment->ulDevId), attachment->szProcId,
                              static_cast<uint32_t>(attachment->ulCssId), text);
    rhFamily_initRecord(request + IOBUF_RECORDS_OFFSET, "DAI ", RH_DAI_SIZE);
    lh2rh_DAI(attachment, request + IOBUF_RECORDS_OFFSET);
    return hrb;
}

uint32_t attachmentChange(uint32_t function, LHDAI* attachment, const char* text)
{
    LOCALASSERT(attachment != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_DAI_SIZE];
    attachmentOf(request, function, attachment, text);
    return rhFamily_single(request, RH_DAI_SIZE, DAI_CHANGE, toDAI, attachment);
}

// One PL2 record: the partitions of the list in the channel subsystem.
uint32_t putPartitions(uint8_t* at, tagHCP* css, OCL partitions)
{
    const tagHPROC* proc = HCP_getHProc(css);
    const uint32_t cssId = HCP_getCSId(css);
    std::vector<const tagHPART*> inCss;
    for (int32_t i = 0; i < ocl_size(partitions); ++i) {
        const auto* part = reinterpret_cast<const tagHPART*>(ocl_at(partitions, i));
        LOCALASSERT(part != nullptr && part->hdr.type == TYPE_HPART);
        if (part->lpHProc == proc && part->ulCssId == cssId)
            inCss.push_back(part);
    }
    const auto size = static_cast<uint32_t>(RH_PL2_BASE + PL2_NAME_LEN * inCss.size());
    if (at == nullptr)
        return size;
    rhFamily_initRecord(at, "PL2 ", size);
    rhCopyBlankPadded(reinterpret_cast<char*>(at + PL2_PROC), proc->szProcId, HRB_NAME_LEN);
    le_put32(at + PL2_COUNT, static_cast<uint32_t>(inCss.size()));
    le_put32(at + PL2_OBJECT, HRB_CSS);
    le_put32(at + PL2_CSS, cssId);
    for (size_t n = 0; n < inCss.size(); ++n)
        rhCopyBlankPadded(reinterpret_cast<char*>(at + RH_PL2_BASE + PL2_NAME_LEN * n), inCss[n]->szName, PL2_NAME_LEN);
    return size;
}

tagHCP* cssAt(OCL channelSubsystems, int32_t i)
{
    return reinterpret_cast<tagHCP*>(ocl_at(channelSubsystems, i));
}

} // namespace
} // namespace rhdvrel

using namespace rhdvrel;

uint32_t rhDVI_connectCU(uint32_t cuNumber, uint32_t devKey)
{
    return controlUnit(HRB_CONNECT, cuNumber, devKey, "HRB_CONNECT(DEV-PCU)");
}

uint32_t rhDVI_disconCU(uint32_t cuNumber, uint32_t devKey)
{
    return controlUnit(HRB_DISCONNECT, cuNumber, devKey, "HRB_DISCONNECT(DEV-PCU)");
}

uint32_t rhDVI_connectCURange(rhCtxt** ctxt, uint32_t cuNumber, uint32_t devKey, const LHCII* list)
{
    LOCALASSERT(ctxt != nullptr && list != nullptr);
    const uint32_t listSize = ciiSize(list);
    uint8_t* request = newRequest(listSize);
    uint8_t* hrb = initRequest(request, HRB_CONNECT, devKey, "HRB_CONNECT(DEV-PCU) RANGE");
    le_put32(hrb + HRB_SOBJ_CODE, HRB_PCU);
    le_put32(hrb + HRB_SOBJ_NR, cuNumber);
    if (rhomSupports(8))
        rhFamily_putQualifier(hrb, 0, QUAL_RANGE_CONNECT);
    putCII(request + IOBUF_RECORDS_OFFSET, list);
    uint8_t* reply = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhCallHOMWithOutput(request, listSize, &reply, 1, &capacity);
    op_freeMem(request);
    *ctxt = rhFamily_context(reply, capacity);
    rhCtxt_seekToFirst(*ctxt);
    return rc;
}

uint32_t rhDVI_disconCURange(uint32_t cuNumber, uint32_t devKey, const LHCII* list)
{
    LOCALASSERT(list != nullptr);
    const uint32_t listSize = ciiSize(list);
    uint8_t* request = newRequest(listSize);
    uint8_t* hrb = initRequest(request, HRB_DISCONNECT, devKey, "HRB_DISCONNECT(DEV-PCU) RANGE");
    le_put32(hrb + HRB_SOBJ_CODE, HRB_PCU);
    le_put32(hrb + HRB_SOBJ_NR, cuNumber);
    putCII(request + IOBUF_RECORDS_OFFSET, list);
    const uint32_t rc = rhFamily_single(request, listSize, NO_REPLY, nullptr, nullptr);
    op_freeMem(request);
    return rc;
}

uint32_t rhDVI_connectESO(tagHESOTERIC* eso, uint32_t devKey)
{
    return esoteric(HRB_CONNECT, eso, devKey, "HRB_CONNECT(DEV-ESO)");
}

uint32_t rhDVI_disconESO(tagHESOTERIC* eso, uint32_t devKey)
{
    return esoteric(HRB_DISCONNECT, eso, devKey, "HRB_DISCONNECT(DEV-ESO)");
}

uint32_t rhDVI_connectESORange(tagHESOTERIC* eso, OCL hdevs)
{
    return esotericRange(HRB_CONNECT, eso, hdevs, false, "HRB_CONNECT(DEV-ESO) RANGE");
}

uint32_t rhDVI_disconESORange(tagHESOTERIC* eso, OCL hdevs)
{
    return esotericRange(HRB_DISCONNECT, eso, hdevs, true, "HRB_DISCONNECT(DEV-ESO) RANGE");
}

uint32_t rhDVI_setESOConnections(tagHOPSYS* opsys, OCL esoterics, OCL hdevs)
{
    LOCALASSERT(opsys != nullptr && opsys->hdr.type == TYPE_HOPSYS);
    const int32_t groups = ocl_size(esoterics);
    LOCALASSERT(ocl_size(hdevs) >= 1);
    LHCII* others = otherDevices(hdevs);
    const uint32_t egis = RH_EGI_SIZE * static_cast<uint32_t>(groups);
    const uint32_t parameters = egis + ciiSize(others);
    uint8_t* request = newRequest(parameters);
    uint8_t* hrb = initRequest(request, HRB_SET, deviceKey(hdevs, 0), "HRB_CONNECT(DEV-ESO) RANGE");
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 0, HRB_OPSYS, opsys->szId, 0);
    for (int32_t i = 0; i < groups; ++i) {
        const EsotericPath path = pathOf(reinterpret_cast<const tagHESOTERIC*>(ocl_at(esoterics, i)));
        uint8_t* egi = request + IOBUF_RECORDS_OFFSET + RH_EGI_SIZE * static_cast<uint32_t>(i);
        rhFamily_initRecord(egi, "EGI ", RH_EGI_SIZE);
        rhCopyBlankPadded(reinterpret_cast<char*>(egi + EGI_NAME), path.esoteric->szName, HRB_NAME_LEN);
        rhCopyBlankPadded(reinterpret_cast<char*>(egi + EGI_OPSYS), path.opsys->szId, HRB_NAME_LEN);
        rhCopyBlankPadded(reinterpret_cast<char*>(egi + EGI_EDT), path.edt->szId, EDT_ID_LEN);
    }
    putCII(request + IOBUF_RECORDS_OFFSET + egis, others);
    op_freeMem(others);
    const uint32_t rc = rhFamily_single(request, parameters, NO_REPLY, nullptr, nullptr);
    op_freeMem(request);
    return rc;
}

uint32_t rhDVI_connectPartRange(OCL hdevs, OCL channelSubsystems, OCL partitions, uint32_t addOnly)
{
    LOCALASSERT(ocl_size(hdevs) >= 1 && ocl_size(channelSubsystems) >= 1 && ocl_size(partitions) >= 0);
    const int32_t subsystems = ocl_size(channelSubsystems);
    LHCII* others = otherDevices(hdevs);
    uint32_t parameters = others->ulCount > 0 ? ciiSize(others) : 0;
    for (int32_t i = 0; i < subsystems; ++i)
        parameters += putPartitions(nullptr, cssAt(channelSubsystems, i), partitions);
    uint8_t* request = newRequest(parameters);
    uint8_t* hrb = initRequest(request, HRB_SET, deviceKey(hdevs, 0), "HRB_SETCONNECT(DEV-PART)");
    tagHCP* first = cssAt(channelSubsystems, 0);
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 0, HRB_PROC, HCP_getHProc(first)->szProcId, 0);
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 1, HRB_CSS, nullptr, HCP_getCSId(first));
    if (addOnly)
        rhFamily_putQualifier(hrb, 0, QUAL_ADD_ONLY);
    uint8_t* at = request + IOBUF_RECORDS_OFFSET;
    for (int32_t i = 0; i < subsystems; ++i)
        at += putPartitions(at, cssAt(channelSubsystems, i), partitions);
    if (others->ulCount > 0)
        putCII(at, others);
    op_freeMem(others);
    const uint32_t rc = rhFamily_single(request, parameters, NO_REPLY, nullptr, nullptr);
    op_freeMem(request);
    return rc;
}

uint32_t rhDAI_connect(LHDAI* attachment)
{
    return attachmentChange(HRB_CONNECT, attachment, "HRB_CONNECT(DEV-PROC)");
}

uint32_t rhDAI_putlink(LHDAI* attachment)
{
    return attachmentChange(HRB_PUTLINK, attachment, "HRB_PUTLINK(DEV-PROC)");
}

uint32_t rhDAI_getlinkFromHost(const char* procId, uint32_t cssId, uint32_t devKey, uint32_t defaults, LHDAI* out)
{
    LOCALASSERT(procId != nullptr && out != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = daiRequest(request, HRB_GETLINK, devKey, procId, cssId, "HRB_GETLINK(DAI)");
    rhFamily_scopeOne(hrb);
    if (defaults)
        rhFamily_putQualifier(hrb, 0, RH_QUAL_DEFAULTS);
    return rhFamily_single(request, 0, DAI_READ, toDAI, out);
}

uint32_t rhDAI_putlinkRange(const LHDAI* attachment, const LHCII* list)
{
    LOCALASSERT(attachment != nullptr && list != nullptr);
    const uint32_t parameters = RH_DAI_SIZE + ciiSize(list);
    uint8_t* request = newRequest(parameters);
    attachmentOf(request, HRB_PUTLINK, attachment, "HRB_PUTLINK(DEV-PROC) RANGE");
    putCII(request + IOBUF_RECORDS_OFFSET + RH_DAI_SIZE, list);
    uint8_t* reply = nullptr;
    const uint32_t rc = rhCallHOMWithOutput(request, parameters, &reply, 1);
    op_freeMem(request);
    op_freeMem(reply);
    return rc;
}

uint32_t rhDAI_getlinkRange(const char* procId, uint32_t cssId, OCL hdevs)
{
    LOCALASSERT(procId != nullptr && g_attachments.buffer == nullptr);
    LOCALASSERT(!rhGroupActionIsOpen());
    const auto devices = static_cast<uint32_t>(ocl_size(hdevs));
    LHCII* others = otherDevices(hdevs);
    const uint32_t listSize = ciiSize(others);
    uint8_t* request = newRequest(listSize);
    rhFamily_scopeOne(daiRequest(request, HRB_GETLINK, deviceKey(hdevs, 0), procId, cssId, "HRB_GETLINKRANGE(DAI)"));
    putCII(request + IOBUF_RECORDS_OFFSET, others);
    op_freeMem(others);
    uint8_t* reply = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhCallHOMWithOutput(request, listSize, &reply, 0, &capacity);
    op_freeMem(request);
    if ((rc & 0xFFFFu) != 0 || reply == nullptr) {
        op_freeMem(reply);
        return rc;
    }
    const uint32_t n = le_get32(reply + IOBUF_HRB_OFFSET + HRB_DATA_NR);
    if (n == 0) {
        op_freeMem(reply);
        return rc;
    }
    // The host's count is its data, not our fault: refused, nothing held.
    if (n != devices) {
        obuTrace(TRACE_ATTACHMENTS, __FILE__, __LINE__, "%lu attachments answer a range of %lu devices", n, devices);
        op_freeMem(reply);
        return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    }
    g_attachments = AttachmentReply{reply, nullptr, 0, n, rhFamily_replyEnd(reply, capacity)};
    return rc;
}

int32_t rhDAI_next(LHDAI* out)
{
    LOCALASSERT(out != nullptr && g_attachments.buffer != nullptr && g_attachments.index < g_attachments.count);
    AttachmentReply& r = g_attachments;
    const uint64_t at = r.current == nullptr ? IOBUF_RECORDS_OFFSET
                                             : static_cast<uint64_t>(r.current - r.buffer) + rhHOMRecLength(r.current);
    // A record of another type is the host's fault; the reply stays held
    // for the caller's release.
    if (!rhFamily_holdsRecordAt(r.buffer, r.end, at, "DAI ")) {
        obuTrace(TRACE_ATTACHMENTS, __FILE__, __LINE__, "attachment %lu of %lu is no whole DAI record", r.index + 1,
                 r.count);
        return RH_RC_BAD_HOST_DATA;
    }
    r.current = r.buffer + at;
    rhFamily_warnSize("DAI", rhHOMRecLength(r.current), RH_DAI_SIZE);
    rh2lh_DAI(r.current, out);
    ++r.index;
    return 0;
}

int32_t rhDAI_release()
{
    op_freeMem(g_attachments.buffer);
    g_attachments = AttachmentReply{};
    return 0;
}
