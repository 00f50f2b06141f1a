#include "hi/rhali.h"

#include <cstring>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhioi.h"
#include "hi/rhsession.h"
#include "hi/rhtrans.h"
#include "hi/rhtxti.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/op.h"
#include "objs/records_host.h"

namespace {

constexpr int32_t TRACE_ACTLOG = 50000;
constexpr uint32_t ALI_COUNT = 40;
constexpr uint32_t QUAL_PACKAGE_OBJECTS = 95;
constexpr uint32_t QUAL_PACKAGE_CONTENTS = 96;
constexpr uint32_t QUERY_SIZE = 13;
constexpr uint32_t LIST_ENTRY_HOST = 12;
constexpr uint32_t LIST_HEADER_HOST = 16;
// Far more lines than an activity log takes at once; the record length
// stays well inside 32 bits.
constexpr uint32_t COUNT_MAX = 1000000;

uint8_t* packageRequest(uint8_t* request, uint32_t function, const char* text, const uint8_t* name)
{
    uint8_t* hrb = rhFamily_initRequest(request, function, HRB_DPI, 0, text);
    std::memcpy(hrb + HRB_OBJ_NAME, name, HRB_NAME_LEN);
    return hrb;
}

// The package name of a DPI record as 8 blank-padded characters.
void packageName(uint8_t* out, const char* name)
{
    rhCopyBlankPadded(reinterpret_cast<char*>(out), name, HRB_NAME_LEN);
}

// A request whose reply record (of `type`, at most `limit` bytes) is copied
// to `out` on success.
uint32_t callCopying(uint8_t* request, uint32_t parameters, uint32_t limit, int32_t update, uint8_t* out)
{
    auto* reply = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + limit));
    const uint32_t rc = rhCallHOM(request, parameters, reply, limit, update);
    if (!rh_failed(static_cast<int32_t>(rc)) && rc != RH_QUEUED && out != nullptr) {
        // The package comes back as the reply's first record; a reply without
        // it is the host's bad data.
        if (le_get32(reply + IOBUF_HRB_OFFSET + HRB_DATA_NR) == 0 ||
            !rhFamily_holdsRecordAt(reply, rhFamily_replyEnd(reply, limit), IOBUF_RECORDS_OFFSET, "DPI ")) {
            obuTrace(TRACE_ACTLOG, __FILE__, __LINE__, "a package request answered without its package");
            op_freeMem(reply);
            return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
        }
        const uint8_t* record = reply + IOBUF_RECORDS_OFFSET;
        const uint32_t length = rhHOMRecLength(record);
        std::memset(out, 0, limit);
        std::memcpy(out, record, length < limit ? length : limit);
    }
    op_freeMem(reply);
    return rc;
}

// Whether the package list's record is one that rhDPI_getAll may hand out
// behind `package` (the last package before it, null for none).
bool packageRecordFits(const uint8_t* record, const uint8_t* package)
{
    if (rhHOMRecTypeIs(record, "DPI "))
        return rhHOMRecLength(record) >= RH_DPI_NAME + HRB_NAME_LEN;
    // Objects and contents follow the package they belong to.
    return package != nullptr && rhHOMRecLength(record) >= RH_DOI_PACKAGE + HRB_NAME_LEN &&
           std::memcmp(record + RH_DOI_PACKAGE, package + RH_DPI_NAME, HRB_NAME_LEN) == 0;
}

bool keptBefore(intptr_t, int32_t index, const void* size)
{
    return index < *static_cast<const int32_t*>(size);
}

uint32_t configure(uint32_t function, const char* text, const char* package, const tagHEADER* first, const LHCII* list,
                   uint32_t count)
{
    LOCALASSERT(package != nullptr && first != nullptr);
    // The list and its count come together.
    LOCALASSERT((list == nullptr) == (count == 0));
    LOCALASSERT(count < COUNT_MAX);
    const uint32_t parameters = RH_CNFG_CII_SIZE * count;
    auto* request = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + parameters));
    uint8_t* hrb = rhFamily_initRequest(request, function, HRB_DPI, 0, text);
    rhFamily_putName(hrb, HRB_OBJ_NAME, package);
    if (first->type == TYPE_HOPSYS) {
        le_put32(hrb + HRB_SOBJ_CODE, HRB_OPSYS);
        rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_SOBJ_NAME), reinterpret_cast<const tagHOPSYS*>(first)->szId,
                          HRB_NAME_LEN);
    } else {
        LOCALASSERT(first->type == TYPE_HPROC);
        le_put32(hrb + HRB_SOBJ_CODE, HRB_PROC);
        rhFamily_putName(hrb, HRB_SOBJ_NAME, reinterpret_cast<const tagHPROC*>(first)->szProcId);
    }
    for (uint32_t i = 0; i < count; ++i) {
        // Each LH list names its objects in the four entries it holds.
        LOCALASSERT(list[i].ulCount <= 4);
        uint8_t* cii = request + IOBUF_RECORDS_OFFSET + i * RH_CNFG_CII_SIZE;
        lh2rh_CII(&list[i], cii);
        std::memcpy(cii + HOMREC_TYPE, "CII ", 4);
        le_put32(cii + HOMREC_LENGTH, RH_CNFG_CII_SIZE);
    }
    le_put32(hrb + HRB_CII_COUNT, count);
    // Where the first list record lies in the request buffer: a workstation
    // address means nothing to the host.
    le_put32(hrb + HRB_CII_OFFSET, count > 0 ? IOBUF_RECORDS_OFFSET : 0);
    const uint32_t rc = callCopying(request, parameters, 0, 1, nullptr);
    op_freeMem(request);
    return rc;
}

} // namespace

