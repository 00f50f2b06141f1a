#include "graf/print.h"

#include <cstring>
#include <vector>

#include <plat/controls.h>
#include <plat/dlg.h>
#include <plat/msgbox.h>
#include <plat/print.h>
#include <plat/printdlg.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "graf/diagram.h"
#include "graf/drawtext.h"
#include "graf/graf.h"
#include "graf/pagetest.h"
#include "graf/paint.h"
#include "graf/printer.h"
#include "graf/select.h"
#include "graf/zoom.h"
#include "objs/fatal.h"
#include "objs/fmgmt.h"
#include "objs/globalflags.h"
#include "objs/obufile.h"
#include "objs/oglobals.h"
#include "objs/safestr.h"
#include "objs/utilwin.h"

#include "printjob.h"

namespace {

constexpr char NO_PRINTER_DC[] =
    "An invalid printer device context was returned. Printing is not possible and has been cancelled.";

// The job.
HWND g_abortDialog = nullptr;
int32_t g_aborted = 0;
int32_t g_pagesPrinted = 0;
int32_t g_totalPages = -1;
char g_docTitle[32] = "";

// The user's choices for the job.
struct JobOptions {
    bool snapshot = false;
    bool onePage = false;
    bool rowsFirst = true;
    bool printAll = true;
    int32_t fromPage = 1;
    int32_t toPage = -1;
};

// The two clip regions of a page, in device pixels.
struct PageClips {
    HRGN graphics = nullptr;
    HRGN text = nullptr;

