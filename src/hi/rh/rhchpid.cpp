/*
 * Builds host requests about channel paths (CHPIDs) and their links to partitions, switch ports
 * and partner CHPIDs, and turns the answers back into LH structures. A request is a header block
 * naming the object and its path, with host-format records behind it from IOBUF_RECORDS_OFFSET on.
 * Single answers are translated into the caller's structure, range requests give back an rhCtxt
 * set on its first record, and listings stay in the shared g_cpi. rhCPI_all fills g_cpi, the
 * rhCPI_next functions read on through it, and rhCPI_release lets it go.
 */
#include "hi/rhchpid.h"

#include <cstring>
#include <iterator>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhiocp.h"
#include "hi/rhproc.h"
#include "hi/rhtrans.h"
#include "hi/rhver.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace {

// Qualifiers go into numbered slots of the request header: QUAL_CTC_PARTNER into slot 1 behind
// QUAL_CTC, the others into slot 0.
constexpr uint32_t QUAL_CPI_LISTS = 83;
constexpr uint32_t QUAL_TYPE_MODE = 87;
constexpr uint32_t QUAL_CTC = 91;
constexpr uint32_t QUAL_AGGREGATE = 98;
constexpr uint32_t QUAL_CTC_PARTNER = 107;
constexpr uint32_t QUAL_CHI_RANGE = 119;
constexpr uint32_t FEATURE_MULTIPLE = 6;
// Without FEATURE_AGGREGATE the aggregation calls are refused before anything is sent; without
// FEATURE_CTC_PARTNER the CTC request still goes out, only with one qualifier less.
constexpr uint32_t FEATURE_AGGREGATE = 11;
constexpr uint32_t FEATURE_CTC_PARTNER = 17;
// Index of the list records' group in CPI_FAMILY, and so of their count in the array rhCPI_nextCPI
// gets back.
constexpr uint32_t CPI_GROUP_LISTS = 0;
// Host list records: the header, then 12 bytes per entry; sized for at
// least four entries.
constexpr uint32_t CX2_HOST_BASE = 180;
constexpr uint32_t CXI_HOST_BASE = 76;
constexpr uint32_t LIST_HOST_ENTRY = 12;
constexpr uint32_t LIST_MAX_ENTRIES = 65536;
// An entry is a blank-padded name followed by a 32-bit number, 12 bytes together, so entry 2
// starts at 16 + 2 * 12 = 40.
constexpr uint32_t CII_ENTRIES_AT = 16;
constexpr int32_t TRACE_CPI = 40001;
// The port-name request.
constexpr uint32_t VBI_FLAG_70 = 70;
constexpr uint32_t VBI_OPTION = 71;
constexpr uint32_t VBI_FLAG_74 = 74;
constexpr uint32_t VBI_FLAG_81 = 81;
constexpr uint32_t VBI_PROC = 82;
constexpr uint8_t VBI_OPTION_WWPN = 4;

// A CPI record is followed by its list records, of three possible types that form one group; the
// second group stays empty.
const RHFamily CPI_FAMILY = {"CPI ", nullptr, {{"CII ", "CXI ", "CX2 "}, {nullptr, nullptr, nullptr}}};
// The one reply that rhCPI_all, rhCPI_changeTypeModeQuery and rhCPI_getWWPN leave behind for later
// calls. Since they share it, a new reply must wait until the earlier one has been read and
// released.
rhFamilyReply g_cpi;

// This and the next adapters give the typed translations the untyped signature the rhFamily
// functions take. The pointer has to be the structure named in the cast, as nothing checks it.
void toCPI(const uint8_t* host, void* lh)
{
    rh2lh_CPI(host, static_cast<LHCPI*>(lh));
}
void toCHI(const uint8_t* host, void* lh)
{
    rh2lh_CHI(host, static_cast<LHCHI*>(lh));
}
void fromCPI(const void* lh, uint8_t* host)
{
    lh2rh_CPI(static_cast<const LHCPI*>(lh), host);
}
uint32_t chpidOf(const void* lh)
{
    return static_cast<uint32_t>(static_cast<const LHCPI*>(lh)->ulChpid);
}

