/*
 * Builds request buffers for processors, channel subsystems, partitions, processor support queries
 * and one help lookup, sends them to the host and translates the records that come back. A request
 * is a request block with the object's name and path, followed at IOBUF_RECORDS_OFFSET by the
 * parameter records. List queries park their reply in a file-level rhFamilyReply, from which the
 * matching next function translates one record per call until the release function frees it.
 * Single gets, adds and updates use a local buffer and write the answer straight into the caller's
 * structure. Because the parked replies are shared state, a walk must be finished and released
 * before the same family is queried again.
 */
#include "hi/rhproc.h"

#include <cstring>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhfamily.h"
#include "hi/rhhrb.h"
#include "hi/rhresult.h"
#include "hi/rhsession.h"
#include "hi/rhtrans.h"
#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace {

constexpr int32_t TRACE_PROCESSORS = 40001;
constexpr uint32_t QUAL_TYPE_DEFAULTS = 68;
constexpr uint32_t QUAL_COPY_OPTION = 120;
constexpr uint32_t QUAL_MAXOUT = 125;
// Offset in the host's PRQ record of the raw bytes that rhPRQ_next hands out untranslated.
constexpr uint32_t PRQ_EXTRA_AT = 96;
constexpr uint32_t PRF_TYPE_AT = 16;
constexpr uint32_t PRF_MODEL_AT = 24;
constexpr uint32_t HIQ_KEYWORD_AT = 8;
constexpr uint32_t HIQ_KEYWORD_LEN = 12;
constexpr uint32_t HIQ_LEVEL_AT = 28;
// Room for the whole help reply, 262144 bytes, passed where the other single requests pass the
// size of their one record.
constexpr uint32_t HIQ_REPLY_CAPACITY = 256 * 1024;

// Holds either the list from rhPRI_all or the reply of a type change, so the two cannot be open
// together; rhPRI_release ends both.
rhFamilyReply g_pri;
// The CHPID records behind the processor record of a type-change reply:
// the walk goes on from the record last handed out.
RHGroupWalk g_priCpis;
rhFamilyReply g_css;
rhFamilyReply g_pai;
rhFamilyReply g_prq;
// Kept at file level because rhHIQ_query returns a pointer into it, which must outlive the call.
LHHIQ g_hiq;

// These adapters give the typed translators the RHToLH signature that rhFamily_single takes. The
// cast is unchecked, so the pointer passed along with an adapter must be of exactly its structure
// type.
void toPRI(const uint8_t* host, void* lh)
{
    rh2lh_PRI(host, static_cast<LHPRI*>(lh));
}
void toCSSI(const uint8_t* host, void* lh)
{
    rh2lh_CSSI(host, static_cast<LHCSSI*>(lh));
}
void toPAI(const uint8_t* host, void* lh)
{
    rh2lh_PAI(host, static_cast<LHPAI*>(lh));
}
void toHIQ(const uint8_t* host, void* lh)
{
    rh2lh_HIQ(host, static_cast<LHHIQ*>(lh));
}

// Writes the record directly behind the request block, so the buffer needs at least IOBUF_OVERHEAD
// + RH_PRI_SIZE bytes. The header is set up first and the translated fields are put into the
// prepared record.
uint8_t* procRecord(uint8_t* request, const LHPRI* pri)
{
    uint8_t* record = request + IOBUF_RECORDS_OFFSET;
    rhFamily_initRecord(record, "PRI ", RH_PRI_SIZE);
    lh2rh_PRI(pri, record);
    return record;
}
uint8_t* cssRecord(uint8_t* request, const LHCSSI* css)
{
    uint8_t* record = request + IOBUF_RECORDS_OFFSET;
    rhFamily_initRecord(record, "CSSI", RH_CSSI_SIZE);
    lh2rh_CSSI(css, record);
    return record;
}
uint8_t* partRecord(uint8_t* request, const LHPAI* part)
{
    uint8_t* record = request + IOBUF_RECORDS_OFFSET;
    rhFamily_initRecord(record, "PAI ", RH_PAI_SIZE);
    lh2rh_PAI(part, record);
    return record;
}

