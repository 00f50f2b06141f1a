/*
 * Asks the host for report texts, for the object names and numbers that limit a report, and for
 * change-log records, and hands each result to the caller in memory the caller then owns. Every
 * request runs the same way: a buffer is filled, rhIOI_callWithReply sends it, the reply is
 * checked, what is wanted is copied out, and the reply is freed. The limits are built from several
 * list requests, the processor list first because its names select the later partition and channel
 * subsystem lists. Change-log areas are also walked record by record into the trace. Malformed
 * replies give RH_RC_BAD_HOST_DATA.
 */
#include "hi/rhreport.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include <plat/wm.h>

#include "hi/rhcalls.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "objs/safestr.h"
#include "objs/util.h"

namespace {

constexpr int32_t TRACE_REPORT = 30000;
constexpr int32_t TRACE_CHANGE_LOG = 60000;
// The qualifier number put in the first slot of a report request, chosen by the type of the record
// passed in; a "REI " record goes with 0.
constexpr uint32_t QUAL_CMI = 117;
constexpr uint32_t QUAL_CSI = 118;
constexpr uint32_t CLI_TOKEN = 8;
// Offset, in a list record, of the field read from it: a name for processors, partitions and
// operating systems, a 32-bit number for channel subsystems and switches.
constexpr uint32_t LIST_FIELD = 8;
constexpr uint32_t CLGI_ENTRIES = 3;
// Bytes from one qualifier entry to the next: a 4-byte code at 0, a name at 4 and a 4-byte number
// at 12.
constexpr uint32_t CLGI_ENTRY = 16;

// The records of the type asked for in a list reply, those of other types
// passed over (traced); false (traced) where a record is not whole or one
// asked for is too short for its name or number at 8: the host's bad data.
bool listRecords(const uint8_t* reply, uint32_t capacity, const char* type, std::vector<const uint8_t*>& records)
{
    // The host's count drives the loop, but the end of the reply bounds it: a count larger than
    // the records present fails at the first one that is not whole.
    const uint32_t n = le_get32(reply + IOBUF_HRB_OFFSET + HRB_DATA_NR);
    const uint32_t end = rhFamily_replyEnd(reply, capacity);
    // Kept in 64 bits so that adding a 32-bit record length cannot wrap round to a small offset
    // and pass the check against the end.
    uint64_t at = IOBUF_RECORDS_OFFSET;
    for (uint32_t i = 0; i < n; ++i) {
        if (!rhFamily_holdsRecordAt(reply, end, at, nullptr)) {
            obuTrace(TRACE_REPORT, __FILE__, __LINE__, "\"%s\" list record %lu of %lu is not whole", type,
                     static_cast<unsigned long>(i), static_cast<unsigned long>(n));
            return false;
        }
        const uint8_t* record = reply + at;
        // Moved on before the type test, so that passing over a record of another type still
        // reaches the next one.
        at += rhHOMRecLength(record);
        if (!rhHOMRecTypeIs(record, type)) {
            obuTrace(TRACE_REPORT, __FILE__, __LINE__, "a \"%.4s\" record in a \"%s\" list passed over", record, type);
            continue;
        }
        // Asked only of records of the wanted type. It covers numbers as well as names, so callers
        // read the field at 8 without a check of their own.
        if (rhHOMRecLength(record) < LIST_FIELD + HRB_NAME_LEN) {
            obuTrace(TRACE_REPORT, __FILE__, __LINE__, "\"%s\" list record of %lu bytes without its name", type,
                     static_cast<unsigned long>(rhHOMRecLength(record)));
            return false;
        }
        records.push_back(record);
    }
    return true;
}

// Nulls the caller's pointer as well, so the same variable can serve the next request and a second
// call does nothing.
void freeReply(uint8_t** reply)
{
    if (*reply != nullptr)
        op_freeMem(*reply);
    *reply = nullptr;
}

// One list request of the UPKO: the records of its reply, or the code (no
// reply kept then).
uint32_t listOf(const char* upko, uint32_t object, const char* procId, const char* text, const char* type,
                std::vector<const uint8_t*>& records, uint8_t** reply)
{
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_GET, object, 0, text);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_USE_UPKO), upko, HRB_USE_UPKO_LEN);
    le_put32(hrb + HRB_SCOPE, 4);
    // With a processor name the list is confined to that processor's objects; null asks for those
    // of the whole UPKO.
    if (procId != nullptr)
        rhFamily_putPath(hrb, HRB_OBJ_PATH, 0, HRB_PROC, procId, 0);
    uint32_t capacity = 0;
    const uint32_t rc = rhIOI_callWithReply(request, 0, reply, &capacity);
    // Cleared before any return, since the vector is reused between requests and its old pointers
    // lead into a reply already freed.
    records.clear();
    if (rh_failed(static_cast<int32_t>(rc)) || *reply == nullptr) {
        freeReply(reply);
        return rc;
    }
    if (!listRecords(*reply, capacity, type, records)) {
        records.clear();
        freeReply(reply);
        return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    }
    return rc;
}

