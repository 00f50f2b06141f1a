// The chart's title and footers and the printed page label, written by the
// text layer of the paint driver.
#pragma once

#include <plat/gdi.h>

// Title and footers, while no report page is being drawn; clears the
// printed footers' font height first.
void painttext_titleAndFooters(HDC dc);
