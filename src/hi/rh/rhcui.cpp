/*
 * Builds the host requests for control units, their processor attachments, their CHPID and port
 * connections and the logical control units, and turns the replies into LH records. A call fills a
 * request buffer, names the objects in its HRB, and lets the rhFamily helpers or
 * rhCallHOMWithOutput send it. List calls keep their reply in one of two shared holders, g_cuReply
 * or g_lci; the matching next calls read it record by record until the release call drops it. With
 * one holder for each kind, two lists of the same kind cannot be walked side by side.
 */
#include "hi/rhcui.h"

#include <cstring>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhfamily.h"
#include "hi/rhgroup.h"
#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "hi/rhtrans.h"
#include "hi/rhver.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "objs/safestr.h"

namespace {

constexpr int32_t TRACE_CU = 40000;
constexpr uint32_t QUAL_COIS = 90;
// These two index the groups of CU_FAMILY below, so their values must follow the order there: the
// lists first, then the COI records.
constexpr uint32_t GROUP_LISTS = 0;
constexpr uint32_t GROUP_COIS = 1;
constexpr uint32_t CII_HOST_BASE = 64; // holds four entries
constexpr uint32_t LIST_ENTRY_HOST = 12;

// CUI is the primary record and CAI the secondary one. The first group takes two record types, so
// a list under a control unit may arrive as CII or CXI; the null pointers fill the unused places.
const RHFamily CU_FAMILY = {"CUI ", "CAI ", {{"CII ", "CXI ", nullptr}, {"COI ", nullptr, nullptr}}};
rhFamilyReply g_cuReply;

// The logical control units: all of one size, nothing else in the reply.
struct LciReply {
    uint8_t* buffer;
    uint32_t end;
    uint32_t count;
    // The next record to hand out; rhLCI_next asserts that it is still below count.
    uint32_t index;
};
// Empty means a null buffer and a count of 0, which lciAll asserts before it sends a new request.
LciReply g_lci;

// These adapters give the typed converters the untyped signature that the rhFamily helpers call
// through a pointer. The cast checks nothing, so the caller must pair each adapter with an LH
// record of its own type.
void toCUI(const uint8_t* host, void* lh)
{
    rh2lh_CUI(host, static_cast<LHCUI*>(lh));
}
void toCAI(const uint8_t* host, void* lh)
{
    rh2lh_CAI(host, static_cast<LHCAI*>(lh));
}
void toCOI(const uint8_t* host, void* lh)
{
    rh2lh_COI(host, static_cast<LHCOI*>(lh));
}
void fromCUI(const void* lh, uint8_t* host)
{
    lh2rh_CUI(static_cast<const LHCUI*>(lh), host);
}
uint32_t keyOfCUI(const void* lh)
{
    return static_cast<uint32_t>(static_cast<const LHCUI*>(lh)->ulCuNumber);
}

// The second object of a CU-CHPID request: the CHPID under its processor
// and channel subsystem.
void nameChpid(uint8_t* hrb, const char* procId, uint32_t cssId, uint32_t chpid)
{
    // The path runs from the processor in entry 0 to its channel subsystem in entry 1. The
    // processor goes by name and the subsystem by number, so the argument not used is 0 or null.
    le_put32(hrb + HRB_SOBJ_CODE, HRB_CHPID);
    le_put32(hrb + HRB_SOBJ_NR, chpid);
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 0, HRB_PROC, procId, 0);
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 1, HRB_CSS, nullptr, cssId);
}

// The second object of an attachment: the channel subsystem of a
// processor. The application text goes as a terminated string.
uint8_t* attachmentRequest(uint8_t* request, uint32_t function, uint32_t cuNumber, const char* procId, uint32_t cssId,
                           const char* text)
{
    // The processor is the second object here and goes by its blank-padded name, with the channel
    // subsystem as its path. No record is placed: attachmentChange adds one behind the HRB, while
    // rhCAI_getlinkFromHost sends the HRB alone.
    uint8_t* hrb = rhFamily_hrb(request);
    rhInitHRB(hrb, function, HRB_PCU);
    le_put32(hrb + HRB_OBJ_NR, cuNumber);
    le_put32(hrb + HRB_SOBJ_CODE, HRB_PROC);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_SOBJ_NAME), procId, HRB_NAME_LEN);
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 0, HRB_CSS, nullptr, cssId);
    std::strncpy(reinterpret_cast<char*>(hrb + HRB_APPLICATION), text, HRB_APPLICATION_LEN - 1);
    return hrb;
}

