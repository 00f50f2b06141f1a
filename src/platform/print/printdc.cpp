// Printer device contexts: the listed printer's geometry, turned by a device
// mode.
#include <cmath>
#include <cstring>
#include <utility>

#include "kernel_internal.h"
#include "printjob.h"

namespace plat {

namespace {

int pixels(double mm, double dpi)
{
    // Inches times dots per inch, rounded: 210 mm at 600 dpi is 4960.6 and becomes 4961.
    return static_cast<int>(std::lround(mm * dpi / 25.4));
}

} // namespace

bool print_landscape(const DEVMODE* devmode)
{
    // A null mode, a short dmSize or an unset DM_ORIENTATION bit all count as portrait, whatever
    // dmOrientation holds.
    return devmode && devmode->dmSize >= sizeof(DEVMODE) && (devmode->dmFields & DM_ORIENTATION) &&
           devmode->dmOrientation == DMORIENT_LANDSCAPE;
}

DcDevice print_device(const PlatPrinter& p, const DEVMODE* devmode)
{
    DcDevice d;
    d.technology = p.technology;
    d.numColors = p.numColors;
    d.logPixelsX = static_cast<int>(std::lround(p.dpiX));
    d.logPixelsY = static_cast<int>(std::lround(p.dpiY));
    d.horzRes = pixels(p.printableWidth, p.dpiX);
    d.vertRes = pixels(p.printableHeight, p.dpiY);
    d.horzSize = static_cast<int>(std::lround(p.printableWidth));
    d.vertSize = static_cast<int>(std::lround(p.printableHeight));
    d.physicalWidth = pixels(p.paperWidth, p.dpiX);
    d.physicalHeight = pixels(p.paperHeight, p.dpiY);
    d.physicalOffsetX = pixels(p.offsetX, p.dpiX);
    d.physicalOffsetY = pixels(p.offsetY, p.dpiY);
    // Swapped after the conversion, so each length keeps the resolution of its own axis. With 600
    // x 300 dpi, a width of 4800 pixels becomes the height, and logPixelsY becomes 600 along with
    // it.
    if (print_landscape(devmode)) {
        std::swap(d.logPixelsX, d.logPixelsY);
        std::swap(d.horzRes, d.vertRes);
        std::swap(d.horzSize, d.vertSize);
        std::swap(d.physicalWidth, d.physicalHeight);
        std::swap(d.physicalOffsetX, d.physicalOffsetY);
    }
    return d;
}

} // namespace plat

using namespace plat;

HDC CreateDC(LPCSTR, LPCSTR device, LPCSTR, const DEVMODE* devmode)
{
    if (printCallFails(PlatPrintCall::CreateDC))
        return nullptr;
    for (const PlatPrinter& p : plat_printers()) {
        // A null device name matches no printer, not the default one, so the call ends with
        // ERROR_INVALID_PRINTER_NAME.
        if (!device || p.name != device)
            continue;
        HDC hdc = dc_create(nullptr, PLAT_DC_PRINTER, print_device(p, devmode));
        auto job = std::make_shared<PrintJob>();
        job->printer = p;
        // Uses the same test as print_device, so the job and the DC agree on the orientation.
        job->landscape = print_landscape(devmode);
        dc_get(hdc)->job = std::move(job);
        return hdc;
    }
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return nullptr;
}
