// The device requests: the "get all" with attachments, list records and
// compressed groups, the qualified "get all" forms, single devices, ranges
// and multiple requests.
#include "hi/rhdvi.h"

#include <cstdio>
#include <cstring>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhfamily.h"
#include "hi/rhgroup.h"
#include "hi/rhsession.h"
#include "hi/rhver.h"
#include "objs/imt.h"
#include "objs/msgcat.h"
#include "objs/obufile.h"
#include "objs/profile.h"
#include "objs/safestr.h"
#include "rhdvreq.h"

namespace rhdvi {
namespace {

using namespace rhdv;

constexpr int32_t TRACE_DEVICES = 40001;
constexpr uint32_t QUAL_GROUPS = 114;
constexpr uint32_t QUAL_OS_KIND1 = 79;
constexpr uint32_t QUAL_OS_KIND2 = 65;
constexpr uint32_t DVI_GROUP_LISTS = 0;
// The DVI text fields that a range update leaves alone when empty: host
// offset and width.
struct RangeText {
    uint32_t offset;
    uint32_t width;
    size_t lh;
};
constexpr RangeText RANGE_TEXTS[] = {
    {15, 1, offsetof(LHDVI, chTwilUsage)},    {20, 8, offsetof(LHDVI, szDevUnit)}, {28, 4, offsetof(LHDVI, szDevModel)},
    {48, 32, offsetof(LHDVI, szDescription)}, {80, 10, offsetof(LHDVI, szSerial)}, {98, 6, offsetof(LHDVI, szVOLSER)},
};
// What a dump of a device reply holds: the HRB and the records.
constexpr uint32_t DUMP_FROM = IOBUF_HRB_OFFSET;

const RHFamily DV_FAMILY = {"DVI ", "DAI ", {{"CII ", "CXI ", "CX2 "}, {nullptr, nullptr, nullptr}}};
rhFamilyReply g_devices;
// The device reply reads the implied-change reply's buffer (range update).
bool g_borrowed = false;

void toDVI(const uint8_t* host, void* lh)
{
    rh2lh_DVI(host, static_cast<LHDVI*>(lh));
}
void fromDVI(const void* lh, uint8_t* host)
{
    lh2rh_DVI(static_cast<const LHDVI*>(lh), host);
}
uint32_t keyOfDVI(const void* lh)
{
    return static_cast<uint32_t>(static_cast<const LHDVI*>(lh)->ulDevId);
}

void putDevice(uint8_t* at, const LHDVI* device)
{
    rhFamily_initRecord(at, "DVI ", RH_DVI_SIZE);
    lh2rh_DVI(device, at);
}

void assertNoReply()
{
    LOCALASSERT(g_devices.replyBuffer == nullptr && g_devices.recordCount == 0);
}

// Appends the reply's HRB and records to a dump file.
void dump(const char* file, const uint8_t* reply, uint32_t capacity)
{
    const uint32_t size = rhFamily_replyEnd(reply, capacity) - IOBUF_RECORDS_OFFSET;
    obuFwriteMem(file, "ab", reply + DUMP_FROM, HRB_SIZE + size);
}

// The extra request of a dump: a copy of the request as it stands, without
// groups (the call path turns the request it sends into host form).
void dumpWithoutGroups(const uint8_t* request, uint32_t parameters)
{
    uint8_t copy[IOBUF_OVERHEAD + RH_DVF_SIZE];
    LOCALASSERT(parameters <= RH_DVF_SIZE);
    std::memcpy(copy, request, IOBUF_OVERHEAD + parameters);
    uint8_t* reply = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhCallHOMWithOutput(copy, parameters, &reply, 0, &capacity);
    if (!rh_failed(static_cast<int32_t>(rc)) && reply != nullptr)
        dump("dvi.nogroups.bin", reply, capacity);
    op_freeMem(reply);
}

uint32_t qualifiedAll(const char* opsysId, const char* generic, uint32_t qualifier, const char* text, uint32_t* count)
{
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = initRequest(request, HRB_GET, 0, text);
    le_put32(hrb + HRB_SCOPE, 4);
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 0, HRB_OPSYS, opsysId, 0);
    if (generic != nullptr)
        rhFamily_putPath(hrb, HRB_OBJ_PATH, 1, HRB_GENERIC, generic, 0);
    if (qualifier != 0)
        rhFamily_putQualifier(hrb, 0, qualifier);
    return rhFamily_allQualified(&g_devices, request, count);
}

// An add or update of one device record, answered with it and the
// implied changes.
uint32_t changeDevice(uint32_t function, LHDVI* device, uint32_t devices, const char* text, uint32_t* impliedCount)
{
    LOCALASSERT(device != nullptr && impliedCount != nullptr);
    *impliedCount = 0;
    uint8_t request[IOBUF_OVERHEAD + RH_DVI_SIZE];
    uint8_t* hrb = initRequest(request, function, keyOfDVI(device), text);
    if (devices != 0) {
        le_put32(hrb + HRB_SCOPE, 1);
        le_put32(hrb + HRB_OBJ_COUNT, devices);
    }
    putDevice(request + IOBUF_RECORDS_OFFSET, device);
    if (function == HRB_UPDATE && rhGroupActionIsOpen())
        return rhGroupActionQueue(request, RH_DVI_SIZE);
    return rhFamily_updateImplied(request, RH_DVI_SIZE, "DVI ", toDVI, device, impliedCount);
}

} // namespace
} // namespace rhdvi

