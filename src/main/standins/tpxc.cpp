#include "main/tpxc.h"

#include <string>

#include "objs/calllog.h"
#include "objs/records.h"

bool tpxc_isPerformanceDataAvailable()
{
    return false;
}

void tpxc_resetPerformanceData()
{
    calllog_record("tpxc_resetPerformanceData");
}

void tpxc_showPerformanceData(HWND /*owner*/, void* object)
{
    const auto* header = static_cast<const tagHEADER*>(object);
    calllog_record("tpxc_showPerformanceData(" +
                   (header == nullptr ? std::string("none") : std::to_string(header->type)) + ")");
}
