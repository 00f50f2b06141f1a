// The print dialog and the device mode and names it answers.
#include "plat/printdlg.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "plat/controls.h"
#include "plat/globalmem.h"
#include "plat/text.h"
#include "printdlg_internal.h"
#include "user.h"

namespace plat {

// The caller owns the unlocked block that comes back.
HGLOBAL printdlg_devMode(const PlatPrinter& p)
{
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DEVMODE));
    auto* mode = memory ? static_cast<DEVMODE*>(GlobalLock(memory)) : nullptr;
    if (!mode)
        return nullptr;
    // The block is zeroed: a name shorter than the field stays terminated.
    std::memcpy(mode->dmDeviceName, p.name.data(), std::min(p.name.size(), sizeof mode->dmDeviceName));
    mode->dmSize = sizeof(DEVMODE);
    mode->dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_SCALE;
    // Always portrait at first; printdlg_answer turns it when the caller's earlier mode was
    // landscape.
    mode->dmOrientation = DMORIENT_PORTRAIT;
    mode->dmPaperSize = DMPAPER_USER;
    // Tenths of a millimetre, with 0.5 added so that the cast rounds: 297 mm gives 2970.
    mode->dmPaperLength = static_cast<short>(p.paperHeight * 10 + 0.5);
    mode->dmPaperWidth = static_cast<short>(p.paperWidth * 10 + 0.5);
    mode->dmScale = 100;
    GlobalUnlock(memory);
    return memory;
}

HGLOBAL printdlg_devNames(const PlatPrinter& p)
{
    // The 3 is for the terminators of the three strings.
    size_t size = sizeof(DEVNAMES) + p.driver.size() + p.name.size() + p.port.size() + 3;
    HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* names = memory ? static_cast<DEVNAMES*>(GlobalLock(memory)) : nullptr;
    if (!names)
        return nullptr;
    char* base = reinterpret_cast<char*>(names);
    size_t at = sizeof(DEVNAMES);
    // Appends a string with its terminator and returns the offset where it starts. After the 8
    // bytes of DEVNAMES, a driver name of 3 characters gets offset 8 and the next string 12.
    auto put = [&](const std::string& s) {
        auto offset = static_cast<WORD>(at);
        std::memcpy(base + at, s.c_str(), s.size() + 1);
        at += s.size() + 1;
        return offset;
    };
    names->wDriverOffset = put(p.driver);
    names->wDeviceOffset = put(p.name);
    names->wOutputOffset = put(p.port);
    names->wDefault = p.isDefault ? DN_DEFAULTPRN : 0;
    GlobalUnlock(memory);
    return memory;
}

// An empty `wanted` selects the default printer further down. On false, `chosen` is left
// untouched.
bool printdlg_choose(HGLOBAL devNames, PlatPrinter& chosen)
{
    std::vector<PlatPrinter> printers = plat_printers();
    std::string wanted;
    if (devNames) {
        // The block came from the caller: the name must lie inside it.
        auto* names = static_cast<const DEVNAMES*>(GlobalLock(devNames));
        size_t size = GlobalSize(devNames);
        if (!names)
            return false;
        const char* base = reinterpret_cast<const char*>(names);
        // The offset must point past the header and inside the block, and strnlen stops at the
        // block's end if there is no terminator. Otherwise `wanted` stays empty.
        if (size >= sizeof(DEVNAMES) && names->wDeviceOffset >= sizeof(DEVNAMES) && names->wDeviceOffset < size) {
            const char* name = base + names->wDeviceOffset;
            wanted.assign(name, strnlen(name, size - names->wDeviceOffset));
        }
        GlobalUnlock(devNames);
        // Names that were given but hold no usable device name fail here; going on would pick the
        // default printer instead.
        if (wanted.empty())
            return false;
    }
    for (const PlatPrinter& p : printers)
        if (wanted.empty() ? p.isDefault : p.name == wanted) {
            chosen = p;
            return true;
        }
    return false;
}