using namespace rhdvi;

uint32_t rhDVI_all(uint32_t* count, uint32_t* daiCount)
{
    return rhDVI_allWithDAIs(count, daiCount, nullptr);
}

uint32_t rhDVI_allWithDAIs(uint32_t* count, uint32_t* daiCount, const LHDVF* filter)
{
    const bool dumping = GetProfileBoolean(PROFILE_TRACE_SECTION, "DVIDumpArea");
    const bool groups =
        rhomSupports(RH_LEVEL_DEVICE_GROUPS) && !GetProfileBoolean(PROFILE_TRACE_SECTION, "no_hrb_devgroup");
    LOCALASSERT(count != nullptr);
    assertNoReply();
    *count = 0;
    if (daiCount != nullptr)
        *daiCount = 0;
    rhDVI_releaseFromHost();

    uint8_t request[IOBUF_OVERHEAD + RH_DVF_SIZE];
    char text[HRB_APPLICATION_LEN + 1] = "HRB_GET(all DVIs)PBACK";
    if (daiCount != nullptr)
        safe_lstrcat(text, "/DAIs", sizeof text);
    if (filter != nullptr)
        safe_lstrcat(text, "/filt", sizeof text);
    uint8_t* hrb = initRequest(request, HRB_GET, 0, text);
    le_put32(hrb + HRB_SCOPE, 4);
    rhFamily_putQualifier(hrb, 0, RH_QUAL_LINKS);
    if (daiCount != nullptr)
        rhFamily_putQualifier(hrb, 2, RH_QUAL_ATTACHMENTS);
    uint32_t parameters = 0;
    if (filter != nullptr) {
        rhFamily_initRecord(request + IOBUF_RECORDS_OFFSET, "DVF ", RH_DVF_SIZE);
        lh2rh_DVF(filter, request + IOBUF_RECORDS_OFFSET);
        hrb[HRB_FORCE_FLAG] = 'Y';
        parameters = RH_DVF_SIZE;
    }
    if (groups) {
        if (dumping)
            dumpWithoutGroups(request, parameters);
        rhFamily_putQualifier(hrb, 1, QUAL_GROUPS);
    }
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhCallHOMWithOutput(request, parameters, &buffer, 0, &capacity);
    if (rh_failed(static_cast<int32_t>(rc)) || buffer == nullptr)
        return rc;
    if (groups) {
        if (dumping)
            dump("dvi.before.expand.bin", buffer, capacity);
        buffer = rhDVI_expandGroups(buffer, &capacity);
        if (buffer == nullptr)
            return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
        if (dumping)
            dump("dvi.after.expand.bin", buffer, capacity);
    }
    rhFamily_allReceived(&g_devices, DV_FAMILY, buffer, capacity, count, daiCount);
    return rc;
}

uint32_t rhDVI_allCU(uint32_t cuNumber, uint32_t* count)
{
    LOCALASSERT(count != nullptr);
    assertNoReply();
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = initRequest(request, HRB_GET, 0, "HRB_GETALLDVIs(CU)");
    le_put32(hrb + HRB_SCOPE, 4);
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 0, HRB_PCU, nullptr, cuNumber);
    rhFamily_putQualifier(hrb, 0, RH_QUAL_LINKS);
    return rhFamily_all(&g_devices, DV_FAMILY, request, 0, count, nullptr);
}

uint32_t rhDVI_allOS(const char* opsysId, uint32_t kind, uint32_t* count)
{
    LOCALASSERT(opsysId != nullptr && (kind == 1 || kind == 2));
    return qualifiedAll(opsysId, nullptr, kind == 1 ? QUAL_OS_KIND1 : QUAL_OS_KIND2, "HRB_GETALLDVIs(OPSYS)", count);
}

