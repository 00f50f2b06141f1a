#include "di/upkosession.h"

#include <string>

#include "objs/calllog.h"

namespace {

BOOL g_openResult = TRUE;
BOOL g_closeResult = TRUE;
UPKOINFO g_info = {};

BOOL answer(BOOL result, UPKOINFO* info)
{
    if (result && info)
        *info = g_info;
    return result;
}

} // namespace

BOOL di_hiUPKOOpenSession(LPCSTR upkoName, UPKOINFO* info)
{
    calllog_record(std::string("di_hiUPKOOpenSession(") + (upkoName ? upkoName : "") + ")");
    return answer(g_openResult, info);
}

BOOL di_hiUPKOCloseSession(UPKOINFO* info)
{
    calllog_record("di_hiUPKOCloseSession");
    return answer(g_closeResult, info);
}

void upkosession_setStandInResults(BOOL open, BOOL close)
{
    g_openResult = open;
    g_closeResult = close;
}

void upkosession_setStandInInfo(const UPKOINFO& info)
{
    g_info = info;
}