namespace {

// The orientation the caller's device mode chose stays.
void keepOrientation(HGLOBAL from, HGLOBAL to)
{
    // The size is tested before the lock, so a null or short block is ignored.
    auto* given = from && GlobalSize(from) >= sizeof(DEVMODE) ? static_cast<const DEVMODE*>(GlobalLock(from)) : nullptr;
    if (!given)
        return;
    // Only landscape needs copying, since the new block is already portrait.
    if (given->dmSize >= sizeof(DEVMODE) && (given->dmFields & DM_ORIENTATION) &&
        given->dmOrientation == DMORIENT_LANDSCAPE) {
        auto* mode = static_cast<DEVMODE*>(GlobalLock(to));
        mode->dmOrientation = DMORIENT_LANDSCAPE;
        GlobalUnlock(to);
    }
    GlobalUnlock(from);
}

} // namespace

bool printdlg_answer(const PlatPrinter& p, HGLOBAL& devMode, HGLOBAL& devNames)
{
    HGLOBAL mode = printdlg_devMode(p);
    HGLOBAL names = printdlg_devNames(p);
    // Both new blocks must exist before the old ones are touched, so on failure the caller's
    // handles stay valid and unchanged.
    if (!mode || !names) {
        GlobalFree(mode);
        GlobalFree(names);
        return false;
    }
    // Has to come before the frees, as it reads the old device mode.
    keepOrientation(devMode, mode);
    GlobalFree(devMode);
    GlobalFree(devNames);
    devMode = mode;
    devNames = names;
    return true;
}

} // namespace plat

using namespace plat;

namespace {

// Lives on the stack of PrintDlg for as long as the modal dialog runs.
struct PrintRun {
    PRINTDLG* pd;
    PlatPrinter printer;
    std::vector<PlatPrinter> offered; // in the printer name box, when it is a list
};

// Links a dialog window to its run from WM_INITDIALOG until WM_DESTROY; printProc has no other way
// to reach the run in between.
std::map<HWND, PrintRun*>& printRuns()
{
    static std::map<HWND, PrintRun*> m;
    return m;
}

// A printer name box that is a combo box offers every listed printer, the
// chosen one selected; any other shows the chosen one's name.
void offerPrinters(HWND dlg, PrintRun& run)
{
    HWND box = GetDlgItem(dlg, PLAT_PD_PRINTER);
    char cls[16] = "";
    // The class name is compared without regard to case. In this branch `offered` stays empty,
    // which tells takePrinter to keep the printer.
    if (!box || !GetClassName(box, cls, sizeof cls) || lstrcmpi(cls, WC_COMBOBOX) != 0) {
        SetDlgItemText(dlg, PLAT_PD_PRINTER, run.printer.name.c_str());
        return;
    }
    // Kept because takePrinter uses the selected index on this list; the box must therefore hold
    // the names in the order they are added.
    run.offered = plat_printers();
    SendMessage(box, CB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < run.offered.size(); ++i) {
        SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(run.offered[i].name.c_str()));
        if (run.offered[i].name == run.printer.name)
            SendMessage(box, CB_SETCURSEL, i, 0);
    }
}

void takePrinter(HWND dlg, PrintRun& run)
{
    LRESULT chosen = SendDlgItemMessage(dlg, PLAT_PD_PRINTER, CB_GETCURSEL, 0, 0);
    // No selection gives a negative index, and then the printer chosen before the dialog stays.
    if (!run.offered.empty() && chosen >= 0 && static_cast<size_t>(chosen) < run.offered.size())
        run.printer = run.offered[static_cast<size_t>(chosen)];
}

void takePages(HWND dlg, PRINTDLG& pd)
{
    // Without a page range only the flag is cleared; nFromPage and nToPage keep their values.
    if (!IsDlgButtonChecked(dlg, PLAT_PD_PAGES)) {
        pd.Flags &= ~static_cast<DWORD>(PD_PAGENUMS);
        return;
    }
    pd.Flags |= PD_PAGENUMS;
    // Clamps to the caller's limits: with pages 1 to 10, 0 becomes 1 and 25 becomes 10. An empty
    // field reads as 0 and so gives the first allowed page.
    auto within = [&](UINT v) {
        return static_cast<WORD>(v < pd.nMinPage ? pd.nMinPage : v > pd.nMaxPage ? pd.nMaxPage : v);
    };
    pd.nFromPage = within(GetDlgItemInt(dlg, PLAT_PD_FROM, nullptr, FALSE));
    pd.nToPage = within(GetDlgItemInt(dlg, PLAT_PD_TO, nullptr, FALSE));
}

