#include "di/newconfig.h"

#include <string>

#include "objs/calllog.h"

void SCTC_init()
{
    calllog_record("SCTC_init");
}

void connector_clearAllConnectorLists()
{
    calllog_record("connector_clearAllConnectorLists");
}

BOOL dircfgr_refreshVisualizedConfigs(HWND owner)
{
    calllog_record(std::string("dircfgr_refreshVisualizedConfigs(") + (owner ? "window" : "null") + ")");
    return FALSE;
}