// Level 0 of a path is the processor by name, level 1 the channel subsystem by number. `field`
// picks the path of the first or of the second object, so both ends of a connection are written
// the same way.
void chpidPath(uint8_t* hrb, uint32_t field, const char* procId, uint32_t cssId)
{
    rhFamily_putPath(hrb, field, 0, HRB_PROC, procId, 0);
    rhFamily_putPath(hrb, field, 1, HRB_CSS, nullptr, cssId);
}
// Together with chpidOf and fromCPI this lets the common multiple-update code address and
// translate each LHCPI without knowing its layout.
void pathOfCPI(const void* lh, uint8_t* hrb)
{
    const auto* cpi = static_cast<const LHCPI*>(lh);
    chpidPath(hrb, HRB_OBJ_PATH, cpi->szProcId, static_cast<uint32_t>(cpi->ulCssId));
}

// A CHPID named by its number under its processor and channel subsystem.
uint8_t* chpidRequest(uint8_t* request, uint32_t function, const char* procId, uint32_t cssId, uint32_t chpid,
                      const char* text)
{
    uint8_t* hrb = rhFamily_initRequest(request, function, HRB_CHPID, chpid, text);
    chpidPath(hrb, HRB_OBJ_PATH, procId, cssId);
    return hrb;
}
uint8_t* cpiRequest(uint8_t* request, uint32_t function, const LHCPI& cpi, const char* text)
{
    return chpidRequest(request, function, cpi.szProcId, static_cast<uint32_t>(cpi.ulCssId),
                        static_cast<uint32_t>(cpi.ulChpid), text);
}

// Lays the records back to back in steps of RH_CPI_SIZE; `at` needs room for count of them, as no
// bound is checked here.
void putCPIs(uint8_t* at, const LHCPI* cpis, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i) {
        rhFamily_initRecord(at + i * RH_CPI_SIZE, "CPI ", RH_CPI_SIZE);
        lh2rh_CPI(&cpis[i], at + i * RH_CPI_SIZE);
    }
}

// The caller owns the buffer and frees it with op_freeMem, unless it passes it to intoContext,
// which does so by default. Zeroing it means that bytes no translation writes reach the host as
// zero.
uint8_t* requestBuffer(uint32_t parameters)
{
    auto* request = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + parameters));
    std::memset(request, 0, IOBUF_OVERHEAD + parameters);
    return request;
}

// The base already holds four entries, so only those beyond add to it: with base 180, a count of 3
// gives 180 and a count of 6 gives 180 + 2 * 12 = 204. The bound on count keeps the product far
// below 32 bits.
uint32_t hostListSize(uint32_t base, uint32_t count)
{
    LOCALASSERT(count < LIST_MAX_ENTRIES);
    return base + (count > 4 ? count - 4 : 0) * LIST_HOST_ENTRY;
}

// A list record behind the other records, tagged after its translation.
void putCX2(uint8_t* at, const LHCX2* list)
{
    const uint32_t size = hostListSize(CX2_HOST_BASE, list->ulCount);
    std::memset(at, 0, size);
    lh2rh_CX2(list, at);
    std::memcpy(at + HOMREC_TYPE, "CX2 ", 4);
    // The length is the same hostListSize the caller reserved space with, so the record ends
    // exactly where the request's parameters end.
    le_put32(at + HOMREC_LENGTH, size);
}

// Sends a request into a new result context, positioned on its first
// record; the request buffer from requestBuffer is freed.
uint32_t intoContext(rhCtxt** ctxt, uint8_t* request, uint32_t parameters, int32_t update, bool owned = true)
{
    uint8_t* reply = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhCallHOMWithOutput(request, parameters, &reply, update, &capacity);
    if (owned)
        op_freeMem(request);
    *ctxt = rhFamily_context(reply, capacity);
    // Lookahead, count and next assert a positioned context, so callers can read at once.
    rhCtxt_seekToFirst(*ctxt);
    return rc;
}

// For requests whose answer is only a return code: no record type is expected, and there is
// neither a translation nor a target.
uint32_t sendNow(uint8_t* request, uint32_t parameters)
{
    return rhFamily_single(request, parameters, RHSingle{nullptr, 0, nullptr, 1, false}, nullptr, nullptr);
}

// The CHPID is the first object and the port the second. The port's path has a single level, its
// switch, because a switch does not lie under a processor.
uint32_t portConnection(uint32_t function, uint32_t switchNum, uint32_t portNum, const char* procId, uint32_t cssId,
                        uint32_t chpid, const char* text)
{
    LOCALASSERT(procId != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = chpidRequest(request, function, procId, cssId, chpid, text);
    le_put32(hrb + HRB_SOBJ_CODE, HRB_PORT);
    le_put32(hrb + HRB_SOBJ_NR, portNum);
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 0, HRB_SWITCH, nullptr, switchNum);
    return sendNow(request, 0);
}