uint32_t rhDVI_allOSGG(const char* opsysId, const char* generic, uint32_t* count)
{
    LOCALASSERT(opsysId != nullptr && generic != nullptr);
    return qualifiedAll(opsysId, generic, 0, "HRB_GETALLDVIs(OSGG)", count);
}

int32_t rhDVI_nextFromHost(LHDVI* out)
{
    return rhFamily_next(&g_devices, DV_FAMILY, toDVI, out) ? 0 : RH_RC_BAD_HOST_DATA;
}

int32_t rhDVI_nextDVI(LHDVI* out, uint32_t* listCount)
{
    LOCALASSERT(listCount != nullptr);
    uint32_t counts[RH_FAMILY_GROUPS];
    rhFamily_nextWithGroups(&g_devices, DV_FAMILY, toDVI, out, counts);
    *listCount = counts[DVI_GROUP_LISTS];
    return 0;
}

int32_t rhDVI_nextCII(void** out)
{
    LOCALASSERT(out != nullptr && *out == nullptr);
    *out = rhFamily_expandList(rhFamily_nextGroupRecord(&g_devices, DV_FAMILY, DVI_GROUP_LISTS));
    return 0;
}

int32_t rhDVI_nextDAI(LHDAI* out)
{
    LOCALASSERT(out != nullptr);
    rh2lh_DAI(rhFamily_nextSecondary(&g_devices, DV_FAMILY), out);
    return 0;
}

int32_t rhDVI_releaseFromHost()
{
    if (g_borrowed)
        g_devices = rhFamilyReply{};
    else
        rhFamily_release(&g_devices);
    g_borrowed = false;
    return 0;
}

uint32_t rhDVI_getFromHost(uint32_t devKey, LHDVI* out)
{
    LOCALASSERT(out != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    rhFamily_scopeOne(initRequest(request, HRB_GET, devKey, "HRB_GET(DEVID)"));
    return rhFamily_single(request, 0, RHSingle{"DVI ", RH_DVI_SIZE, "DVI", 0, true}, toDVI, out);
}

uint32_t rhDVI_add(LHDVI* device, uint32_t* impliedCount)
{
    return changeDevice(HRB_ADD, device, 0, "HRB_ADD(DEV)", impliedCount);
}

uint32_t rhDVI_addRange(LHDVI* device, uint32_t devices, uint32_t* impliedCount)
{
    LOCALASSERT(devices > 0);
    return changeDevice(HRB_ADD, device, devices, "HRB_ADD_RANGE(DEV)", impliedCount);
}

uint32_t rhDVI_update(LHDVI* device, uint32_t* impliedCount)
{
    return changeDevice(HRB_UPDATE, device, 0, "HRB_UPDATE(DEV)", impliedCount);
}

uint32_t rhDVI_updateRange(LHDVI* device, const LHCII* list, uint32_t* furtherCount, uint32_t* impliedCount)
{
    LOCALASSERT(device != nullptr && furtherCount != nullptr && impliedCount != nullptr);
    assertNoReply();
    *furtherCount = 0;
    *impliedCount = 0;
    const uint32_t listSize = ciiSize(list);
    uint8_t* request = newRequest(RH_DVI_SIZE + listSize);
    initRequest(request, HRB_UPDATE, keyOfDVI(device), "HRB_UPDATE(DEV) RANGE");
    uint8_t* dvi = request + IOBUF_RECORDS_OFFSET;
    putDevice(dvi, device);
    // Zeros instead of blanks mark the values the caller left empty.
    const auto* lh = reinterpret_cast<const char*>(device);
    for (const RangeText& t : RANGE_TEXTS)
        if (lh[t.lh] == '\0')
            std::memset(dvi + t.offset, 0, t.width);
    if (list != nullptr)
        putCII(dvi + RH_DVI_SIZE, list);
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhCallHOMWithOutput(request, RH_DVI_SIZE + listSize, &buffer, 1, &capacity);
    op_freeMem(request);
    if (rh_failed(static_cast<int32_t>(rc)) || buffer == nullptr)
        return rc;
    if (le_get32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_NR) == 0) {
        op_freeMem(buffer);
        return 0;
    }
    rhFamily_hold(&g_devices, DV_FAMILY, buffer, capacity);
    // The range is answered with its device first; a reply without one is
    // the host's bad data, and nothing of it is kept.
    if (g_devices.recordCount == 0) {
        obuTrace(TRACE_DEVICES, __FILE__, __LINE__, "a range update answered by %lu records without a device",
                 static_cast<unsigned long>(le_get32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_NR)));
        rhFamily_release(&g_devices);
        return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    }
    // The implied-change reply owns the buffer; the device reply reads it.
    const uint32_t implied = rhFamily_adoptImplied(buffer, capacity);
    g_borrowed = true;
    rhDVI_nextFromHost(device);
    *furtherCount = g_devices.recordCount - 1;
    *impliedCount = implied;
    return implied > 0 ? RH_STATUS_IMPLIED : 0;
}

