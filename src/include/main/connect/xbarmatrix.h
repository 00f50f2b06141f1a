// The configuration matrix of the crossbar configurations dialog (window
// class "statCon"): one configuration of a switch as columns of channel
// interfaces under the dialog's header slots and rows of control-unit
// interfaces, up to 8 by 4 at a time with scroll bars for the rest, a click
// toggling the connections whose points it hits.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/records.h"

constexpr int32_t XBARMATRIX_HIT_RADIUS = 15;
constexpr int32_t XBARMATRIX_COLUMNS = 8;
constexpr int32_t XBARMATRIX_ROWS = 4;

struct CrossbarMatrixGeometry {
    int32_t gridWidth = 0; // the columns' area from the control's left edge; the names stand right of it
    int32_t slots = 0;     // 8, or 4 for a switch of at most 4 channel interfaces
    int32_t columnSpacing = 0;
    int32_t firstColumnX = 0;
    int32_t rows = 0;
    int32_t rowHeight = 0;
    int32_t hScrollMax = 0;
    int32_t vScrollMax = 0;

    int32_t columnX(int32_t column) const { return firstColumnX + column * columnSpacing; }
    int32_t rowY(int32_t row) const { return rowHeight / 2 + row * rowHeight; }
};

// From the control's client height and the grid width the header's lines
// give.
CrossbarMatrixGeometry crossbr1_matrixGeometry(const tagSWITCH* crossbar, int32_t gridWidth, int32_t clientHeight);

// What the matrix shows: process-wide, one configurations dialog at a time.
struct CrossbarMatrixView {
    tagSWITCH* crossbar = nullptr;
    int32_t config = 0;
    int32_t firstPort = 0; // the horizontal scroll position
    int32_t firstLink = 0; // the vertical one
    CrossbarMatrixGeometry geometry;
    bool changed = false;
};
CrossbarMatrixView& crossbr1_matrixView();

// Registers the window class once for the process.
void crossbr1_registerMatrixClass();
// The visible channel and control-unit interfaces.
int32_t crossbr1_visibleColumns(const CrossbarMatrixView& view);
int32_t crossbr1_visibleRows(const CrossbarMatrixView& view);
// Toggles in the shown configuration every point whose centre lies less
// than the hit radius from (x, y) in both directions; how many it toggled.
int32_t crossbr1_toggleAt(CrossbarMatrixView& view, int32_t x, int32_t y);
// The dialog's header for the view: each used slot's channel interface name
// (1070 + slot), the system CHPIDs it reaches (1060 + slot) and its line
// (1050 + slot, from slot 1); unused slots empty, their lines hidden.
void crossbr1_showPortLabels(HWND dialog, const CrossbarMatrixView& view);