    void make(const RECT& r)
    {
        graphics = CreateRectRgnIndirect(&r);
        text = CreateRectRgnIndirect(&r);
    }
    void remove()
    {
        DeleteObject(graphics);
        DeleteObject(text);
        graphics = text = nullptr;
    }
};

// What a snapshot of the window prints: the window's area in diagram units,
// and the area grown to the page's aspect around it.
struct Snapshot {
    RECT window{0, 0, 0, 0};
    RECT area{0, 0, 0, 0};
};

void reportFailure()
{
    if (!g_aborted)
        showLastErrorMessage();
}

POINT displayCentre()
{
    HWND display = graf_getHWndDisplay();
    RECT client{0, 0, 0, 0};
    GetClientRect(display, &client);
    POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
    HDC dc = GetDC(display);
    paint_initDC(dc);
    DPtoLP(dc, &centre, 1);
    ReleaseDC(display, dc);
    return centre;
}

RECT displayArea()
{
    HWND display = graf_getHWndDisplay();
    RECT client{0, 0, 0, 0};
    GetClientRect(display, &client);
    POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
    HDC dc = GetDC(display);
    paint_initDC(dc);
    DPtoLP(dc, corners, 2);
    ReleaseDC(display, dc);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void saveView()
{
    // The instance first: the saved copy is made after it.
    const PageParams& page = PageParams::getInstance();
    PrintSavedView& saved = print_savedView();
    saved.page = page;
    saved.pageBreaks = getGlobalFlag(PRINT_PAGE_BREAKS_FLAG);
    saved.zoom = getZoomFactor();
    saved.centre = displayCentre();
}

// The print dialog; the printer DC (null after Cancel or without one) and
// the choices.
HDC runPrintDialog(JobOptions& job)
{
    int32_t pages = getGPagesX() * getGPagesY();
    if (!getGlobalFlag(PRINT_PAGE_BREAKS_FLAG)) {
        graf_setShowPageBreaks(1);
        pages = getGPagesX() * getGPagesY();
        graf_setShowPageBreaks(0);
    }
    PRINTDLG pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = graf_getHWndMain();
    pd.hDevMode = graf_getPrinterDevMode();
    pd.hDevNames = graf_getPrinterDevNames();
    pd.Flags =
        PD_USEDEVMODECOPIESANDCOLLATE | PD_ENABLEPRINTTEMPLATE | PD_ENABLEPRINTHOOK | PD_RETURNDC | PD_NOSELECTION;
    pd.nMinPage = pd.nFromPage = 1;
    pd.nMaxPage = pd.nToPage = static_cast<WORD>(pages);
    pd.hInstance = graf_resourceModule();
    pd.lpfnPrintHook = print_dialogHook;
    pd.lpPrintTemplateName = PRINT_DLG_TEMPLATE;

    setGlobalFlag(PRINT_PAGE_BREAKS_FLAG, 1);
    setInCommand(0);
    const BOOL ok = PrintDlg(&pd);
    setInCommand(1);
    // OK with a printer whose DC cannot be made answers the printer all the
    // same, without a DC.
    if (!ok && CommDlgExtendedError() != PDERR_CREATEICFAILURE)
        return nullptr;
    graf_setPrinterBlocks(pd.hDevMode, pd.hDevNames);
    if (!pd.hDC) {
        util_appMessageBox(NO_PRINTER_DC, MB_OK | MB_ICONINFORMATION);
        return nullptr;
    }

    const PrintChoice& choice = print_choice();
    if (choice.format != PRINT_IDC_SNAPSHOT && choice.format != PRINT_IDC_ONE_PAGE && choice.format != PRINT_IDC_FULL)
        LocalAssertFail(__FILE_NAME__, __LINE__);
    job.snapshot = choice.format == PRINT_IDC_SNAPSHOT;
    job.onePage = choice.format == PRINT_IDC_ONE_PAGE;
    if (!job.snapshot) {
        setGlobalFlag(PRINT_PAGE_BREAKS_FLAG, 1);
        print_takePrinterGeometry();
        if (job.onePage)
            print_fitToOnePage();
        else
            diagram_buildIfParamsHaveChanged();
    }
    job.rowsFirst = choice.order == PRINT_IDC_ROWS_FIRST;
    job.printAll = choice.paper == PRINT_IDC_ALL_PAGES;
    if (pd.Flags & PD_PAGENUMS) {
        job.fromPage = pd.nFromPage;
        job.toPage = pd.nToPage;
    }
    return pd.hDC;
}

// The snapshot keeps the window's aspect on the printed page: the area grows
// in height or width to the printer's, centred on the window.
Snapshot takeSnapshot(HDC dc)
{
    Snapshot shot;
    const RECT window = displayArea();
    const double w = window.right - window.left;
    // An empty window or printer axis counts as one unit, not a division by 0.
    const double h = window.bottom > window.top ? window.bottom - window.top : 1;
    const int vertres = GetDeviceCaps(dc, VERTRES);
    const double d = double(GetDeviceCaps(dc, HORZRES)) / (vertres > 0 ? vertres : 1);
    PageParams& page = PageParams::getInstance();
    shot.window = window;
    shot.area = window;
    if (d < w / h) {
        const double extra = w / d - h;
        shot.area.top -= static_cast<LONG>(extra / 2);
        page.setScale(page.getUsableWidthMM() * 100.0 / w);
    } else {
        const double extra = h * d - w;
        shot.area.left -= static_cast<LONG>(extra / 2);
        page.setScale(page.getUsableHeightMM() * 100.0 / h);
    }
    return shot;
}

// Paints the graphics layer of the page at `origin` and, unless `stopWhenMarked`
// finds the page no longer empty, its text layer.
void paintPage(HDC dc, POINT origin, const PageClips& clips, bool stopWhenMarked)
{
    const PageParams& page = PageParams::getInstance();
    SelectClipRgn(dc, clips.graphics);
    paint_setTrivClipRect(origin.x, origin.y, origin.x + page.getPageWidth(), origin.y + page.getPageHeight());
    paint_allGraphics(dc);
    if (stopWhenMarked && !isEmptyPage())
        return;
    SelectClipRgn(dc, clips.text);
    paint_allText(dc);
}

// One page on the sheet; false when it failed or the job was aborted.
bool printPage(HDC dc, POINT origin, PageClips& clips, const Snapshot* shot, bool printAll)
{
    print_countPage();
    if (StartPage(dc) <= 0) {
        reportFailure();
        return false;
    }
    setEmptyPage(1);
    SetMapMode(dc, MM_ANISOTROPIC);
    PageParams::getInstance().preparePrinterDC(dc, 0, 0);
    SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
    PageClips shotClips;
    if (shot) {
        POINT corners[2] = {{shot->window.left, shot->window.top}, {shot->window.right, shot->window.bottom}};
        LPtoDP(dc, corners, 2);
        shotClips.make(RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y});
    }
    paintPage(dc, origin, shot ? shotClips : clips, false);
    // A started page is always ended, so that the next one starts on a sheet
    // of its own; only pages that show something get their label.
    if (!isEmptyPage() || printAll)
        paint_pageRowColumn(dc);
    const bool ended = EndPage(dc) > 0;
    shotClips.remove();
    print_resetPageDC(dc);
    if (!ended) {
        reportFailure();
        return false;
    }
    return !g_aborted;
}

int32_t pageNumber(bool rowsFirst, int32_t row, int32_t column)
{
    return rowsFirst ? getGPagesX() * row + column + 1 : getGPagesY() * column + row + 1;
}

POINT pageOrigin(int32_t row, int32_t column)
{
    const PageParams& page = PageParams::getInstance();
    return POINT{page.getLeftMargin() + column * page.getPageWidth(), page.getTopMargin() + row * page.getPageHeight()};
}

// Which pages of the grid show something, by cell (row x pages across +
// column); cells outside the range stay empty.
std::vector<bool> findPagesInUse(HDC printerDC, const JobOptions& job, const PageClips& clips)
{
    const int32_t across = getGPagesX();
    const int32_t down = getGPagesY();
    std::vector<bool> inUse(static_cast<size_t>(across) * static_cast<size_t>(down), false);
    HDC dc = CreateCompatibleDC(printerDC);
    for (int32_t row = 0; row < down; ++row)
        for (int32_t column = 0; column < across; ++column) {
            const int32_t n = pageNumber(job.rowsFirst, row, column);
            if (n < job.fromPage || n > job.toPage)
                continue;
            setPageRow(row + 1);
            setPageColumn(column + 1);
            setEmptyPage(1);
            PageParams::getInstance().preparePrinterDC(dc, row, column);
            paintPage(dc, pageOrigin(row, column), clips, true);
            inUse[static_cast<size_t>(row) * across + column] = !isEmptyPage();
        }
    DeleteDC(dc);
    return inUse;
}

// Every page of the range in the chosen order; false when one failed.
bool printGrid(HDC dc, const JobOptions& job, PageClips& clips, const std::vector<bool>& inUse)
{
    const int32_t across = getGPagesX();
    const int32_t down = getGPagesY();
    const int32_t outer = job.rowsFirst ? down : across;
    const int32_t inner = job.rowsFirst ? across : down;
    for (int32_t i = 0; i < outer; ++i)
        for (int32_t j = 0; j < inner; ++j) {
            const int32_t row = job.rowsFirst ? i : j;
            const int32_t column = job.rowsFirst ? j : i;
            const int32_t n = pageNumber(job.rowsFirst, row, column);
            if (n < job.fromPage || n > job.toPage)
                continue;
            if (!job.printAll && !inUse[static_cast<size_t>(row) * across + column])
                continue;
            setPageRow(row + 1);
            setPageColumn(column + 1);
            if (!printPage(dc, pageOrigin(row, column), clips, nullptr, job.printAll))
                return false;
        }
    return true;
}

// The job on the printer DC from StartDoc to EndDoc (or AbortDoc).
void runJob(HDC dc, JobOptions& job, PageClips& clips, bool& fontsMade)
{
    // A cancel of an earlier job must not silence this one's failures.
    g_aborted = 0;
    setGbPrinting(1);
    DOCINFO info{};
    info.cbSize = sizeof info;
    info.lpszDocName = g_docTitle;
    info.lpszOutput = graf_getPrinterPort();
    if (StartDoc(dc, &info) <= 0) {
        reportFailure();
        return;
    }
    PageParams& page = PageParams::getInstance();
    page.setFromPrinter(dc);
    const int horzres = GetDeviceCaps(dc, HORZRES);
    const int vertres = GetDeviceCaps(dc, VERTRES);
    print_openProgressDialog(g_docTitle, 0, -1);
    if (job.fromPage < 1)
        job.fromPage = 1;
    if (job.toPage == -1)
        job.toPage = getGPagesX() * getGPagesY();
    Snapshot shot;
    if (job.snapshot) {
        shot = takeSnapshot(dc);
        job.fromPage = job.toPage = 1;
    } else {
        clips.make(RECT{0, 0, horzres, vertres});
    }
    setGbSkipInteriors(0);
    setGbSkipShadow(0);
    drawtext_initFonts(dc, job.onePage ? static_cast<int32_t>(page.getScale() * 10) : 1000);
    fontsMade = true;

    std::vector<bool> inUse;
    if (!job.snapshot && !job.printAll) {
        inUse = findPagesInUse(dc, job, clips);
        g_totalPages = 0;
        for (bool used : inUse)
            g_totalPages += used ? 1 : 0;
    } else {
        g_totalPages = job.toPage - job.fromPage + 1;
    }
    ShowWindow(g_abortDialog, SW_SHOW);
    UpdateWindow(g_abortDialog);
    g_aborted = 0;
    bool printed = SetAbortProc(dc, cm_abortProc) > 0;
    if (!printed)
        reportFailure();
    else if (job.snapshot)
        printed = printPage(dc, POINT{shot.area.left, shot.area.top}, clips, &shot, true);
    else
        printed = printGrid(dc, job, clips, inUse);
    if (printed && EndDoc(dc) <= 0) {
        reportFailure();
        printed = false;
    }
    if (!printed)
        AbortDoc(dc);
}

// The view as it was before the job, with the chosen printer's geometry.
void restoreView(bool fontsMade)
{
    const PrintSavedView& saved = print_savedView();
    // Off first: margins apply while printing, and the page must come back
    // as it was before the job.
    setGbPrinting(0);
    print_restorePageParams();
    print_takePrinterGeometry();
    diagram_buildIfParamsHaveChanged();
    // The second zoom centres on a diagram the first may have resized.
    paint_ZoomTo(saved.zoom, saved.centre);
    paint_ZoomTo(saved.zoom, saved.centre);
    setTextDirty(1);
    if (fontsMade)
        drawtext_destroyFonts();
    select_unMarkSelections();
}

} // namespace

