/*
 * Refreshing the diagram status records the call and its argument in the log.
 */
#include "graf/diagstat.h"

#include <string>

#include "objs/calllog.h"

void diagramStatus_refresh(int32_t force)
{
    calllog_record("diagramStatus_refresh(" + std::to_string(force) + ")");
}
