#include "main/rusk.h"

#include <string>

#include "objs/calllog.h"

INT_PTR runCreateRuskDialog(HWND /*parent*/, LPCSTR upkoName, BOOL loaded)
{
    calllog_record(std::string("runCreateRuskDialog(") + upkoName + ", " + std::to_string(loaded) + ")");
    return 0;
}

INT_PTR runMigrateIoStmtsDialog(HWND /*parent*/, LPCSTR upkoName)
{
    calllog_record(std::string("runMigrateIoStmtsDialog(") + upkoName + ")");
    return 0;
}