PrintSavedView& print_savedView()
{
    static PrintSavedView saved;
    return saved;
}

void print_restorePageParams()
{
    const PrintSavedView& saved = print_savedView();
    PageParams& page = PageParams::getInstance();
    page = saved.page;
    setGlobalFlag(PRINT_PAGE_BREAKS_FLAG, saved.pageBreaks);
    page.recalculate();
}

void print_takePrinterGeometry()
{
    if (HDC dc = graf_createPrinterDC()) {
        PageParams::getInstance().setFromPrinter(dc);
        DeleteDC(dc);
    }
}

void print_documentTitle(LPCSTR appName, LPCSTR configName, char (&title)[32])
{
    char text[1024];
    if (configName && *configName) {
        // The file's own name: a path may be written with either separator.
        const char* name = configName;
        for (const char* c = configName; *c; ++c)
            if (*c == '\\' || *c == '/')
                name = c + 1;
        wsprintf(text, "%s - %s", appName, name);
    } else {
        wsprintf(text, "%s - (untitled)", appName);
    }
    safe_lstrcpy(title, text, sizeof title);
}

void cm_printScale()
{
    print_documentTitle(graf_getAppName(), fMgmt_getCFGName(), g_docTitle);
    saveView();
    select_markSelections(0);
    JobOptions job;
    PageClips clips;
    bool fontsMade = false;
    if (HDC dc = runPrintDialog(job)) {
        runJob(dc, job, clips, fontsMade);
        print_closeProgressDialog();
        DeleteDC(dc);
    }
    clips.remove();
    restoreView(fontsMade);
}