// A request carrying one record translated from the caller's LH record.
uint32_t sendRecord(uint32_t function, uint32_t number, const char* text, const char* type, uint32_t size,
                    const void* lh, void (*toHost)(const void*, uint8_t*), RHToLH fill, void* back)
{
    uint8_t request[IOBUF_OVERHEAD + RH_CAI_SIZE];
    rhFamily_initRequest(request, function, HRB_PCU, number, text);
    rhFamily_initRecord(request + IOBUF_RECORDS_OFFSET, type, size);
    // The record is translated before the call, so lh and back may be the same structure.
    // rhCUI_add and rhCUI_update pass cu for both, and the returned record then replaces what the
    // caller sent.
    toHost(lh, request + IOBUF_RECORDS_OFFSET);
    return rhFamily_single(request, size, RHSingle{type, size, nullptr, 1, true}, fill, back);
}

void fromCOI(const void* lh, uint8_t* host)
{
    lh2rh_COI(static_cast<const LHCOI*>(lh), host);
}

uint32_t attachmentChange(uint32_t function, LHCAI* cai, const char* text)
{
    LOCALASSERT(cai != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_CAI_SIZE];
    attachmentRequest(request, function, static_cast<uint32_t>(cai->ulCuNumber), cai->szProcId,
                      static_cast<uint32_t>(cai->ulCssId), text);
    rhFamily_initRecord(request + IOBUF_RECORDS_OFFSET, "CAI ", RH_CAI_SIZE);
    lh2rh_CAI(cai, request + IOBUF_RECORDS_OFFSET);
    // cai is input and output: toCAI writes the returned record over the values that were just
    // sent, so a caller that still needs its own values must keep a copy.
    return rhFamily_single(request, RH_CAI_SIZE, RHSingle{"CAI ", RH_CAI_SIZE, "HOMCAI", 1, true}, toCAI, cai);
}

uint32_t qualifiedAll(uint32_t path0, uint32_t number0, uint32_t path1, uint32_t number1, const char* text,
                      uint32_t* count)
{
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_GET, HRB_PCU, 0, text);
    le_put32(hrb + HRB_SCOPE, 4);
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 0, path0, nullptr, number0);
    // HRB_NOO as path1 means that one path entry is enough, as for a device or a switch. The port
    // request uses the second entry for the switch.
    if (path1 != HRB_NOO)
        rhFamily_putPath(hrb, HRB_OBJ_PATH, 1, path1, nullptr, number1);
    return rhFamily_allQualified(&g_cuReply, request, count);
}

// Host list record of an LHCII: 16 + 12 per entry, from the base of four.
uint32_t hostCIISize(const LHCII* list)
{
    // Four entries give 64 bytes, six give 2 * 12 + 64 = 88. Below four the unsigned subtraction
    // wraps, but the sum wraps back: one entry gives 64 - 36 = 28, which is 16 + 12.
    return (list->ulCount - 4) * LIST_ENTRY_HOST + CII_HOST_BASE;
}

// The request of a range: the allocation for the exact parameter length.
uint8_t* rangeRequest(uint32_t parameters)
{
    // The caller owns the block and frees it with op_freeMem once the request has been sent.
    return static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + parameters));
}

