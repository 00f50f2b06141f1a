#include "hi/homcall.h"

#include <cstring>

#include "hi/rhcallpath.h"
#include "hi/rhcalls.h"
#include "hi/rhctxt.h"
#include "hi/rhhrb.h"
#include "hi/rhtrans.h"
#include "hi/rhver.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"
#include "objs/op.h"

namespace {

// The scoped queries need the host's level 13.
constexpr uint32_t LEVEL_SCOPED_QUERY = 13;
constexpr uint32_t QUERY_SCOPE_ALL = 101;
constexpr uint32_t QUERY_RELATED_ALL = 105;
constexpr uint32_t QUERY_RELATED_ONLY = 106;
constexpr uint32_t QUERY_STATUS = 102;
constexpr uint32_t QUERY_SASI_WITH_SLI = 97;
constexpr uint32_t QUERY_CHPID_TYPES = 100;
// The SASIs come with their SLIs from level 22.
constexpr int32_t LEVEL_SASI_WITH_SLI = 22;
// HRB_SCOPE: all objects, the objects listed, related objects.
constexpr uint32_t SCOPE_ALL = 4;
constexpr uint32_t SCOPE_LISTED = 1;
constexpr uint32_t SCOPE_RELATED = 0;

void putCIIHeader(uint8_t* record, uint32_t size, uint32_t kind, uint32_t count)
{
    std::memcpy(record + HOMREC_TYPE, "CII ", 4);
    le_put32(record + HOMREC_LENGTH, size);
    le_put32(record + CII_KIND, kind);
    le_put32(record + CII_COUNT, count);
}

// The "CXI " record: kind, the key text, number, count, then the entries.
constexpr uint32_t CXI_HEADER = 28;
constexpr uint32_t CXI_KIND = 8;
constexpr uint32_t CXI_NUMBER = 20;
constexpr uint32_t CXI_COUNT = 24;
// The "EXI " record: the command's length, its flag, the command.
constexpr uint32_t EXI_HEADER = 48;
constexpr uint32_t EXI_LENGTH = 12;
constexpr uint32_t EXI_FLAG = 16;

void putNames(uint8_t* first, const std::vector<std::string>& names)
{
    for (size_t k = 0; k < names.size(); ++k)
        rhCopyBlankPadded(reinterpret_cast<char*>(first + k * CII_ENTRY + CII_ENTRY_NAME), names[k].c_str(),
                          HRB_NAME_LEN);
}

int32_t ciiSize(size_t n)
{
    LOCALASSERT(n <= 0x10000);
    return static_cast<int32_t>(CII_HEADER + n * CII_ENTRY);
}

} // namespace

HOMCall::HOMCall(uint32_t function, uint32_t object, const char* application, int32_t paramSize)
    : request_(IOBUF_OVERHEAD + static_cast<size_t>(paramSize)), paramSize_(paramSize)
{
    LOCALASSERT(paramSize >= 0);
    rhInitHRB(getHRB(), function, object);
    rhCopyBlankPadded(reinterpret_cast<char*>(getHRB() + HRB_APPLICATION), application, HRB_APPLICATION_LEN);
}

uint8_t* HOMCall::getHRB()
{
    return request_.data() + IOBUF_HRB_OFFSET;
}

uint8_t* HOMCall::params()
{
    return request_.data() + IOBUF_RECORDS_OFFSET;
}

void HOMCall::setParamBufferSize(int32_t size)
{
    LOCALASSERT(size >= 0);
    request_.resize(IOBUF_OVERHEAD + static_cast<size_t>(size), 0);
    paramSize_ = size;
}

uint8_t* HOMCall::appendObject(const char* type, int32_t size)
{
    LOCALASSERT(size >= static_cast<int32_t>(HOMREC_HEADER));
    const int32_t at = paramSize_;
    setParamBufferSize(paramSize_ + size);
    uint8_t* record = params() + at;
    std::memcpy(record + HOMREC_TYPE, type, 4);
    le_put32(record + HOMREC_LENGTH, static_cast<uint32_t>(size));
    return record;
}

void HOMCall::appendInputCXI(uint32_t kind, uint32_t number, const std::vector<std::string>& names)
{
    LOCALASSERT(names.size() <= 0x10000);
    const auto n = static_cast<uint32_t>(names.size());
    uint8_t* record = appendObject("CXI ", static_cast<int32_t>(CXI_HEADER + n * CII_ENTRY));
    le_put32(record + CXI_KIND, kind);
    le_put32(record + CXI_NUMBER, number);
    le_put32(record + CXI_COUNT, n);
    putNames(record + CXI_HEADER, names);
}

void HOMCall::addQueryCode(uint32_t code)
{
    queryCodes_.insert(code);
    LOCALASSERT(queryCodes_.size() <= HRB_QUAL_ENTRIES);
}

void HOMCall::removeQueryCode(uint32_t code)
{
    queryCodes_.erase(code);
}

