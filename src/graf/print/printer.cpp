/*
 * Keeps the global memory blocks that name and describe the current printer, and builds printer
 * device contexts from them. graf_checkPrinter drives the rest: it fetches the system default when
 * no printer is held, creates a device context, lets the page parameters read their geometry from
 * it, and sets the two print menu items to match the outcome. The name getters, the context
 * creation and the debug box all read the same two handles, which other code can replace through
 * graf_setPrinterBlocks or drop through graf_forgetPrinter.
 */
#include "graf/printer.h"

#include <cstring>
#include <string>

#include <plat/globalmem.h>
#include <plat/menu.h>
#include <plat/msgbox.h>
#include <plat/printdlg.h>
#include <plat/text.h>

#include "graf/graf.h"
#include "graf/pgparams.h"
#include "objs/msgcat.h"
#include "objs/oglobals.h"
#include "objs/utilwin.h"

namespace {

constexpr UINT MENU_REPORTS = 1403;
constexpr UINT MENU_PRINT_DIAGRAM = 1402;
constexpr int32_t MSG_REPORTS_NO_PRINTER = 7525;
constexpr int32_t MSG_PRINT_NO_PRINTER = 7526;
constexpr int32_t MSG_REPORTS = 7527;
constexpr int32_t MSG_PRINT = 7528;
constexpr int32_t MSG_CREATEDC_FAILED = 7529;

// Both handles start null. A null g_devNames means that no printer is held;
// graf_findDefaultPrinter and graf_createPrinterDC test exactly that.
HGLOBAL g_devMode = nullptr;
HGLOBAL g_devNames = nullptr;

// One name of the device names block; "" without the block or when its
// offset lies outside it.
std::string deviceName(WORD DEVNAMES::*offset)
{
    // GlobalLock gives null for a null handle, so asking for a name before a printer is known ends
    // here with an empty string.
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(g_devNames));
    if (!names)
        return "";
    const size_t size = GlobalSize(g_devNames);
    const size_t start = names->*offset;
    std::string name;
    // An offset below the size of DEVNAMES would point into the header itself. strnlen stops at
    // the end of the block, so an unterminated name is cut there. The text is copied because the
    // pointer is no longer valid after the unlock.
    if (start >= sizeof(DEVNAMES) && start < size) {
        const char* text = reinterpret_cast<const char*>(names) + start;
        name.assign(text, strnlen(text, size - start));
    }
    GlobalUnlock(g_devNames);
    return name;
}

// The returned pointer belongs to the caller's static string and holds until the same getter runs
// again. Each getter has its own string, so driver, device and port can be used side by side.
LPCSTR keep(std::string& store, std::string value)
{
    store = std::move(value);
    return store.c_str();
}

void setMenuText(UINT item, int32_t message)
{
    if (HMENU menu = GetMenu(graf_getHWndMain()))
        ModifyMenu(menu, item, MF_BYCOMMAND | MF_STRING, item, RingString(message));
}

void showDevModeDebug()
{
    const auto* mode = static_cast<const DEVMODE*>(GlobalLock(g_devMode));
    if (!mode)
        return;
    // The device name field need not be terminated.
    char device[CCHDEVICENAME + 1] = "";
    // The extra zeroed byte of the buffer terminates a name that fills all CCHDEVICENAME
    // characters.
    memcpy(device, mode->dmDeviceName, CCHDEVICENAME);
    char text[512];
    wsprintf(text,
             "DevMode Data: %s\r\ndmSize %uidmFields %XdmOrient %idmPaperSize %idmPaperLength %idmPaperWidth "
             "%idmScale %iGPaperLength=%iGPaperWidth=%i",
             device, unsigned(mode->dmSize), unsigned(mode->dmFields), int(mode->dmOrientation), int(mode->dmPaperSize),
             int(mode->dmPaperLength), int(mode->dmPaperWidth), int(mode->dmScale), int(getGPaperLength()),
             int(getGPaperWidth()));
    GlobalUnlock(g_devMode);
    util_appMessageBox(text, MB_OK);
}

} // namespace

