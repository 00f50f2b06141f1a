/*
 * Logs the list calls and opens nothing; kind is built into the logged text, so it must not be
 * null.
 */
#include "main/fltdlgs.h"

#include <string>

#include "objs/calllog.h"

void fltdlgs_updateActiveList()
{
    calllog_record("fltdlgs_updateActiveList");
}

void fltdlgs_runObjectList(HWND /*owner*/, LPCSTR kind, int32_t locate)
{
    calllog_record(std::string("fltdlgs_runObjectList(") + kind + ", " + std::to_string(locate) + ")");
}