// The text takes RH_LIMIT_NAME_SIZE bytes at most, so `out` must have room for that many.
void nameOf(char* out, const uint8_t* record)
{
    rhIOI_copyField(out, record + LIST_FIELD, RH_LIMIT_NAME_SIZE - 1);
}

// Names as 9-byte texts, null for none.
char (*namesOf(const std::vector<const uint8_t*>& records))[RH_LIMIT_NAME_SIZE]
{
    // An empty list costs no allocation; the count kept beside the pointer is then 0. Three names
    // take one block of 3 * 9 = 27 bytes.
    if (records.empty())
        return nullptr;
    auto* names = static_cast<char(*)[RH_LIMIT_NAME_SIZE]>(
        op_allocMem(static_cast<uint32_t>(records.size() * RH_LIMIT_NAME_SIZE)));
    for (size_t i = 0; i < records.size(); ++i)
        nameOf(names[i], records[i]);
    return names;
}

// Fills the structure from the five lists; 0 or the failing request's code.
uint32_t readLimits(const char* name, rhReportLimitObjects* limits)
{
    std::vector<const uint8_t*> records;
    uint8_t* reply = nullptr;
    uint32_t rc = listOf(name, HRB_PROC, nullptr, "HRB_GET(all PRIs)", "PRI ", records, &reply);
    if (rh_failed(static_cast<int32_t>(rc)))
        return rc;
    limits->ulProcCount = static_cast<uint32_t>(records.size());
    if (!records.empty())
        limits->pProcs = static_cast<rhReportLimitProc*>(
            op_allocMem(static_cast<uint32_t>(records.size() * sizeof(rhReportLimitProc))));
    for (size_t i = 0; i < records.size(); ++i)
        nameOf(limits->pProcs[i].szProcId, records[i]);
    freeReply(&reply);

    // The processor names were copied before their reply was freed, so `reply` and `records` can
    // be used again for each processor here.
    for (uint32_t p = 0; p < limits->ulProcCount; ++p) {
        rhReportLimitProc& proc = limits->pProcs[p];
        rc = listOf(name, HRB_PART, proc.szProcId, "HRB_GET(all PAIs)", "PAI ", records, &reply);
        if (rh_failed(static_cast<int32_t>(rc)))
            return rc;
        proc.ulPartCount = static_cast<uint32_t>(records.size());
        proc.pPartNames = namesOf(records);
        freeReply(&reply);
    }
    for (uint32_t p = 0; p < limits->ulProcCount; ++p) {
        rhReportLimitProc& proc = limits->pProcs[p];
        rc = listOf(name, HRB_CSS, proc.szProcId, "HRB_GET(all CSSIs)", "CSSI", records, &reply);
        if (rh_failed(static_cast<int32_t>(rc)))
            return rc;
        // The entry has room for eight; the rest are traced and left out.
        for (size_t i = 0; i < records.size(); ++i) {
            // A channel subsystem is known by number, so the field at 8 is read as a 32-bit value
            // rather than as a name.
            const uint32_t id = le_get32(records[i] + LIST_FIELD);
            if (i < RH_LIMIT_CSS_MAX)
                proc.aulCssIds[proc.ulCssCount++] = id;
            else
                obuTrace(TRACE_REPORT, __FILE__, __LINE__, "processor %s: channel subsystem %lu left out of the limits",
                         proc.szProcId, id);
        }
        freeReply(&reply);
    }

    rc = listOf(name, HRB_SWITCH, nullptr, "HRB_GET(all SWIs)", "SWI ", records, &reply);
    if (rh_failed(static_cast<int32_t>(rc)))
        return rc;
    limits->ulSwitchCount = static_cast<uint32_t>(records.size());
    if (!records.empty())
        limits->pSwitches = static_cast<uint32_t*>(op_allocMem(static_cast<uint32_t>(records.size() * 4)));
    for (size_t i = 0; i < records.size(); ++i)
        limits->pSwitches[i] = le_get32(records[i] + LIST_FIELD);
    freeReply(&reply);

    rc = listOf(name, HRB_OPSYS, nullptr, "HRB_GET(all OSIs)", "OSI ", records, &reply);
    if (rh_failed(static_cast<int32_t>(rc)))
        return rc;
    limits->ulOsCount = static_cast<uint32_t>(records.size());
    limits->pOsIds = namesOf(records);
    freeReply(&reply);
    // A code from the host that is not a failure is dropped here: success is plain 0.
    return 0;
}