// Returns the request block inside the buffer, not the buffer itself, so that callers can add a
// scope, qualifiers or source fields; the sending calls take the buffer.
uint8_t* procRequest(uint8_t* request, uint32_t function, const char* procId, const char* text)
{
    uint8_t* hrb = rhFamily_initRequest(request, function, HRB_PROC, 0, text);
    rhFamily_putName(hrb, HRB_OBJ_NAME, procId);
    return hrb;
}

// A channel subsystem named by its number under its processor.
uint8_t* cssRequest(uint8_t* request, uint32_t function, const char* procId, uint32_t cssId, const char* text)
{
    // The subsystem goes in as a number and has no name; its processor is level 0 of the path.
    uint8_t* hrb = rhFamily_initRequest(request, function, HRB_CSS, cssId, text);
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 0, HRB_PROC, procId, 0);
    return hrb;
}

// A partition named under its processor and channel subsystem.
uint8_t* partRequest(uint8_t* request, uint32_t function, const char* procId, uint32_t cssId, const char* name,
                     const char* text)
{
    uint8_t* hrb = rhFamily_initRequest(request, function, HRB_PART, 0, text);
    rhFamily_putName(hrb, HRB_OBJ_NAME, name);
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 0, HRB_PROC, procId, 0);
    // Path level 1 carries a number and no name, the reverse of level 0, because a channel
    // subsystem is identified by its id.
    rhFamily_putPath(hrb, HRB_OBJ_PATH, 1, HRB_CSS, nullptr, cssId);
    return hrb;
}

// Shared by the three list queries. The request carries no records, hence the bare IOBUF_OVERHEAD
// buffer and the parameter length 0; the reply stays in `reply` for the family's next function.
uint32_t fixedAll(rhFamilyReply* reply, uint32_t object, const char* procId, const char* text, uint32_t* count)
{
    uint8_t request[IOBUF_OVERHEAD];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_GET, object, 0, text);
    le_put32(hrb + HRB_SCOPE, 4);
    // Processors are the top level and have no owner to name; for subsystems and partitions the
    // path limits the list to one processor.
    if (procId != nullptr)
        rhFamily_putPath(hrb, HRB_OBJ_PATH, 0, HRB_PROC, procId, 0);
    return rhFamily_allCounted(reply, request, 0, count);
}

// A change of one record whose reply record replaces the caller's.
uint32_t changeOne(uint8_t* request, uint32_t size, const char* type, RHToLH fill, void* lh)
{
    // The same size serves twice: as the length of the parameters sent and as the size of the one
    // record expected back.
    return rhFamily_single(request, size, RHSingle{type, size, nullptr, 1, true}, fill, lh);
}

// An add or update whose reply record replaces the caller's.
uint32_t cssChange(uint32_t function, LHCSSI* css, const char* text)
{
    // `css` is input and output: its key and fields go into the request, and the reply record is
    // translated back over it, so the caller ends up with the values the host returned.
    LOCALASSERT(css != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_CSSI_SIZE];
    cssRequest(request, function, css->szProcId, static_cast<uint32_t>(css->ulCssId), text);
    cssRecord(request, css);
    return changeOne(request, RH_CSSI_SIZE, "CSSI", toCSSI, css);
}

uint32_t partChange(uint32_t function, LHPAI* part, const char* text)
{
    // Works like cssChange, with the partition named under both its processor and its channel
    // subsystem; `part` is overwritten from the reply.
    LOCALASSERT(part != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_PAI_SIZE];
    partRequest(request, function, part->szProcId, static_cast<uint32_t>(part->ulCssId), part->szName, text);
    partRecord(request, part);
    return changeOne(request, RH_PAI_SIZE, "PAI ", toPAI, part);
}

uint32_t sendAtOnce(uint8_t* request)
{
    // With no record type, no size and no translator, nothing but the return code comes back; the
    // delete functions have no structure to refresh.
    return rhFamily_single(request, 0, RHSingle{nullptr, 0, nullptr, 1, false}, nullptr, nullptr);
}

