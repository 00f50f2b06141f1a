// The controller band's boxes: a controller with its drop shadow, the
// upper row of channel adapters with their CU interfaces, the lower row of
// device adapters with their device interfaces, the link lines of a
// communication group, the connection lines up from the CU interfaces, and
// the label lines, control-unit numbers and interface names. The band's
// entries themselves are the paint driver's (graf/painters.h).
// A null record or one of another type is an internal failure.
// User-interface thread only, inside a paint pass.
#pragma once

#include <cstdint>

#include <plat/gdi.h>

#include "graf/pcutable.h"
#include "objs/records.h"

// A controller's width (24, 18 in a compressed diagram) and the width a
// label line may widen to when it fits the controller nowhere.
int32_t pcupaint_controllerWidth();
int32_t pcupaint_wideLabelWidth();

void controller_paintGraphics(tagCONTROLLER* controller, HDC dc);
// One table's rows on box; first: the box is the controller's first. The
// separators are drawn with pen, the controller's outline pen.
void controller_paintInterfaces(const PcuInterfaceTable& table, const DIAGPLACE& box, bool first, int32_t warningIndex,
                                HDC dc, HPEN pen);
void cuInterface_paintGraphics(tagCUINT* cuInt, bool first, HDC dc, HPEN pen);
void deviceInterface_paintGraphics(tagDEVINT* devInt, bool first, HDC dc, HPEN pen);
void channelAdapter_paintGraphics(tagCA* adapter, bool first, HDC dc, HPEN pen);
void deviceAdapter_paintGraphics(tagDA* adapter, bool first, HDC dc, HPEN pen);
// The controllers of a communication group side by side, with their links.
void controllerGroup_paintGraphics(tagSUBSYSTEM* subsystem, HDC dc);

// The label modes the band's text entry chose from the fitted font.
struct PcuLabelModes {
    bool drawLabels = true;
    bool labelOnly = false;
    bool wide = false;
    bool withInterfaces = true;
};
void controller_paintText(tagCONTROLLER* controller, HDC dc, const PcuLabelModes& modes);
void controller_paintLabelLines(tagCONTROLLER* controller, HDC dc, const PcuLabelModes& modes);
// segment: null when the table is the whole controller's.
void controller_paintInterfaceTexts(const PcuInterfaceTable& table, const tagSEGMENT* segment, HDC dc);
