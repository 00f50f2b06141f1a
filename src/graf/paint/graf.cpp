/*
 * Holds the library-wide state that the drawing code reads: window handles, names, display
 * resolution and a long list of integer settings. graf_Init stores the handles, sets defaults,
 * resets the zoom and text caches and registers bitmaps and dialogs. graf_InitPrinter then derives
 * the diagram size from the paper size, and graf_setHWndDisplay measures the resolution that
 * metric mapping depends on. The state is plain file-level data without locking, and the setters
 * store what they are given unchecked.
 */
#include "graf/graf.h"

#include <plat/gdi.h>
#include <plat/res.h>
#include <plat/text.h>
#include <plat/wm.h>

#include "graf/draw.h"
#include "graf/drawtext.h"
#include "graf/generatecd.h"
#include "graf/pagesetup.h"
#include "graf/print.h"
#include "graf/printer.h"
#include "graf/reports.h"
#include "graf/rptdriver.h"
#include "graf/rptlab.h"
#include "graf/zoom.h"
#include "objs/calllog.h"
#include "objs/fatal.h"
#include "objs/oglobals.h"
#include "objs/safestr.h"

namespace {

// The configuration-file format this library draws.
constexpr int32_t GRAF_VERSION = 185;
constexpr int32_t GRAF_MINOR_VERSION = 4550;
constexpr int32_t APP_NAME_SIZE = 64;
constexpr int32_t PROG_NAME_SIZE = 16;

HINSTANCE g_instance = nullptr;
HWND g_main = nullptr;
HWND g_display = nullptr;
HWND g_status = nullptr;
uint32_t g_traceClasses = 0;
char g_appName[APP_NAME_SIZE] = "";
char g_progName[PROG_NAME_SIZE] = "";
// Pixels per inch times ten, so 96 becomes 960. Both stay 0 until graf_setHWndDisplay gets a DC,
// and until then a metric mapping has no usable extent.
int32_t g_cxInchX10 = 0;
int32_t g_cyInchX10 = 0;

std::string hex(uint32_t value)
{
    // The longest result, "0x" with eight digits and the terminator, takes 11 of the 16
    // characters.
    char text[16];
    wsprintf(text, "0x%lX", value);
    return text;
}

} // namespace

// Each use defines a file-local variable with its getter and setter, so it must stand at namespace
// scope. The variable starts at 0, and the setter hands back the value it stored.
#define GRAF_SETTING_BODY(variable, getter, setter)                                                                    \
    namespace {                                                                                                        \
    int32_t variable = 0;                                                                                              \
    }                                                                                                                  \
    int32_t getter()                                                                                                   \
    {                                                                                                                  \
        return variable;                                                                                               \
    }                                                                                                                  \
    int32_t setter(int32_t value)                                                                                      \
    {                                                                                                                  \
        variable = value;                                                                                              \
        return value;                                                                                                  \
    }

