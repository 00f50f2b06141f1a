// The page-setup dialog: paper size and margins of the chosen printer, with
// the caller's hooks on the dialog and on the sample page.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "plat/controls.h"
#include "plat/globalmem.h"
#include "plat/msgbox.h"
#include "printdlg_internal.h"
#include "printjob.h"
#include "user.h"

using namespace plat;

namespace {

// In the order of side(), so that one index means the same margin in the dialog and in the RECT.
const int kMarginIds[] = {PLAT_PSD_LEFT, PLAT_PSD_TOP, PLAT_PSD_RIGHT, PLAT_PSD_BOTTOM};

// Lives on the stack of PageSetupDlg while the modal dialog runs; setupRuns() only points to it.
struct SetupRun {
    PAGESETUPDLG* psd;
    PlatPrinter printer;
};

// Finds the run of a dialog from its window. setupProc adds the entry on WM_INITDIALOG and erases
// it on WM_DESTROY, before the run goes out of scope.
std::map<HWND, SetupRun*>& setupRuns()
{
    static std::map<HWND, SetupRun*> m;
    return m;
}

// Millimetres in the call's units.
LONG units(const PAGESETUPDLG& psd, double mm)
{
    // Hundredths of a millimetre or thousandths of an inch: 25.4 mm gives 2540 or 1000.
    double per = (psd.Flags & PSD_INHUNDREDTHSOFMILLIMETERS) ? 100.0 : 1000.0 / 25.4;
    return static_cast<LONG>(std::lround(mm * per));
}

// The index must be 0 to 3, for left, top, right and bottom; it is not checked.
LONG* side(RECT& r, int i)
{
    LONG* sides[] = {&r.left, &r.top, &r.right, &r.bottom};
    return sides[i];
}

// The paper the printer holds: the name of a standard size it matches to
// the millimetre in either orientation, else its size.
std::string paperName(const PlatPrinter& printer)
{
    const struct {
        const char* name;
        double width;
        double height;
    } sizes[] = {
        {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}, {"Tabloid", 279.4, 431.8},
        {"A3", 297, 420},         {"A4", 210, 297},        {"A5", 148, 210},
    };
    // The shorter side is compared as the width, so 297 x 210 matches A4 just as 210 x 297 does.
    const double w = std::min(printer.paperWidth, printer.paperHeight);
    const double h = std::max(printer.paperWidth, printer.paperHeight);
    for (const auto& size : sizes)
        if (std::fabs(w - size.width) <= 1 && std::fabs(h - size.height) <= 1)
            return size.name;
    char text[48];
    // Shows the sides in the printer's own order, not the sorted one.
    std::snprintf(text, sizeof text, "%.0f x %.0f mm", printer.paperWidth, printer.paperHeight);
    return text;
}

// Raises the margins to the minimum ones; true when one was raised.
bool raiseMargins(PAGESETUPDLG& psd)
{
    bool raised = false;
    for (int i = 0; i < 4; ++i) {
        LONG* margin = side(psd.rtMargin, i);
        LONG minimum = *side(psd.rtMinMargin, i);
        // An equal margin is not raised. With a minimum of 250, a margin of 100 becomes 250 and
        // the result is true, while one of 300 stays.
        if (*margin < minimum) {
            *margin = minimum;
            raised = true;
        }
    }
    return raised;
}

// The paper as the caller's device mode turns it: landscape swaps the axes,
// as its printer DC does.
PlatPrinter turned(const PAGESETUPDLG& psd, PlatPrinter p)
{
    // The block's size is checked before it is locked, so a block too short for a DEVMODE is never
    // read and the paper stays as the printer holds it.
    auto* mode = psd.hDevMode && GlobalSize(psd.hDevMode) >= sizeof(DEVMODE)
                     ? static_cast<const DEVMODE*>(GlobalLock(psd.hDevMode))
                     : nullptr;
    if (!mode)
        return p;
    if (print_landscape(mode)) {
        // Works on the by-value copy, so the run's printer keeps its own orientation, which
        // paperName shows.
        std::swap(p.paperWidth, p.paperHeight);
        std::swap(p.offsetX, p.offsetY);
        std::swap(p.printableWidth, p.printableHeight);
    }
    GlobalUnlock(psd.hDevMode);
    return p;
}

// Fills the caller's structure step by step: the minimum margins must be known before the margins
// can be raised to them.
void setUp(PAGESETUPDLG& psd, const PlatPrinter& printer)
{
    const PlatPrinter p = turned(psd, printer);
    psd.ptPaperSize = POINT{units(psd, p.paperWidth), units(psd, p.paperHeight)};
    // The minimum is the border the printer cannot reach, unless the caller gave one. Paper 210 mm
    // wide with an offset of 5 and a printable width of 200 leaves 210 - 5 - 200 = 5 mm on the
    // right.
    if (!(psd.Flags & PSD_MINMARGINS))
        psd.rtMinMargin =
            RECT{units(psd, p.offsetX), units(psd, p.offsetY), units(psd, p.paperWidth - p.offsetX - p.printableWidth),
                 units(psd, p.paperHeight - p.offsetY - p.printableHeight)};
    if (!(psd.Flags & PSD_MARGINS)) {
        // Margins the caller did not give start at one inch, 1000 or 2540 in the call's units.
        LONG inch = units(psd, 25.4);
        psd.rtMargin = RECT{inch, inch, inch, inch};
    }
    // Applies to the caller's own margins too, so the dialog starts with none below the minimum.
    raiseMargins(psd);
}

void showMargins(HWND dlg, const PAGESETUPDLG& psd)
{
    // A copy, because side() hands out pointers that can be written through and psd is const here.
    RECT m = psd.rtMargin;
    for (int i = 0; i < 4; ++i)
        SetDlgItemInt(dlg, kMarginIds[i], static_cast<UINT>(*side(m, i)), FALSE);
}

// A part of the sample in the sample's pixels: `mm` of paper scaled into the
// full page's box.
RECT inset(const RECT& page, const PAGESETUPDLG& psd, const RECT& by)
{
    // Paper units to pixels: a margin of 2540 on paper 21000 wide, shown 210 pixels wide, is 25.4
    // and so becomes 25. The paper size is the divisor; paintSample returns early when it is not
    // positive.
    auto x = [&](LONG v) { return static_cast<LONG>(plat_mulDivRound(v, page.right - page.left, psd.ptPaperSize.x)); };
    auto y = [&](LONG v) { return static_cast<LONG>(plat_mulDivRound(v, page.bottom - page.top, psd.ptPaperSize.y)); };
    return RECT{page.left + x(by.left), page.top + y(by.top), page.right - x(by.right), page.bottom - y(by.bottom)};
}

void drawFrame(HDC dc, const RECT& r, int style)
{
    HPEN pen = CreatePen(style, 0, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // The null brush leaves the inside unfilled, so a frame does not cover what was drawn before
    // it.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    // The old objects go back first, as a pen must not be deleted while it is selected into a DC.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void drawGreekText(HDC dc, const RECT& r)
{
    // One line every 4 pixels, starting 2 below the top: a box from 10 to 20 gets lines at 12 and
    // 16.
    for (LONG y = r.top + 2; y < r.bottom; y += 4) {
        MoveToEx(dc, r.left, y, nullptr);
        LineTo(dc, r.right, y);
    }
}

// Draws the sample page, asking the paint hook about every part first.
void paintSample(HWND dlg, PAGESETUPDLG& psd)
{
    HWND sample = GetDlgItem(dlg, PLAT_PSD_SAMPLE);
    if (!sample || (psd.Flags & PSD_DISABLEPAGEPAINTING) || psd.ptPaperSize.x <= 0 || psd.ptPaperSize.y <= 0)
        return;
    LPPAGEPAINTHOOK hook = (psd.Flags & PSD_ENABLEPAGEPAINTHOOK) ? psd.lpfnPagePaintHook : nullptr;
    // This first call gets the whole structure instead of a DC and a rectangle. A nonzero answer
    // leaves the entire sample undrawn, and no DC has been taken yet.
    if (hook && hook(dlg, WM_PSD_PAGESETUPDLG, 0, reinterpret_cast<LPARAM>(&psd)))
        return;
    HDC dc = GetDC(sample);
    RECT client{};
    GetClientRect(sample, &client);
    RECT page = client;
    // Fits the paper's proportions into the control by comparing cross products instead of
    // dividing. Paper of 21000 x 29700 in a box of 100 x 100 takes the else branch: full height
    // and a width of about 71. The page stays at the top left corner.
    if (psd.ptPaperSize.x * (client.bottom - client.top) > psd.ptPaperSize.y * (client.right - client.left))
        page.bottom = page.top + plat_mulDivRound(client.right - client.left, psd.ptPaperSize.y, psd.ptPaperSize.x);
    else
        page.right = page.left + plat_mulDivRound(client.bottom - client.top, psd.ptPaperSize.x, psd.ptPaperSize.y);
    RECT margins = inset(page, psd, psd.rtMargin);
    struct Part {
        UINT message;
        RECT rect;
    };
    // The hook is asked in this order. The minimum margin, envelope stamp and last full page parts
    // have no drawing of their own below, so they exist for the hook alone; the stamp's rectangle
    // is empty.
    const Part parts[] = {{WM_PSD_FULLPAGERECT, page},   {WM_PSD_MINMARGINRECT, inset(page, psd, psd.rtMinMargin)},
                          {WM_PSD_MARGINRECT, margins},  {WM_PSD_GREEKTEXTRECT, margins},
                          {WM_PSD_ENVSTAMPRECT, RECT{}}, {WM_PSD_YAFULLPAGERECT, page}};
    for (const Part& part : parts) {
        // The hook gets a copy by pointer. If it changes the rectangle and answers zero, this part
        // is drawn with the change, and the other parts are not affected.
        RECT r = part.rect;
        if (hook && hook(dlg, part.message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(&r)))
            continue;
        if (part.message == WM_PSD_FULLPAGERECT)
            drawFrame(dc, r, PS_SOLID);
        else if (part.message == WM_PSD_MARGINRECT)
            drawFrame(dc, r, PS_DOT);
        else if (part.message == WM_PSD_GREEKTEXTRECT)
            drawGreekText(dc, r);
    }
    ReleaseDC(sample, dc);
}

// The sample page's own procedure, under the one that draws the sample
// whenever the control is painted: first as the dialog shows, again when a
// hook invalidates it to follow a value.
WNDPROC g_sampleProc = nullptr;

LRESULT CALLBACK samplePaintProc(HWND sample, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The control's own painting comes first, as it would otherwise cover the sample.
    LRESULT result = CallWindowProc(g_sampleProc, sample, message, wParam, lParam);
    if (message == WM_PAINT) {
        HWND dlg = GetParent(sample);
        // Once WM_DESTROY has removed the dialog's entry, a late paint draws no sample.
        auto it = setupRuns().find(dlg);
        if (it != setupRuns().end())
            paintSample(dlg, *it->second->psd);
    }
    return result;
}

void followSamplePaints(HWND dlg)
{
    HWND sample = GetDlgItem(dlg, PLAT_PSD_SAMPLE);
    if (!sample)
        return;
    auto old =
        reinterpret_cast<WNDPROC>(SetWindowLongPtr(sample, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(samplePaintProc)));
    // If the procedure was already in place, storing it would make samplePaintProc call itself
    // without end.
    if (old != samplePaintProc)
        g_sampleProc = old;
}

// Reads the fields back into psd; true means the dialog may close.
bool takeMargins(HWND dlg, PAGESETUPDLG& psd)
{
    for (int i = 0; i < 4; ++i) {
        BOOL ok = FALSE;
        UINT v = GetDlgItemInt(dlg, kMarginIds[i], &ok, FALSE);
        // A field that does not hold a number leaves its margin as it was. The cap keeps a huge
        // entry from turning negative as a LONG: 4000000000 becomes 1000000.
        if (ok)
            *side(psd.rtMargin, i) = static_cast<LONG>(std::min<UINT>(v, 1000000));
    }
    if (!raiseMargins(psd))
        return true;
    showMargins(dlg, psd);
    // Without this flag the user is warned and the dialog stays open with the raised values
    // showing. A second OK then passes, as nothing is left to raise.
    if (psd.Flags & PSD_NOWARNING)
        return true;
    MessageBox(dlg, "The margins are smaller than the printer can print and have been raised to its minimum.",
               "Page Setup", MB_OK | MB_ICONWARNING);
    return false;
}

INT_PTR CALLBACK setupProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* run = reinterpret_cast<SetupRun*>(lParam);
        // Entered before the fields are filled, so that messages sent meanwhile already find their
        // run.
        setupRuns()[dlg] = run;
        PAGESETUPDLG& psd = *run->psd;
        SetDlgItemText(dlg, PLAT_PSD_PAPER, paperName(run->printer).c_str());
        showMargins(dlg, psd);
        followSamplePaints(dlg);
        INT_PTR result = TRUE;
        // On this message the hook gets the PAGESETUPDLG in lParam, not the internal SetupRun, and
        // its answer becomes the result.
        if ((psd.Flags & PSD_ENABLEPAGESETUPHOOK) && psd.lpfnPageSetupHook)
            result = static_cast<INT_PTR>(psd.lpfnPageSetupHook(dlg, message, wParam, reinterpret_cast<LPARAM>(&psd)));
        // The sample is drawn as its control paints (followSamplePaints).
        return result;
    }
    // Messages that arrive before WM_INITDIALOG or after WM_DESTROY have no entry and are left
    // unhandled.
    auto it = setupRuns().find(dlg);
    if (it == setupRuns().end())
        return FALSE;
    PAGESETUPDLG& psd = *it->second->psd;
    // Handled ahead of the hook, which therefore does not get this message.
    if (message == WM_DESTROY) {
        setupRuns().erase(it);
        return FALSE;
    }
    // A nonzero answer ends the handling. If the hook does that for OK, the margins are not read
    // and the dialog does not close here.
    if ((psd.Flags & PSD_ENABLEPAGESETUPHOOK) && psd.lpfnPageSetupHook &&
        psd.lpfnPageSetupHook(dlg, message, wParam, lParam))
        return TRUE;
    if (message != WM_COMMAND)
        return FALSE;
    if (LOWORD(wParam) == IDOK && takeMargins(dlg, psd))
        EndDialog(dlg, 1);
    else if (LOWORD(wParam) == IDCANCEL)
        EndDialog(dlg, 0);
    return TRUE;
}

} // namespace

