// The printed reports' page primitives, on the one printer device context
// of a print job. So far recording stand-ins for the one-object diagram
// pages: each call is recorded in the call log, and a failure switch makes
// a page start fail.
#pragma once

#include <cstdint>

#include <plat/gdi.h>

// Ends the current report page and starts the next; false when that
// failed.
bool rpt_newPage(HDC dc);
// Prints the footer of the current page; flags 1 roman page numbers, 2 no
// page number, 4 the page number only.
void rpt_pageFooter(HDC dc, int32_t flags);
// From now on the n-th call of rpt_newPage fails, and every one after it
// (0: none fails). Counting starts again with each call.
void rpt_failNewPageFrom(int32_t n);