uint32_t lciAll(uint32_t path0, uint32_t number, const char* procId, const char* text, uint32_t* count)
{
    // A reply still held would be overwritten and its buffer lost, so rhLCI_release must come
    // between two logical control unit lists.
    LOCALASSERT(count != nullptr && g_lci.buffer == nullptr && g_lci.count == 0);
    *count = 0;
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_GET, HRB_LCI, 0, text);
    le_put32(hrb + HRB_SCOPE, 4);
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 0, path0, nullptr, number);
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 1, HRB_PROC, procId, 0);
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    // The reply is read right after the call, so the request must not wait in an open group. The
    // object acts until the function returns.
    const RhSendAtOnce atOnce;
    const uint32_t rc = rhCallHOMWithOutput(request, 0, &buffer, 0, &capacity);
    if (rh_failed(static_cast<int32_t>(rc)) || buffer == nullptr)
        return rc;
    const uint32_t n = le_get32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_NR);
    // An empty answer is freed here and g_lci stays empty, so the next list call passes its
    // assertion even without a release in between.
    if (n == 0) {
        op_freeMem(buffer);
        return rc;
    }
    // From here g_lci owns the buffer, and rhLCI_release frees it. The index starts at 0 for the
    // first rhLCI_next.
    g_lci = LciReply{buffer, rhFamily_replyEnd(buffer, capacity), n, 0};
    *count = n;
    return rc;
}

// The name getters hand out a copy in a buffer of their record kind.
template <typename Record, size_t Kind> const char* entryName(const Record* record, uint32_t n)
{
    // The buffer is static, so the pointer stays usable after the return, but the next call for
    // the same record type overwrites the name. Copy one name before asking for another. The byte
    // added at the end terminates a name that fills the whole field.
    static char name[HRB_NAME_LEN + 1];
    std::memcpy(name, record->aEntries[n].szName, HRB_NAME_LEN);
    name[HRB_NAME_LEN] = '\0';
    return name;
}

template <typename Record> void setEntryName(Record* record, uint32_t n, const char* name)
{
    char* field = record->aEntries[n].szName;
    // Clearing one byte more than strncpy may write keeps the field terminated even for a name of
    // full length. A longer name is cut to HRB_NAME_LEN characters.
    std::memset(field, 0, HRB_NAME_LEN + 1);
    std::strncpy(field, name, HRB_NAME_LEN);
}

} // namespace

uint32_t rhCUI_all(uint32_t* count, uint32_t* caiCount)
{
    return rhCUI_allWithCAIs(count, caiCount, nullptr);
}

uint32_t rhCUI_allWithCAIs(uint32_t* count, uint32_t* caiCount, const LHCUF* filter)
{
    LOCALASSERT(count != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_CUF_SIZE];
    char text[HRB_APPLICATION_LEN + 1] = "HRB_GET(all CUIs)PBACK";
    // A null caiCount means that the caller wants no attachments: neither the text suffix nor the
    // third qualifier is added then. With attachments and a filter the text becomes "HRB_GET(all
    // CUIs)PBACK/CAIs/filt".
    if (caiCount != nullptr)
        safe_lstrcat(text, "/CAIs", sizeof text);
    if (filter != nullptr)
        safe_lstrcat(text, "/filt", sizeof text);
    uint8_t* hrb = rhFamily_initRequest(request, HRB_GET, HRB_PCU, 0, text);
    le_put32(hrb + HRB_SCOPE, 4);
    rhFamily_putQualifier(hrb, 0, RH_QUAL_LINKS);
    rhFamily_putQualifier(hrb, 1, QUAL_COIS);
    if (caiCount != nullptr)
        rhFamily_putQualifier(hrb, 2, RH_QUAL_ATTACHMENTS);
    // The stack buffer has room for a CUF record in either case. Without a filter the length stays
    // 0, so the unfilled room is not passed as parameter data.
    uint32_t parameters = 0;
    if (filter != nullptr) {
        rhFamily_initRecord(request + IOBUF_RECORDS_OFFSET, "CUF ", RH_CUF_SIZE);
        lh2rh_CUF(filter, request + IOBUF_RECORDS_OFFSET);
        hrb[HRB_FORCE_FLAG] = 'Y';
        parameters = RH_CUF_SIZE;
    }
    return rhFamily_all(&g_cuReply, CU_FAMILY, request, parameters, count, caiCount);
}