// The name is traced in hex form, not as text. With `entry` left negative the format takes the
// name alone; otherwise it must take the entry number first, then the name.
void traceName(const char* format, const uint8_t* field, int32_t entry = -1)
{
    char hex[9 + 4 * HRB_NAME_LEN];
    obuStrHex(hex, field, HRB_NAME_LEN);
    if (entry < 0)
        obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, format, hex);
    else
        obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, format, entry, hex);
}

void traceNumber(const char* format, const uint8_t* field, int32_t entry = -1)
{
    if (entry < 0)
        obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, format, le_get32(field));
    else
        obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, format, entry, le_get32(field));
}

// The three qualifier entries of a CLGI record from `first`.
void traceEntries(const uint8_t* first, const char* code, const char* name, const char* number)
{
    for (int32_t q = 0; q < static_cast<int32_t>(CLGI_ENTRIES); ++q) {
        // For q = 2 the entry starts at first + 32, its name at first + 36 and its number at first
        // + 44.
        const uint8_t* entry = first + q * CLGI_ENTRY;
        traceNumber(code, entry, q);
        traceName(name, entry + 4, q);
        traceNumber(number, entry + 12, q);
    }
}

// The trace walk over a change-log area; it stops at the first record that
// is not whole.
void traceChangeLog(const uint8_t* area, uint32_t size)
{
    char hex[9 + 4 * 4];
    uint32_t number = 1;
    for (uint32_t offset = 0; offset < size; ++number) {
        obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, "CLGI #%lu at offset %lu = 0x%04lx:", number, offset, offset);
        // Must come before the type and length are read, as both lie in the header. With size 100
        // and offset 96 only 4 bytes are left and the walk ends.
        if (size - offset < HOMREC_HEADER) {
            obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, "incomplete record - less than 8 bytes left");
            return;
        }
        const uint8_t* record = area + offset;
        const uint32_t length = rhHOMRecLength(record);
        if (!rhHOMRecTypeIs(record, "CLGI")) {
            obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, "pCLGI->CLGISD invalid: %s", obuStrHex(hex, record, 4));
            return;
        }
        // Compared with what is left rather than by adding to the offset, so a huge length cannot
        // wrap.
        if (length > size - offset) {
            obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, "pCLGI->CLGILGTH too large: %lu", length);
            return;
        }
        // rhIOI_traceCLGI reads the fixed fields without checking, so they must all be present.
        // The minimum also guarantees that the offset moves on.
        if (length < RH_CLGI_FIXED) {
            obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, "pCLGI->CLGILGTH too small: %lu", length);
            return;
        }
        rhIOI_traceCLGI(record);
        offset += length;
    }
}

} // namespace

