// Virtual printers, printer device contexts and print jobs.
//
// The printers are listed in "printers.txt" under the platform root, one
// line each, fields separated by '|':
//   name|driver|port|dpi x|dpi y|paper width|paper height|offset x|offset y|
//   printable width|printable height|NUMCOLORS|TECHNOLOGY|default
// Sizes and offsets in millimetres, resolutions in dots per inch, all of
// them decimal numbers; the printable area lies at the offsets on the paper.
// A default field of 1 marks the default printer (else the first one is).
// Blank lines and lines starting with '#' are left out, and so is a line
// that does not hold a sound printer (an entry in the driver's log names
// it). Without the file there is one printer (the PLAT_DEFAULT_PRINTER_*
// values below); a file without printers means no printer at all.
//
// Device values: a length of m millimetres at d dots per inch is
// round(m x d / 25.4) device pixels; LOGPIXELSX/Y are the resolutions
// rounded, HORZSIZE/VERTSIZE the printable millimetres rounded, HORZRES/
// VERTRES, PHYSICALWIDTH/HEIGHT and PHYSICALOFFSETX/Y the printable area,
// the paper and the offsets in pixels. A device mode asking for landscape
// swaps the two axes of all of them.
//
// A printer DC records and rasterises like any DC (plat/gdi.h), page by
// page onto a white page surface of HORZRES x VERTRES (none while both the
// raster and the page PNGs are off). Every job spools to
// "spool/job-NNNN" under the root (the first free number): a "manifest"
// (lines "title=", "printer=", "port=", "pages=", "status=" printing, done
// or aborted), and for every ended page "page-NNN.ops" (its records, one
// line each, ending in the call's logical rectangle and points as
// "logrect=" and "logpoints=") and "page-NNN.png" (its surface, unless PNGs are turned off),
// and at the end of the job, done or aborted, "job.pdf" of the pages ended
// (none without pages, or with PDFs turned off). The PDF has a page of the
// paper's size for every page, the printable area at the printer's offsets:
// the records drawn as vectors at the printer's resolution, texts in the
// outline faces the raster draws, each glyph where the raster puts it,
// blits as images, clips as the region was.
// It is the picture to read, the PNG the exact one: pen drawings in
// R2_XORPEN, R2_NOTXORPEN or R2_NOT show as copies, and two identical ones
// on a page cancel, as they do on the raster.
// An output name (DOCINFO, else the printer's port) names a file of the
// job's own folder: one holding a path separator or "..", or empty, makes
// the job fail with ERROR_INVALID_NAME.
#pragma once

#include <string>
#include <vector>

#include "plat/gdi.h"

#define PLAT_DEFAULT_PRINTER_NAME "KWB Virtual Printer"
#define PLAT_DEFAULT_PRINTER_DRIVER "kwbspool"
#define PLAT_DEFAULT_PRINTER_PORT "FILE:"
#define PLAT_DEFAULT_PRINTER_DPI 300
// Letter paper with a border of 1/6 inch.
#define PLAT_DEFAULT_PRINTER_PAPER_WIDTH_MM 215.9
#define PLAT_DEFAULT_PRINTER_PAPER_HEIGHT_MM 279.4
#define PLAT_DEFAULT_PRINTER_BORDER_MM (25.4 / 6)

#define ERROR_PRINT_CANCELLED 63L
#define ERROR_INVALID_PRINTER_NAME 1801L

struct PlatPrinter {
    std::string name;
    std::string driver;
    std::string port;
    double dpiX = 0;
    double dpiY = 0;
    double paperWidth = 0; // millimetres
    double paperHeight = 0;
    double offsetX = 0;
    double offsetY = 0;
    double printableWidth = 0;
    double printableHeight = 0;
    int numColors = 2;
    int technology = DT_RASPRINTER;
    bool isDefault = false;
};
// The printers as the list holds them now (read again on every call), the
// default one marked.
std::vector<PlatPrinter> plat_printers();
// Page PNGs in the spool on (the default) or off.
void plat_setSpoolPng(bool on);
// The job's PDF in the spool on (the default) or off.
void plat_setSpoolPdf(bool on);

// Device modes, in our layout; a field counts only when its bit is set in
// dmFields and dmSize covers the structure.
#define CCHDEVICENAME 32
#define DM_ORIENTATION 0x00000001
#define DM_PAPERSIZE 0x00000002
#define DM_PAPERLENGTH 0x00000004
#define DM_PAPERWIDTH 0x00000008
#define DM_SCALE 0x00000010
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_USER 256
struct DEVMODE {
    CHAR dmDeviceName[CCHDEVICENAME]; // not always terminated
    WORD dmSize;
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength; // tenths of a millimetre
    short dmPaperWidth;
    short dmScale;
};
typedef DEVMODE* LPDEVMODE;

// A printer DC of the listed printer named `device` (the driver and port
// are not checked); null with ERROR_INVALID_PRINTER_NAME for a name not
// listed. A display is not made this way.
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODE* devmode);

// Jobs on a printer DC. StartDoc answers the job's number (above 0), the
// others a value above 0; a failure answers SP_ERROR, or SP_APPABORT when
// the abort procedure stopped the job, with the last error set. The abort
// procedure is called at every StartPage (before the page starts), every
// EndPage (after the page is spooled) and at EndDoc; when it answers FALSE
// the job is aborted (as by AbortDoc) and that call fails with
// ERROR_PRINT_CANCELLED. A page started twice, a page call outside a job
// and a second StartDoc fail with ERROR_INVALID_PARAMETER. AbortDoc of a
// job already aborted succeeds. A PDF that cannot be written at EndDoc
// aborts the job and EndDoc fails.
#define SP_ERROR (-1)
#define SP_APPABORT (-2)
typedef BOOL (*ABORTPROC)(HDC hdc, int code);
struct DOCINFO {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput; // null: the printer's port
    LPCSTR lpszDatatype;
    DWORD fwType;
};
int SetAbortProc(HDC hdc, ABORTPROC proc);
int StartDoc(HDC hdc, const DOCINFO* info);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
// The spool folder (a host path) of the DC's current or last job; empty
// when it has had none.
std::string plat_spoolFolder(HDC hdc);
