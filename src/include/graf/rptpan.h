// The printed cabinet and patch panel report ("Front View" and "Back View"
// under "Cabinet and General Box"): for every cabinet or general box a page
// with its details and a legend, then for every installed panel a grid of
// patchport boxes per view, spread over as many pages as the paper needs.
// Each box shows the patchport's label and the chains of objects and
// cables on its two sides. The collector and the names of chain objects and
// cables serve the structured cabinet report too. User-interface thread
// only, inside a print job for the printing functions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <plat/gdi.h>

#include "objs/ocl.h"
#include "objs/records.h"

// Adds to the caller's list the cabinets of the collector scope (0 all, 1
// visible in the diagram, 2 the selected ones), each once and unsorted; its
// size.
int32_t rpt_pan_collectCabinets(int32_t scope, OCL* list);
void rpt_pan_addAllCabinets(OCL* list, bool visibleOnly);
// The cabinets the collector scope takes, for the dialog.
int32_t rpt_pan_countCabinets(int32_t collectorScope);

// The report; false when a page could not be started or the user
// cancelled.
bool rpt_pan_printCabinetReport(HDC dc, int32_t scope);
// The entry of the printed-report table: the report in the driver's scope.
bool rpt_pan_printCabinetsOfScope(HDC dc);
// One cabinet's page and its panels' pages.
bool rpt_pan_printCabinet(HDC dc, tagCABINET* cabinet);
bool rpt_pan_printCabinetPages(HDC dc, tagCABINET* cabinet);
// The legend's three sample boxes, from y on; y moves below them.
void rpt_pan_printLegend(HDC dc, tagCABINET* cabinet, int32_t& y);
// Every page of one view of the panel at the given boxes per page, the
// column blocks of a row block before the next row block.
bool rpt_pan_printPanelPages(HDC dc, const tagPANEL* panel, int32_t rowsPerPage, int32_t columnsPerPage, bool front);
bool rpt_pan_printPanelPage(HDC dc, const tagPANEL* panel, int32_t firstRow, int32_t firstColumn, int32_t rowsPerPage,
                            int32_t columnsPerPage, bool front);

// The box geometry of one cabinet's pages, in twips.
struct RptPanBoxes {
    int32_t margin = 0; // inside a box
    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    int32_t linesPerBox = 0;
    // The pens of one cabinet: the diagonals of an uninstalled patchport and
    // the thick line of an installed one.
    HPEN dottedPen = nullptr;
    HPEN thickPen = nullptr;
};
RptPanBoxes& rpt_pan_boxes();
// The legend's geometry: a sixth of the usable width, nine lines.
void rpt_pan_setLegendBoxes();
// Set the box height (width) from the panel's patchport texts; the boxes
// that fit one page down (across), 0 when not even one does.
int32_t rpt_pan_rowsPerPage(const tagPANEL* panel, HDC dc);
int32_t rpt_pan_columnsPerPage(const tagPANEL* panel, HDC dc);
// The most text lines of a box of the panel; its widest piece of text in
// the small bold font.
int32_t rpt_pan_mostBoxLines(const tagPANEL* panel);
int32_t rpt_pan_widestBoxLine(const tagPANEL* panel, HDC dc);
// One box: its outline, the first chain from its top, the second from its
// bottom, the label line between, and the thick line of an installed
// patchport or the two dotted diagonals of an uninstalled one.
void rpt_pan_drawPatchportBox(HDC dc, const std::string& text, int32_t left, int32_t top, int32_t right, int32_t bottom,
                              bool installed, bool front);
// A text of a box, clipped to the box while the debug switch is on.
void rpt_pan_boxText(HDC dc, int32_t x, int32_t y, const std::string& text, int32_t font, const RECT& box);

// The patchport's box text: the first chain, the label line "== <label>
// ==" and the second chain, each piece ended by a tab, the three lines by
// line feeds; at most RPT_PAN_TEXT_MAX characters, a piece taken only
// when it fits whole.
constexpr size_t RPT_PAN_TEXT_MAX = 1023;
void rpt_pan_patchportText(const tagCONNECTOR* patchport, std::string& text);
// Whether the patchport's upper side is its back: the connect engine's
// facing, where the back faces down only when SUB_IS_BACK is set, so a
// patchport not yet oriented has its upper side at the back too.
bool rpt_pan_upperSideIsBack(const tagCONNECTOR* patchport);
// The three lines with the upper or the lower chain first.
void rpt_pan_buildPatchportText(const tagCONNECTOR* patchport, bool upperFirst, std::string& text);
// The chain from the object the patchport's chain hangs from down to it,
// and from the lowest object below it up to it: each object's name and
// the cable of the hop towards the patchport.
void rpt_pan_appendUpperChain(const tagCONNECTOR* patchport, std::string& text);
void rpt_pan_appendLowerChain(const tagCONNECTOR* patchport, std::string& text);
void rpt_pan_appendText(std::string& text, const std::string& piece);

// Each object from `first` upwards through connectors to the cable source
// or cable end that ends a patchport's chain, `first` included; another
// kind on the way is an internal failure.
void rpt_pan_forEachAbove(const tagHEADER* first, const std::function<void(const tagHEADER*)>& visit);

// The label of the cable a cable end holds, "Trunk" for an unlabelled trunk
// cable, "- - -" for another unlabelled cable or none.
std::string rpt_pan_cableName(const void* cableEnd);
// The object's name; a CU interface of a linkage controller is named after
// the second of the controller's two linkage paths.
std::string rpt_pan_objectName(const void* object);
