// The colour dialog.
#include "plat/colordlg.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "plat/controls.h"
#include "plat/driver.h"
#include "plat/res.h"
#include "resources.h"

namespace {

// Runs the colour dialog modally and hands the chosen colour back to the caller's structure.
// ChooseColorA keeps a ColorRun on its stack and passes its address as the dialog's init
// parameter; colorProc files it under the window until WM_DESTROY. plat_userChooseColor finds it
// there, stores the user's colour and clicks OK, after which ChooseColorA copies the result out.
constexpr size_t kCustomColors = 16;

// A working copy, so a cancelled dialog leaves the caller's colours as they were.
struct ColorRun {
    CHOOSECOLOR* cc;
    COLORREF color;
    COLORREF custom[kCustomColors];
};

// The pointers are not owned: each record lives in a ChooseColorA call that is still waiting for
// its dialog.
std::map<HWND, ColorRun*>& runs()
{
    static std::map<HWND, ColorRun*> m;
    return m;
}

HINSTANCE colorModule()
{
    // The static's initialiser runs once, so the template is registered on the first call only.
    static HINSTANCE module = [] {
        HINSTANCE m = plat_moduleHandle("kwbplat");
        plat_registerDialog(m, PlatDialog{plat::kColorTemplate,
                                          0,
                                          "Color",
                                          DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                          0,
                                          0,
                                          150,
                                          60,
                                          {
                                              DlgDefPushButton("OK", IDOK, 4, 40, 44, 14),
                                              DlgPushButton("Cancel", IDCANCEL, 52, 40, 44, 14),
                                              DlgPushButton("&Define Custom Colors >>", COLOR_MIX, 4, 4, 140, 14),
                                          }});
        return m;
    }();
    return module;
}

void showColor(HWND dlg, COLORREF c)
{
    SetDlgItemInt(dlg, COLOR_RED, GetRValue(c), FALSE);
    SetDlgItemInt(dlg, COLOR_GREEN, GetGValue(c), FALSE);
    SetDlgItemInt(dlg, COLOR_BLUE, GetBValue(c), FALSE);
}

INT_PTR CALLBACK colorProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* run = reinterpret_cast<ColorRun*>(lParam);
        runs()[dlg] = run;
        if (HWND mix = GetDlgItem(dlg, COLOR_MIX); mix && (run->cc->Flags & CC_PREVENTFULLOPEN))
            EnableWindow(mix, FALSE);
        showColor(dlg, run->color);
        return TRUE;
    }
    // Messages that come before WM_INITDIALOG, such as WM_SETFONT, have no record yet and are left
    // to the default handling.
    auto it = runs().find(dlg);
    if (it == runs().end())
        return FALSE;
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(dlg, LOWORD(wParam) == IDOK);
        return TRUE;
    case WM_DESTROY:
        runs().erase(it);
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

BOOL ChooseColorA(LPCHOOSECOLOR cc)
{
    if (!cc || cc->lStructSize != sizeof(CHOOSECOLOR) || !cc->lpCustColors) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The mask keeps the three colour bytes: 0x02112233 becomes 0x00112233.
    ColorRun run{cc, (cc->Flags & CC_RGBINIT) ? cc->rgbResult & 0x00FFFFFF : RGB(0, 0, 0), {}};
    std::copy(cc->lpCustColors, cc->lpCustColors + kCustomColors, run.custom);
    bool own = cc->Flags & CC_ENABLETEMPLATE;
    INT_PTR result =
        DialogBoxParam(own ? cc->hInstance : colorModule(), own ? cc->lpTemplateName : plat::kColorTemplate,
                       cc->hwndOwner, colorProc, reinterpret_cast<LPARAM>(&run));
    // Compared with 1 because DialogBoxParam returns -1, also nonzero, when the dialog cannot be
    // created.
    if (result != 1)
        return FALSE;
    cc->rgbResult = run.color;
    std::copy(run.custom, run.custom + kCustomColors, cc->lpCustColors);
    return TRUE;
}

void plat_userChooseColor(HWND dialog, COLORREF rgb)
{
    auto it = runs().find(dialog);
    if (it == runs().end()) {
        plat_fail("cannot choose a colour: the dialog is no colour dialog");
        return;
    }
    // Must be stored before the click, since OK ends the dialog and ChooseColorA then reads this
    // field.
    it->second->color = rgb & 0x00FFFFFF;
    showColor(dialog, it->second->color);
    plat_userClick(GetDlgItem(dialog, IDOK));
}
