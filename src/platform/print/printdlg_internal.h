// What the print and page-setup dialogs share.
#pragma once

#include "plat/printdlg.h"

namespace plat {

// A device mode or device names block of the printer, or null.
HGLOBAL printdlg_devMode(const PlatPrinter& p);
HGLOBAL printdlg_devNames(const PlatPrinter& p);
// The printer the device names name (checked against the block's size), the
// default one without names; false when there is none such.
bool printdlg_choose(HGLOBAL devNames, PlatPrinter& chosen);
// Replaces the two blocks (freeing those given) by the printer's.
bool printdlg_answer(const PlatPrinter& p, HGLOBAL& devMode, HGLOBAL& devNames);

} // namespace plat
