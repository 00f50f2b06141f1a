// The printed fibre link report ("Fiber Links"): every serial link as one
// composition line, the object at one end, each cable and the object it
// reaches, up to the other end, with the link's two losses in front; in
// four sections that meet the links at channel paths, directors,
// controllers and converters, each on pages of its own. Directors and
// controllers are taken whatever the scope: the fibre link limiter alone
// filters. User-interface thread only, inside a print job.
#pragma once

#include <cstdint>
#include <string>

#include <plat/gdi.h>

#include "objs/records.h"

class TamboReportLimiter;

// The entry of the printed-report table; false when a page could not be
// started.
bool rpt_eslk_printFiberLinkReport(HDC dc);

// The four sections from y, each link the limiter accepts; the y after them,
// 0 when a page could not be started.
int32_t rpt_eslk_printChpidSection(HDC dc, TamboReportLimiter& limiter, int32_t y);
int32_t rpt_eslk_printSwitchSection(HDC dc, TamboReportLimiter& limiter, int32_t y);
int32_t rpt_eslk_printControllerSection(HDC dc, TamboReportLimiter& limiter, int32_t y);
int32_t rpt_eslk_printConverterSection(HDC dc, TamboReportLimiter& limiter, int32_t y);

// "Tx (dB)", "Rx (dB)" and "Composition" on the line at y.
void rpt_eslk_printColumnHeadings(HDC dc, int32_t y);
// One link read from its upper end, or from the end that holds its serial
// link record; nothing for a link without one. The y after it, 0 when a
// page could not be started.
int32_t rpt_eslk_printLinkDownward(HDC dc, const tagHEADER* start, int32_t y);
int32_t rpt_eslk_printLinkUpward(HDC dc, const tagHEADER* end, int32_t y);
// One line of a link: the first with the losses ("n/a" for 0), later
// ones further right without them.
void rpt_eslk_printLinkLine(HDC dc, const std::string& text, const tagTAMBOLINK* link, int32_t lineIndex, int32_t y);
// Prints the line and moves to the next when the hop would make it too wide
// (15 indents for the first line, 13.5 for later ones), breaking the page
// first when needed; false when the hop fits. y is 0 when a page could not
// be started.
bool rpt_eslk_flushIfFull(HDC dc, const std::string& line, const std::string& hop, const tagTAMBOLINK* link,
                          int32_t& lineIndex, int32_t& y);

// "   -", the cable's text, "-   " and the name of the object reached.
std::string rpt_eslk_hopText(const tagHEADER* cableEnd, const tagHEADER* reached);
// The object's bar name without surrounding blanks; for an interface of a
// linkage controller the channel path across the linkage.
std::string rpt_eslk_objectName(const tagHEADER* object);