// A copy: the request block is the caller's to fill from `hrb`; the target's
// record (`size` bytes, already in place) and the SMI record behind it.
class CopyRequest {
public:
    // Sizes the buffer from the length in the SMI record's own header, which is why type and
    // minimum length are asserted before it is used. Only the pointer to the SMI is kept here; the
    // bytes are copied in send, so the caller's record must stay valid until then.
    CopyRequest(uint32_t size, const uint8_t* smi) : size_(size)
    {
        LOCALASSERT(smi != nullptr && rhHOMRecTypeIs(smi, "SMI "));
        smiLength_ = rhHOMRecLength(smi);
        LOCALASSERT(smiLength_ >= HOMREC_HEADER);
        buffer_ = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + size + smiLength_));
        // Clears the whole block, so bytes that no later step fills go out as zeros.
        std::memset(buffer_, 0, IOBUF_OVERHEAD + size + smiLength_);
        smi_ = smi;
    }
    // Frees the buffer when the copy function returns, after send has finished with it. Copying
    // the object is disabled because two owners would free the same buffer.
    ~CopyRequest() { op_freeMem(buffer_); }
    CopyRequest(const CopyRequest&) = delete;
    CopyRequest& operator=(const CopyRequest&) = delete;

    uint8_t* buffer() { return buffer_; }
    // Call this last, once the request block and the target record are in place. `hrb` must be the
    // block inside this object's own buffer, since that buffer is what is sent.
    uint32_t send(uint8_t* hrb, int32_t option)
    {
        // Any nonzero option adds the same qualifier; its value is not passed on.
        if (option)
            rhFamily_putQualifier(hrb, 0, QUAL_COPY_OPTION);
        // The SMI goes directly behind the target record. With a target of 200 bytes and an SMI of
        // 80, it starts 200 bytes after IOBUF_RECORDS_OFFSET and the parameter length sent is 280.
        std::memcpy(buffer_ + IOBUF_RECORDS_OFFSET + size_, smi_, smiLength_);
        return rhCpy_call(buffer_, size_ + smiLength_);
    }

private:
    uint32_t size_;
    uint32_t smiLength_;
    const uint8_t* smi_;
    uint8_t* buffer_;
};

void sourceCss(uint8_t* hrb, const char* sourceProcId, uint32_t sourceCssId)
{
    // Fills the source half of a copy request. It mirrors cssRequest, which fills the object half
    // with the target: the number in the block, the processor at path level 0.
    le_put32(hrb + HRB_SOBJ_CODE, HRB_CSS);
    le_put32(hrb + HRB_SOBJ_NR, sourceCssId);
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 0, HRB_PROC, sourceProcId, 0);
}

} // namespace

uint32_t rhPRI_all(uint32_t* count)
{
    return fixedAll(&g_pri, HRB_PROC, nullptr, "HRB_GET(all PRIs)", count);
}

// Hands out one processor of the list fetched by rhPRI_all. When no usable PRI record is found,
// `out` is left untouched.
int32_t rhPRI_next(LHPRI* out)
{
    LOCALASSERT(out != nullptr);
    const uint8_t* record = rhFamily_nextFixed(&g_pri, "PRI ");
    if (record == nullptr)
        return RH_RC_BAD_HOST_DATA;
    rh2lh_PRI(record, out);
    return 0;
}

int32_t rhPRI_release()
{
    rhFamily_release(&g_pri);
    // The walk's current record points into the reply buffer that has just been freed, so it has
    // to be reset along with it.
    g_priCpis = RHGroupWalk{};
    return 0;
}

