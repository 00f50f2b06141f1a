#include "main/upkodetails.h"

#include <string>

#include "objs/calllog.h"

BOOL runUPKODetailsDialog(HWND /*parent*/, LPCSTR upkoName)
{
    calllog_record(std::string("runUPKODetailsDialog(") + upkoName + ")");
    return FALSE;
}
