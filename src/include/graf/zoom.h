// The view of the diagram in the display window: the zoom factor (in
// thousandths; 1000 shows one diagram unit as one millimetre), the scroll
// position, the scroll bars and the zoom commands of the View menu. The
// display window's size and scroll messages come in through graf/paint.h.
// User-interface thread only.
#pragma once

#include <cstdint>

#include <plat/gdi.h>

struct tagHEADER;

// The zoom factor of actual size.
constexpr int32_t ZOOM_ACTUAL = 1000;

// The view's start values: actual size at the top left corner, the maximum
// zoom to be read again.
void paint_initZoom();

int32_t getZoomFactor();
// Stores the factor and nothing else, so that a measurement can draw at
// another zoom and come back.
int32_t setZoomFactor(int32_t factor);

// The zoom at which the whole diagram fits the window, and whether the
// window's width bounds it.
int32_t paint_fitZoom(bool* widthBound);

// Makes the object visible, selects it and zooms to it, the view showing
// the object's band (a controller's or string's with the lanes around it),
// 300 units wide otherwise. Objects the diagram does not place zoom to the
// object that stands for them.
void paint_zoomToObj(tagHEADER* object);

// Maps the diagram onto the display at the zoom factor and the scroll
// position.
void paint_initDC(HDC dc);
// What paint_initDC maps by: zoom factor, scroll position and page margin.
// A picture is painted at a view of its own and the view put back.
struct PaintView {
    int32_t zoom;
    POINT scroll;
    POINT margin;
};
PaintView paint_getView();
void paint_setView(const PaintView& view);
// The scroll position (the mapping's window origin) and the margin around
// the diagram's page, in diagram units.
POINT paint_getScrollOrigin();
POINT paint_getPageMargin();

// Zooms to the factor, capped at the maximum and raised to the fit zoom,
// so that the diagram point comes to the window's centre.
void paint_ZoomTo(int32_t factor, POINT centre);
void paint_ZoomFitWind();
void paint_ZoomActual();
void paint_ZoomMaximum();
void paint_ZoomIn();
void paint_ZoomOut();

// The greatest zoom the user allows: the INI key "MaxZoom" read once, its
// default the smallest zoom at which texts of height 3 are legible; within
// 615 to 2000.
int32_t paint_getMaxZoomFactor();
// Stores and writes the maximum; a view beyond it, or at the old one, goes
// to the new maximum.
void paint_setMaxZoomFactor(int32_t factor);

// What a named view keeps: the zoom factor and the window's centre in
// diagram units; setCenter brings them back.
void graf_setCenter(int32_t factor, int32_t x, int32_t y);
int32_t graf_getFitZoom();
int32_t graf_getScxPage();
int32_t graf_getScyPage();
