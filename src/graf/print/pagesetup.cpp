/*
 * Runs the system's page setup dialog with an added scale field and its own picture in the sample
 * page, and passes the results to PageParams and the printer settings. setupHook() checks and
 * stores the scale while the dialog is open, and paintHook() draws the sample from the printer,
 * margins and scale; the margins are stored only after the dialog has returned with OK. The hooks
 * share g_setupDlg, the data of the running dialog, and paintHook() keeps the sample's scale in
 * g_previewScale. The template must be registered with pagesetup_registerDialog() before the
 * dialog is run.
 */
#include "graf/pagesetup.h"

#include <algorithm>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/msgbox.h>
#include <plat/printdlg.h>
#include <plat/res.h>
#include <plat/text.h>

#include "di/distart.h"
#include "graf/compress.h"
#include "graf/draw.h"
#include "graf/graf.h"
#include "graf/pgparams.h"
#include "graf/print.h"
#include "graf/printer.h"
#include "objs/utilwin.h"

namespace {

constexpr DWORD PAGESETUP_HELP_TOPIC = 4002;
// Posted once by the setup hook; the dialog does nothing with it.
constexpr UINT PAGESETUP_POSTED_MESSAGE = WM_USER + 2;

// The layout's metrics that shape the miniature: the unit width of a normal
// and of a compressed diagram, unit height, processor band, gap and row.
constexpr int32_t MINI_UNIT_WIDTH = 12;
constexpr int32_t MINI_UNIT_WIDTH_COMPRESSED = 6;
constexpr int32_t MINI_UNIT_HEIGHT = 5;
constexpr int32_t MINI_PROCESSOR_BAND = 25;
constexpr int32_t MINI_GAP = 10;
constexpr int32_t MINI_ROW_HEIGHT = 14;

// Set at WM_INITDIALOG to a local of graf_runPageSetupDlg(), so it must be null again once that
// dialog has ended.
PAGESETUPDLG* g_setupDlg = nullptr;
bool g_posted = false;
// In percent: the last valid scale seen while painting the sample. It keeps its value after the
// dialog closes.
double g_previewScale = 100.0;

LONG* side(RECT& r, int i)
{
    LONG* sides[] = {&r.left, &r.top, &r.right, &r.bottom};
    return sides[i];
}

// The scale edit's value when it is a scale of the range, else 0.
int scaleIn(HWND dialog)
{
    BOOL isNumber = FALSE;
    const int scale = static_cast<int>(GetDlgItemInt(dialog, PAGESETUP_IDC_SCALE, &isNumber, TRUE));
    return isNumber && scale >= PRINT_MIN_SCALE && scale <= PRINT_MAX_SCALE ? scale : 0;
}

UINT_PTR setupHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        g_setupDlg = reinterpret_cast<PAGESETUPDLG*>(lParam);
        g_posted = false;
        // UDM_SETRANGE takes the upper limit in the low word, hence the maximum comes first.
        SendDlgItemMessage(dialog, PAGESETUP_IDC_SCALE_SPIN, UDM_SETRANGE, 0,
                           MAKELONG(PRINT_MAX_SCALE, PRINT_MIN_SCALE));
        // The cast drops the fraction: a scale of 67.5 is shown as 67, and OK then stores 67.
        SetDlgItemInt(dialog, PAGESETUP_IDC_SCALE, static_cast<UINT>(PageParams::getInstance().getScale()), FALSE);
        if (!g_posted) {
            PostMessage(dialog, PAGESETUP_POSTED_MESSAGE, 0, 0);
            g_posted = true;
        }
        // Returning FALSE from WM_INITDIALOG keeps the focus set here; TRUE would let the dialog
        // manager move it to its default control.
        SetFocus(GetDlgItem(dialog, PLAT_PSD_PAPER));
        return FALSE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: {
        const int scale = scaleIn(dialog);
        // TRUE swallows the OK, so the dialog stays open with the refused value selected for
        // retyping.
        if (!scale) {
            char text[128];
            wsprintf(text, "Printing scale must be in the range %d-%d%%", int(PRINT_MIN_SCALE), int(PRINT_MAX_SCALE));
            util_appMessageBox(text, MB_OK | MB_ICONWARNING);
            SendDlgItemMessage(dialog, PAGESETUP_IDC_SCALE, EM_SETSEL, 0, -1);
            SetFocus(GetDlgItem(dialog, PAGESETUP_IDC_SCALE));
            return TRUE;
        }
        // Stored at once, before PageSetupDlg() has returned; FALSE then lets the dialog go on
        // with its own handling of OK.
        PageParams::getInstance().setScale(scale);
        return FALSE;
    }
    case PAGESETUP_IDC_HELP:
        kwbHelp(dialog, getGszHelpFileName(), HH_HELP_CONTEXT, PAGESETUP_HELP_TOPIC);
        setGbHelpCalled(1);
        return TRUE;
    case PAGESETUP_IDC_SCALE:
        if (HIWORD(wParam) == EN_CHANGE)
            InvalidateRect(GetDlgItem(dialog, PLAT_PSD_SAMPLE), nullptr, FALSE);
        return FALSE;
    default:
        return FALSE;
    }
}

