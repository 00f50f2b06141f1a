// The texts a save shows when the system refused it, by the system's cause.
#include "objs/rdwrt.h"

#include <plat/text.h>

#include "objs/msgcat.h"
#include "objs/msgids.h"
#include "objs/syserr.h"

namespace {

constexpr int32_t MSG_DISK_FULL = 4746;
constexpr int32_t MSG_NOT_SAFE_ON_DISK = 4752;
constexpr int32_t MSG_SYSTEM_ERROR = 4755;
constexpr DWORD ERROR_CODE_WRITE_PROTECT = 19;
constexpr DWORD ERROR_CODE_HANDLE_DISK_FULL = 39;

} // namespace

LPCSTR rdwrt_saveFailureText(LPCSTR fileName, DWORD error)
{
    LPSTR text = RingString(0);
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_CODE_WRITE_PROTECT:
        wsprintf(text, RingString(MSGID_CANNOT_OPEN_FILE), fileName);
        break;
    case ERROR_SUCCESS:
    case ERROR_DISK_FULL:
    case ERROR_CODE_HANDLE_DISK_FULL:
        // A failure without a cause of the system's (the compressed file's
        // writer gives none) keeps the text the save always had.
        wsprintf(text, RingString(MSG_DISK_FULL), fileName);
        break;
    default:
        wsprintf(text, RingString(MSG_SYSTEM_ERROR), fileName, objs_systemErrorText(static_cast<int32_t>(error)));
        break;
    }
    return text;
}

LPCSTR rdwrt_notSafeOnDiskText(LPCSTR fileName, DWORD error)
{
    LPSTR text = RingString(0);
    wsprintf(text, RingString(MSG_NOT_SAFE_ON_DISK), fileName, objs_systemErrorText(static_cast<int32_t>(error)));
    return text;
}
