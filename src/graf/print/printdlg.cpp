// The print dialog's hook (format, order, empty pages, scale, preview and
// the optimal scale) and the templates of the print and abort dialogs.
#include <algorithm>
#include <cmath>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/help.h>
#include <plat/msgbox.h>
#include <plat/res.h>
#include <plat/text.h>

#include "di/distart.h"
#include "graf/diagram.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/paint.h"
#include "graf/print.h"
#include "graf/printer.h"
#include "graf/zoom.h"
#include "objs/globalflags.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"

#include "printjob.h"

namespace {

constexpr DWORD PRINT_HELP_TOPIC = 4000;
constexpr double FIT_SCALE_FLOOR = 0.1;
constexpr double FIT_SCALE_STEP = 0.5;
constexpr int32_t OPTIMAL_FONT_HEIGHT_START = 20;

// The controls the full diagram alone uses.
constexpr int FULL_DIAGRAM_CONTROLS[] = {PLAT_PD_PAGES,
                                         PLAT_PD_FROM,
                                         PLAT_PD_TO,
                                         PRINT_IDC_ROWS_FIRST,
                                         PRINT_IDC_COLUMNS_FIRST,
                                         PRINT_IDC_ALL_PAGES,
                                         PRINT_IDC_NO_EMPTY_PAGES,
                                         PRINT_IDC_SCALE_SPIN,
                                         PRINT_IDC_SCALE};

PRINTDLG* g_printDlg = nullptr;
bool g_userEditedTo = false;
bool g_updatingTo = false;

bool checked(HWND dialog, int id)
{
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

int checkedOf(HWND dialog, int first, int last, int otherwise)
{
    for (int id = first; id <= last; ++id)
        if (checked(dialog, id))
            return id;
    return otherwise;
}

void updateControls(HWND dialog)
{
    const bool full = checked(dialog, PRINT_IDC_FULL);
    for (int id : FULL_DIAGRAM_CONTROLS)
        EnableWindow(GetDlgItem(dialog, id), full ? TRUE : FALSE);
    if (!full) {
        CheckDlgButton(dialog, PLAT_PD_PAGES, BST_UNCHECKED);
        CheckDlgButton(dialog, PLAT_PD_ALL, BST_CHECKED);
    }
    EnableWindow(GetDlgItem(dialog, PRINT_IDC_PREVIEW), checked(dialog, PRINT_IDC_SNAPSHOT) ? FALSE : TRUE);
}

// The scale edit holds a scale of the range, which the page takes; else the
// user is told and the dialog stays open.
bool takeScale(HWND dialog)
{
    if (!checked(dialog, PRINT_IDC_FULL))
        return true;
    BOOL isNumber = FALSE;
    const int scale = static_cast<int>(GetDlgItemInt(dialog, PRINT_IDC_SCALE, &isNumber, TRUE));
    if (!isNumber || scale < PRINT_MIN_SCALE || scale > PRINT_MAX_SCALE) {
        char text[128];
        wsprintf(text, "Printing scale must be in the range %d-%d%%", int(PRINT_MIN_SCALE), int(PRINT_MAX_SCALE));
        util_appMessageBox(text, MB_OK | MB_ICONWARNING);
        SendDlgItemMessage(dialog, PRINT_IDC_SCALE, EM_SETSEL, 0, -1);
        SetFocus(GetDlgItem(dialog, PRINT_IDC_SCALE));
        return false;
    }
    PageParams::getInstance().setScale(scale);
    return true;
}

// Lays the diagram out on the printer's pages, fitted to one page when the
// dialog asks for it (true) or at the scale chosen.
bool layOutOnPages(HWND dialog)
{
    setGlobalFlag(PRINT_PAGE_BREAKS_FLAG, 1);
    print_takePrinterGeometry();
    if (checked(dialog, PRINT_IDC_ONE_PAGE)) {
        print_fitToOnePage();
        return true;
    }
    diagram_buildIfParamsHaveChanged();
    return false;
}

void onOK(HWND dialog)
{
    // The scale chosen stays after the job.
    if (!checked(dialog, PRINT_IDC_SNAPSHOT) && !layOutOnPages(dialog))
        print_savedView().page.setScale(PageParams::getInstance().getScale());
    PrintChoice& choice = print_choice();
    choice.format = checkedOf(dialog, PRINT_IDC_SNAPSHOT, PRINT_IDC_FULL, PRINT_IDC_SNAPSHOT);
    choice.order = checkedOf(dialog, PRINT_IDC_ROWS_FIRST, PRINT_IDC_COLUMNS_FIRST, PRINT_IDC_ROWS_FIRST);
    choice.paper = checkedOf(dialog, PRINT_IDC_ALL_PAGES, PRINT_IDC_NO_EMPTY_PAGES, PRINT_IDC_ALL_PAGES);
}

void setToPage(HWND dialog, int32_t page)
{
    g_updatingTo = true;
    SetDlgItemInt(dialog, PLAT_PD_TO, static_cast<UINT>(page), FALSE);
    g_updatingTo = false;
    if (g_printDlg)
        g_printDlg->nMaxPage = static_cast<WORD>(std::max<int32_t>(page, g_printDlg->nMaxPage));
}

// Shows in the main window how the diagram falls onto the pages, then
// brings the view back.
void preview(HWND dialog)
{
    if (!takeScale(dialog))
        return;
    setInCommand(1);
    if (!layOutOnPages(dialog) && !g_userEditedTo)
        setToPage(dialog, getGPagesX() * getGPagesY());
    paint_ZoomFitWind();
    setInCommand(0);

    char caption[128] = "";
    GetWindowText(dialog, caption, sizeof caption);
    char text[1024];
    const int32_t across = getGPagesX();
    const int32_t down = getGPagesY();
    int length = across > 1 || down > 1
                     ? wsprintf(text,
                                "Please examine the main window to see how the diagram will be arranged onto printed "
                                "pages\r\n\r\n%d row(s)\r\n%d column(s)\r\n%d pages\r\n\r\n",
                                int(down), int(across), int(down * across))
                     : wsprintf(text, "Please examine the main window to see how the diagram will be arranged on the "
                                      "printed page.\r\n\r\n");
    wsprintf(text + length, "Click OK to return to the %s dialog.", caption);
    ShowWindow(dialog, SW_HIDE);
    MessageBox(dialog, text, graf_getAppName(), MB_OK);
    ShowWindow(dialog, SW_SHOW);

    const PrintSavedView& saved = print_savedView();
    print_restorePageParams();
    diagram_buildIfParamsHaveChanged();
    paint_ZoomTo(saved.zoom, saved.centre);
    setInCommand(0);
    updateControls(dialog);
}

// The smallest text on a page at actual size proposes the scale.
void calculateOptimalScale(HWND dialog)
{
    setGbOptimalScaling(1);
    setGnSmallestFontHeight(OPTIMAL_FONT_HEIGHT_START);
    if (HDC printer = graf_createPrinterDC()) {
        HDC dc = CreateCompatibleDC(printer);
        PageParams::getInstance().preparePrinterDC(dc, 0, 0);
        drawtext_initFonts(dc, 1000);
        paint_allText(dc);
        drawtext_destroyFonts();
        DeleteDC(dc);
        DeleteDC(printer);
    }
    setGbOptimalScaling(0);
    SetDlgItemInt(dialog, PRINT_IDC_SCALE, static_cast<UINT>(print_optimalScale(getGnSmallestFontHeight())), FALSE);
    CheckRadioButton(dialog, PRINT_IDC_SNAPSHOT, PRINT_IDC_FULL, PRINT_IDC_FULL);
    updateControls(dialog);
}

void initDialog(HWND dialog, PRINTDLG* pd)
{
    g_printDlg = pd;
    g_userEditedTo = false;
    g_updatingTo = false;
    CheckRadioButton(dialog, PRINT_IDC_SNAPSHOT, PRINT_IDC_FULL, PRINT_IDC_FULL);
    CheckRadioButton(dialog, PRINT_IDC_ROWS_FIRST, PRINT_IDC_COLUMNS_FIRST, PRINT_IDC_ROWS_FIRST);
    CheckRadioButton(dialog, PRINT_IDC_ALL_PAGES, PRINT_IDC_NO_EMPTY_PAGES, PRINT_IDC_ALL_PAGES);
    SendDlgItemMessage(dialog, PRINT_IDC_SCALE_SPIN, UDM_SETRANGE, 0, MAKELONG(PRINT_MAX_SCALE, PRINT_MIN_SCALE));
    SetDlgItemInt(dialog, PRINT_IDC_SCALE, static_cast<UINT>(PageParams::getInstance().getScale()), FALSE);
    updateControls(dialog);
    SetFocus(GetDlgItem(dialog, PLAT_PD_PRINTER));
}

} // namespace

PrintChoice& print_choice()
{
    static PrintChoice choice{PRINT_IDC_SNAPSHOT, PRINT_IDC_ROWS_FIRST, PRINT_IDC_ALL_PAGES};
    return choice;
}

int32_t print_optimalScale(int32_t smallestFontHeight)
{
    const int32_t height = std::max(smallestFontHeight, 1);
    const int32_t scale = (200 + height - 1) / height;
    return std::clamp(scale, PRINT_MIN_SCALE, PRINT_MAX_SCALE);
}

void print_fitToOnePage()
{
    PageParams& page = PageParams::getInstance();
    page.setMarginsOff(1);
    page.setScale(1);
    diagram_buildIfParamsHaveChanged();
    const int32_t width = std::max(getGlDiagramWidth() - getGBorderL() - getGBorderR(), 1);
    const int32_t height = std::max(getGlDiagramHt() - getGBorderT() - getGBorderB(), 1);
    double scale = std::min(page.getUsableWidthMM() * 100.0 / width, page.getUsableHeightMM() * 100.0 / height);
    scale = std::max(scale, FIT_SCALE_FLOOR);
    page.setScale(scale);
    page.setMarginsOff(0);
    diagram_buildIfParamsHaveChanged();
    while ((getGPagesX() > 1 || getGPagesY() > 1) && scale > FIT_SCALE_FLOOR) {
        scale = std::max(scale - FIT_SCALE_STEP, FIT_SCALE_FLOOR);
        page.setScale(scale);
        diagram_buildIfParamsHaveChanged();
    }
}

UINT_PTR print_dialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        initDialog(dialog, reinterpret_cast<PRINTDLG*>(lParam));
        return FALSE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        if (!takeScale(dialog))
            return TRUE;
        onOK(dialog);
        return FALSE;
    case PRINT_IDC_HELP:
        kwbHelp(dialog, getGszHelpFileName(), HH_HELP_CONTEXT, PRINT_HELP_TOPIC);
        setGbHelpCalled(1);
        return TRUE;
    case PRINT_IDC_PREVIEW:
        preview(dialog);
        return TRUE;
    case PRINT_IDC_SNAPSHOT:
    case PRINT_IDC_ONE_PAGE:
    case PRINT_IDC_FULL:
        updateControls(dialog);
        return TRUE;
    case PRINT_IDC_OPTIMAL_SCALE:
        calculateOptimalScale(dialog);
        return TRUE;
    case PLAT_PD_TO:
        if (HIWORD(wParam) == EN_CHANGE && !g_updatingTo)
            g_userEditedTo = true;
        return FALSE;
    default:
        return FALSE;
    }
}