// Sample pixels per diagram unit across and down: one printed page of the
// chosen printer at the dialog's margins and the preview scale fills the
// sample area.
void previewFactors(const RECT& area, double& fx, double& fy)
{
    // A PageParams of its own, so that trying out margins and scales leaves the shared one alone;
    // recalculate() does not publish page sizes for it, because the shared instance already
    // exists. Without a printer DC the letter defaults stay in use.
    PageParams page;
    if (HDC dc = graf_createPrinterDC()) {
        page.setFromPrinter(dc);
        DeleteDC(dc);
    }
    page.setMargins(g_setupDlg->rtMargin);
    page.setScale(g_previewScale);
    // A lower scale puts more diagram units on a page and so shrinks the picture: for a sample 100
    // pixels wide, a page of 200 units gives 0.5 and one of 400 units gives 0.25. The lower bound
    // of 1 prevents a division by 0.
    fx = double(area.right - area.left) / std::max(page.getPageWidth(), 1);
    fy = double(area.bottom - area.top) / std::max(page.getPageHeight(), 1);
}

// A processor box over a controller box with two connections between them.
void drawMiniature(HDC dc, const RECT& area, double fx, double fy)
{
    const int32_t w = snk_compressed() ? MINI_UNIT_WIDTH_COMPRESSED : MINI_UNIT_WIDTH;
    // With w = 12 and both factors 0.5, the processor box is 48 by 15 pixels and the controller
    // box 24 by 35. The gap between them is one more processor height, which is why the centring
    // counts 2 * ph: in a height of 100, (100 - 35 - 30) / 2 leaves 17 above.
    const auto pw = static_cast<int32_t>(8 * w * fx);
    const auto ph = static_cast<int32_t>((MINI_UNIT_HEIGHT + MINI_PROCESSOR_BAND) * fy);
    const auto cw = static_cast<int32_t>(4 * w * fx);
    const auto chh = static_cast<int32_t>((MINI_UNIT_HEIGHT + MINI_GAP + 4 * MINI_ROW_HEIGHT) * fy);
    const int32_t left = area.left + (area.right - area.left - pw) / 2;
    const int32_t top = area.top + (area.bottom - area.top - chh - 2 * ph) / 2;
    const int32_t processorBottom = top + ph;
    const int32_t controllerTop = top + 2 * ph;

    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, left, top, left + pw, processorBottom);
    draw_plainLine(dc, left + pw / 2, top, left + pw / 2, processorBottom);
    Rectangle(dc, left, controllerTop, left + cw, controllerTop + chh);
    draw_plainLine(dc, left + cw / 4, processorBottom, left + cw / 4, controllerTop);
    // The controller is only half as wide as the processor, so the second connection has to bend
    // halfway down the gap: in the example above it goes from 36 across to 18.
    const POINT second[] = {{left + pw * 3 / 4, processorBottom},
                            {left + pw * 3 / 4, processorBottom + ph / 2},
                            {left + cw * 3 / 4, processorBottom + ph / 2},
                            {left + cw * 3 / 4, controllerTop}};
    Polyline(dc, second, 4);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
}

