#include "hi/homcall.h"

#include <cstring>

#include "hi/rhcalls.h"
#include "hi/rhhrb.h"
#include "hi/rhver.h"
#include "objs/boundedread.h"
#include "objs/fatal.h"
#include "objs/lebytes.h"

namespace {

// The scoped queries need the host's level 13.
constexpr uint32_t LEVEL_SCOPED_QUERY = 13;
constexpr uint32_t QUERY_SCOPE_ALL = 101;
constexpr uint32_t QUERY_RELATED_ALL = 105;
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

void putCIINames(uint8_t* record, const std::vector<std::string>& names)
{
    for (size_t k = 0; k < names.size(); ++k)
        rhCopyBlankPadded(reinterpret_cast<char*>(record + CII_HEADER + k * CII_ENTRY + CII_ENTRY_NAME),
                          names[k].c_str(), HRB_NAME_LEN);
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
    const BoundedReader reply(reply_.data(), reply_.size());
    uint32_t count = 0;
    if (!reply.u32(IOBUF_HRB_OFFSET + HRB_DATA_NR, &count))
        return records;
    uint64_t at = IOBUF_RECORDS_OFFSET;
    for (uint32_t k = 0; k < count; ++k) {
        uint32_t length = 0;
        if (!reply.u32(at + HOMREC_LENGTH, &length) || length < HOMREC_HEADER || !reply.fits(at, length))
            break;
        const uint8_t* record = reply_.data() + at;
        if (type == nullptr || rhHOMRecTypeIs(record, type))
            records.push_back(record);
        at += length;
    }
    return records;
}

int32_t HOMCall::getOutputObjectCount(const char* type) const
{
    return static_cast<int32_t>(getOutputObjects(type).size());
}

ScopedQueryCall::ScopedQueryCall(uint32_t function, uint32_t object, const char* application)
    : HOMCall(function, object, application, 0)
{
    le_put32(getHRB() + HRB_OBJ_PATH + HRB_PATH_CODE, HRB_SCOPE_OBJ);
    addQueryCode(QUERY_SCOPE_ALL);
    le_put32(getHRB() + HRB_SCOPE, SCOPE_ALL);
    requiredLevel_ = LEVEL_SCOPED_QUERY;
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
    putCIINames(scope, hosts);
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
    putCIINames(resizeObjects(kind, static_cast<int32_t>(names.size())), names);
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