int32_t HOMCall::issueCall(int32_t flag)
{
    LOCALASSERT(reply_.empty());
    if (requiredLevel_ != 0 && !rhomSupports(static_cast<int32_t>(requiredLevel_)))
        throw static_cast<uint32_t>(RH_RC_NOT_SUPPORTED);
    uint32_t entry = 0;
    for (uint32_t code : queryCodes_)
        le_put32(getHRB() + HRB_QUAL + entry++ * HRB_ENTRY_SIZE + HRB_QUAL_CODE, code);
    const int32_t code = rhCallHOMWithOutput(request_.data(), paramSize_, &reply_, flag);
    if (rh_failed(code))
        throw static_cast<uint32_t>(code);
    return code;
}

std::vector<const uint8_t*> HOMCall::getOutputObjects(const char* type) const
{
    std::vector<const uint8_t*> records;
    ReplyRecords reply(reply_.data(), reply_.size());
    while (const uint8_t* record = reply.next())
        if (type == nullptr || rhHOMRecTypeIs(record, type))
            records.push_back(record);
    return records;
}

int32_t HOMCall::getOutputObjectCount(const char* type) const
{
    return static_cast<int32_t>(getOutputObjects(type).size());
}

rhCtxt* HOMCall::takeReplyContext()
{
    uint8_t* buffer = nullptr;
    if (!reply_.empty()) {
        buffer = static_cast<uint8_t*>(op_allocMem(reply_.size()));
        std::memcpy(buffer, reply_.data(), reply_.size());
    }
    rhCtxt* ctxt = rhCtxt_create(buffer, reply_.size());
    reply_.clear();
    rhCtxt_seekToFirst(ctxt);
    return ctxt;
}

ScopedQueryCall::ScopedQueryCall(uint32_t function, uint32_t object, const char* application)
    : HOMCall(function, object, application, 0)
{
    le_put32(getHRB() + HRB_OBJ_PATH + HRB_PATH_CODE, HRB_SCOPE_OBJ);
    addQueryCode(QUERY_SCOPE_ALL);
    le_put32(getHRB() + HRB_SCOPE, SCOPE_ALL);
    setRequiredLevel(LEVEL_SCOPED_QUERY);
}

uint8_t* ScopedQueryCall::resizeObjects(uint32_t kind, int32_t n)
{
    const int32_t size = n < 0 ? 0 : ciiSize(static_cast<size_t>(n));
    if (size < objectsSize_) {
        std::memmove(params() + size, params() + objectsSize_, static_cast<size_t>(scopeSize_));
        setParamBufferSize(size + scopeSize_);
    } else if (size > objectsSize_) {
        setParamBufferSize(size + scopeSize_);
        std::memmove(params() + size, params() + objectsSize_, static_cast<size_t>(scopeSize_));
    }
    objectsSize_ = size;
    std::memset(params(), 0, static_cast<size_t>(size));
    if (n >= 0)
        putCIIHeader(params(), static_cast<uint32_t>(size), kind, static_cast<uint32_t>(n));
    return params();
}

void ScopedQueryCall::setScope(const std::vector<std::string>& hosts)
{
    removeQueryCode(QUERY_SCOPE_ALL);
    scopeSize_ = ciiSize(hosts.size());
    setParamBufferSize(objectsSize_ + scopeSize_);
    uint8_t* scope = params() + objectsSize_;
    std::memset(scope, 0, static_cast<size_t>(scopeSize_));
    putCIIHeader(scope, static_cast<uint32_t>(scopeSize_), HRB_SCOPE_OBJ, static_cast<uint32_t>(hosts.size()));
    putNames(scope + CII_HEADER, hosts);
}

void ScopedQueryCall::setScopeAll()
{
    scopeSize_ = 0;
    setParamBufferSize(objectsSize_);
    addQueryCode(QUERY_SCOPE_ALL);
}

void ScopedQueryCall::setModeAll()
{
    resizeObjects(0, -1);
    le_put32(getHRB() + HRB_SCOPE, SCOPE_ALL);
}

void ScopedQueryCall::setObjects(uint32_t kind, const std::vector<uint32_t>& numbers)
{
    le_put32(getHRB() + HRB_SCOPE, SCOPE_LISTED);
    uint8_t* record = resizeObjects(kind, static_cast<int32_t>(numbers.size()));
    for (size_t k = 0; k < numbers.size(); ++k)
        le_put32(record + CII_HEADER + k * CII_ENTRY + CII_ENTRY_NUMBER, numbers[k]);
}

void ScopedQueryCall::setObjects(uint32_t kind, const std::vector<std::string>& names)
{
    le_put32(getHRB() + HRB_SCOPE, SCOPE_LISTED);
    putNames(resizeObjects(kind, static_cast<int32_t>(names.size())) + CII_HEADER, names);
}