// Success does not promise a text: when rhReply_keepText finds none to keep, the host's code is
// returned and `*text` stays null, so test both. A text handed over is a separate block that the
// caller must free.
uint32_t rhIOI_get_report(const uint8_t* record, LHTXTI** text)
{
    LOCALASSERT(record != nullptr && text != nullptr);
    *text = nullptr;
    uint32_t qualifier = 0;
    if (rhHOMRecTypeIs(record, "CMI "))
        qualifier = QUAL_CMI;
    else if (rhHOMRecTypeIs(record, "CSI "))
        qualifier = QUAL_CSI;
    else
        LOCALASSERT(rhHOMRecTypeIs(record, "REI "));
    const uint32_t length = rhHOMRecLength(record);
    LOCALASSERT(length >= HOMREC_HEADER);
    // The caller's record travels behind the request header as its parameter, so the buffer is
    // sized by the record and `length` is passed to the call.
    auto* request = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + length));
    std::memcpy(request + IOBUF_RECORDS_OFFSET, record, length);
    char type[5] = {};
    std::memcpy(type, record, 4);
    char application[64];
    std::snprintf(application, sizeof application, "HRB_GETTEXT(NLT report (%s))", type);
    uint8_t* hrb = rhFamily_initRequest(request, HRB_GETTEXT, HRB_REPORT, 0, application);
    rhFamily_putQualifier(hrb, 0, qualifier);
    uint8_t* reply = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhIOI_callWithReply(request, length, &reply, &capacity);
    op_freeMem(request);
    if (!rhReply_keepText(&reply))
        return rc;
    const uint8_t* txti = rhTXTI_first(reply, capacity, "rhIOI_get_report", TRACE_REPORT, false);
    // `txti` points into the reply, which is therefore freed only here or after the copy is made.
    if (txti == nullptr) {
        op_freeMem(reply);
        return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    }
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    const uint32_t txtiLength = rhHOMRecLength(txti);
    // Sized by the whole record though only header and lines are copied. The line total is worked
    // out in 64 bits: 65536 lines of 65536 bytes would come to 0 in 32.
    auto* copy = static_cast<uint8_t*>(op_allocMem(txtiLength));
    // Header and lines; bytes the record has beyond its lines stay zero.
    const uint64_t lines = static_cast<uint64_t>(le_get32(txti + TXTI_NORECS)) * le_get32(txti + TXTI_RECL);
    std::memcpy(copy, txti, TXTI_HEADER + static_cast<size_t>(lines));
    op_freeMem(reply);
    *text = reinterpret_cast<LHTXTI*>(copy);
    // Puts back the cursor that was showing before the wait cursor.
    SetCursor(previous);
    return rc;
}

// Opens the UPKO and leaves it open unless `closeAfter` is set or reading fails. With `closeAfter`
// the code returned is that of viewing the UPKO named by fMgmt_getUPKOName, and the limits are
// handed over even if that fails, so the caller frees them whatever the code.
uint32_t rhIOI_getReportLimitObjects(const char* name, rhReportLimitObjects** limits, int32_t closeAfter)
{
    LOCALASSERT(name != nullptr && limits != nullptr);
    *limits = nullptr;
    uint32_t rc = openUPKO(name);
    if (rh_failed(static_cast<int32_t>(rc)))
        return rc;
    auto* built = static_cast<rhReportLimitObjects*>(op_allocMem(sizeof(rhReportLimitObjects)));
    safe_lstrcpyWithTrunc(built->szUpkoName, name, sizeof built->szUpkoName);
    rc = readLimits(name, built);
    if (rh_failed(static_cast<int32_t>(rc))) {
        closeUPKO(name);
        rhIOI_freeReportLimitObjects(built);
        return rc;
    }
    rc = 0;
    if (closeAfter) {
        closeUPKO(name);
        rc = rhIOI_viewUPKO(fMgmt_getUPKOName());
    }
    *limits = built;
    return rc;
}

// Accepts null and a structure only partly filled by readLimits. Partition names go first, because
// they are reached through the processor array.
void rhIOI_freeReportLimitObjects(rhReportLimitObjects* limits)
{
    if (limits == nullptr)
        return;
    for (uint32_t p = 0; p < limits->ulProcCount && limits->pProcs != nullptr; ++p)
        if (limits->pProcs[p].pPartNames != nullptr)
            op_freeMem(limits->pProcs[p].pPartNames);
    for (void* block : {static_cast<void*>(limits->pProcs), static_cast<void*>(limits->pSwitches),
                        static_cast<void*>(limits->pOsIds)})
        if (block != nullptr)
            op_freeMem(block);
    op_freeMem(limits);
}

