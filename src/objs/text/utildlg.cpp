/*
 * Runs the modal message boxes and dialogs, together with the procedures that serve them. A
 * caller's argument travels through runDialog to the procedure as the lParam of WM_INITDIALOG, and
 * the value given to EndDialog comes back as the result. Where no owner is given, the last active
 * popup of the main window is used.
 */
#include "objs/utilwin.h"

#include "objs/fatal.h"
#include "objs/objs.h"
#include "objs/objsres.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "plat/dlg.h"
#include "plat/msgbox.h"

namespace {

constexpr UINT_PTR kBlurbTimer = 1;

// Lives on the stack of util_showBlurb, which is enough because the dialog is modal and reads it
// while being set up.
struct BlurbArgs {
    LPCSTR text;
    int32_t seconds;
};

HWND ownerOrMainPopup(HWND owner)
{
    return owner ? owner : GetLastActivePopup(objs_getMainHwnd());
}

// A modal dialog of this library with a beep before it and the cursor kept
// around it.
INT_PTR runDialog(HWND owner, LPCSTR name, DLGPROC proc, LPARAM param)
{
    MessageBeep(MB_OK);
    INT_PTR result;
    {
        // The inner block ends the cursor's scope before the result is checked, since a failed
        // check puts up a box of its own.
        ScopedCursor kept;
        result = DialogBoxParam(objs_registerResources(), name, ownerOrMainPopup(owner), proc, param);
    }
    // DialogBoxParam answers -1 when the dialog could not be created.
    LOCALASSERT(result != -1);
    return result;
}

} // namespace

int util_appMessageBox(LPCSTR text, UINT style)
{
    int answer;
    {
        ScopedCursor kept;
        // The icon bits of the style also select the sound.
        MessageBeep(style & MB_ICONMASK);
        answer = MessageBox(ownerOrMainPopup(nullptr), text, oglobals_getAppName(), style);
    }
    // MessageBox answers 0 only on failure, which is treated here as a lack of memory.
    if (answer == 0)
        fatalErrOutOfMemory();
    return answer;
}

void util_showBlurb(HWND owner, LPCSTR text, int32_t seconds)
{
    BlurbArgs args{text, seconds};
    runDialog(owner, "BLURB", dlgBlurb, reinterpret_cast<LPARAM>(&args));
}

INT_PTR dlgBlurb(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG: {
        const auto* args = reinterpret_cast<const BlurbArgs*>(lParam);
        LOCALASSERT(args && args->text);
        SetDlgItemText(dialog, OBJSRES_TEXT, args->text);
        // With zero or fewer seconds no timer runs, and the dialog stays until the user closes it.
        if (args->seconds > 0)
            SetTimer(dialog, kBlurbTimer, static_cast<UINT>(args->seconds) * 1000u, nullptr);
        return TRUE;
    }
    case WM_TIMER:
        if (wParam != kBlurbTimer)
            return FALSE;
        KillTimer(dialog, kBlurbTimer);
        EndDialog(dialog, IDOK);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)
            return FALSE;
        // The timer may still be pending here; if none was set, the call has no effect.
        KillTimer(dialog, kBlurbTimer);
        EndDialog(dialog, IDOK);
        return TRUE;
    default:
        return FALSE;
    }
}

int32_t util_confirmContinue(HWND owner, LPCSTR text, int32_t kind)
{
    LPCSTR name = nullptr;
    switch (kind) {
    case UTIL_CONFIRM_ALL:
        name = "CONFIRM_CONTINUE";
        break;
    case UTIL_CONFIRM_READONLY:
        name = "CONFIRM_CONTINUE_READONLY";
        break;
    case UTIL_CONFIRM_CONTINUE:
        name = "CONTINUE";
        break;
    default:
        // Does not return for an unknown kind, so no dialog is started with a null name.
        LocalAssertFail(__FILE_NAME__, __LINE__);
    }
    return static_cast<int32_t>(runDialog(owner, name, dlgConfirmContinue, reinterpret_cast<LPARAM>(text)));
}

INT_PTR dlgConfirmContinue(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        util_centerWindow(dialog);
        // The lParam is the text itself here, not a BlurbArgs.
        SetDlgItemText(dialog, OBJSRES_TEXT, reinterpret_cast<LPCSTR>(lParam));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case OBJSRES_CONTINUE:
            EndDialog(dialog, UTIL_CONTINUE);
            return TRUE;
        case OBJSRES_CONTINUE_READONLY:
            EndDialog(dialog, UTIL_CONTINUE_READONLY);
            return TRUE;
        // Esc and the system menu's Close arrive as IDCANCEL too, so they count as UTIL_CLOSE.
        case IDCANCEL:
            EndDialog(dialog, UTIL_CLOSE);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}