// Fetches one processor without touching g_pri, so it can be called in the middle of a list walk.
uint32_t rhPRI_getFromHost(const char* procId, LHPRI* out)
{
    LOCALASSERT(procId != nullptr && out != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    rhFamily_scopeOne(procRequest(request, HRB_GET, procId, "HRB_GET(PROCID)"));
    return rhFamily_single(request, 0, RHSingle{"PRI ", RH_PRI_SIZE, "PRI", 0, true}, toPRI, out);
}

// Unlike rhPRI_update, this does not translate the reply into `pri`; the reply is wrapped in a
// context for the caller to read.
uint32_t rhPRI_add(rhCtxt** ctxt, LHPRI* pri)
{
    LOCALASSERT(ctxt != nullptr && pri != nullptr);
    uint8_t request[IOBUF_OVERHEAD + RH_PRI_SIZE];
    procRequest(request, HRB_ADD, pri->szProcId, "HRB_ADD(PROC)");
    procRecord(request, pri);
    uint8_t* reply = nullptr;
    uint32_t capacity = 0;
    // While a group action is open the call path queues the request and the
    // context stays empty.
    const uint32_t rc = rhCallHOMWithOutput(request, RH_PRI_SIZE, &reply, 1, &capacity);
    *ctxt = rhFamily_context(reply, capacity);
    // The context is built and positioned whatever the return code is, so `*ctxt` is set on
    // failure too.
    rhCtxt_seekToFirst(*ctxt);
    return rc;
}

// Sends the processor together with its changed CHPIDs in one request. `pri` is overwritten from
// the reply's processor record; `cpis` is only read.
uint32_t rhPRI_update(LHPRI* pri, const LHCPI* cpis, uint32_t cpiCount, uint32_t* impliedCount)
{
    LOCALASSERT(pri != nullptr && impliedCount != nullptr);
    // A null array overrides whatever count was passed, which keeps the size computation and the
    // loop below from relying on it.
    if (cpis == nullptr)
        cpiCount = 0;
    // The length depends on the count, so the buffer comes from the heap. For three CHPIDs it is
    // RH_PRI_SIZE + 3 * RH_CPI_SIZE, and the last one (i = 2) starts RH_PRI_SIZE + 2 * RH_CPI_SIZE
    // behind the first record.
    const uint32_t parameters = RH_PRI_SIZE + cpiCount * RH_CPI_SIZE;
    auto* request = static_cast<uint8_t*>(op_allocMem(IOBUF_OVERHEAD + parameters));
    procRequest(request, HRB_UPDATE, pri->szProcId, "HRB_UPDATE(PROC)");
    procRecord(request, pri);
    for (uint32_t i = 0; i < cpiCount; ++i) {
        uint8_t* slot = request + IOBUF_RECORDS_OFFSET + RH_PRI_SIZE + i * RH_CPI_SIZE;
        rhFamily_initRecord(slot, "CPI ", RH_CPI_SIZE);
        lh2rh_CPI(&cpis[i], slot);
    }
    const uint32_t rc = rhFamily_updateImplied(request, parameters, "PRI ", toPRI, pri, impliedCount);
    op_freeMem(request);
    return rc;
}

// Asks for the defaults of a processor type change. `pri` receives the processor from the reply,
// and `*cpiCount` says how many times rhPRI_nextCPI may be called. If it is above 0, the reply is
// held in g_pri and rhPRI_release must follow; if it is 0, nothing is held.
uint32_t rhPRI_updateTypeGetDflt(LHPRI* pri, uint32_t* cpiCount)
{
    LOCALASSERT(pri != nullptr && cpiCount != nullptr);
    // The reply is stored in g_pri further down by plain assignment, which would lose a buffer
    // still held there.
    LOCALASSERT(g_pri.replyBuffer == nullptr && g_pri.recordCount == 0);
    *cpiCount = 0;
    uint8_t request[IOBUF_OVERHEAD + RH_PRI_SIZE];
    rhFamily_putQualifier(procRequest(request, HRB_UPDATE, pri->szProcId, "HRB_UPDATE(PROC) getDefault"), 0,
                          QUAL_TYPE_DEFAULTS);
    procRecord(request, pri);
    uint8_t* buffer = nullptr;
    uint32_t capacity = 0;
    const uint32_t rc = rhCallHOMWithOutput(request, RH_PRI_SIZE, &buffer, 1, &capacity);
    // Success without a reply buffer is possible as well; the code is then passed on with `pri`
    // unchanged and the count at 0.
    if (rh_failed(static_cast<int32_t>(rc)) || buffer == nullptr)
        return rc;
    // Number of records the host says it returned, processor included.
    const uint32_t n = le_get32(buffer + IOBUF_HRB_OFFSET + HRB_DATA_NR);
    const uint32_t end = rhFamily_replyEnd(buffer, capacity);
    // The host answers the change with the processor first; a reply without
    // it is the host's fault, and nothing of it is kept.
    if (n == 0 || !rhFamily_holdsRecordAt(buffer, end, IOBUF_RECORDS_OFFSET, "PRI ")) {
        obuTrace(TRACE_PROCESSORS, __FILE__, __LINE__, "a type change of %lu records without its processor first",
                 static_cast<unsigned long>(n));
        op_freeMem(buffer);
        return static_cast<uint32_t>(RH_RC_BAD_HOST_DATA);
    }
    const uint8_t* own = buffer + IOBUF_RECORDS_OFFSET;
    // The processor is taken over before the CHPIDs are looked at, so `pri` is updated even when
    // there are none.
    toPRI(own, pri);
    // Only the CHPIDs among the records behind it are promised.
    const uint8_t* behind =
        n > 1 ? rhFamily_recordAt(buffer, end, IOBUF_RECORDS_OFFSET + uint64_t{rhHOMRecLength(own)}, nullptr) : nullptr;
    // The processor itself is left out, hence n - 1. With n = 4 and the records PRI, CPI, another
    // type, CPI, three records are examined and the count is 2.
    const uint32_t chpids = behind != nullptr ? rhFamily_countOfType(buffer, end, behind, n - 1, "CPI ") : 0;
    // There is nothing to walk, so the buffer is freed here and g_pri stays empty for the next
    // query.
    if (chpids == 0) {
        op_freeMem(buffer);
        return rc;
    }
    // From here g_pri owns the buffer. The number of CHPIDs goes into g_priCpis and not into
    // g_pri.recordCount.
    g_pri.replyBuffer = buffer;
    g_pri.replyEnd = end;
    // The walk starts on the processor record, because the search looks behind the record it is
    // given; the first step therefore finds the first CHPID.
    g_priCpis = RHGroupWalk{chpids, 0, own};
    *cpiCount = chpids;
    return rc;
}

// Call at most as often as the count from rhPRI_updateTypeGetDflt; one call more fails the
// assertion. The reply is not freed after the last CHPID, so rhPRI_release is still needed.
int32_t rhPRI_nextCPI(LHCPI* out)
{
    LOCALASSERT(out != nullptr && g_pri.replyBuffer != nullptr && g_priCpis.index < g_priCpis.count);
    // Records of other types between the CHPIDs are skipped, which matches the way they were
    // counted.
    const uint8_t* record = rhFamily_nextOfType(&g_pri, g_priCpis.current, "CPI ");
    LOCALASSERT(record != nullptr);
    rh2lh_CPI(record, out);
    g_priCpis.current = record;
    ++g_priCpis.index;
    return 0;
}

uint32_t rhPRI_del(const char* procId)
{
    LOCALASSERT(procId != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    procRequest(request, HRB_DELETE, procId, "HRB_DELETE(PROCID)");
    return sendAtOnce(request);
}

// The request names no processor and carries no records; the qualifier alone tells it apart from
// an ordinary processor update.
uint32_t rhPRI_maxout()
{
    uint8_t request[IOBUF_OVERHEAD];
    rhFamily_putQualifier(rhFamily_initRequest(request, HRB_UPDATE, HRB_PROC, 0, "HRB_UPDATE(PROC,MAXOUT)"), 0,
                          QUAL_MAXOUT);
    return rhCpy_call(request, 0);
}

// The object fields name the target and the HRB_SOBJ fields the source. The record sent describes
// the target, and the buffer lives until `copy` goes out of scope.
uint32_t rhPRI_copy(const char* sourceProcId, const LHPRI* target, const uint8_t* smi, int32_t option)
{
    LOCALASSERT(sourceProcId != nullptr && target != nullptr);
    CopyRequest copy(RH_PRI_SIZE, smi);
    uint8_t* hrb = procRequest(copy.buffer(), HRB_COPY, target->szProcId, "HRB_COPY(PROC)");
    le_put32(hrb + HRB_SOBJ_CODE, HRB_PROC);
    rhFamily_putName(hrb, HRB_SOBJ_NAME, sourceProcId);
    procRecord(copy.buffer(), target);
    return copy.send(hrb, option);
}

uint32_t rhSMP_CSS_copy(const char* sourceProcId, const LHCSSI* target, const uint8_t* smi, int32_t option)
{
    LOCALASSERT(sourceProcId != nullptr && target != nullptr);
    CopyRequest copy(RH_CSSI_SIZE, smi);
    uint8_t* hrb = cssRequest(copy.buffer(), HRB_COPY, target->szProcId, static_cast<uint32_t>(target->ulCssId),
                              "HRB_COPY(smp-->css)");
    // The source processor has no subsystem id of its own here, so it is addressed as subsystem 0
    // under its name.
    sourceCss(hrb, sourceProcId, 0);
    cssRecord(copy.buffer(), target);
    return copy.send(hrb, option);
}

uint32_t rhCSS_CSS_copy(const char* sourceProcId, uint32_t sourceCssId, const LHCSSI* target, const uint8_t* smi,
                        int32_t option)
{
    LOCALASSERT(sourceProcId != nullptr && target != nullptr);
    CopyRequest copy(RH_CSSI_SIZE, smi);
    uint8_t* hrb = cssRequest(copy.buffer(), HRB_COPY, target->szProcId, static_cast<uint32_t>(target->ulCssId),
                              "HRB_COPY(css-->css)");
    sourceCss(hrb, sourceProcId, sourceCssId);
    cssRecord(copy.buffer(), target);
    return copy.send(hrb, option);
}

// The reverse of rhSMP_CSS_copy: the target is addressed as subsystem 0 of its processor, yet the
// record behind the block is a processor record, which is why RH_PRI_SIZE is reserved.
uint32_t rhCSS_SMP_copy(const char* sourceProcId, uint32_t sourceCssId, const LHPRI* target, const uint8_t* smi,
                        int32_t option)
{
    LOCALASSERT(sourceProcId != nullptr && target != nullptr);
    CopyRequest copy(RH_PRI_SIZE, smi);
    uint8_t* hrb = cssRequest(copy.buffer(), HRB_COPY, target->szProcId, 0, "HRB_COPY(css-->smp)");
    sourceCss(hrb, sourceProcId, sourceCssId);
    procRecord(copy.buffer(), target);
    return copy.send(hrb, option);
}

uint32_t rhPAI_copy(const char* sourceProcId, uint32_t sourceCssId, const char* sourcePartName, const LHPAI* target,
                    const uint8_t* smi, int32_t option)
{
    LOCALASSERT(sourceProcId != nullptr && sourcePartName != nullptr && target != nullptr);
    CopyRequest copy(RH_PAI_SIZE, smi);
    uint8_t* hrb = partRequest(copy.buffer(), HRB_COPY, target->szProcId, static_cast<uint32_t>(target->ulCssId),
                               target->szName, "HRB_COPY(partition)");
    le_put32(hrb + HRB_SOBJ_CODE, HRB_PART);
    rhFamily_putName(hrb, HRB_SOBJ_NAME, sourcePartName);
    // The source needs both path levels, as the target does in partRequest: the partition name
    // alone does not say which processor and subsystem it belongs to.
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 0, HRB_PROC, sourceProcId, 0);
    rhFamily_putPath(hrb, HRB_SOBJ_PATH, 1, HRB_CSS, nullptr, sourceCssId);
    partRecord(copy.buffer(), target);
    return copy.send(hrb, option);
}

// Subsystem lists have their own reply, so a walk over them can run inside a walk over processors,
// but not inside another subsystem walk.
uint32_t rhCSS_all(const char* procId, uint32_t* count)
{
    LOCALASSERT(procId != nullptr);
    return fixedAll(&g_css, HRB_CSS, procId, "HRB_GET(all CSSs)", count);
}

int32_t rhCSS_next(LHCSSI* out)
{
    LOCALASSERT(out != nullptr);
    const uint8_t* record = rhFamily_nextFixed(&g_css, "CSSI");
    if (record == nullptr)
        return RH_RC_BAD_HOST_DATA;
    rh2lh_CSSI(record, out);
    return 0;
}

// Ends the walk and frees the reply; rhCSS_next does not do so after the last record.
int32_t rhCSS_release()
{
    rhFamily_release(&g_css);
    return 0;
}

// Reads one subsystem through a local request; a list held in g_css is not disturbed.
uint32_t rhCSS_getFromHost(const char* procId, uint32_t cssId, LHCSSI* out)
{
    LOCALASSERT(procId != nullptr && out != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    rhFamily_scopeOne(cssRequest(request, HRB_GET, procId, cssId, "HRB_GET(CSSI)"));
    return rhFamily_single(request, 0, RHSingle{"CSSI", RH_CSSI_SIZE, "CSSI", 0, false}, toCSSI, out);
}

uint32_t rhCSS_add(LHCSSI* css)
{
    return cssChange(HRB_ADD, css, "HRB_ADD(CSSI)");
}

uint32_t rhCSS_update(LHCSSI* css)
{
    return cssChange(HRB_UPDATE, css, "HRB_UPDATE(CSS)");
}

uint32_t rhCSS_del(const char* procId, uint32_t cssId)
{
    LOCALASSERT(procId != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    cssRequest(request, HRB_DELETE, procId, cssId, "HRB_DELETE(CSSI)");
    return sendAtOnce(request);
}

// The path holds just the processor, so the request is not narrowed to one channel subsystem.
uint32_t rhPAI_all(const char* procId, uint32_t* count)
{
    LOCALASSERT(procId != nullptr);
    return fixedAll(&g_pai, HRB_PART, procId, "HRB_GET(all PAIs)", count);
}

int32_t rhPAI_next(LHPAI* out)
{
    LOCALASSERT(out != nullptr);
    const uint8_t* record = rhFamily_nextFixed(&g_pai, "PAI ");
    if (record == nullptr)
        return RH_RC_BAD_HOST_DATA;
    rh2lh_PAI(record, out);
    return 0;
}

int32_t rhPAI_release()
{
    rhFamily_release(&g_pai);
    return 0;
}

// A partition is looked up by all three parts of its key: processor, subsystem id and name.
uint32_t rhPAI_getFromHost(const char* procId, uint32_t cssId, const char* partName, LHPAI* out)
{
    LOCALASSERT(procId != nullptr && partName != nullptr && out != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    rhFamily_scopeOne(partRequest(request, HRB_GET, procId, cssId, partName, "HRB_GET(PARTID)"));
    return rhFamily_single(request, 0, RHSingle{"PAI ", RH_PAI_SIZE, "PAI", 0, true}, toPAI, out);
}

uint32_t rhPAI_add(LHPAI* part)
{
    return partChange(HRB_ADD, part, "HRB_ADD(PART)");
}

uint32_t rhPAI_update(LHPAI* part)
{
    return partChange(HRB_UPDATE, part, "HRB_UPDATE(PART)");
}

// Goes through rhFamily_deleteImplied where the other deletes use sendAtOnce, because
// `impliedCount` is to be reported as well.
uint32_t rhPAI_del(const char* procId, uint32_t cssId, const char* partName, uint32_t* impliedCount)
{
    LOCALASSERT(procId != nullptr && partName != nullptr);
    uint8_t request[IOBUF_OVERHEAD];
    partRequest(request, HRB_DELETE, procId, cssId, partName, "HRB_DELETE(PARTID)");
    return rhFamily_deleteImplied(request, 0, impliedCount);
}

// The reply is read with rhPRQ_next and freed with rhPRQ_release, as is that of rhPRQ_queryF; the
// two queries share g_prq, so one must be released before the other is made.
uint32_t rhPRQ_query(uint32_t* count)
{
    uint8_t request[IOBUF_OVERHEAD];
    le_put32(rhFamily_initRequest(request, HRB_QUERY, HRB_PROC, 0, "HRB_QUERY(PROC PRQs)") + HRB_SCOPE, 4);
    return rhFamily_allCounted(&g_prq, request, 0, count);
}

// Differs from rhPRQ_query in the force flag and in the PRF record sent along, which can carry a
// type and a model.
uint32_t rhPRQ_queryF(uint32_t* count, const char* type, const char* model)
{
    uint8_t request[IOBUF_OVERHEAD + RH_PRF_SIZE];
    uint8_t* hrb = rhFamily_initRequest(request, HRB_QUERY, HRB_PROC, 0, "HRB_QUERY_F(PROC PRQs)");
    le_put32(hrb + HRB_SCOPE, 4);
    hrb[HRB_FORCE_FLAG] = 'Y';
    uint8_t* prf = request + IOBUF_RECORDS_OFFSET;
    rhFamily_initRecord(prf, "PRF ", RH_PRF_SIZE);
    // Type and model are independent and optional. Null and "" are treated alike: the field keeps
    // what rhFamily_initRecord put there and is not filled with blanks.
    if (type != nullptr && type[0] != '\0')
        rhCopyBlankPadded(reinterpret_cast<char*>(prf + PRF_TYPE_AT), type, HRB_NAME_LEN);
    if (model != nullptr && model[0] != '\0')
        rhCopyBlankPadded(reinterpret_cast<char*>(prf + PRF_MODEL_AT), model, HRB_NAME_LEN);
    return rhFamily_allCounted(&g_prq, request, RH_PRF_SIZE, count);
}

// On either error return, `out` and `extra` are left unwritten. `extra` may be null; otherwise it
// must have room for RH_PRQ_EXTRA_SIZE bytes.
int32_t rhPRQ_next(LHPRQ* out, uint8_t* extra)
{
    LOCALASSERT(out != nullptr);
    const uint8_t* record = rhFamily_nextFixed(&g_prq, "PRQ ");
    if (record == nullptr)
        return RH_RC_BAD_HOST_DATA;
    // A shorter record would leave the support level's flags and limits
    // unread: the host answered with something else.
    if (rhHOMRecLength(record) < RH_PRQ_SIZE)
        return RH_PRQ_SHORT;
    rh2lh_PRQ(record, out);
    // These bytes are copied as the host sent them, with no translation.
    if (extra != nullptr)
        std::memcpy(extra, record + PRQ_EXTRA_AT, RH_PRQ_EXTRA_SIZE);
    return 0;
}

int32_t rhPRQ_release()
{
    rhFamily_release(&g_prq);
    return 0;
}

// Looks up the help for a support level. The processor type travels as the object name and the
// level inside the HIQ record. `*helpId` points into g_hiq, so it is valid only until the next
// call; it is null if the query fails or returns no record.
uint32_t rhHIQ_query(const char* procType, const char* supportLevel, const char** helpId)
{
    LOCALASSERT(procType != nullptr && supportLevel != nullptr && helpId != nullptr);
    *helpId = nullptr;
    uint8_t request[IOBUF_OVERHEAD + RH_HIQ_SIZE];
    uint8_t* hrb = procRequest(request, HRB_HELP, procType, "HRB_HELP(PSL)");
    rhFamily_scopeOne(hrb);
    hrb[HRB_OUTPUT_FLAG] = 'Y';
    uint8_t* hiq = request + IOBUF_RECORDS_OFFSET;
    rhFamily_initRecord(hiq, "HIQ ", RH_HIQ_SIZE);
    // The keyword has exactly 12 characters and fills its field, so no padding is added.
    rhCopyBlankPadded(reinterpret_cast<char*>(hiq + HIQ_KEYWORD_AT), "PIT.PRSUPLVL", HIQ_KEYWORD_LEN);
    rhCopyBlankPadded(reinterpret_cast<char*>(hiq + HIQ_LEVEL_AT), supportLevel, HRB_NAME_LEN);
    // Without this reset, a query that brings no record would leave the previous answer in place
    // and its type would pass the test below.
    g_hiq = LHHIQ{};
    const uint32_t rc =
        rhFamily_single(request, RH_HIQ_SIZE, RHSingle{"HIQ ", HIQ_REPLY_CAPACITY, nullptr, 0, false}, toHIQ, &g_hiq);
    // The translation names the record's type; without a record it stays
    // empty.
    if (!rh_failed(static_cast<int32_t>(rc)) && g_hiq.szType[0] != '\0')
        *helpId = g_hiq.szField25;
    return rc;
}