// A CHI request: the CHPID, and the partition as second object under the
// same processor and channel subsystem; the text goes terminated.
uint8_t* chiRequest(uint8_t* request, uint32_t function, const char* procId, uint32_t cssId, uint32_t chpid,
                    const char* partName, const char* text)
{
    uint8_t* hrb = rhFamily_initRequestPlain(request, function, HRB_CHPID, chpid, text);
    chpidPath(hrb, HRB_OBJ_PATH, procId, cssId);
    le_put32(hrb + HRB_SOBJ_CODE, HRB_PART);
    rhFamily_putName(hrb, HRB_SOBJ_NAME, partName);
    chpidPath(hrb, HRB_SOBJ_PATH, procId, cssId);
    return hrb;
}

// The CHI records of a range behind the request block; `listSize` bytes
// after them stay for the list.
uint8_t* chiRangeRequest(uint32_t count, const LHCHI* chis, uint32_t cssId, uint32_t listSize)
{
    // At least one record is required because the header takes its CHPID number and processor from
    // chis[0]; the range is sent under that one CHPID.
    LOCALASSERT(count > 0 && count < LIST_MAX_ENTRIES && chis != nullptr);
    uint8_t* request = requestBuffer(count * RH_CHI_SIZE + listSize);
    uint8_t* hrb = rhFamily_initRequestPlain(request, HRB_SET, HRB_CHPID, static_cast<uint32_t>(chis[0].ulChpid),
                                             "HRB_SET(CHI-PART)");
    chpidPath(hrb, HRB_OBJ_PATH, chis[0].szProcId, cssId);
    rhFamily_putQualifier(hrb, 0, QUAL_CHI_RANGE);
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* slot = request + IOBUF_RECORDS_OFFSET + i * RH_CHI_SIZE;
        rhFamily_initRecord(slot, "CHI ", RH_CHI_SIZE);
        lh2rh_CHI(&chis[i], slot);
    }
    return request;
}

// The parameters are the CHI records and then the optional list: two CHIs with a list of six
// entries make 2 * RH_CHI_SIZE + 204 bytes. The same sum sizes the buffer and is passed on
// sending, so the two must change together.
uint32_t chiRange(rhCtxt** ctxt, uint32_t count, const LHCHI* chis, const LHCX2* list, uint32_t cssId,
                  const uint32_t* secondCssId)
{
    LOCALASSERT(ctxt != nullptr);
    const uint32_t listSize = list != nullptr ? hostListSize(CX2_HOST_BASE, list->ulCount) : 0;
    uint8_t* request = chiRangeRequest(count, chis, cssId, listSize);
    // The second subsystem becomes path level 2, behind the processor and the first subsystem that
    // chiRangeRequest has written.
    if (secondCssId != nullptr)
        rhFamily_putPath(request + IOBUF_HRB_OFFSET, HRB_OBJ_PATH, 2, HRB_CSS, nullptr, *secondCssId);
    if (list != nullptr)
        putCX2(request + IOBUF_RECORDS_OFFSET + count * RH_CHI_SIZE, list);
    const uint32_t rc = intoContext(ctxt, request, count * RH_CHI_SIZE + listSize, 1);
    LOCALASSERT(*ctxt != nullptr);
    return rc;
}

} // namespace

// The path stops at the processor and the object number is 0, so the request is tied to no single
// subsystem or CHPID. The answer stays in g_cpi, where rhCPI_next or rhCPI_nextCPI picks it up.
uint32_t rhCPI_all(const char* procId, uint32_t* count)
{
    LOCALASSERT(procId != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_GET, HRB_CHPID, 0, "HRB_GET(all CPIs)");
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 0, HRB_PROC, procId, 0);
    le_put32(hrb + HRB_SCOPE, 4);
    rhFamily_putQualifier(hrb, 0, QUAL_CPI_LISTS);
    return rhFamily_all(&g_cpi, CPI_FAMILY, request, 0, count, nullptr);
}

int32_t rhCPI_next(LHCPI* out)
{
    return rhFamily_next(&g_cpi, CPI_FAMILY, toCPI, out) ? 0 : RH_RC_BAD_HOST_DATA;
}

