// The controller reports, printed and structured: the controller collector
// they share (the reportable controllers of a scope, in label order), and
// the printed report, whose control-unit listing the switch report prints
// too.
#pragma once

#include <cstdint>

#include <plat/gdi.h>

#include "graf/rpthos.h"
#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/records.h"

// Adds the controllers of the scope (REPORT_SCOPE_*) to the caller's list,
// sorted by label; linkage controllers, serial-CTC and coupling-facility
// containers and control units inside a director are never reported. The
// list's size.
int32_t rpt_pcu_collectControllers(int32_t scope, OCL* list);
// Adds every reportable controller of the pool, or only the visible ones.
void rpt_pcu_addAllControllers(OCL* list, bool visibleOnly);

// Orders of the controller report, for ocl_sort: CHPIDs by number
// (unsigned); control units, devices and processors as the string report
// orders them.
int32_t rpt_pcu_compareChpidNumbers(intptr_t a, intptr_t b);
inline constexpr OCLCOMPARE rpt_pcu_compareControlUnitNumbers = rpt_hos_compareControlUnitNumbers;
inline constexpr OCLCOMPARE rpt_pcu_compareDeviceNumbers = rpt_hos_compareDeviceNumbers;
inline constexpr OCLCOMPARE rpt_pcu_compareProcessorIds = rpt_hos_compareProcessorIds;

// The control unit's last attachment to the processor or channel
// subsystem, or null.
tagHCUPROC* rpt_pcu_lastAttachment(const tagHCU* cu, const tagHCP* hcp);
// The placeholder channel paths the attachment counts (0 without one), at
// most as many as a channel subsystem has paths, whatever a file holds.
inline constexpr uint32_t RPT_PCU_MAX_PATHS = 256;
uint32_t rpt_pcu_placeholderPaths(const tagHCUPROC* attachment);
// The controllers the collector finds for the scope, for the dialog.
int32_t rpt_pcu_countControllers(int32_t collectorScope);

// The printed controller report ("Controllers"): for each controller of
// the collector scope that the controller limiter accepts, its diagram page
// and its text page, as the report selection asks. False when a page could
// not be started or the user cancelled.
bool rpt_pcu_printControllerReport(HDC dc);
// The text page of one controller.
bool rpt_pcu_printController(HDC dc, tagCONTROLLER* controller);
// Its segments from y (advanced).
bool rpt_pcu_printSegments(HDC dc, const tagCONTROLLER* controller, int32_t& y);
// The control units of the segment with their devices and the processors
// they are defined to, from y (advanced) with the left edge x.
bool rpt_pcu_printControlUnits(HDC dc, const tagSEGMENT* segment, int32_t x, int32_t& y);
// A channel interface with the route that reaches it, and a device
// interface with the string interfaces cabled to it; xCable is the cable
// column.
bool rpt_pcu_printChannelInterface(HDC dc, tagCUINT* interface, int32_t x, int32_t& y, int32_t xCable);
bool rpt_pcu_printDeviceInterface(HDC dc, const tagDEVINT* interface, int32_t x, int32_t& y, int32_t xCable);