// graf_Init gives defaults to some of these; the others keep 0 or their last value. The print
// percentage is one it does not set directly, and while it is 0 drawtext_selectClassFont takes the
// small fonts on paper.
GRAF_SETTING_BODY(g_borderT, getGBorderT, setGBorderT)
GRAF_SETTING_BODY(g_borderL, getGBorderL, setGBorderL)
GRAF_SETTING_BODY(g_borderR, getGBorderR, setGBorderR)
GRAF_SETTING_BODY(g_borderB, getGBorderB, setGBorderB)
GRAF_SETTING_BODY(g_paperWidth, getGPaperWidth, setGPaperWidth)
GRAF_SETTING_BODY(g_paperLength, getGPaperLength, setGPaperLength)
GRAF_SETTING_BODY(g_pagesX, getGPagesX, setGPagesX)
GRAF_SETTING_BODY(g_pagesY, getGPagesY, setGPagesY)
GRAF_SETTING_BODY(g_printPct, getGnPrintPct, setGnPrintPct)
GRAF_SETTING_BODY(g_diagramWidth, getGlDiagramWidth, setGlDiagramWidth)
GRAF_SETTING_BODY(g_diagramHt, getGlDiagramHt, setGlDiagramHt)
GRAF_SETTING_BODY(g_printing, getGbPrinting, setGbPrinting)
GRAF_SETTING_BODY(g_reportDrawing, getGbReportDrawing, setGbReportDrawing)
GRAF_SETTING_BODY(g_selectedCablesOnly, getGbPaintSelectedCablesOnly, setGbPaintSelectedCablesOnly)
GRAF_SETTING_BODY(g_selectCables, getGbSelectCables, setGbSelectCables)
GRAF_SETTING_BODY(g_skipInteriors, getGbSkipInteriors, setGbSkipInteriors)
GRAF_SETTING_BODY(g_skipShadow, getGbSkipShadow, setGbSkipShadow)
GRAF_SETTING_BODY(g_haveValidPrinter, getHaveValidPrinter, setHaveValidPrinter)
GRAF_SETTING_BODY(g_actualSize, getActualSize, setActualSize)
GRAF_SETTING_BODY(g_maximumSize, getMaximumSize, setMaximumSize)
GRAF_SETTING_BODY(g_fitZoom, getFitZoom, setFitZoom)
GRAF_SETTING_BODY(g_previousView, getPreviousView, setPreviousView)
GRAF_SETTING_BODY(g_showHide, getShowHide, setShowHide)
GRAF_SETTING_BODY(g_subCrtWiz, getSubCrtWiz, setSubCrtWiz)
GRAF_SETTING_BODY(g_staggerLevels, getGnStaggerLevels, setGnStaggerLevels)
GRAF_SETTING_BODY(g_monochromePrinter, getGbHaveMonochromePrinter, setGbHaveMonochromePrinter)
GRAF_SETTING_BODY(g_smallestFontHeight, getGnSmallestFontHeight, setGnSmallestFontHeight)
GRAF_SETTING_BODY(g_optimalScaling, getGbOptimalScaling, setGbOptimalScaling)
GRAF_SETTING_BODY(g_stubUnit, getGnStubUnit, setGnStubUnit)
GRAF_SETTING_BODY(g_titleBlockHt, getGnTitleBlockHt, setGnTitleBlockHt)
GRAF_SETTING_BODY(g_footerBlockHt, getGnFooterBlockHt, setGnFooterBlockHt)
GRAF_SETTING_BODY(g_reportUnit, getGnReportUnit, setGnReportUnit)
GRAF_SETTING_BODY(g_reportKinds, getGnReportKinds, setGnReportKinds)
GRAF_SETTING_BODY(g_reportOption, getGnReportOption, setGnReportOption)
GRAF_SETTING_BODY(g_reportSet, getGnReportSet, setGnReportSet)