uint32_t rhDVI_updateMultiple(rhCtxt** ctxt, const LHDVI* devices, uint32_t count)
{
    static const RHMultiple DV_MULTIPLE = {"DVI",         HRB_DEV, "DVI ",   RH_DVI_SIZE,
                                           sizeof(LHDVI), fromDVI, keyOfDVI, nullptr};
    return rhFamily_updateMultiple(ctxt, DV_MULTIPLE, devices, count);
}

uint32_t rhDVI_del(uint32_t devKey, uint32_t* impliedCount)
{
    uint8_t request[IOBUF_OVERHEAD];
    initRequest(request, HRB_DELETE, devKey, "HRB_DELETE(DEVID)");
    return rhFamily_deleteImplied(request, 0, impliedCount);
}

uint32_t rhDVI_delRange(uint32_t devKey, const LHCII* list, uint32_t* impliedCount)
{
    const uint32_t listSize = ciiSize(list);
    uint8_t* request = newRequest(listSize);
    initRequest(request, HRB_DELETE, devKey, "HRB_DELETE(DEVID) RANGE");
    if (list != nullptr)
        putCII(request + IOBUF_RECORDS_OFFSET, list);
    const uint32_t rc = rhFamily_deleteImplied(request, listSize, impliedCount);
    op_freeMem(request);
    return rc;
}

uint32_t rhDVI_getMultiple(rhCtxt** ctxt, const LHCII* list, uint32_t withAttachments, uint32_t withLists)
{
    LOCALASSERT(ctxt != nullptr && *ctxt == nullptr);
    uint8_t* reply = nullptr;
    uint32_t capacity = 0;
    uint32_t rc = 0;
    if (list != nullptr && !rhomSupports(6)) {
        rc = static_cast<uint32_t>(RH_RC_NOT_SUPPORTED);
    } else if (list == nullptr || list->ulCount > 0) {
        // The last listed device goes in the HRB, the others in a CII.
        const uint32_t others = list != nullptr ? list->ulCount - 1 : 0;
        const uint32_t listSize = others > 0 ? CII_HEADER + CII_ENTRY * others : 0;
        uint8_t* request = newRequest(listSize);
        char* text = RingString(0);
        uint8_t* hrb = rhFamily_hrb(request);
        rhInitHRB(hrb, HRB_GET, HRB_DEV);
        if (list != nullptr) {
            std::strcpy(text, "getSelDVI");
            le_put32(hrb + HRB_OBJ_NR, get_LHCII_OBJ_NR(list, others));
            rhFamily_scopeOne(hrb);
            if (others > 0) {
                auto* first = static_cast<LHCII*>(op_allocMem(rhLHCIISize(list->ulCount)));
                std::memcpy(first, list, rhLHCIISize(list->ulCount));
                first->ulCount = others;
                putCII(request + IOBUF_RECORDS_OFFSET, first);
                op_freeMem(first);
            }
        } else {
            std::strcpy(text, "getAllDVI");
            le_put32(hrb + HRB_SCOPE, 4);
        }
        uint32_t entry = 0;
        if (withAttachments) {
            rhFamily_putQualifier(hrb, entry++, RH_QUAL_ATTACHMENTS);
            safe_lstrcat(text, " /DAI", RINGSTRING_SIZE);
        }
        if (withLists) {
            rhFamily_putQualifier(hrb, entry++, RH_QUAL_LINKS);
            safe_lstrcat(text, " /links", RINGSTRING_SIZE);
        }
        if (list != nullptr) {
            const size_t used = std::strlen(text);
            std::snprintf(text + used, RINGSTRING_SIZE - used, " cnt=%lu", static_cast<unsigned long>(list->ulCount));
        }
        rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), text, HRB_APPLICATION_LEN);
        rc = rhCallHOMWithOutput(request, listSize, &reply, 0, &capacity);
        op_freeMem(request);
    }
    *ctxt = rhFamily_context(reply, capacity);
    LOCALASSERT(*ctxt != nullptr);
    rhCtxt_seekToFirst(*ctxt);
    return rc;
}