uint32_t rhALI_getActlog(uint8_t** reply)
{
    LOCALASSERT(reply != nullptr);
    *reply = nullptr;
    uint8_t request[IOBUF_OVERHEAD];
    rhFamily_initRequest(request, HRB_GETTEXT, HRB_ACTLOG, 0, "HRB_GETTEXT(HRB_ACTLOG)");
    uint8_t* received = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhIOI_callWithReply(request, 0, &received, &capacity);
    if (!rhReply_keepText(&received))
        return rc;
    if (rhTXTI_first(received, capacity, "rhALI_getActlog", TRACE_ACTLOG, false) == nullptr) {
        op_freeMem(received);
        return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    }
    *reply = received;
    return rc;
}

uint32_t rhALI_append(uint32_t count, const char* lines)
{
    LOCALASSERT(lines != nullptr && count < COUNT_MAX);
    const uint32_t length = RH_ALI_BASE + RH_ALI_LINE * count;
    auto* request = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + length));
    rhFamily_initRequestPlain(request, HRB_APPEND_ACT, HRB_UPKO, 0, "HRB_APPEND_ACT");
    uint8_t* ali = request + IOBUF_RECORDS_OFFSET;
    rhFamily_initRecord(ali, "ALI ", length);
    le_put32(ali + ALI_COUNT, count);
    for (uint32_t i = 0; i < count; ++i) {
        // The caller's block ends at its 72nd character or a zero.
        const char* block = lines + static_cast<size_t>(i) * RH_ALI_LINE;
        char* line = reinterpret_cast<char*>(ali + RH_ALI_BASE + i * RH_ALI_LINE);
        const size_t n = strnlen(block, RH_ALI_LINE);
        std::memcpy(line, block, n);
        std::memset(line + n, ' ', RH_ALI_LINE - n);
    }
    const uint32_t rc = callCopying(request, length, 0, 0, nullptr);
    op_freeMem(request);
    return rc;
}

uint32_t rhDPI_getAll(uint8_t** reply, OCL* packages, OCL* objects, OCL* contents)
{
    LOCALASSERT(reply != nullptr && *reply == nullptr);
    LOCALASSERT(packages != nullptr && objects != nullptr && contents != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_GET, HRB_DPI, 0, "HRB_GET(DPI)");
    le_put32(hrb + HRB_SCOPE, 4);
    rhFamily_putQualifier(hrb, 1, QUAL_PACKAGE_OBJECTS);
    rhFamily_putQualifier(hrb, 2, QUAL_PACKAGE_CONTENTS);
    uint32_t capacity = 0;
    const uint32_t rc = rhCallHOMWithOutput(request, 0, reply, 0, &capacity);
    if (rh_failed(static_cast<int32_t>(rc))) {
        if (*reply != nullptr)
            op_freeMem(*reply);
        *reply = nullptr;
        return rc;
    }
    LOCALASSERT(*reply != nullptr);
    uint8_t* buffer = *reply;
    const uint32_t end = rhFamily_replyEnd(buffer, capacity);
    const uint32_t n = le_get32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_NR);
    OCL* const lists[] = {packages, objects, contents};
    int32_t sizes[3] = {};
    for (int32_t i = 0; i < 3; ++i)
        sizes[i] = ocl_size(*lists[i]);
    const uint8_t* package = nullptr;
    uint64_t at = IOBUF_RECORDS_OFFSET;
    for (uint32_t i = 0; i < n; ++i) {
        // The count is the host's: a record it names that the bytes received
        // do not hold is bad data like one that does not fit its package.
        const uint8_t* record = rhFamily_holdsRecordAt(buffer, end, at, nullptr) ? buffer + at : nullptr;
        OCL* list = nullptr;
        if (record != nullptr) {
            at += rhHOMRecLength(record);
            list = rhHOMRecTypeIs(record, "DPI ")   ? packages
                   : rhHOMRecTypeIs(record, "DOI ") ? objects
                   : rhHOMRecTypeIs(record, "DCI ") ? contents
                                                    : nullptr;
            if (list == nullptr)
                continue;
        }
        if (record == nullptr || !packageRecordFits(record, package)) {
            // Nothing of the reply is handed out.
            obuTrace(TRACE_ACTLOG, __FILE__, __LINE__, "package list record %lu of %lu does not fit its package",
                     static_cast<unsigned long>(i), static_cast<unsigned long>(n));
            for (int32_t l = 0; l < 3; ++l)
                ocl_rebuild(lists[l], sizes[l], keptBefore, &sizes[l]);
            op_freeMem(buffer);
            *reply = nullptr;
            return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
        }
        *list = ocl_add(*list, reinterpret_cast<intptr_t>(record));
        if (list == packages)
            package = record;
    }
    return rc;
}

