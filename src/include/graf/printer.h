// The one chosen printer of diagram and report printing, kept as the device
// mode and device names blocks the common dialogs exchange, and whether it
// can be used (shown in the main menu). User-interface thread only.
#pragma once

#include <cstdint>

#include <plat/core.h>

// Makes sure a printer is chosen and a device context can be made for it;
// the page parameters then take its geometry. True when it can be used; the
// print commands in the menu then have their normal texts, else they say
// that no printer is active.
BOOL graf_checkPrinter();
// Asks for the system's default printer unless one is chosen already.
BOOL graf_findDefaultPrinter();
// The chosen printer's names; "" when none is chosen.
LPCSTR graf_getPrinterDriver();
LPCSTR graf_getPrinterDevice();
LPCSTR graf_getPrinterPort();
// A device context for the chosen printer (null without one); the caller
// deletes it.
HDC graf_createPrinterDC();
// No printer is usable: the print commands say so in the menu.
void graf_setNoPrinter();
// The chosen printer's device mode and device names blocks (null without
// one), for a common dialog to start from.
HGLOBAL graf_getPrinterDevMode();
HGLOBAL graf_getPrinterDevNames();
// The blocks a common dialog answered become the chosen printer; the dialog
// has freed the ones it was given.
void graf_setPrinterBlocks(HGLOBAL devMode, HGLOBAL devNames);
// Forgets the chosen printer (the blocks are freed).
void graf_forgetPrinter();
