/*
 * Makes a work UPKO from a production one: it forms a proposed name, sizes the new UPKO from the
 * production's info, creates it and copies into it, and its result tells how far that got.
 */
#include "main/upkowork.h"

#include <string>

#include <plat/text.h>

#include "di/upkosession.h"
#include "hi/rhver.h"
#include "main/upkoask.h"
#include "main/upkocreate.h"
#include "main/upkonames.h"
#include "main/upkoprod.h"
#include "upkofields.h"

namespace {
constexpr char WORK_HOLLO_MIDDLE[] = " WORKUPKO ";
} // namespace

int32_t filedlg_makeWorkUPKO(LPCSTR production, LPSTR work, LPSTR volume, uint8_t* token, HWND owner)
{
    char proposal[UPKOASK_NAME_SIZE] = {};
    if (rh_HostIsHollo())
        lstrcpyn(proposal, upkofields_holloSibling(production, WORK_HOLLO_MIDDLE).c_str(), sizeof proposal);
    else
        filedlg_workUPKOName(proposal, production, sizeof proposal);
    HIUPKOINFO info = {};
    if (!filedlg_getUPKOInfo(production, &info))
        return UPKOWORK_NOTHING;
    if (!filedlg_createUPKO(production, info.lBlocksAllocated, info.lBlocksUsed, proposal, work, volume, TRUE, owner))
        return UPKOWORK_NOTHING;
    if (di_hiUPKOCopy(work, production, info.chType == 'P', token))
        return UPKOWORK_COPIED;
    // The new UPKO exists by now, so a failed copy removes it, unlike the two earlier exits.
    di_hiUPKODel(work);
    return UPKOWORK_DELETED;
}
