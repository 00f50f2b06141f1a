#include "di/newconfig.h"

#include <string>

#include "objs/calllog.h"

BOOL dircfgr_refreshVisualizedConfigs(HWND owner)
{
    calllog_record(std::string("dircfgr_refreshVisualizedConfigs(") + (owner ? "window" : "null") + ")");
    return FALSE;
}
