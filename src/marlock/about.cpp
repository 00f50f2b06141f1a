// The about box, also the start-up splash.
#include "marlock.h"
#include "marlockres.h"

#include <cstdlib>
#include <cstring>

#include <plat/dlg.h>
#include <plat/res.h>
#include <plat/text.h>

#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "objs/safestr.h"
#include "objs/utilwin.h"

namespace {

constexpr UINT_PTR SPLASH_TIMER = 1;
constexpr int RELEASE_LINE_SIZE = 2048;
// A longer release line loses its end to make room for the version.
constexpr size_t RELEASE_LINE_MAX = 43;
constexpr size_t RELEASE_LINE_CUT = 41;
constexpr int DETAIL_SIZE = 17;

// The product's own texts of the box.
constexpr char kReleaseText[] = "V2R5";
constexpr char kServiceLevel[] = "SL2612";
constexpr char kHypervisorRelease[] = "7.3";
constexpr char kHypervisorLevel[] = "SL2612";
constexpr char kProductNumbers[] = "Program number 5799-KWB";
constexpr char kLegalNotice[] = "(C) Copyright Corvell 1994, 2026. All rights reserved.";

void startTimer(HWND dialog)
{
    char text[16] = {};
    LOCALASSERT(LoadString(marlock_state().instance, IDS_SPLASH_MS, text, sizeof text) > 0);
    SetTimer(dialog, SPLASH_TIMER, static_cast<UINT>(std::atoi(text)), nullptr);
}

bool displayVersionDetail()
{
    char text[DETAIL_SIZE];
    safe_lstrcpyWithTrunc(text, util_getPrivateProfileString("DISPLAYVERSIONDETAIL", "1"), sizeof text);
    return std::atoi(text) != 0;
}

void fillTexts(HWND dialog)
{
    char line[RELEASE_LINE_SIZE];
    wsprintf(line, "Strata %s %s", kReleaseText, kServiceLevel);
    SetDlgItemText(dialog, IDC_ABOUT_RELEASE, line);
    line[0] = '\0';
    if (kHypervisorRelease[0])
        wsprintf(line, "Hollo %s %s", kHypervisorRelease, kHypervisorLevel);
    SetDlgItemText(dialog, IDC_ABOUT_HYPERVISOR, line);
    SetDlgItemText(dialog, IDC_ABOUT_APPNAME, marlock_state().caption);
    SetDlgItemText(dialog, IDC_ABOUT_PRODUCT, kProductNumbers);
    SetDlgItemText(dialog, IDC_ABOUT_LEGAL, kLegalNotice);
    SetDlgItemText(dialog, IDC_ABOUT_DESCRIPTION, "");
    if (!marlock_state().initialised || !displayVersionDetail())
        return;
    char shown[RELEASE_LINE_SIZE];
    GetDlgItemText(dialog, IDC_ABOUT_RELEASE, shown, sizeof shown);
    marlock_versionLine(shown, line, sizeof line);
    SetDlgItemText(dialog, IDC_ABOUT_RELEASE, line);
}

INT_PTR CALLBACK aboutDlgProc(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        if (lParam == 1)
            startTimer(dialog);
        fillTexts(dialog);
        util_centerWindow(dialog);
        return TRUE;
    case WM_COMMAND:
        EndDialog(dialog, 1);
        return TRUE;
    case WM_TIMER:
        KillTimer(dialog, SPLASH_TIMER);
        EndDialog(dialog, 1);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

void marlock_versionLine(LPCSTR releaseLine, LPSTR out, int32_t size)
{
    char cut[RELEASE_LINE_SIZE];
    safe_lstrcpyWithTrunc(cut, releaseLine, sizeof cut);
    if (std::strlen(cut) > RELEASE_LINE_MAX)
        lstrcpy(cut + RELEASE_LINE_CUT, "...");
    char line[RELEASE_LINE_SIZE + 32];
    wsprintf(line, "%s v%d.%d", cut, getCurrentVersion(), getCurrentMinorVersion());
    safe_lstrcpyWithTrunc(out, line, size);
}

INT_PTR marlock_showAbout(HWND owner)
{
    const INT_PTR result = DialogBoxParam(marlock_state().instance, "ABOUT", owner, aboutDlgProc, owner ? 0 : 1);
    LOCALASSERT(result != -1);
    return result;
}