BOOL PageSetupDlg(LPPAGESETUPDLG psd)
{
    // Cleared first, so that after a cancel the caller finds zero and can tell it from a failure.
    comdlg_setExtendedError(0);
    if (!psd || psd->lStructSize != sizeof(PAGESETUPDLG)) {
        comdlg_setExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    SetupRun run{psd, {}};
    if (!printdlg_choose((psd->Flags & PSD_RETURNDEFAULT) ? nullptr : psd->hDevNames, run.printer)) {
        // An empty printer list is reported differently from a list without the wanted printer.
        comdlg_setExtendedError(plat_printers().empty() ? PDERR_NODEFAULTPRN : PDERR_PRINTERNOTFOUND);
        return FALSE;
    }
    // Taken before setUp writes to the structure, so a cancel can also undo the computed sizes and
    // margins.
    PAGESETUPDLG given = *psd;
    // Runs for PSD_RETURNDEFAULT too, which thus gets its paper size and margins without a dialog.
    setUp(*psd, run.printer);
    if (!(psd->Flags & PSD_RETURNDEFAULT)) {
        // There is no built-in template: a dialog is shown only from the one the caller names.
        if (!(psd->Flags & PSD_ENABLEPAGESETUPTEMPLATE) || !psd->lpPageSetupTemplateName) {
            comdlg_setExtendedError(CDERR_DIALOGFAILURE);
            return FALSE;
        }
        INT_PTR result = DialogBoxParam(psd->hInstance, psd->lpPageSetupTemplateName, psd->hwndOwner, setupProc,
                                        reinterpret_cast<LPARAM>(&run));
        if (result == -1)
            comdlg_setExtendedError(CDERR_DIALOGFAILURE);
        // Only OK ends with 1. Cancel gives 0 and a dialog that could not be created gives -1;
        // both restore the structure.
        if (result != 1) {
            *psd = given; // Cancel changes nothing
            return FALSE;
        }
    }
    // Comes last because it frees the caller's old hDevMode, which setUp still had to read for the
    // orientation.
    if (!printdlg_answer(run.printer, psd->hDevMode, psd->hDevNames)) {
        comdlg_setExtendedError(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    return TRUE;
}