INT_PTR CALLBACK printProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* run = reinterpret_cast<PrintRun*>(lParam);
        printRuns()[dlg] = run;
        PRINTDLG& pd = *run->pd;
        offerPrinters(dlg, *run);
        bool pages = pd.Flags & PD_PAGENUMS;
        CheckDlgButton(dlg, PLAT_PD_ALL, pages ? BST_UNCHECKED : BST_CHECKED);
        CheckDlgButton(dlg, PLAT_PD_PAGES, pages ? BST_CHECKED : BST_UNCHECKED);
        SetDlgItemInt(dlg, PLAT_PD_FROM, pd.nFromPage, FALSE);
        SetDlgItemInt(dlg, PLAT_PD_TO, pd.nToPage, FALSE);
        // The hook runs after the controls are filled, so it can change them, and its answer
        // replaces TRUE.
        if ((pd.Flags & PD_ENABLEPRINTHOOK) && pd.lpfnPrintHook)
            return static_cast<INT_PTR>(pd.lpfnPrintHook(dlg, message, wParam, reinterpret_cast<LPARAM>(&pd)));
        return TRUE;
    }
    auto it = printRuns().find(dlg);
    if (it == printRuns().end())
        return FALSE;
    PrintRun& run = *it->second;
    PRINTDLG& pd = *run.pd;
    // Erased before the hook is asked, so the hook does not see this message and no later one
    // finds the run.
    if (message == WM_DESTROY) {
        printRuns().erase(it);
        return FALSE;
    }
    // A nonzero answer skips the handling below; for OK that means no printer or pages are taken
    // and the dialog is not ended here.
    if ((pd.Flags & PD_ENABLEPRINTHOOK) && pd.lpfnPrintHook && pd.lpfnPrintHook(dlg, message, wParam, lParam))
        return TRUE;
    if (message != WM_COMMAND)
        return FALSE;
    if (LOWORD(wParam) == IDOK) {
        // The choices are read while the controls still exist, before the dialog ends.
        takePrinter(dlg, run);
        takePages(dlg, pd);
        EndDialog(dlg, 1);
    } else if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dlg, 0);
    }
    return TRUE;
}

} // namespace

BOOL PrintDlg(LPPRINTDLG pd)
{
    comdlg_setExtendedError(0);
    if (!pd || pd->lStructSize != sizeof(PRINTDLG)) {
        comdlg_setExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    PrintRun run{pd, {}, {}};
    // PD_RETURNDEFAULT ignores the names given and asks for the default printer.
    if (!printdlg_choose((pd->Flags & PD_RETURNDEFAULT) ? nullptr : pd->hDevNames, run.printer)) {
        comdlg_setExtendedError(plat_printers().empty() ? PDERR_NODEFAULTPRN : PDERR_PRINTERNOTFOUND);
        return FALSE;
    }
    if (!(pd->Flags & PD_RETURNDEFAULT)) {
        // A template from the caller is required, as there is no built-in dialog to fall back on.
        if (!(pd->Flags & PD_ENABLEPRINTTEMPLATE) || !pd->lpPrintTemplateName) {
            comdlg_setExtendedError(CDERR_DIALOGFAILURE);
            return FALSE;
        }
        INT_PTR result = DialogBoxParam(pd->hInstance, pd->lpPrintTemplateName, pd->hwndOwner, printProc,
                                        reinterpret_cast<LPARAM>(&run));
        if (result == -1)
            comdlg_setExtendedError(CDERR_DIALOGFAILURE);
        // A cancel returns FALSE with the extended error still zero; only -1 has set one.
        if (result != 1)
            return FALSE;
    }
    if (!printdlg_answer(run.printer, pd->hDevMode, pd->hDevNames)) {
        comdlg_setExtendedError(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    // Made after printdlg_answer, so the DC follows the new device mode with the orientation kept
    // from the caller's.
    if (pd->Flags & PD_RETURNDC) {
        auto* mode = static_cast<const DEVMODE*>(GlobalLock(pd->hDevMode));
        pd->hDC = CreateDC(run.printer.driver.c_str(), run.printer.name.c_str(), nullptr, mode);
        GlobalUnlock(pd->hDevMode);
        if (!pd->hDC) {
            comdlg_setExtendedError(PDERR_CREATEICFAILURE);
            return FALSE;
        }
    }
    return TRUE;
}