BOOL graf_findDefaultPrinter()
{
    // A printer already held is kept, so a user's choice isn't replaced by the system default.
    if (g_devNames)
        return TRUE;
    PAGESETUPDLG psd{};
    psd.lStructSize = sizeof(psd);
    psd.hwndOwner = graf_getHWndMain();
    // PSD_RETURNDEFAULT makes the call fill in the default printer's handles without showing a
    // dialog.
    psd.Flags = PSD_RETURNDEFAULT | PSD_NOWARNING;
    const BOOL found = PageSetupDlg(&psd);
    if (found) {
        g_devMode = psd.hDevMode;
        g_devNames = psd.hDevNames;
    }
    return found;
}

LPCSTR graf_getPrinterDriver()
{
    static std::string name;
    return keep(name, deviceName(&DEVNAMES::wDriverOffset));
}

LPCSTR graf_getPrinterDevice()
{
    static std::string name;
    return keep(name, deviceName(&DEVNAMES::wDeviceOffset));
}

LPCSTR graf_getPrinterPort()
{
    static std::string name;
    return keep(name, deviceName(&DEVNAMES::wOutputOffset));
}

HDC graf_createPrinterDC()
{
    if (!g_devNames)
        return nullptr;
    const std::string driver = deviceName(&DEVNAMES::wDriverOffset);
    const std::string device = deviceName(&DEVNAMES::wDeviceOffset);
    const std::string port = deviceName(&DEVNAMES::wOutputOffset);
    // Without a device mode block the lock gives null, and CreateDC then uses the driver's default
    // settings.
    const auto* mode = static_cast<const DEVMODE*>(GlobalLock(g_devMode));
    HDC dc = CreateDC(driver.c_str(), device.c_str(), port.c_str(), mode);
    if (mode)
        GlobalUnlock(g_devMode);
    return dc;
}

void graf_setNoPrinter()
{
    setHaveValidPrinter(0);
    setMenuText(MENU_REPORTS, MSG_REPORTS_NO_PRINTER);
    setMenuText(MENU_PRINT_DIAGRAM, MSG_PRINT_NO_PRINTER);
}

BOOL graf_checkPrinter()
{
    // The flag is set first and taken back by graf_setNoPrinter on both failure paths.
    setHaveValidPrinter(1);
    if (!graf_findDefaultPrinter()) {
        graf_setNoPrinter();
        return FALSE;
    }
    HDC dc = graf_createPrinterDC();
    if (!dc) {
        char text[RINGSTRING_SIZE];
        const std::string driver = deviceName(&DEVNAMES::wDriverOffset);
        const std::string device = deviceName(&DEVNAMES::wDeviceOffset);
        wsprintf(text, RingString(MSG_CREATEDC_FAILED), driver.c_str(), device.c_str());
        util_appMessageBox(text, MB_OK);
        graf_setNoPrinter();
        return FALSE;
    }
    PageParams& page = PageParams::getInstance();
    // The page parameters read from the live context, so this must come before DeleteDC.
    page.setFromPrinter(dc);
    DeleteDC(dc);
    // A printer that was missing before may be usable now.
    setMenuText(MENU_REPORTS, MSG_REPORTS);
    setMenuText(MENU_PRINT_DIAGRAM, MSG_PRINT);
    if (getDebug()) {
        showDevModeDebug();
        char text[256];
        wsprintf(text, "GPaperLength=%iGPaperWidth=%iGBorderL=%iGBorderR=%iGBorderT=%iGBorderB=%i",
                 int(getGPaperLength()), int(getGPaperWidth()), int(getGBorderL()), int(getGBorderR()),
                 int(getGBorderT()), int(getGBorderB()));
        util_appMessageBox(text, MB_OK);
    }
    return TRUE;
}

HGLOBAL graf_getPrinterDevMode()
{
    return g_devMode;
}

HGLOBAL graf_getPrinterDevNames()
{
    return g_devNames;
}

// The handles stored here are the ones graf_forgetPrinter later frees, so the caller must not free
// them itself.
void graf_setPrinterBlocks(HGLOBAL devMode, HGLOBAL devNames)
{
    g_devMode = devMode;
    g_devNames = devNames;
}

void graf_forgetPrinter()
{
    GlobalFree(g_devMode);
    GlobalFree(g_devNames);
    // Cleared so that the next graf_findDefaultPrinter asks the system again instead of using
    // freed blocks.
    g_devMode = nullptr;
    g_devNames = nullptr;
}