uint32_t rhCUI_allDev(uint32_t devKey, uint32_t* count)
{
    return qualifiedAll(HRB_DEV, devKey, HRB_NOO, 0, "HRB_GETALLCUIs(DEV)", count);
}

uint32_t rhCUI_allSwitch(uint32_t switchNum, uint32_t* count)
{
    return qualifiedAll(HRB_SWITCH, switchNum, HRB_NOO, 0, "HRB_GETALLCUIs(SWITCH)", count);
}

uint32_t rhCUI_allPort(uint32_t switchNum, uint32_t portNum, uint32_t* count)
{
    // The port number is qualified by its switch in the second path entry, so equal port numbers
    // on two switches stay apart.
    return qualifiedAll(HRB_PORT, portNum, HRB_SWITCH, switchNum, "HRB_GETALLCUIs(PORT)", count);
}

int32_t rhCUI_next(LHCUI* out)
{
    return rhFamily_next(&g_cuReply, CU_FAMILY, toCUI, out) ? 0 : RH_RC_BAD_HOST_DATA;
}

int32_t rhCUI_nextCUI(LHCUI* out, uint32_t* listCount, uint32_t* coiCount)
{
    LOCALASSERT(listCount != nullptr && coiCount != nullptr);
    uint32_t counts[RH_FAMILY_GROUPS];
    // Hands out the control unit and counts the group records that belong to it. The caller
    // fetches these through rhCUI_nextCII and rhCUI_nextCOI, which read from the same held reply.
    rhFamily_nextWithGroups(&g_cuReply, CU_FAMILY, toCUI, out, counts);
    *listCount = counts[GROUP_LISTS];
    *coiCount = counts[GROUP_COIS];
    return 0;
}

int32_t rhCUI_nextCII(void** out)
{
    // *out must come in null so that an earlier list is not overwritten and lost. The result is
    // untyped because the list group holds CII as well as CXI records.
    LOCALASSERT(out != nullptr && *out == nullptr);
    *out = rhFamily_expandList(rhFamily_nextGroupRecord(&g_cuReply, CU_FAMILY, GROUP_LISTS));
    return 0;
}

int32_t rhCUI_nextCOI(LHCOI* out)
{
    LOCALASSERT(out != nullptr);
    rh2lh_COI(rhFamily_nextGroupRecord(&g_cuReply, CU_FAMILY, GROUP_COIS), out);
    return 0;
}

int32_t rhCUI_nextCAI(LHCAI* out)
{
    LOCALASSERT(out != nullptr);
    // CAI records are the secondary type of the held reply. They are requested only when the list
    // call was given a caiCount, so this call belongs to such a list.
    rh2lh_CAI(rhFamily_nextSecondary(&g_cuReply, CU_FAMILY), out);
    return 0;
}

int32_t rhCUI_release()
{
    rhFamily_release(&g_cuReply);
    return 0;
}