void print_registerDialogs(HINSTANCE module)
{
    constexpr DWORD dialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    plat_registerDialog(
        module,
        PlatDialog{
            PRINT_DLG_TEMPLATE,
            0,
            "Print",
            dialogStyle,
            32,
            32,
            288,
            214,
            {
                DlgLText("&Name:", -1, 8, 10, 30, 8),
                DlgComboBox(PLAT_PD_PRINTER, 40, 8, 180, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
                DlgGroupBox("Format", -1, 8, 26, 130, 50),
                DlgAutoRadioButton("S&napshot of Screen", PRINT_IDC_SNAPSHOT, 14, 38, 110, 10, WS_GROUP | WS_TABSTOP),
                DlgAutoRadioButton("&One Page", PRINT_IDC_ONE_PAGE, 14, 50, 110, 10),
                DlgAutoRadioButton("&Full Diagram", PRINT_IDC_FULL, 14, 62, 110, 10),
                DlgGroupBox("Print range", -1, 146, 26, 134, 50),
                DlgAutoRadioButton("&All", PLAT_PD_ALL, 152, 38, 60, 10, WS_GROUP | WS_TABSTOP),
                DlgAutoRadioButton("Pa&ges", PLAT_PD_PAGES, 152, 52, 36, 10),
                DlgLText("&from:", -1, 190, 53, 18, 8),
                DlgEditText(PLAT_PD_FROM, 208, 51, 24, 12, WS_GROUP | WS_TABSTOP | ES_NUMBER),
                DlgLText("&to:", -1, 236, 53, 12, 8),
                DlgEditText(PLAT_PD_TO, 250, 51, 24, 12, WS_TABSTOP | ES_NUMBER),
                DlgGroupBox("Print order", -1, 8, 82, 130, 38),
                DlgAutoRadioButton("&Rows Printed Consecutively", PRINT_IDC_ROWS_FIRST, 14, 94, 120, 10,
                                   WS_GROUP | WS_TABSTOP),
                DlgAutoRadioButton("&Columns Printed Consecutively", PRINT_IDC_COLUMNS_FIRST, 14, 106, 120, 10),
                DlgGroupBox("Paper handling", -1, 146, 82, 134, 38),
                DlgAutoRadioButton("Print &all pages", PRINT_IDC_ALL_PAGES, 152, 94, 120, 10, WS_GROUP | WS_TABSTOP),
                DlgAutoRadioButton("Do &not print empty pages", PRINT_IDC_NO_EMPTY_PAGES, 152, 106, 120, 10),
                DlgLText("&Scale (%):", -1, 8, 130, 40, 8),
                DlgEditText(PRINT_IDC_SCALE, 50, 128, 30, 12, WS_GROUP | WS_TABSTOP | ES_NUMBER),
                DlgControl("", PRINT_IDC_SCALE_SPIN, UPDOWN_CLASS, 0, 80, 128, 10, 12),
                DlgPushButton("Calculate opti&mal Scale", PRINT_IDC_OPTIMAL_SCALE, 100, 127, 100, 14, WS_TABSTOP),
                DlgDefPushButton("OK", IDOK, 8, 192, 50, 14, WS_GROUP | WS_TABSTOP),
                DlgPushButton("Cancel", IDCANCEL, 64, 192, 50, 14, WS_TABSTOP),
                DlgPushButton("&Preview", PRINT_IDC_PREVIEW, 120, 192, 50, 14, WS_TABSTOP),
                DlgPushButton("&Help", PRINT_IDC_HELP, 176, 192, 50, 14, WS_TABSTOP),
            },
            "MS Sans Serif",
            8});
    plat_registerDialog(module, PlatDialog{PRINT_ABORT_TEMPLATE,
                                           0,
                                           "Printing",
                                           dialogStyle,
                                           40,
                                           40,
                                           180,
                                           80,
                                           {
                                               DlgCText("", PRINT_IDC_ABORT_PRINTER, 8, 8, 164, 8),
                                               DlgCText("", PRINT_IDC_ABORT_TITLE, 8, 20, 164, 8),
                                               DlgCText("", PRINT_IDC_ABORT_PAGE, 8, 32, 164, 8),
                                               DlgDefPushButton("Cancel", IDCANCEL, 65, 56, 50, 14, WS_TABSTOP),
                                           },
                                           "MS Sans Serif",
                                           8});
}
