#include "main/dlgaccess.h"

#include <string>

#include <plat/dlg.h>

#include "hi/hiupko.h"
#include "hi/rhcalls.h"
#include "hi/rhmcf.h"
#include "hi/rhsession.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"

namespace {

struct AccessState {
    int32_t cached = 0; // 0 not asked yet, else DLG_ACCESS_MULTI_USER or DLG_ACCESS_SINGLE_USER
    std::string upko;   // the UPKO the answer is of
    HWND current = nullptr;
};

AccessState& state()
{
    static AccessState s;
    return s;
}

bool g_refuseOpen = false;

} // namespace

int32_t dlg_mayOpen(HWND)
{
    return g_refuseOpen ? 0 : 1;
}

void dlg_setRefuseOpen(bool refuse)
{
    g_refuseOpen = refuse;
}

int32_t dlg_mayOpenForUpdate(HWND)
{
    return 1;
}

bool dlg_closed(HWND dialog)
{
    if (dlg_isMultiUserAccess() && dialog != state().current)
        return false;
    dlg_clearCurrentDialog();
    return true;
}

void dlg_end(HWND dialog, INT_PTR result)
{
    EndDialog(dialog, result);
}

bool dlg_isMultiUserAccess()
{
    AccessState& s = state();
    const LPCSTR upko = fMgmt_getUPKOName();
    // An Open or a UPKO load replaces the configuration without the Close
    // that forgets the answer: the answer of another UPKO is asked again.
    if (s.cached != 0 && s.upko != (upko ? upko : ""))
        s.cached = 0;
    if (s.cached == 0) {
        HIUPKOINFO info{};
        // The attribute is host data: only 'Y' is multi-user, and a read the
        // host refused leaves the question open. Without a session there is
        // no one to ask: the call layer would end the program on a request
        // without a conversation.
        if (upko && upko[0] && rhSessionHandle() && !rh_failed(hiUPKOGetInfo(upko, &info)))
            s.cached = info.chMUA == 'Y' ? DLG_ACCESS_MULTI_USER : DLG_ACCESS_SINGLE_USER;
        s.upko = upko ? upko : "";
    }
    return s.cached == DLG_ACCESS_MULTI_USER;
}

int32_t dlg_getAccessMode()
{
    if (getRunningStandalone())
        return DLG_ACCESS_STANDALONE;
    if (!fMgmt_getFilesOpen())
        return 0;
    if (rh_getMCFenabled())
        return DLG_ACCESS_MCF;
    return DLG_ACCESS_SINGLE_USER;
}

void dlg_resetAccessState()
{
    state() = AccessState{};
}

HWND dlg_getCurrentDialog()
{
    return state().current;
}

void dlg_setCurrentDialog(HWND dialog)
{
    state().current = dialog;
}

void dlg_clearCurrentDialog()
{
    state().current = nullptr;
}