uint32_t rhDPI_add_or_update(uint8_t** record, int32_t update)
{
    LOCALASSERT(record != nullptr && *record != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_DPI_SIZE];
    uint8_t* dpi = request + IOBUF_RECORDS_OFFSET;
    std::memcpy(dpi, *record, RH_DPI_SIZE);
    std::memcpy(dpi + HOMREC_TYPE, "DPI ", 4);
    le_put32(dpi + HOMREC_LENGTH, RH_DPI_SIZE);
    packageRequest(request, update ? HRB_UPDATE : HRB_ADD, update ? "HRB_UPDATE(DPI)" : "HRB_ADD(DPI)",
                   dpi + RH_DPI_NAME);
    uint8_t answer[RH_DPI_SIZE] = {};
    const uint32_t rc = callCopying(request, RH_DPI_SIZE, RH_DPI_SIZE, 1, answer);
    if (rh_failed(static_cast<int32_t>(rc)) || rc == RH_QUEUED)
        return rc;
    if (!update)
        *record = static_cast<uint8_t*>(op_allocMem(RH_DPI_SIZE));
    std::memcpy(*record, answer, RH_DPI_SIZE);
    return rc;
}

uint32_t rhDPI_delete(const uint8_t* record, const LHCII* list)
{
    LOCALASSERT(record != nullptr);
    const uint32_t parameters = list != nullptr ? LIST_HEADER_HOST + LIST_ENTRY_HOST * list->ulCount : 0;
    LOCALASSERT(list == nullptr || list->ulCount < COUNT_MAX);
    auto* request = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + parameters));
    packageRequest(request, HRB_DELETE, "HRB_DELETE(DPI) RANGE", record + RH_DPI_NAME);
    if (list != nullptr) {
        uint8_t* cii = request + IOBUF_RECORDS_OFFSET;
        lh2rh_CII(list, cii);
        std::memcpy(cii + HOMREC_TYPE, "CII ", 4);
        le_put32(cii + HOMREC_LENGTH, parameters);
    }
    const uint32_t rc = callCopying(request, parameters, 0, 1, nullptr);
    op_freeMem(request);
    return rc;
}

uint32_t rhDPI_querySize(const char* name, uint32_t* size)
{
    LOCALASSERT(name != nullptr && size != nullptr);
    uint8_t padded[HRB_NAME_LEN];
    packageName(padded, name);
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = packageRequest(request, HRB_QUERY, "HRB_QUERY(DPI)", padded);
    le_put32(hrb + HRB_DPI_QUERY_KIND, QUERY_SIZE);
    uint8_t answer[RH_DPI_SIZE] = {};
    const uint32_t rc = callCopying(request, 0, RH_DPI_SIZE, 0, answer);
    if (!rh_failed(static_cast<int32_t>(rc)))
        *size = le_get32(answer + RH_DPI_SIZE_FIELD);
    return rc;
}

uint32_t rhPXI_transmit(const uint8_t* pxi, uint8_t* dpi)
{
    LOCALASSERT(pxi != nullptr && dpi != nullptr);
    auto* request = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + RH_PXI_SIZE));
    uint8_t* record = request + IOBUF_RECORDS_OFFSET;
    std::memcpy(record, pxi, RH_PXI_SIZE);
    std::memcpy(record + HOMREC_TYPE, "PXI ", 4);
    le_put32(record + HOMREC_LENGTH, RH_PXI_SIZE);
    packageRequest(request, HRB_XMIT, "HRB_XMIT", record + RH_PXI_PACKAGE);
    uint8_t answer[RH_DPI_SIZE] = {};
    const uint32_t rc = callCopying(request, RH_PXI_SIZE, RH_DPI_SIZE, 0, answer);
    op_freeMem(request);
    if (!rh_failed(static_cast<int32_t>(rc)))
        std::memcpy(dpi, answer, RH_DPI_SIZE);
    return rc;
}

uint32_t rhCnfg_connect(const char* package, const tagHEADER* first, const LHCII* list, uint32_t count)
{
    return configure(HRB_CONNECT, "HRB_CONNECT(DPI) RANGE", package, first, list, count);
}

uint32_t rhCnfg_disconnect(const char* package, const tagHEADER* first, const LHCII* list, uint32_t count)
{
    return configure(HRB_DISCONNECT, "HRB_DISCONNECT(DPI) RANGE", package, first, list, count);
}
