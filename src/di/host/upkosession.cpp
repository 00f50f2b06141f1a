#include "di/upkosession.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "di/dierror.h"
#include "di/distart.h"
#include "di/gen.h"
#include "hi/hiframe.h"
#include "objs/calllog.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/records.h"
#include "objs/utilwin.h"

namespace {

constexpr int32_t UPKO_WAIT_CURSOR = 32514;
constexpr int32_t MSG_UPKO_INFO_ERROR = 7387;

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

namespace {

// A host call under the wait cursor, its failure shown with the owner
// (null: none); true when the low half of its code is zero.
template <typename Call> BOOL underWaitCursor(Call call, HWND errorOwner)
{
    int32_t code = 0;
    {
        const ScopedCursor wait(UPKO_WAIT_CURSOR);
        code = call();
    }
    if (rh_failed(code))
        diDisplayHIError(errorOwner, static_cast<uint32_t>(code));
    return rh_failed(code) ? FALSE : TRUE;
}

// A host text field's characters up to its terminator or its end.
template <size_t N> void copyField(char (&to)[N], const char* from, size_t fromSize)
{
    const size_t length = std::min(strnlen(from, fromSize), N - 1);
    std::memcpy(to, from, length);
    to[length] = '\0';
}

} // namespace

BOOL di_hiUPKOGetInfo(LPCSTR upkoName, HIUPKOINFO* info, BOOL warn)
{
    if (underWaitCursor([&] { return hiUPKOGetInfo(upkoName, info); }, nullptr))
        return TRUE;
    const char* hostText = diGetHIErrorMessage(0);
    if (warn && hostText != nullptr && std::strstr(hostText, ".UPKO") == nullptr) {
        char text[RINGSTRING_SIZE];
        std::snprintf(text, sizeof text, RingString(MSG_UPKO_INFO_ERROR), upkoName);
        gen_messageWarning(text);
    }
    return FALSE;
}

HIUPKOINFO* di_hiUPKOGetInfoFromLocalUPKO(HIUPKOINFO* info)
{
    const tagHUPKO* upko = objs_getHUPKOPtr();
    copyField(info->szName, upko->szUpkoName, sizeof upko->szUpkoName);
    copyField(info->szDescription, upko->szDescription, sizeof upko->szDescription);
    copyField(info->szVolume, upko->szVolume, sizeof upko->szVolume);
    copyField(info->szBackup, upko->szBackup, sizeof upko->szBackup);
    info->lBlocksUsed = upko->lBlocksUsed;
    info->lBlocksAllocated = upko->lBlocksAllocated;
    copyField(info->szDate76, upko->szDate76, sizeof upko->szDate76);
    copyField(info->szDate45, upko->szDate45, sizeof upko->szDate45);
    copyField(info->szTime, upko->szTime, sizeof upko->szTime);
    info->chType = upko->chType;
    info->chMode = upko->chMode;
    info->lActLogging = upko->lActLogging;
    info->chCode184 = upko->chCode184;
    return info;
}

BOOL di_hi_rhomSupports(int32_t level)
{
    return underWaitCursor([level] { return hi_rhomSupports(level); }, di_boxOwner());
}