// Reads the next CPI and tells how many list records belong to it, which is how often
// rhCPI_nextCII can be called before moving on. The return value is 0 in every case.
int32_t rhCPI_nextCPI(LHCPI* out, uint32_t* groupCount)
{
    LOCALASSERT(groupCount != nullptr);
    uint32_t counts[RH_FAMILY_GROUPS];
    rhFamily_nextWithGroups(&g_cpi, CPI_FAMILY, toCPI, out, counts);
    *groupCount = counts[CPI_GROUP_LISTS];
    return 0;
}

int32_t rhCPI_nextCII(void** out)
{
    // The target has to be null on entry, so that a list from an earlier call is not overwritten
    // and lost.
    LOCALASSERT(out != nullptr && *out == nullptr);
    *out = rhFamily_expandList(rhFamily_nextGroupRecord(&g_cpi, CPI_FAMILY, CPI_GROUP_LISTS));
    return 0;
}

int32_t rhCPI_release()
{
    rhFamily_release(&g_cpi);
    return 0;
}

int32_t rhCPI_holdsReply()
{
    return g_cpi.replyBuffer != nullptr ? 1 : 0;
}

// Takes over the buffer, which must not be freed by the caller afterwards. Only one reply can be
// held, so rhCPI_release has to come before the next one.
void rhCPI_holdReply(uint8_t* buffer, uint32_t capacity)
{
    LOCALASSERT(buffer != nullptr && g_cpi.replyBuffer == nullptr);
    g_cpi.replyBuffer = buffer;
    g_cpi.replyEnd = rhFamily_replyEnd(buffer, capacity);
}