// TRUE tells the dialog that this part of the sample is done; FALSE lets it draw its own.
UINT_PTR paintHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto dc = reinterpret_cast<HDC>(wParam);
    const auto* rect = reinterpret_cast<const RECT*>(lParam);
    switch (message) {
    case WM_PSD_MARGINRECT: {
        HPEN pen = CreatePen(PS_DASHDOT, 0, GetSysColor(COLOR_HIGHLIGHT));
        HGDIOBJ oldPen = SelectObject(dc, pen);
        HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, rect->left, rect->top, rect->right, rect->bottom);
        SelectObject(dc, oldBrush);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        return TRUE;
    }
    case WM_PSD_ENVSTAMPRECT:
    case WM_PSD_YAFULLPAGERECT:
        return TRUE;
    case WM_PSD_GREEKTEXTRECT: {
        if (!graf_getPrinterDevNames() || !g_setupDlg)
            return FALSE;
        // An empty or out-of-range field keeps the last valid scale, so the sample does not jump
        // while a number is being typed.
        if (const int scale = scaleIn(dialog))
            g_previewScale = scale;
        double fx = 0;
        double fy = 0;
        previewFactors(*rect, fx, fy);
        drawMiniature(dc, *rect, fx, fy);
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

BOOL graf_runPageSetupDlg(HWND owner)
{
    PageParams& page = PageParams::getInstance();
    PAGESETUPDLG psd{};
    psd.lStructSize = sizeof psd;
    psd.hwndOwner = owner;
    psd.hDevMode = graf_getPrinterDevMode();
    psd.hDevNames = graf_getPrinterDevNames();
    // The margins travel in hundredths of a millimetre, the unit that getMargins() and
    // setMargins() of PageParams use too.
    psd.Flags = PSD_ENABLEPAGEPAINTHOOK | PSD_ENABLEPAGESETUPTEMPLATE | PSD_ENABLEPAGESETUPHOOK |
                PSD_INHUNDREDTHSOFMILLIMETERS | PSD_MARGINS | PSD_MINMARGINS;
    psd.rtMargin = page.getMargins();
    psd.rtMinMargin = page.getMinMargins();
    // The stored margins may lie within the border the printer cannot reach: a left margin of 0
    // with a minimum of 200 is offered as 200.
    for (int i = 0; i < 4; ++i)
        *side(psd.rtMargin, i) = std::max(*side(psd.rtMargin, i), *side(psd.rtMinMargin, i));
    psd.hInstance = graf_resourceModule();
    psd.lpfnPageSetupHook = setupHook;
    psd.lpfnPagePaintHook = paintHook;
    psd.lpPageSetupTemplateName = PAGESETUP_DLG_TEMPLATE;

    g_setupDlg = nullptr;
    const BOOL result = PageSetupDlg(&psd);
    g_setupDlg = nullptr;
    if (result) {
        graf_setPrinterBlocks(psd.hDevMode, psd.hDevNames);
        page.setMargins(psd.rtMargin);
    }
    // Sets the normal menu texts, or those without a printer when it cannot
    // be used.
    graf_checkPrinter();
    return result;
}

double pagesetup_previewScale()
{
    return g_previewScale;
}

void pagesetup_registerDialog(HINSTANCE module)
{
    // The name must match lpPageSetupTemplateName, and the scale, spin, paper and sample ids are
    // the ones the hooks look up.
    plat_registerDialog(module,
                        PlatDialog{PAGESETUP_DLG_TEMPLATE,
                                   0,
                                   "Page Setup",
                                   DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   32,
                                   32,
                                   260,
                                   200,
                                   {
                                       DlgControl("", PLAT_PSD_SAMPLE, WC_STATIC, SS_WHITERECT, 8, 8, 104, 88),
                                       DlgLText("Paper:", -1, 120, 10, 30, 8),
                                       DlgLText("", PLAT_PSD_PAPER, 152, 10, 100, 8, WS_TABSTOP),
                                       DlgGroupBox("Margins (1/100 mm)", -1, 116, 26, 136, 56),
                                       DlgLText("&Left:", -1, 122, 40, 24, 8),
                                       DlgEditText(PLAT_PSD_LEFT, 148, 38, 32, 12, WS_TABSTOP | ES_NUMBER),
                                       DlgLText("&Right:", -1, 186, 40, 24, 8),
                                       DlgEditText(PLAT_PSD_RIGHT, 212, 38, 32, 12, WS_TABSTOP | ES_NUMBER),
                                       DlgLText("&Top:", -1, 122, 60, 24, 8),
                                       DlgEditText(PLAT_PSD_TOP, 148, 58, 32, 12, WS_TABSTOP | ES_NUMBER),
                                       DlgLText("&Bottom:", -1, 186, 60, 26, 8),
                                       DlgEditText(PLAT_PSD_BOTTOM, 212, 58, 32, 12, WS_TABSTOP | ES_NUMBER),
                                       DlgLText("&Scale (%):", -1, 122, 92, 40, 8),
                                       DlgEditText(PAGESETUP_IDC_SCALE, 164, 90, 30, 12, WS_TABSTOP | ES_NUMBER),
                                       DlgControl("", PAGESETUP_IDC_SCALE_SPIN, UPDOWN_CLASS, 0, 194, 90, 10, 12),
                                       DlgDefPushButton("OK", IDOK, 8, 178, 50, 14, WS_GROUP | WS_TABSTOP),
                                       DlgPushButton("Cancel", IDCANCEL, 64, 178, 50, 14, WS_TABSTOP),
                                       DlgPushButton("&Help", PAGESETUP_IDC_HELP, 120, 178, 50, 14, WS_TABSTOP),
                                   },
                                   "MS Sans Serif",
                                   8});
}