uint32_t rhCUI_getFromHost(uint32_t cuNumber, LHCUI* out)
{
    LOCALASSERT(out != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    rhFamily_scopeOne(rhFamily_initRequest(request, HRB_GET, HRB_PCU, cuNumber, "HRB_GET(CUId)"));
    // The fourth RHSingle value is 0 for the requests here that only read and 1 for those that
    // change something. No record follows the HRB, hence the parameter length of 0.
    return rhFamily_single(request, 0, RHSingle{"CUI ", RH_CUI_SIZE, "CUI", 0, true}, toCUI, out);
}

uint32_t rhCUI_add(LHCUI* cu)
{
    LOCALASSERT(cu != nullptr);
    return sendRecord(HRB_ADD, keyOfCUI(cu), "HRB_ADD(PCU)", "CUI ", RH_CUI_SIZE, cu, fromCUI, toCUI, cu);
}

uint32_t rhCUI_update(LHCUI* cu)
{
    LOCALASSERT(cu != nullptr);
    return sendRecord(HRB_UPDATE, keyOfCUI(cu), "HRB_UPDATE(PCU)", "CUI ", RH_CUI_SIZE, cu, fromCUI, toCUI, cu);
}

uint32_t rhCUI_updateRange(LHCUI* cu, const LHCII* list, uint32_t* furtherCount)
{
    LOCALASSERT(cu != nullptr && list != nullptr && furtherCount != nullptr);
    // The answer goes into the holder that the control unit lists use too, so a list still held
    // must be released before a range update.
    LOCALASSERT(g_cuReply.replyBuffer == nullptr && g_cuReply.recordCount == 0);
    *furtherCount = 0;
    const uint32_t listSize = hostCIISize(list);
    uint8_t* request = rangeRequest(RH_CUI_SIZE + listSize + 4);
    rhFamily_initRequest(request, HRB_UPDATE, HRB_PCU, keyOfCUI(cu), "HRB_UPDATE(PCU) RANGE");
    rhFamily_initRecord(request + IOBUF_RECORDS_OFFSET, "CUI ", RH_CUI_SIZE);
    lh2rh_CUI(cu, request + IOBUF_RECORDS_OFFSET);
    // The list lies directly behind the CUI record. The parameter length passed to the call is the
    // sum of these two sizes.
    uint8_t* cii = request + IOBUF_RECORDS_OFFSET + RH_CUI_SIZE;
    lh2rh_CII(list, cii);
    // The header is set after the translation, with the length that also sized the request, so the
    // list's own length and the parameter length agree.
    std::memcpy(cii + HOMREC_TYPE, "CII ", 4);
    le_put32(cii + HOMREC_LENGTH, listSize);
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    const RhSendAtOnce atOnce;
    const uint32_t rc = rhCallHOMWithOutput(request, RH_CUI_SIZE + listSize, &buffer, 1, &capacity);
    // The reply has a buffer of its own, so the request can go before the first return and the
    // paths below need not think of it.
    op_freeMem(request);
    if (rh_failed(static_cast<int32_t>(rc)) || buffer == nullptr)
        return rc;
    rhFamily_hold(&g_cuReply, CU_FAMILY, buffer, capacity);
    // The range is answered with its control unit first; a reply without one
    // is the host's bad data, and nothing of it is kept.
    if (g_cuReply.recordCount == 0) {
        // The trace reads buffer, so it has to come before the release of the reply that holds it.
        obuTrace(TRACE_CU, __FILE__, __LINE__, "a range update answered by %lu records without a control unit",
                 static_cast<unsigned long>(le_get32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_NR)));
        rhFamily_release(&g_cuReply);
        return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    }
    // Taking the first record for cu moves the reader past it. A recordCount of 3 thus leaves
    // furtherCount at 2; the caller fetches those two with rhCUI_next and then calls
    // rhCUI_release.
    rhCUI_next(cu);
    *furtherCount = g_cuReply.recordCount - 1;
    return 0;
}

uint32_t rhCUI_updateMultiple(rhCtxt** ctxt, const LHCUI* cus, uint32_t count)
{
    // Describes one array element to the family helper: the element size on the caller's side, the
    // record size on the host's side, the converter between them and the function that gives the
    // key.
    static const RHMultiple CU_MULTIPLE = {"CUI",         HRB_PCU, "CUI ",   RH_CUI_SIZE,
                                           sizeof(LHCUI), fromCUI, keyOfCUI, nullptr};
    return rhFamily_updateMultiple(ctxt, CU_MULTIPLE, cus, count);
}

uint32_t rhCUI_del(uint32_t cuNumber, uint32_t* impliedCount)
{
    uint8_t request[IOBUF_OVERHEAD];
    rhFamily_initRequest(request, HRB_DELETE, HRB_PCU, cuNumber, "HRB_DELETE(PCU)");
    return rhFamily_deleteImplied(request, 0, impliedCount);
}