uint32_t rhCPI_getFromHost(const char* procId, uint32_t cssId, uint32_t chpid, LHCPI* out)
{
    LOCALASSERT(procId != nullptr && out != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    rhFamily_scopeOne(chpidRequest(request, HRB_GET, procId, cssId, chpid, "HRB_GET(CHPID)"));
    return rhFamily_single(request, 0, RHSingle{"CPI ", RH_CPI_SIZE, "CPI", 0, true}, toCPI, out);
}

// Only one record travels, as the pattern for the whole range; how many CHPIDs are wanted stands
// in HRB_OBJ_COUNT. The request lies on the stack, hence the false passed to intoContext.
uint32_t rhCPI_addRange(rhCtxt** ctxt, LHCPI* cpi, uint32_t count)
{
    LOCALASSERT(ctxt != nullptr && cpi != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_CPI_SIZE];
    uint8_t* hrb = cpiRequest(request, HRB_ADD, *cpi, "HRB_ADD_RANGE(CHPID)");
    le_put32(hrb + HRB_SCOPE, 1);
    le_put32(hrb + HRB_OBJ_COUNT, count);
    putCPIs(request + IOBUF_RECORDS_OFFSET, cpi, 1);
    return intoContext(ctxt, request, RH_CPI_SIZE, 1, false);
}

// `cpi` is input and output: the record the host sends back is translated over it.
uint32_t rhCPI_update(LHCPI* cpi)
{
    LOCALASSERT(cpi != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_CPI_SIZE];
    cpiRequest(request, HRB_UPDATE, *cpi, "HRB_UPDATE(CHPID)");
    putCPIs(request + IOBUF_RECORDS_OFFSET, cpi, 1);
    return rhFamily_single(request, RH_CPI_SIZE, RHSingle{"CPI ", RH_CPI_SIZE, nullptr, 1, true}, toCPI, cpi);
}

uint32_t rhCPI_updateMultiple(rhCtxt** ctxt, const LHCPI* cpis, uint32_t count)
{
    // Describes a CPI to the common code: type and size on the host side, size here, and the
    // callbacks for translation, number and path.
    static const RHMultiple CPI_MULTIPLE = {"CPI",         HRB_CHPID, "CPI ",  RH_CPI_SIZE,
                                            sizeof(LHCPI), fromCPI,   chpidOf, pathOfCPI};
    return rhFamily_updateMultiple(ctxt, CPI_MULTIPLE, cpis, count);
}

uint32_t rhCPI_del(const char* procId, uint32_t cssId, uint32_t chpid, uint32_t* impliedCount)
{
    LOCALASSERT(procId != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    chpidRequest(request, HRB_DELETE, procId, cssId, chpid, "HRB_DELETE(CHPID)");
    return rhFamily_deleteImplied(request, 0, impliedCount);
}

// The answer goes into the shared g_cpi like a listing and not into `cpi`, so it is read through
// the rhCPI_next functions and ended by rhCPI_release.
uint32_t rhCPI_changeTypeModeQuery(LHCPI* cpi, uint32_t* count)
{
    LOCALASSERT(cpi != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_CPI_SIZE];
    cpiRequest(request, HRB_QUERY, *cpi, "HRB_QUERY_CHPIDTYPMODCHG");
    putCPIs(request + IOBUF_RECORDS_OFFSET, cpi, 1);
    return rhFamily_allCounted(&g_cpi, request, RH_CPI_SIZE, count);
}

// An empty array is a success without any call to the host. Otherwise the header names cpis[0],
// and the records behind it carry the full set, that first one included.
uint32_t rhCPI_changeTypeMode(const LHCPI* cpis, uint32_t count)
{
    if (count == 0)
        return 0;
    LOCALASSERT(cpis != nullptr && count < LIST_MAX_ENTRIES);
    uint8_t* request = requestBuffer(count * RH_CPI_SIZE);
    rhFamily_putQualifier(cpiRequest(request, HRB_SET, cpis[0], "HRB_SET_CHPIDTYPMODCHG"), 0, QUAL_TYPE_MODE);
    putCPIs(request + IOBUF_RECORDS_OFFSET, cpis, count);
    uint8_t* reply = nullptr;
    const uint32_t rc = rhCallHOMWithOutput(request, count * RH_CPI_SIZE, &reply, 1);
    op_freeMem(request);
    // A call that did not fail must have brought a reply; after a failure a null reply is
    // accepted.
    if (!rh_failed(static_cast<int32_t>(rc)))
        LOCALASSERT(reply != nullptr);
    // The caller loads its own records.
    if (reply != nullptr)
        op_freeMem(reply);
    return rc;
}

// Asks what an aggregation would give without making it. `cpi` is overwritten and `result` set
// only after the whole reply has been checked, so on an error `cpi` is unchanged and `result` is
// null.
uint32_t rhCPI_aggregateQuery(LHCPI* cpi, const LHCX2* list, LHCX2** result)
{
    LOCALASSERT(cpi != nullptr && list != nullptr && result != nullptr);
    *result = nullptr;
    if (!rhomSupports(FEATURE_AGGREGATE))
        return static_cast<uint32_t>(RH_RC_NOT_SUPPORTED);
    const uint32_t listSize = hostListSize(CX2_HOST_BASE, list->ulCount);
    uint8_t* request = requestBuffer(RH_CPI_SIZE + listSize);
    rhFamily_putQualifier(cpiRequest(request, HRB_QUERY, *cpi, "rhCPI_aggregateQuery"), 0, QUAL_AGGREGATE);
    putCPIs(request + IOBUF_RECORDS_OFFSET, cpi, 1);
    putCX2(request + IOBUF_RECORDS_OFFSET + RH_CPI_SIZE, list);
    uint8_t* reply = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhCallHOMWithOutput(request, RH_CPI_SIZE + listSize, &reply, 0, &capacity);
    op_freeMem(request);
    if (rh_failed(static_cast<int32_t>(rc)) || reply == nullptr)
        return rc;
    // The CHPID as it would be, the list sent and the list it would have; a
    // reply without all three is the host's bad data, and none is kept.
    const uint32_t end = rhFamily_replyEnd(reply, capacity);
    const char* const types[] = {"CPI ", "CX2 ", "CX2 "};
    const uint8_t* parts[3] = {};
    // The offset is 64 bits wide so that adding a record length from the reply cannot wrap around
    // and pass the check against the end.
    uint64_t at = IOBUF_RECORDS_OFFSET;
    for (size_t i = 0; i < std::size(types); ++i) {
        // This check has to come before rhHOMRecLength below, which reads the length out of the
        // record itself.
        if (!rhFamily_holdsRecordAt(reply, end, at, types[i])) {
            obuTrace(TRACE_CPI, __FILE__, __LINE__, "an aggregation query answered without its \"%s\" record",
                     types[i]);
            op_freeMem(reply);
            return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
        }
        parts[i] = reply + at;
        at += rhHOMRecLength(parts[i]);
    }
    // The middle record, the list as sent, is needed only to find where the third one starts.
    const uint8_t* own = parts[0];
    const uint8_t* aggregated = parts[2];
    rh2lh_CPI(own, cpi);
    *result = static_cast<LHCX2*>(rhFamily_expandList(aggregated));
    // Both translations have to be finished before this point, as own and aggregated point into
    // the reply.
    op_freeMem(reply);
    return rc;
}

uint32_t rhCPI_aggregate(rhCtxt** ctxt, const LHCPI* cpi, const LHCX2* list)
{
    LOCALASSERT(ctxt != nullptr && cpi != nullptr && list != nullptr);
    if (!rhomSupports(FEATURE_AGGREGATE)) {
        *ctxt = rhFamily_context(nullptr, 0);
        // An unsupported request still yields a positioned context without records, so the caller
        // can loop over it and free it as after a real call.
        rhCtxt_seekToFirst(*ctxt);
        return static_cast<uint32_t>(RH_RC_NOT_SUPPORTED);
    }
    const uint32_t listSize = hostListSize(CX2_HOST_BASE, list->ulCount);
    // Unlike the query, the change sends no CPI record: the header names the CHPID, and the list
    // is the only parameter.
    uint8_t* request = requestBuffer(listSize);
    rhFamily_putQualifier(cpiRequest(request, HRB_SET, *cpi, "rhCPI_aggregate"), 0, QUAL_AGGREGATE);
    putCX2(request + IOBUF_RECORDS_OFFSET, list);
    return intoContext(ctxt, request, listSize, 1);
}

uint32_t rhCPI_connectPort(uint32_t switchNum, uint32_t portNum, const char* procId, uint32_t cssId, uint32_t chpid)
{
    return portConnection(HRB_CONNECT, switchNum, portNum, procId, cssId, chpid, "HRB_CONNECT(CHPID-PORT)");
}

uint32_t rhCPI_disconPort(uint32_t switchNum, uint32_t portNum, const char* procId, uint32_t cssId, uint32_t chpid)
{
    return portConnection(HRB_DISCONNECT, switchNum, portNum, procId, cssId, chpid, "HRB_DISCONNECT(CU-PORT)");
}

// The partner CHPID is the second object with a path of its own, since it may lie under another
// processor and subsystem.
uint32_t rhCPI_disconCF(const char* procId, uint32_t cssId, uint32_t chpid, const char* partnerProcId,
                        uint32_t partnerCssId, uint32_t partnerChpid)
{
    LOCALASSERT(procId != nullptr && partnerProcId != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = chpidRequest(request, HRB_DISCONNECT, procId, cssId, chpid, "HRB_DISCONNECT_CF");
    le_put32(hrb + HRB_SOBJ_CODE, HRB_CHPID);
    le_put32(hrb + HRB_SOBJ_NR, partnerChpid);
    chpidPath(hrb, HRB_SOBJ_PATH, partnerProcId, partnerCssId);
    return sendNow(request, 0);
}

uint32_t rhCPI_getWWPN(const char* procId, uint8_t** text)
{
    LOCALASSERT(text != nullptr);
    // The reply is given to rhCPI_holdReply at the end, which needs an empty g_cpi; asserting it
    // here catches a forgotten release before the host is called.
    LOCALASSERT(g_cpi.replyBuffer == nullptr && g_cpi.recordCount == 0);
    *text = nullptr;
    uint8_t request[IOBUF_OVERHEAD + RH_VBI_SIZE];
    rhFamily_initRequest(request, HRB_GETTEXT, HRB_IOSTMT, 0, "HRB_GETTEXT(wwpn data file)");
    uint8_t* vbi = request + IOBUF_RECORDS_OFFSET;
    rhFamily_initRecord(vbi, "VBI ", RH_VBI_SIZE);
    vbi[VBI_FLAG_70] = 'N';
    vbi[VBI_OPTION] = VBI_OPTION_WWPN;
    vbi[VBI_FLAG_74] = 'N';
    vbi[VBI_FLAG_81] = 'Y';
    if (procId != nullptr)
        rhCopyBlankPadded(reinterpret_cast<char*>(vbi + VBI_PROC), procId, HRB_NAME_LEN);
    // The messages of this request are shown below, once the reply is in.
    const int32_t shown = getShowAllMsgs();
    setShowAllMsgs(0);
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhCallHOMWithOutput(request, RH_VBI_SIZE, &buffer, 0, &capacity);
    // Restored before the first return, so a failed call does not leave the message display
    // switched off.
    setShowAllMsgs(shown);
    if (rh_failed(static_cast<int32_t>(rc)) || buffer == nullptr)
        return rc;
    const uint32_t hostRc = le_get32(buffer + IOBUF_HRB_OFFSET + HRB_RETURN_CODE);
    // Messages appear only if the caller had them on, and then for host code 4, or for code 0 when
    // messages have come in. With code 0 and a message count of 0 nothing is shown.
    if (shown && (hostRc == 4 || (hostRc == 0 && rhLastMessageCount() > 0)))
        rh_callDiDisplayHIError(static_cast<int32_t>(rc));
    const uint32_t n = le_get32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_NR);
    // No data records is not an error: rc is returned, `text` stays null and nothing is held, so
    // callers have to test `text` as well as the return code.
    if (n == 0) {
        op_freeMem(buffer);
        return rc;
    }
    // The names come as a whole text behind the processor's record; a reply
    // of another shape is the host's bad data, and nothing of it is kept.
    const uint32_t end = rhFamily_replyEnd(buffer, capacity);
    // Two records are the minimum. The first may be of any type, hence the null, as it only has to
    // be stepped over.
    const bool shaped = n > 1 && rhFamily_holdsRecordAt(buffer, end, IOBUF_RECORDS_OFFSET, nullptr);
    // The first record's length is read only if that record was found whole. Otherwise the offset
    // is a placeholder that the next statement never uses, because it tests shaped first.
    const uint64_t second = IOBUF_RECORDS_OFFSET + uint64_t{shaped ? rhHOMRecLength(buffer + IOBUF_RECORDS_OFFSET) : 0};
    uint8_t* copy = shaped && rhFamily_holdsRecordAt(buffer, end, second, "TXTI")
                        ? rh_copyTXTI(buffer + second, end - second)
                        : nullptr;
    if (copy == nullptr) {
        obuTrace(TRACE_CPI, __FILE__, __LINE__, "port name data of %lu records without a whole text second",
                 static_cast<unsigned long>(n));
        op_freeMem(buffer);
        return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    }
    *text = copy;
    // The caller gets the copied text and g_cpi keeps the reply, so rhCPI_release is still due
    // after a success that delivered text.
    rhCPI_holdReply(buffer, capacity);
    return rc;
}

// `chi` is sent as the record and then overwritten with the CHI record of the answer.
uint32_t rhCHI_connect(LHCHI* chi)
{
    LOCALASSERT(chi != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_CHI_SIZE];
    chiRequest(request, HRB_CONNECT, chi->szProcId, static_cast<uint32_t>(chi->ulCssId),
               static_cast<uint32_t>(chi->ulChpid), chi->szPartName, "HRB_CONNECT(CHI-PART)");
    rhFamily_initRecord(request + IOBUF_RECORDS_OFFSET, "CHI ", RH_CHI_SIZE);
    lh2rh_CHI(chi, request + IOBUF_RECORDS_OFFSET);
    return rhFamily_single(request, RH_CHI_SIZE, RHSingle{"CHI ", RH_CHI_SIZE, "CHI", 1, true}, toCHI, chi);
}

uint32_t rhCHI_disconnect(const char* procId, uint32_t cssId, uint32_t chpid, const char* partName)
{
    LOCALASSERT(procId != nullptr && partName != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    chiRequest(request, HRB_DISCONNECT, procId, cssId, chpid, partName, "HRB_DISCONNECT(CHI-PART)");
    return sendNow(request, 0);
}

uint32_t rhCHI_getlink(const char* procId, uint32_t cssId, uint32_t chpid, const char* partName, LHCHI* out)
{
    LOCALASSERT(procId != nullptr && partName != nullptr && out != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    rhFamily_scopeOne(chiRequest(request, HRB_GETLINK, procId, cssId, chpid, partName, "HRB_GETLINK(CHI)"));
    return rhFamily_single(request, 0, RHSingle{"CHI ", RH_CHI_SIZE, "CHI", 0, true}, toCHI, out);
}

uint32_t rhCHI_setRange(rhCtxt** ctxt, uint32_t count, const LHCHI* chis, const LHCX2* list, uint32_t cssId)
{
    return chiRange(ctxt, count, chis, list, cssId, nullptr);
}

// The first subsystem comes from chis[0] and the second from the argument, whereas rhCHI_setRange
// is given its single subsystem by the caller.
uint32_t rhCHI_setRange_spannedCHPID(rhCtxt** ctxt, uint32_t count, const LHCHI* chis, const LHCX2* list,
                                     uint32_t secondCssId)
{
    LOCALASSERT(chis != nullptr);
    return chiRange(ctxt, count, chis, list, static_cast<uint32_t>(chis[0].ulCssId), &secondCssId);
}

// The same request with the list in CXI form, whose base is 76: six entries take 76 + 2 * 12 = 100
// bytes.
uint32_t _rhCHI_setRange(rhCtxt** ctxt, uint32_t count, const LHCHI* chis, const LHCXI* list)
{
    LOCALASSERT(ctxt != nullptr && chis != nullptr);
    const uint32_t listSize = list != nullptr ? hostListSize(CXI_HOST_BASE, list->ulCount) : 0;
    uint8_t* request = chiRangeRequest(count, chis, static_cast<uint32_t>(chis[0].ulCssId), listSize);
    if (list != nullptr) {
        uint8_t* at = request + IOBUF_RECORDS_OFFSET + count * RH_CHI_SIZE;
        // The space is still zero from requestBuffer, so no clearing is needed. Type and length
        // are written after the translation, as in putCX2.
        lh2rh_CXI(list, at);
        std::memcpy(at + HOMREC_TYPE, "CXI ", 4);
        le_put32(at + HOMREC_LENGTH, listSize);
    }
    const uint32_t rc = intoContext(ctxt, request, count * RH_CHI_SIZE + listSize, 1);
    LOCALASSERT(*ctxt != nullptr);
    return rc;
}

uint32_t rhCTC_setCTC(rhCtxt** ctxt, const LHCTC* ctcs, uint32_t count)
{
    // An incoming context must be null, as it would be overwritten here without being freed.
    LOCALASSERT(ctxt != nullptr && *ctxt == nullptr);
    LOCALASSERT(ctcs != nullptr && count > 0 && count <= RH_CTC_MAX);
    // Both ends in the header come from the first CTC: lField0, szField4 and alField24[1] give the
    // CHPID's number, processor and subsystem; lField80, szField84 and alField104[1] give the
    // partner's. The array should therefore hold connections between the same two CHPIDs.
    const LHCTC& first = ctcs[0];
    const uint32_t parameters = count * RH_CTC_SIZE;
    uint8_t* request = requestBuffer(parameters);
    // The CHPID with its channel subsystem, and its partner as the second
    // object.
    uint8_t* hrb = chpidRequest(request, HRB_SET, first.szField4, static_cast<uint32_t>(first.alField24[1]),
                                static_cast<uint32_t>(first.lField0), "HRB_SET(CTC)");
    rhFamily_putQualifier(hrb, 0, QUAL_CTC);
    if (rhomSupports(FEATURE_CTC_PARTNER))
        rhFamily_putQualifier(hrb, 1, QUAL_CTC_PARTNER);
    le_put32(hrb + HRB_SOBJ_CODE, HRB_CHPID);
    le_put32(hrb + HRB_SOBJ_NR, static_cast<uint32_t>(first.lField80));
    chpidPath(hrb, HRB_SOBJ_PATH, first.szField84, static_cast<uint32_t>(first.alField104[1]));
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* slot = request + IOBUF_RECORDS_OFFSET + i * RH_CTC_SIZE;
        rhFamily_initRecord(slot, "CTC ", RH_CTC_SIZE);
        lh2rh_CTC(&ctcs[i], slot);
    }
    const uint32_t rc = intoContext(ctxt, request, parameters, 1);
    LOCALASSERT(*ctxt != nullptr);
    return rc;
}

// The result lies in one static buffer that the next call overwrites, so copy it before asking for
// another name. Blank padding from the record is kept, and the caller has to keep n within the
// record's entries.
const char* get_RHCII_OBJ_NAME(const uint8_t* record, uint32_t n)
{
    static char name[HRB_NAME_LEN + 1];
    std::memcpy(name, record + CII_ENTRIES_AT + n * LIST_HOST_ENTRY, HRB_NAME_LEN);
    name[HRB_NAME_LEN] = '\0';
    return name;
}

void set_RHCII_OBJ_NAME(uint8_t* record, uint32_t n, const char* name)
{
    rhCopyBlankPadded(reinterpret_cast<char*>(record + CII_ENTRIES_AT + n * LIST_HOST_ENTRY), name, HRB_NAME_LEN);
}

uint32_t get_RHCII_OBJ_NR(const uint8_t* record, uint32_t n)
{
    return le_get32(record + CII_ENTRIES_AT + n * LIST_HOST_ENTRY + HRB_NAME_LEN);
}

// The number follows the name directly, so entry 1 has it at 16 + 12 + HRB_NAME_LEN.
void set_RHCII_OBJ_NR(uint8_t* record, uint32_t n, uint32_t number)
{
    le_put32(record + CII_ENTRIES_AT + n * LIST_HOST_ENTRY + HRB_NAME_LEN, number);
}
