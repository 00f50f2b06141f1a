// What the two printed processor reports share: object texts, the page
// break, the centred report title and the limiter's answer for a processor.
#pragma once

#include <cstdint>
#include <string>

#include <plat/gdi.h>

#include "graf/rptmain.h"
#include "objs/ocl.h"
#include "objs/records.h"

// The object-bar texts: the full one, one with the given switches, and the
// "SN:" serial number (empty without one).
std::string rptmac_fullText(const void* object);
std::string rptmac_partsText(const void* object, uint16_t parts);
std::string rptmac_serialText(const void* object);

// The footer, then a new page with y at its top; false when the page could
// not be started.
bool rptmac_breakPage(HDC dc, int32_t& y);
// The page break when fewer than `lines` body lines are left above
// textBottom; false when the page could not be started.
bool rptmac_roomFor(HDC dc, int32_t lines, int32_t& y);
// A report's pages: its title centred at the top of the first page with
// its contents line (and a blank one when asked), then each processor the
// collector finds and the processor limiter accepts, each after the first
// on a new page, and the last footer. False when a page could not be
// started or the printing of a processor failed.
using RptMacCollector = int32_t (*)(int32_t scope, OCL* list);
using RptMacPrinter = bool (*)(HDC dc, const tagMACHINE* machine, int32_t& y);
bool rptmac_printProcessors(HDC dc, const char* title, bool blankAfterTitle, RptMacCollector collect,
                            RptMacPrinter print);