BOOL cm_abortProc(HDC /*dc*/, int /*code*/)
{
    MSG msg;
    while (!g_aborted && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (g_abortDialog && IsDialogMessage(g_abortDialog, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return g_aborted ? FALSE : TRUE;
}

INT_PTR CALLBACK print_abortDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemText(dialog, PRINT_IDC_ABORT_PRINTER, graf_getPrinterDevice());
        SetDlgItemText(dialog, PRINT_IDC_ABORT_TITLE, g_docTitle);
        return TRUE;
    case WM_PAINT: {
        char text[64];
        if (g_totalPages < 0) {
            wsprintf(text, "Printing page %u", unsigned(g_pagesPrinted));
        } else {
            const int32_t shown = g_pagesPrinted < 1              ? 1
                                  : g_pagesPrinted > g_totalPages ? g_totalPages
                                                                  : g_pagesPrinted;
            wsprintf(text, "Printing page %u of %u", unsigned(shown), unsigned(g_totalPages));
        }
        SetDlgItemText(dialog, PRINT_IDC_ABORT_PAGE, text);
        return FALSE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            g_aborted = 1;
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

int32_t cm_getPagesPrinted()
{
    return g_pagesPrinted;
}

int32_t cm_getTotalPages()
{
    return g_totalPages;
}

int32_t cm_isAborted()
{
    return g_aborted;
}

HWND cm_getAbortDialog()
{
    return g_abortDialog;
}

HWND print_openProgressDialog(LPCSTR documentName, int32_t pagesPrinted, int32_t totalPages)
{
    if (documentName != g_docTitle)
        safe_lstrcpy(g_docTitle, documentName, sizeof g_docTitle);
    HWND main = graf_getHWndMain();
    EnableWindow(main, FALSE);
    g_pagesPrinted = pagesPrinted;
    g_totalPages = totalPages;
    g_aborted = 0;
    g_abortDialog = CreateDialogParam(graf_resourceModule(), PRINT_ABORT_TEMPLATE, main, print_abortDialogProc, 0);
    return g_abortDialog;
}

void print_closeProgressDialog()
{
    EnableWindow(graf_getHWndMain(), TRUE);
    if (g_abortDialog)
        DestroyWindow(g_abortDialog);
    g_abortDialog = nullptr;
}

void print_countPage()
{
    ++g_pagesPrinted;
    if (!g_abortDialog)
        return;
    InvalidateRect(g_abortDialog, nullptr, TRUE);
    UpdateWindow(g_abortDialog);
}

void print_resetPageDC(HDC dc)
{
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 1, 1, nullptr);
    SetTextAlign(dc, TA_LEFT);
    SelectClipRgn(dc, nullptr);
}