int32_t graf_Init(HINSTANCE instance, HWND mainWindow)
{
    calllog_record("graf_Init");
    g_instance = instance;
    g_main = mainWindow;
    // The configuration format has to match both numbers exactly; a newer minor version fails the
    // check just as an older one does.
    LOCALASSERT(getCurrentVersion() == GRAF_VERSION && getCurrentMinorVersion() == GRAF_MINOR_VERSION);
    safe_lstrcpy(g_appName, oglobals_getAppName(), APP_NAME_SIZE);
    safe_lstrcpy(g_progName, oglobals_getProgName(), PROG_NAME_SIZE);
    // These sizes become the diagram size in graf_InitPrinter, unless the paper settings change in
    // between.
    setGPaperWidth(266);
    setGPaperLength(202);
    setGBorderT(0);
    setGBorderL(0);
    setGBorderR(0);
    setGBorderB(0);
    setGnStaggerLevels(4);
    // hittest.cpp turns this unit into a stub length: 2 * 4 + 8 = 16.
    setGnStubUnit(2);
    setGbSelectCables(1);
    setGnTitleBlockHt(30);
    setGnFooterBlockHt(13);
    setGnReportUnit(576);
    setGnReportKinds(-1);
    setGnReportOption(1);
    setGnReportSet(0);
    setGbReportDrawing(0);
    setGbPrinting(0);
    setFitZoom(1);
    // While this is on, drawtext_heightLegible records heights instead of judging them, so normal
    // drawing needs it off.
    setGbOptimalScaling(0);
    paint_initZoom();
    // With the heights back at 0, drawtext_initFonts makes no fonts until classes are set again.
    // Forgetting the probes makes legibility be measured afresh, now with the main window stored
    // above.
    drawtext_clearClassHeights();
    drawtext_forgetScreenProbes();
    draw_registerBitmaps();
    // The dialogs are registered with the module found by name, not with the instance passed in,
    // which is merely stored for graf_getInstance.
    print_registerDialogs(graf_resourceModule());
    pagesetup_registerDialog(graf_resourceModule());
    generatecd_registerDialog(graf_resourceModule());
    rpt_registerIndexDialog(graf_resourceModule());
    rpt_lab_registerDialogs(graf_resourceModule());
    reports_registerDialogs(graf_resourceModule());
    return 1;
}

void graf_InitPrinter()
{
    calllog_record("graf_InitPrinter");
    graf_checkPrinter();
    // Read after graf_checkPrinter, so the diagram takes whatever paper size is set once that call
    // returns. With one page each way, the diagram is as large as one sheet.
    setGlDiagramHt(getGPaperLength());
    setGlDiagramWidth(getGPaperWidth());
    setGPagesX(1);
    setGPagesY(1);
    setPositionDirty(1);
}

HWND graf_setHWndDisplay(HWND display)
{
    calllog_record("graf_setHWndDisplay");
    g_display = display;
    // If no DC can be had, the earlier resolution stays in place though the new handle is already
    // stored. A null window makes GetDC return the DC of the whole screen.
    if (HDC dc = GetDC(display)) {
        g_cxInchX10 = GetDeviceCaps(dc, LOGPIXELSX) * 10;
        g_cyInchX10 = GetDeviceCaps(dc, LOGPIXELSY) * 10;
        ReleaseDC(display, dc);
    }
    return display;
}

HWND graf_setHwndStatus(HWND status)
{
    calllog_record("graf_setHwndStatus");
    g_status = status;
    return status;
}

uint32_t graf_setGdwTraceClassesEnabled(uint32_t mask)
{
    calllog_record("graf_setGdwTraceClassesEnabled(" + hex(mask) + ")");
    g_traceClasses = mask;
    return mask;
}

HINSTANCE graf_resourceModule()
{
    // Looked up by name at each call, so the handle is not cached here and nothing has to be set
    // up first.
    return plat_moduleHandle("qavgraf");
}

HINSTANCE graf_getInstance()
{
    return g_instance;
}

HWND graf_getHWndMain()
{
    return g_main;
}

HWND graf_getHWndDisplay()
{
    return g_display;
}

HWND graf_getHwndStatus()
{
    return g_status;
}

uint32_t graf_getGdwTraceClassesEnabled()
{
    return g_traceClasses;
}

LPCSTR graf_getAppName()
{
    // Points into the static buffer, so the caller must not free it, and the next graf_Init
    // rewrites the text behind it.
    return g_appName;
}

LPCSTR graf_getProgName()
{
    return g_progName;
}

int32_t getGbPrintingWYSIWYG(int32_t lines)
{
    // The result is 0 in one case, printing with lines equal to 0. On screen it is 1 whatever
    // lines holds.
    return lines || !getGbPrinting();
}

int32_t getGlcxInchX10()
{
    // Ten times the pixels per inch; divided by 254, the tenths of a millimetre in an inch, it
    // gives pixels per millimetre in whole-number arithmetic.
    return g_cxInchX10;
}

int32_t getGlcyInchX10()
{
    return g_cyInchX10;
}