// `token` must point to 16 bytes. No reply or an empty one returns the host's code with a null
// area and length 0, so a good code alone does not mean there are changes. Otherwise the caller
// owns the area, which starts at the first CLGI record, without the reply's header.
uint32_t rhIOI_get_chglog(const uint8_t* token, uint8_t** area, uint32_t* length)
{
    LOCALASSERT(token != nullptr && area != nullptr && length != nullptr);
    *area = nullptr;
    *length = 0;
    uint8_t request[IOBUF_OVERHEAD + RH_CLI_SIZE];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_RESYNC, HRB_CLOG, 0, "HRB_RESYNC(HRB_CLOG)");
    hrb[HRB_TRACE_FLAG] = 'Y';
    uint8_t* cli = request + IOBUF_RECORDS_OFFSET;
    rhFamily_initRecord(cli, "CLI ", RH_CLI_SIZE);
    std::memcpy(cli + CLI_TOKEN, token, 16);
    uint8_t* reply = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhIOI_callWithReply(request, RH_CLI_SIZE, &reply, &capacity);
    if (reply == nullptr || rhReply_dataSize(reply) == 0) {
        freeReply(&reply);
        return rc;
    }
    // Only the first record is checked here; a bad one later on ends the trace walk, not the call.
    if (rhTXTI_expect(reply, capacity, IOBUF_RECORDS_OFFSET, "CLGI", "rhIOI_get_chglog",
                      "%s: received output is not a CLGI!") == nullptr) {
        freeReply(&reply);
        return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    }
    // Whatever the host's size says, no more than was received.
    const uint32_t size = rhFamily_replyEnd(reply, capacity) - IOBUF_RECORDS_OFFSET;
    auto* copy = static_cast<uint8_t*>(op_allocMem(size));
    std::memcpy(copy, reply + IOBUF_RECORDS_OFFSET, size);
    obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, "CLGI data area length = %lu = 0x%04lx", size, size);
    traceChangeLog(copy, size);
    freeReply(&reply);
    *area = copy;
    *length = size;
    return rc;
}

// The record must be whole and at least RH_CLGI_FIXED bytes long, as traceChangeLog makes sure;
// the fixed fields are read unchecked. The object records behind them are checked one at a time.
void rhIOI_traceCLGI(const uint8_t* record)
{
    char hex[9 + 4 * 4];
    const uint32_t length = rhHOMRecLength(record);
    obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, "pCLGI->CLGISD           = %s", obuStrHex(hex, record, 4));
    obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, "pCLGI->CLGILGTH         = %lu = 0x%04lx", length, length);
    traceNumber("pCLGI->CLGIFUNC         = %lu", record + 8);
    traceNumber("pCLGI->CLGI_OBJ_CODE    = %lu", record + 16);
    traceName("pCLGI->CLGI_OBJ_NAME    = %s", record + 20);
    traceNumber("pCLGI->CLGI_OBJ_NR      = %lu", record + 28);
    // Three entries of 16 bytes from 32 end at 80, where the next code starts; the second set runs
    // from 96 to 144.
    traceEntries(record + 32, "pCLGI->CLGI_Q_CODE[%d]   = %lu", "pCLGI->CLGI_Q_NAME[%d]   = %s",
                 "pCLGI->CLGI_Q_NR[%d]     = %lu");
    traceNumber("pCLGI->CLGI_SOBJ_CODE   = %lu", record + 80);
    traceName("pCLGI->CLGI_SOBJ_NAME   = %s", record + 84);
    traceNumber("pCLGI->CLGI_SOBJ_NR     = %lu", record + 92);
    traceEntries(record + 96, "pCLGI->CLGI_SQ_CODE[%d]  = %lu", "pCLGI->CLGI_SQ_NAME[%d]  = %s",
                 "pCLGI->CLGI_SQ_NR[%d]   = %lu");
    uint32_t number = 1;
    for (uint32_t offset = RH_CLGI_FIXED; offset < length; ++number) {
        obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, "obj %lu at offset %lu = 0x%04lx", number, offset, offset);
        if (length - offset < HOMREC_HEADER) {
            obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, "incomplete record at offset %lu", offset);
            return;
        }
        const uint8_t* object = record + offset;
        const uint32_t objectLength = rhHOMRecLength(object);
        obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, "obj %lu, stdesc = %s", number, obuStrHex(hex, object, 4));
        obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, "obj %lu, length = %lu = 0x%04lx", number, objectLength,
                 objectLength);
        // A zero length would leave the offset where it is and the loop would never end.
        if (objectLength == 0) {
            obuTrace(TRACE_CHANGE_LOG, __FILE__, __LINE__, "obj %lu, length is invalid", number);
            return;
        }
        // A length past the record ends the walk at the loop's test.
        offset = objectLength > length - offset ? length : offset + objectLength;
    }
}
