#include "main/tpxc.h"

#include "objs/calllog.h"

void diagramStatus_init()
{
    calllog_record("diagramStatus_init");
}

bool tpxc_isPerformanceDataAvailable()
{
    return false;
}

void tpxc_resetPerformanceData()
{
    calllog_record("tpxc_resetPerformanceData");
}