uint32_t rhCUI_delRange(uint32_t cuNumber, const LHCII* list)
{
    LOCALASSERT(list != nullptr);
    const uint32_t listSize = hostCIISize(list);
    // Only the list travels as a record. The control unit is named by the HRB alone, unlike in
    // rhCUI_updateRange, which puts a CUI record first.
    uint8_t* request = rangeRequest(listSize);
    rhFamily_initRequest(request, HRB_DELETE, HRB_PCU, cuNumber, "HRB_DELETE(PCU) RANGE");
    uint8_t* cii = request + IOBUF_RECORDS_OFFSET;
    lh2rh_CII(list, cii);
    std::memcpy(cii + HOMREC_TYPE, "CII ", 4);
    le_put32(cii + HOMREC_LENGTH, listSize);
    const uint32_t rc = rhFamily_single(request, listSize, RHSingle{nullptr, 0, nullptr, 1, false}, nullptr, nullptr);
    op_freeMem(request);
    return rc;
}

namespace {

uint32_t portConnection(uint32_t function, uint32_t switchNum, uint32_t portNum, uint32_t cuNumber, const char* text)
{
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, function, HRB_PCU, cuNumber, text);
    // The port is the second object and the switch its path, so the host gets the port number
    // together with the switch that it counts within. No record is sent and none is expected back.
    le_put32(hrb + HRB_SOBJ_CODE, HRB_PORT);
    le_put32(hrb + HRB_SOBJ_NR, portNum);
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 0, HRB_SWITCH, nullptr, switchNum);
    return rhFamily_single(request, 0, RHSingle{nullptr, 0, nullptr, 1, false}, nullptr, nullptr);
}

// The HRB of a COI range names the first connection.
uint8_t* connectionRequest(uint8_t* request, uint32_t function, const LHCOI& first, const char* text)
{
    uint8_t* hrb = rhFamily_initRequest(request, function, HRB_PCU, static_cast<uint32_t>(first.ulCuNumber), text);
    nameChpid(hrb, first.szProcId, static_cast<uint32_t>(first.ulCssId), static_cast<uint32_t>(first.ulChpid));
    return hrb;
}

void putConnections(uint8_t* request, const LHCOI* cois, uint32_t count)
{
    // The slots lie end to end at steps of RH_COI_SIZE, so the caller must have allocated count of
    // them behind the overhead. A count of 0 writes nothing, which rhCOI_disconRange relies on for
    // a single connection.
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t* slot = request + IOBUF_RECORDS_OFFSET + i * RH_COI_SIZE;
        rhFamily_initRecord(slot, "COI ", RH_COI_SIZE);
        fromCOI(&cois[i], slot);
    }
}

} // namespace

uint32_t rhCUI_connectPort(uint32_t switchNum, uint32_t portNum, uint32_t cuNumber)
{
    return portConnection(HRB_CONNECT, switchNum, portNum, cuNumber, "HRB_CONNECT(CU-PORT)");
}

uint32_t rhCUI_disconPort(uint32_t switchNum, uint32_t portNum, uint32_t cuNumber)
{
    return portConnection(HRB_DISCONNECT, switchNum, portNum, cuNumber, "HRB_DISCONNECT(CU-PORT)");
}

uint32_t rhCAI_connect(LHCAI* cai)
{
    // The trace below already reads cai, so the check cannot wait for the one in attachmentChange.
    LOCALASSERT(cai != nullptr);
    obuTrace(TRACE_CU, __FILE__, __LINE__, "$cu$ connect cu %04lX to css %s.%lu with cuadd %02lX", cai->ulCuNumber,
             cai->szProcId, cai->ulCssId, cai->ulCuAddr);
    return attachmentChange(HRB_CONNECT, cai, "HRB_CONNECT(PCU-PROC)");
}

uint32_t rhCAI_putlink(LHCAI* cai)
{
    return attachmentChange(HRB_PUTLINK, cai, "HRB_PUTLINK(PCU-PROC)");
}

