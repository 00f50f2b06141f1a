// The pieces every painter of a cable end draws alike: its connection line
// with its route, the terminator of a parallel chain, the destination text
// that tells where the cable goes and the cable label (ID and length),
// written in staggered rows so that neighbouring labels do not overlap.
// Each routine draws into the DC of the current pass and puts the DC's
// text alignment, background and font back. User-interface thread only.
#pragma once

#include <cstdint>

#include <plat/gdi.h>

#include "objs/records.h"

// Bits of a cable end's display flags and marks the painters share: its
// cable is not labelled and its middle segment dashed; its connection is
// hidden; it lies on a selected connection.
inline constexpr uint16_t CAB_DISPLAY_NOT_LABELLED = 0x2000;
inline constexpr uint16_t CAB_DISPLAY_HIDDEN_CONNECTION = 0x200;
inline constexpr uint16_t CAB_MARK_ON_SELECTED_CONNECTION = 0x2;
// The step between two staggered rows of cable texts.
inline constexpr int32_t CAB_TEXT_ROW_STEP = 12;

// The route's horizontal extent meets the trivial clip.
bool cab_routeMeetsClip(const LINEBLOCK& line);

// The running label row, shared by every painter of a pass; painters reset
// it where their kind starts a new group.
int32_t cab_staggerCounter();
int32_t cab_setStaggerCounter(int32_t value);
// The next row, modulo the stagger levels; the new row.
int32_t cab_advanceStagger();

// The line of the cable end at y from its connection (nothing without one),
// with the route the layout gave it.
void cab_paintConnectionLine(HDC dc, const tagCMINT* cableEnd, const tagHEADER* connection, int32_t y);
// A "T" at the cable end's hot x; IfLast only when the cable end is the
// logical end of the last element of the chain of the connection's cable
// source.
void cab_paintTerminator(HDC dc, const tagCMINT* cableEnd, int32_t y, HPEN pen);
void cab_terminatorIfLast(HDC dc, const tagCMINT* cableEnd, const tagHEADER* connection, int32_t y, HPEN pen);
// The cable label of the cable end centred in the box, in the next row.
void cab_paintCableLabel(HDC dc, const tagCMINT* cableEnd, const RECT& box, int32_t y);
// The cable label of a connector, above or below it by its zone, in the
// connector's own row.
void cab_paintConnectorLabel(HDC dc, const tagCONNECTOR* connector);
// Where the cable at the end goes and, when labelled at this end, its label.
void cab_paintDestination(HDC dc, const tagCMINT* cableEnd, int32_t y);
// The cable texts above a string interface (and above any cable end the
// painters label upwards: director ports, CU interfaces), beside a crossbar
// port and below a device-side interface.
void cab_paintStringCableText(HDC dc, const tagCMINT* cableEnd, int32_t y);
void cab_paintSideCableText(HDC dc, const tagCMINT* cableEnd, int32_t x, int32_t y);
void cab_paintLowerCableText(HDC dc, const tagCMINT* cableEnd, const RECT& box, int32_t y);
