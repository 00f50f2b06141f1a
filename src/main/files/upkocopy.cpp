#include <cstdio>

#include <plat/msgbox.h>
#include <plat/text.h>

#include "di/upkosession.h"
#include "hi/hiupko.h"
#include "main/upkoask.h"
#include "main/upkocreate.h"
#include "main/upkolist.h"
#include "objs/utilwin.h"

namespace {

constexpr char MSG_OVERWRITE[] = "UPKO '%s' already exists!\r\nOverwrite it?";

// The target typed, until it is not the source; false when cancelled.
bool askTarget(LPCSTR source, HWND owner, char* name)
{
    for (;;) {
        if (!filedlg_askTargetName(owner, name))
            return false;
        if (lstrcmpi(name, source) != 0)
            return true;
        util_appMessageBox(UPKOLIST_MSG_SAME, MB_OK | MB_ICONINFORMATION);
    }
}

} // namespace

BOOL filedlg_copyUPKO(LPCSTR source, LPSTR target, LPSTR volume, HWND owner)
{
    target[0] = 0;
    volume[0] = 0;
    char name[UPKOASK_NAME_SIZE] = {};
    if (!askTarget(source, owner, name))
        return FALSE;
    int32_t exists = 0;
    di_hiUPKOExists(name, &exists);
    if (exists) {
        char question[UPKOASK_NAME_SIZE + sizeof MSG_OVERWRITE];
        std::snprintf(question, sizeof question, MSG_OVERWRITE, name);
        if (util_appMessageBox(question, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
            return FALSE;
        // The list holds its line already.
        return di_hiUPKOCopy(name, source, FALSE, nullptr);
    }
    HIUPKOINFO info = {};
    if (!di_hiUPKOGetInfo(source, &info, TRUE))
        return FALSE;
    if (!filedlg_createUPKO(source, info.lBlocksAllocated, info.lBlocksUsed, name, target, volume, TRUE, owner))
        return FALSE;
    if (di_hiUPKOCopy(target, source, FALSE, nullptr))
        return TRUE;
    di_hiUPKODel(target);
    target[0] = 0;
    volume[0] = 0;
    return FALSE;
}
