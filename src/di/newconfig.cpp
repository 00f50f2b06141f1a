#include "di/newconfig.h"

#include <string>

#include "objs/calllog.h"

void SCTC_init()
{
    calllog_record("SCTC_init");
}

BOOL dircfgr_refreshVisualizedConfigs(HWND owner)
{
    calllog_record(std::string("dircfgr_refreshVisualizedConfigs(") + (owner ? "window" : "null") + ")");
    return FALSE;
}