QRCUCall::QRCUCall() : ScopedQueryCall(HRB_SCOPED_QUERY, HRB_PCU, "Query Relation CntlUnit")
{
    addQueryCode(QUERY_RELATED_ALL);
    le_put32(getHRB() + HRB_SOBJ_PATH + HRB_PATH_CODE, HRB_SCOPE_OBJ);
    le_put32(getHRB() + HRB_SCOPE, SCOPE_RELATED);
    le_put32(getHRB() + HRB_SOBJ_CODE, HRB_SCOPE_OBJ);
}

void QRCUCall::setRelatedHosts(const std::vector<std::string>& hosts)
{
    removeQueryCode(QUERY_RELATED_ALL);
    setObjects(HRB_SCOPE_OBJ, hosts);
    le_put32(getHRB() + HRB_SCOPE, SCOPE_RELATED);
}

void QRCUCall::setObjectKey(uint32_t cuNumber)
{
    setObjects(HRB_PCU, std::vector<uint32_t>{cuNumber});
}

QRDCall::QRDCall() : ScopedQueryCall(HRB_SCOPED_QUERY, HRB_DEV, "Query Relation Device")
{
    addQueryCode(QUERY_RELATED_ALL);
    le_put32(getHRB() + HRB_SOBJ_PATH + HRB_PATH_CODE, HRB_SCOPE_OBJ);
    le_put32(getHRB() + HRB_SCOPE, SCOPE_RELATED);
    le_put32(getHRB() + HRB_SOBJ_CODE, HRB_CHPID);
}

void QRDCall::setRelatedCHPIDs(const std::vector<uint32_t>& chpids, bool only)
{
    removeQueryCode(QUERY_RELATED_ALL);
    if (only)
        addQueryCode(QUERY_RELATED_ONLY);
    setObjects(HRB_CHPID, chpids);
    le_put32(getHRB() + HRB_SCOPE, SCOPE_RELATED);
}

QEDStatusCall::QEDStatusCall() : ScopedQueryCall(HRB_SCOPED_QUERY, HRB_DEV, "QED Status")
{
    addQueryCode(QUERY_STATUS);
}

GetAllSASIsWithSLIsCall::GetAllSASIsWithSLIsCall() : HOMCall(HRB_ACT_STATUS, HRB_SASI, "HRB_ACT_STATUS SASI+SLI", 0) {}

int32_t GetAllSASIsWithSLIsCall::issueCall()
{
    if (rhomSupports(LEVEL_SASI_WITH_SLI))
        addQueryCode(QUERY_SASI_WITH_SLI);
    return HOMCall::issueCall(0);
}

std::vector<SASIwithSLI> GetAllSASIsWithSLIsCall::getOutputSASIsWithSLIs() const
{
    std::vector<SASIwithSLI> pairs;
    for (const uint8_t* record : getOutputObjects()) {
        if (rhHOMRecTypeIs(record, "SASI")) {
            pairs.push_back({record, nullptr});
        } else if (rhHOMRecTypeIs(record, "SLI ")) {
            LOCALASSERT(!pairs.empty());
            pairs.back().sli = record;
        }
    }
    return pairs;
}

SkeldaCommandCall::SkeldaCommandCall() : HOMCall(HRB_EXECUTE, HRB_DATA, "HRB_EXECUTE", 0) {}

int32_t SkeldaCommandCall::issueCall(const std::string& command)
{
    LOCALASSERT(command.size() <= 0x10000);
    const auto length = static_cast<uint32_t>(command.size());
    le_put32(getHRB() + HRB_OBJ_PATH + HRB_PATH_CODE, HRB_SCOPE_OBJ);
    uint8_t* record = appendObject("EXI ", static_cast<int32_t>(EXI_HEADER + length));
    le_put32(record + EXI_LENGTH, length);
    record[EXI_FLAG] = 'Y';
    std::memcpy(record + EXI_HEADER, command.data(), length);
    // The caller shows the command's host errors; the display comes back as
    // it was however the call ends.
    struct DisplayOff {
        int32_t was = getShowAllMsgs();
        DisplayOff() { setShowAllMsgs(0); }
        ~DisplayOff() { setShowAllMsgs(was); }
    } off;
    return HOMCall::issueCall(0);
}

int32_t rhCTQ_getAll(std::vector<LHCTQ>* ctqs)
{
    LOCALASSERT(ctqs != nullptr);
    HOMCall call(HRB_QUERY, HRB_CHPID, "HRB_QUERY_CTQ", 0);
    call.addQueryCode(QUERY_CHPID_TYPES);
    int32_t code = 0;
    try {
        code = call.issueCall(0);
    } catch (uint32_t failure) {
        return static_cast<int32_t>(failure);
    }
    for (const uint8_t* record : call.getOutputObjects("CTQ ")) {
        LHCTQ ctq{};
        if (const int32_t rc = rh2lh_CTQ(record, &ctq); rh_failed(rc))
            return rc;
        ctqs->push_back(ctq);
    }
    return code;
}
