#include "main/tpxc.h"

#include "objs/calllog.h"

bool tpxc_isPerformanceDataAvailable()
{
    return false;
}

void tpxc_resetPerformanceData()
{
    calllog_record("tpxc_resetPerformanceData");
}