uint32_t rhCAI_getlinkFromHost(const char* procId, uint32_t cssId, uint32_t cuNumber, uint32_t defaults, LHCAI* out)
{
    LOCALASSERT(procId != nullptr && out != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = attachmentRequest(request, HRB_GETLINK, cuNumber, procId, cssId, "HRB_GETLINK(HOMCAI)");
    rhFamily_scopeOne(hrb);
    if (defaults)
        rhFamily_putQualifier(hrb, 0, RH_QUAL_DEFAULTS);
    return rhFamily_single(request, 0, RHSingle{"CAI ", RH_CAI_SIZE, "HOMCAI", 0, true}, toCAI, out);
}

uint32_t rhCOI_getlinkFromHost(const char* procId, uint32_t cssId, uint32_t chpid, uint32_t cuNumber, LHCOI* out)
{
    LOCALASSERT(procId != nullptr && out != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_GETLINK, HRB_PCU, cuNumber, "HRB_GETLINK(COI)");
    // The control unit is the object and the CHPID the second object, the same naming that
    // rhCOI_disconnect uses, so both address a connection in the same way.
    nameChpid(hrb, procId, cssId, chpid);
    rhFamily_scopeOne(hrb);
    return rhFamily_single(request, 0, RHSingle{"COI ", RH_COI_SIZE, "COI", 0, true}, toCOI, out);
}

uint32_t rhCOI_disconnect(const char* procId, uint32_t cssId, uint32_t chpid, uint32_t cuNumber)
{
    LOCALASSERT(procId != nullptr);
    obuTrace(TRACE_CU, __FILE__, __LINE__, "$cu$ disconnect cu %04lX from chpid %s.%lu.%02lX", cuNumber, procId, cssId,
             chpid);
    uint8_t request[IOBUF_OVERHEAD];
    nameChpid(rhFamily_initRequest(request, HRB_DISCONNECT, HRB_PCU, cuNumber, "HRB_DISCONNECT(PCU-CHPID)"), procId,
              cssId, chpid);
    return rhFamily_single(request, 0, RHSingle{nullptr, 0, nullptr, 1, false}, nullptr, nullptr);
}

uint32_t rhCOI_connectRange(rhCtxt** ctxt, uint32_t count, const LHCOI* cois)
{
    // *ctxt must come in null so that no earlier context is lost. It is set even for a count of 0
    // or a call without a reply, then from a null reply; the return code has to be looked at
    // separately.
    LOCALASSERT(ctxt != nullptr && *ctxt == nullptr);
    uint8_t* reply = nullptr;
    uint32_t capacity = 0;
    uint32_t rc = 0;
    if (count > 0) {
        LOCALASSERT(cois != nullptr);
        uint8_t* request = rangeRequest(RH_COI_SIZE * count);
        // The first connection is named in the HRB and also sent as a record: three connections
        // travel as three COI records, whereas rhCOI_disconRange sends two.
        uint8_t* hrb = connectionRequest(request, HRB_CONNECT, cois[0], "HRB_CONNECT(PCU-CHPID) RANGE");
        rhFamily_putQualifier(hrb, 0, 82);
        rhFamily_putQualifier(hrb, 1, 85);
        // This qualifier depends on rhomSupports and comes last, so leaving it out makes no gap in
        // the entries.
        if (rhomSupports(8))
            rhFamily_putQualifier(hrb, 2, 97);
        putConnections(request, cois, count);
        const RhSendAtOnce atOnce;
        rc = rhCallHOMWithOutput(request, RH_COI_SIZE * count, &reply, 1, &capacity);
        op_freeMem(request);
    }
    *ctxt = rhFamily_context(reply, capacity);
    rhCtxt_seekToFirst(*ctxt);
    return rc;
}

uint32_t rhCOI_disconRange(uint32_t count, const LHCOI* cois)
{
    // This has to come first: count - 1 below would wrap for 0, and cois[0] would be read from an
    // empty array.
    if (count == 0)
        return 0;
    LOCALASSERT(cois != nullptr);
    // The first connection travels in the HRB only.
    const uint32_t parameters = RH_COI_SIZE * (count - 1);
    uint8_t* request = rangeRequest(parameters);
    rhFamily_putQualifier(connectionRequest(request, HRB_DISCONNECT, cois[0], "HRB_DISCONNECT(PCU-CHPID) RANGE"), 0,
                          84);
    putConnections(request, cois + 1, count - 1);
    const uint32_t rc = rhFamily_single(request, parameters, RHSingle{nullptr, 0, nullptr, 1, false}, nullptr, nullptr);
    op_freeMem(request);
    return rc;
}

uint32_t rhLCI_allChpid(const char* procId, uint32_t chpid, uint32_t* count)
{
    return lciAll(HRB_CHPID, chpid, procId, "HRB_GETALLLCIs(CHPID)", count);
}

uint32_t rhLCI_allCU(const char* procId, uint32_t cuNumber, uint32_t* count)
{
    return lciAll(HRB_PCU, cuNumber, procId, "HRB_GETALLLCIs(PCU)", count);
}

uint32_t rhLCI_allDev(const char* procId, uint32_t devKey, uint32_t* count)
{
    return lciAll(HRB_DEV, devKey, procId, "HRB_GETALLLCIs(DEV)", count);
}

int32_t rhLCI_next(LHLCI* out)
{
    // Asking for more records than the list call counted is a program error and asserted, while a
    // record that does not fit the reply is reported through the return value.
    LOCALASSERT(out != nullptr && g_lci.buffer != nullptr && g_lci.index < g_lci.count);
    // The index moves on even when the record is refused, so a further call goes to the record
    // after it.
    const uint8_t* record = rhFamily_recordAtIndex(g_lci.buffer, g_lci.end, g_lci.index++, "LCI ");
    if (record == nullptr)
        return RH_RC_BAD_HOST_DATA;
    rh2lh_LCI(record, out);
    return 0;
}

int32_t rhLCI_release()
{
    // May be called with nothing held, as after a list without records. Resetting the whole holder
    // is what lets lciAll pass its assertion again.
    if (g_lci.buffer != nullptr)
        op_freeMem(g_lci.buffer);
    g_lci = LciReply{};
    return 0;
}

const char* get_LHCII_OBJ_NAME(const LHCII* record, uint32_t n)
{
    return entryName<LHCII, 0>(record, n);
}
void set_LHCII_OBJ_NAME(LHCII* record, uint32_t n, const char* name)
{
    setEntryName(record, n, name);
}
uint32_t get_LHCII_OBJ_NR(const LHCII* record, uint32_t n)
{
    // n counts from 0 and must name an existing entry; the number and name accessors do not
    // compare it with the entry count.
    return record->aEntries[n].ulNr;
}
void set_LHCII_OBJ_NR(LHCII* record, uint32_t n, uint32_t number)
{
    record->aEntries[n].ulNr = number;
}
const char* get_LHCXI_OBJ_NAME(const LHCXI* record, uint32_t n)
{
    return entryName<LHCXI, 1>(record, n);
}
void set_LHCXI_OBJ_NAME(LHCXI* record, uint32_t n, const char* name)
{
    setEntryName(record, n, name);
}
uint32_t get_LHCXI_OBJ_NR(const LHCXI* record, uint32_t n)
{
    return record->aEntries[n].ulNr;
}
void set_LHCXI_OBJ_NR(LHCXI* record, uint32_t n, uint32_t number)
{
    record->aEntries[n].ulNr = number;
}
const char* get_LHCX2_OBJ_NAME(const LHCX2* record, uint32_t n)
{
    return entryName<LHCX2, 2>(record, n);
}
void set_LHCX2_OBJ_NAME(LHCX2* record, uint32_t n, const char* name)
{
    setEntryName(record, n, name);
}
uint32_t get_LHCX2_OBJ_NR(const LHCX2* record, uint32_t n)
{
    return record->aEntries[n].ulNr;
}
void set_LHCX2_OBJ_NR(LHCX2* record, uint32_t n, uint32_t number)
{
    record->aEntries[n].ulNr = number;
}

uint32_t rhLHCIISize(uint32_t entries)
{
    // Four entries give 80 bytes and six give 112, that is 16 bytes plus 16 for each entry. As in
    // hostCIISize, counts below four wrap and come out right: one entry gives 32.
    return (entries - 4) * 16 + 80;
}
