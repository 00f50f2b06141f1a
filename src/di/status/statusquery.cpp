#include "statusquery.h"

#include "di/osystem.h"

BoundedReader statusQuery_entry(const uint8_t* record, uint32_t first, uint32_t stride, uint32_t k)
{
    const BoundedReader r = statusQuery_record(record);
    const uint64_t at = first + uint64_t{k} * stride;
    statusQuery_need(r.fits(at, stride));
    return BoundedReader(record + at, stride);
}

uint32_t statusQuery_count(const uint8_t* record, uint32_t countOffset, uint32_t first, uint32_t stride)
{
    const BoundedReader r = statusQuery_record(record);
    uint32_t count = 0;
    statusQuery_need(r.u32(countOffset, &count));
    statusQuery_need(r.fits(first, uint64_t{count} * stride));
    return count;
}

std::string statusQuery_displayName(const std::string& applName)
{
    const OSystem* image = OSystem::findSarnetAppl(applName);
    return image != nullptr ? image->getName() : applName;
}

bool statusQuery_before(const std::string& applA, const std::string& applB)
{
    // std::string compares its characters as unsigned bytes.
    return statusQuery_displayName(applA) < statusQuery_displayName(applB);
}
