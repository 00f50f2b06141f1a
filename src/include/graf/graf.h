// Start-up of the graphics library and the process-wide settings of the
// diagram view and of diagram printing. Sizes are in diagram units (one
// millimetre at actual size), truth values 0 or 1. Every setter stores its
// argument and returns it. User-interface thread only.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Stores the instance and the main window, checks the base library's file
// format version (an internal failure otherwise) and gives every setting its
// start value. Returns 1.
int32_t graf_Init(HINSTANCE instance, HWND mainWindow);
// Checks the default printer, then makes the diagram one page of the paper's
// size and marks positions dirty, so that the next paint rebuilds it.
void graf_InitPrinter();
// Stores the display window and reads its pixels per inch (times ten).
HWND graf_setHWndDisplay(HWND display);
HWND graf_setHwndStatus(HWND status);
uint32_t graf_setGdwTraceClassesEnabled(uint32_t mask);

HINSTANCE graf_getInstance();
// The module that holds the library's resources.
HINSTANCE graf_resourceModule();
HWND graf_getHWndMain();
HWND graf_getHWndDisplay();
HWND graf_getHwndStatus();
uint32_t graf_getGdwTraceClassesEnabled();
// The base library's names, copied at start-up.
LPCSTR graf_getAppName();
LPCSTR graf_getProgName();

// Defines the getter and setter of a 32-bit setting.
#define GRAF_SETTING(getter, setter)                                                                                   \
    int32_t getter();                                                                                                  \
    int32_t setter(int32_t value)

GRAF_SETTING(getGBorderT, setGBorderT);
GRAF_SETTING(getGBorderL, setGBorderL);
GRAF_SETTING(getGBorderR, setGBorderR);
GRAF_SETTING(getGBorderB, setGBorderB);
GRAF_SETTING(getGPaperWidth, setGPaperWidth);
GRAF_SETTING(getGPaperLength, setGPaperLength);
GRAF_SETTING(getGPagesX, setGPagesX);
GRAF_SETTING(getGPagesY, setGPagesY);
GRAF_SETTING(getGnPrintPct, setGnPrintPct);
GRAF_SETTING(getGlDiagramWidth, setGlDiagramWidth);
GRAF_SETTING(getGlDiagramHt, setGlDiagramHt);
// Painting goes to a printer page rather than to the screen.
GRAF_SETTING(getGbPrinting, setGbPrinting);
// The printed reports draw a one-object page; painters treat it as printing.
GRAF_SETTING(getGbReportDrawing, setGbReportDrawing);
GRAF_SETTING(getGbPaintSelectedCablesOnly, setGbPaintSelectedCablesOnly);
GRAF_SETTING(getGbSelectCables, setGbSelectCables);
GRAF_SETTING(getGbSkipInteriors, setGbSkipInteriors);
GRAF_SETTING(getGbSkipShadow, setGbSkipShadow);
GRAF_SETTING(getHaveValidPrinter, setHaveValidPrinter);
GRAF_SETTING(getActualSize, setActualSize);
GRAF_SETTING(getMaximumSize, setMaximumSize);
GRAF_SETTING(getFitZoom, setFitZoom);
GRAF_SETTING(getPreviousView, setPreviousView);
GRAF_SETTING(getShowHide, setShowHide);
GRAF_SETTING(getSubCrtWiz, setSubCrtWiz);
// Label rows that cable labels rotate through.
GRAF_SETTING(getGnStaggerLevels, setGnStaggerLevels);
GRAF_SETTING(getGbHaveMonochromePrinter, setGbHaveMonochromePrinter);
GRAF_SETTING(getGnSmallestFontHeight, setGnSmallestFontHeight);
GRAF_SETTING(getGbOptimalScaling, setGbOptimalScaling);
// A hidden connection's stub lies stub unit x 4 + 8 units from its interface.
GRAF_SETTING(getGnStubUnit, setGnStubUnit);
GRAF_SETTING(getGnTitleBlockHt, setGnTitleBlockHt);
GRAF_SETTING(getGnFooterBlockHt, setGnFooterBlockHt);
// The printed reports' settings.
GRAF_SETTING(getGnReportUnit, setGnReportUnit);
GRAF_SETTING(getGnReportKinds, setGnReportKinds);
GRAF_SETTING(getGnReportOption, setGnReportOption);
GRAF_SETTING(getGnReportSet, setGnReportSet);

// True when warning colours apply: always for connection lines (lines 1),
// for object boxes only on the screen.
int32_t getGbPrintingWYSIWYG(int32_t lines);
// Display pixels per inch times ten; 0 until the display window is set.
int32_t getGlcxInchX10();
int32_t getGlcyInchX10();
