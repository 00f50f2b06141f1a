// The printed controller report: for each controller its diagram page and
// its text page with, per segment, the control units with their devices and
// the processors they are defined to, the channel interfaces with the route
// that reaches each, and the device interfaces with the strings cabled to
// them or the controller's integrated devices.
#include <cstdio>
#include <string>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/ctrlsensed.h"
#include "di/cuint.h"
#include "di/hiterat.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/relsets.h"
#include "graf/cdraw.h"
#include "graf/controllerreportlimiter.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "graf/rptdevices.h"
#include "graf/rptdriver.h"
#include "graf/rpthos.h"
#include "graf/rptmain.h"
#include "graf/rptpcu.h"
#include "hi/hcuproc.h"
#include "hi/hdev.h"
#include "objs/fatal.h"
#include "objs/obj.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/vla.h"
#include "reporttext.h"
#include "rptfont.h"
#include "rptmacshared.h"
#include "rptobjpages.h"

namespace {

constexpr char PCUPRINT_TITLE[] = "Controllers";
// The bit of a controller's wFlags that makes the device side list integrated devices in place of
// device interfaces.
constexpr uint16_t PCUPRINT_INTEGRATED_DEVICES = 0x02;
// An attachment with this ulCuAddr gets no logical address text.
constexpr uint32_t PCUPRINT_NO_LOGICAL_ADDRESS = 0xFF;
// The widest object text of the channel interface column.
constexpr char PCUPRINT_CABLE_SAMPLE[] = "SP0.SC1.A S in 6681 #33";

// The format must take exactly one unsigned int. Text beyond 31 characters is cut off by snprintf.
std::string pcuprint_format(const char* format, uint32_t value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The cable columns start after the indent, the widest sample text and 22 average characters. The
// factor 7.5 is applied as times 75, then divided by 10, so the half is not lost early: an indent
// of 15 adds 112, while dividing first would add only 105.
int32_t pcuprint_cableColumn(HDC dc)
{
    const ReportPage& page = rpt_page();
    return page.leftMargin + rptFontWidth(dc, RPT_FONT_BODY, PCUPRINT_CABLE_SAMPLE) + 22 * page.avgCharWidth +
           page.indent * 75 / 10;
}

// "CHPIDs: 40,41,42" and ",*" for each placeholder path of the attachment.
std::string pcuprint_chpidList(const tagHCU* cu, const tagHCP* hcp, const tagHCUPROC* attachment)
{
    // Real paths come first in ascending order, then the placeholders: CHPIDs 41 and 40 with two
    // placeholder paths give "CHPIDs: 40,41,*,*". Without the sort the numbers would stand in the
    // order the set was gathered.
    OclTemplate<tagHCHPID> chpids(8);
    HCu_HChpidSetForHCP(cu, hcp, chpids.getOclRef());
    ocl_sort(chpids.getOcl(), rpt_pcu_compareChpidNumbers);
    std::string text = "CHPIDs:";
    for (int32_t i = 0; i < chpids.size(); ++i)
        text += pcuprint_format(i == 0 ? " %02X" : ",%02X", chpids.at(i)->ulChpid);
    for (uint32_t i = 0; i < rpt_pcu_placeholderPaths(attachment); ++i)
        text += ",*";
    return text;
}

// Moves y past each row written. If a page runs out of room and cannot be continued, printed
// becomes false and the remaining processors are dropped; the caller passes that on as its own
// result.
void pcuprint_printProcessors(HDC dc, const tagHCU* cu, int32_t x, int32_t& y, bool& printed)
{
    const ReportPage& page = rpt_page();
    const int32_t a = page.indent;
    const int32_t line = page.lineHeight[RPT_FONT_BODY];
    OclTemplate<tagHCP> processors(8);
    HCu_HCPSet(cu, processors.getOclRef());
    ocl_sort(processors.getOcl(), rpt_pcu_compareProcessorIds);
    if (processors.size() == 0) {
        rpt_textOut(dc, x + a, y, "Defined to no processor", RPT_FONT_BODY);
        y += line;
    }
    for (int32_t p = 0; p < processors.size() && printed; ++p) {
        const tagHCP* hcp = processors.at(p);
        // The room is asked for row by row, because a control unit can be defined to more
        // processors than the lines its heading reserved.
        if (!rptmac_roomFor(dc, 1, y)) {
            printed = false;
            break;
        }
        rpt_textOut(dc, x + a, y, std::string(HCP_getId(hcp)) + ":", RPT_FONT_BODY);
        // This may be null. The CHPID text then has no placeholders, and the logical address is
        // left out unless the program runs standalone, where the fixed text is printed regardless.
        const tagHCUPROC* attachment = rpt_pcu_lastAttachment(cu, hcp);
        rpt_textOut(dc, x + 4 * a, y, pcuprint_chpidList(cu, hcp, attachment), RPT_FONT_BODY);
        if (getRunningStandalone())
            rpt_textOut(dc, x + 10 * a, y, "Logical Address: -not available-", RPT_FONT_BODY);
        else if (attachment != nullptr && attachment->ulCuAddr != PCUPRINT_NO_LOGICAL_ADDRESS)
            rpt_textOut(dc, x + 10 * a, y, pcuprint_format("Logical Address: %X", attachment->ulCuAddr), RPT_FONT_BODY);
        y += line;
    }
}

// Prints the heading row, the device runs and the processors of one unit, and leaves y half a line
// below them. False means no room could be had, and it travels up through the callers to end the
// controller's page.
bool pcuprint_printControlUnit(HDC dc, const tagHCU* cu, int32_t x, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t a = page.indent;
    const int32_t line = page.lineHeight[RPT_FONT_BODY];
    if (!rptmac_roomFor(dc, 5, y))
        return false;
    rpt_textOut(dc, x, y, pcuprint_format("%04X", cu->ulCuNumber), RPT_FONT_BOLD);
    std::string type = recordText(cu->szCuUnit);
    // The hyphen belongs to the model, so a unit without one prints its bare type. Serial number
    // and description are likewise left out when empty, and the other columns keep their places.
    if (const std::string model = recordText(cu->szCuModel); !model.empty())
        type += "-" + model;
    rpt_textOut(dc, x + 2 * a, y, type, RPT_FONT_BOLD);
    if (const std::string serial = recordText(cu->szCuSerial); !serial.empty())
        rpt_textOut(dc, x + 4 * a, y, "SN:" + serial, RPT_FONT_BOLD);
    if (const std::string description = recordText(cu->szLocation); !description.empty())
        rpt_textOut(dc, x + 7 * a, y, "\"" + description + "\"", RPT_FONT_BOLD);
    y += page.lineHeight[RPT_FONT_BOLD];

    OclTemplate<tagHDEV> devices(16);
    HCu_HDevSet(cu, devices.getOclRef());
    // Sorted by number before the runs are formed, so that neighbouring devices are also
    // neighbours in the list given to rpt_deviceRuns.
    ocl_sort(devices.getOcl(), rpt_pcu_compareDeviceNumbers);
    bool firstRun = true;
    for (const RptDeviceRun& run : rpt_deviceRuns(devices.toVector(), false)) {
        if (firstRun)
            rpt_textOut(dc, x + a, y, "Devices:", RPT_FONT_BODY);
        firstRun = false;
        // The first number is hexadecimal and the count decimal: sixteen devices from 0A00 on
        // print as "0A00,16".
        rpt_textOut(dc, x + 3 * a, y,
                    pcuprint_format("%04X", reportDeviceNumber(run.first)) + "," + std::to_string(run.count),
                    RPT_FONT_BODY);
        y += line;
    }
    bool printed = true;
    pcuprint_printProcessors(dc, cu, x, y, printed);
    y += line / 2;
    return printed;
}

// The route of the cable that reaches a channel interface, from u, at x,
// one line for each object; a patchport chain the interface hangs on is
// walked up to the object it hangs from.
void pcuprint_printRoute(HDC dc, const void* interface, const tagHEADER* u, int32_t x, int32_t& y, int32_t xCable)
{
    const int32_t line = rpt_page().lineHeight[RPT_FONT_BODY];
    auto named = [](const char* before, const void* object) {
        return before + std::string(nameObjectBarTextPtr(object));
    };
    // Links and paths end the route at once with a single "on" line. A connector is walked only
    // when the interface is its lower neighbour; the break then leaves the switch and goes on to
    // the loop below.
    switch (u->type) {
    case TYPE_DIRLINK:
    case TYPE_LINK:
    case TYPE_PATH:
        rpt_textOut(dc, x, y, named("on ", u), RPT_FONT_BOLD);
        y += line;
        return;
    case TYPE_CONNECTOR:
        if (reinterpret_cast<const tagCONNECTOR*>(u)->lpLower == static_cast<const tagHEADER*>(interface))
            break;
        [[fallthrough]];
    default:
        // A control-unit interface or crossbar port above, or a connector
        // whose chain this interface does not hang on.
        rpt_textOut(dc, x, y, named("from ", u), RPT_FONT_BOLD);
        y += line;
        return;
    }
    CmIntWalk walk("rpt_pcu_printChannelInterface");
    const tagHEADER* q = u;
    // With an interface under connector C1, C1 under C2 and C2 on link L, the rows read "via C1",
    // "via C2" and "on L". A chain whose top has no upper object ends without an "on" row.
    for (; q != nullptr && q->type == TYPE_CONNECTOR; q = reinterpret_cast<const tagCONNECTOR*>(q)->lpUpper) {
        walk.step();
        rpt_textOut(dc, x, y, named("via ", q), RPT_FONT_BODY);
        y += line;
        if (physObj_isConverter(q))
            rpt_addPageRef(q, false, 0);
        // Here y has already moved on, so the cable columns of this connector stand on the row
        // where the next object up is printed.
        rpt_printCableColumns(dc, q, xCable, y);
    }
    if (q != nullptr) {
        rpt_textOut(dc, x, y, named("on ", q), RPT_FONT_BOLD);
        y += line;
    }
}

// The first interface that finds no room ends the list and the result is false. Running out of
// interfaces, or having none, counts as success.
bool pcuprint_printChannelInterfaces(HDC dc, const tagSEGMENT* segment, int32_t& y, int32_t xCable)
{
    const ReportPage& page = rpt_page();
    OclTemplate<tagCUINT> interfaces(8);
    segment_cuIntSet(segment, interfaces.getOclRef());
    for (int32_t i = 0; i < interfaces.size(); ++i)
        if (!rpt_pcu_printChannelInterface(dc, interfaces.at(i), page.leftMargin + 2 * page.indent, y, xCable))
            return false;
    return true;
}

// A controller with the integrated flag set prints its own devices and returns early; its device
// interfaces are then not listed. Otherwise each device interface of the segment is printed with
// the strings cabled to it.
bool pcuprint_printDeviceSide(HDC dc, const tagSEGMENT* segment, int32_t& y, int32_t xCable)
{
    const ReportPage& page = rpt_page();
    const int32_t x0 = page.leftMargin;
    const int32_t a = page.indent;
    const int32_t line = page.lineHeight[RPT_FONT_BODY];
    const tagCONTROLLER* controller = segment->lpController;
    if (controller != nullptr && (controller->wFlags & PCUPRINT_INTEGRATED_DEVICES) != 0) {
        // Room is needed for the bold heading and two body lines. With y at 900, a bold line of
        // 20, body lines of 18 and a bottom at 950, the sum 956 reaches the bottom and a new page
        // is begun; false is returned only if that break fails.
        if (y + page.lineHeight[RPT_FONT_BOLD] + 2 * line >= page.textBottom && !rptmac_breakPage(dc, y))
            return false;
        rpt_textOut(dc, x0 + a, y, "Integrated Devices:", RPT_FONT_BOLD);
        y += page.lineHeight[RPT_FONT_BOLD];
        OclTemplate<tagHOS> strings(4);
        controller_hosSet(controller, strings.getOclRef());
        // One list is passed for all strings and grouped once after the loop, so a group is formed
        // over the controller's devices as a whole and not string by string.
        OclTemplate<tagHDEV> devices(64);
        for (int32_t s = 0; s < strings.size(); ++s)
            hos_HDevSet(strings.at(s), devices.getOclRef());
        return rpt_hos_printDeviceGroups(dc, devices.getOcl(), x0 + 2 * a, y);
    }
    if (!rptmac_roomFor(dc, 4, y))
        return false;
    rpt_textOut(dc, x0 + a, y, "Device Interfaces:", RPT_FONT_BOLD);
    y += line;
    OclTemplate<tagDEVINT> interfaces(8);
    segment_devIntSet(segment, interfaces.getOclRef());
    for (int32_t i = 0; i < interfaces.size(); ++i)
        if (!rpt_pcu_printDeviceInterface(dc, interfaces.at(i), x0 + 2 * a, y, xCable))
            return false;
    return true;
}

// The heading sets the starting y for the segments, so it has to come first. The footer is written
// only after all segments were printed; a failure returns before it.
bool pcuprint_printTextPage(HDC dc, tagCONTROLLER* controller)
{
    std::vector<std::string> lines;
    // The type can be null or empty, and then the heading gets no extra line.
    if (const char* type = controller_getHardwareDeviceType(controller); type != nullptr && *type != '\0')
        lines.push_back("Device Type: " + std::string(type));
    int32_t y = 0;
    if (!rpt_printObjectHeading(dc, &controller->hdr, lines, y))
        return false;
    if (!rpt_pcu_printSegments(dc, controller, y))
        return false;
    rpt_pageFooter(dc, 0);
    return true;
}

} // namespace

// The stored count is capped at RPT_PCU_MAX_PATHS, so a larger value cannot stretch the CHPID text
// without limit. No attachment means no placeholders.
uint32_t rpt_pcu_placeholderPaths(const tagHCUPROC* attachment)
{
    if (attachment == nullptr)
        return 0;
    return attachment->ulMngdChpidCount < RPT_PCU_MAX_PATHS ? attachment->ulMngdChpidCount : RPT_PCU_MAX_PATHS;
}

// Units are sorted by number, so the page does not depend on the order in which the segment holds
// them. Having no units is no failure: "None" is printed and the result is true.
bool rpt_pcu_printControlUnits(HDC dc, const tagSEGMENT* segment, int32_t x, int32_t& y)
{
    const int32_t line = rpt_page().lineHeight[RPT_FONT_BODY];
    OclTemplate<tagHCU> units(8);
    segment_HCuSet(segment, units.getOclRef());
    ocl_sort(units.getOcl(), rpt_pcu_compareControlUnitNumbers);
    if (units.size() == 0) {
        rpt_textOut(dc, x, y, "None", RPT_FONT_BODY);
        // The half line added here and the one after the loop make up one blank row: with a line
        // height of 18, y moves 18 + 9 + 9 = 36.
        y += line + line / 2;
    }
    for (int32_t i = 0; i < units.size(); ++i)
        if (!pcuprint_printControlUnit(dc, units.at(i), x, y))
            return false;
    y += line / 2;
    return true;
}

// Prints the interface's own name, what it is logically connected to, the incoming route and, for
// a parallel interface, what follows it. An interface without a cable is an ordinary case and
// gives true; false means only that there was no room.
bool rpt_pcu_printChannelInterface(HDC dc, tagCUINT* interface, int32_t x, int32_t& y, int32_t xCable)
{
    const int32_t a = rpt_page().indent;
    const int32_t line = rpt_page().lineHeight[RPT_FONT_BODY];
    if (!rptmac_roomFor(dc, 3, y))
        return false;
    rpt_textOut(dc, x, y, rptmac_partsText(interface, OBJBAR_ATTRIBUTES), RPT_FONT_BOLD);
    const tagHEADER* u = cable_cameFrom(interface);
    // This return comes before the page reference is added, so an unconnected interface gets none
    // from here.
    if (u == nullptr) {
        rpt_textOut(dc, x + 3 * a, y, "No connection", RPT_FONT_BODY);
        y += line;
        return true;
    }
    // The heading names the logical object above the interface, while u is the neighbour the cable
    // comes from. They can differ, and the logical one can be missing although a cable is there;
    // hence the second test for null.
    const tagHEADER* upper = cmInt_logSuper(interface);
    rpt_textOut(dc, x + 3 * a, y, upper != nullptr ? nameObjectBarTextPtr(upper) : "No connection", RPT_FONT_BOLD);
    y += line;
    rpt_textOut(dc, x + 4 * a, y, "In:", RPT_FONT_BODY);
    // The "In:" label, these cable columns and the first line of the route share one row, since y
    // is advanced only inside the route printing.
    rpt_printCableColumns(dc, cuInt_getCableOwningCmInt(interface), xCable, y);
    rpt_addPageRef(reinterpret_cast<const tagHEADER*>(interface), false, 0);
    pcuprint_printRoute(dc, interface, u, x + 5 * a, y, xCable);
    // A parallel interface can hand the connection on to a further unit, so its outgoing side is
    // shown too. When nothing follows, it is printed as the terminated end of the chain.
    if (cmInt_isParallel(interface)) {
        rpt_textOut(dc, x + 4 * a, y, "Out:", RPT_FONT_BODY);
        if (const tagHEADER* v = cable_goesTo(interface)) {
            rpt_textOut(dc, x + 5 * a, y, nameObjectBarTextPtr(v), RPT_FONT_BODY);
            rpt_printCableColumns(dc, v, xCable, y);
        } else {
            rpt_textOut(dc, x + 5 * a, y, "Terminated", RPT_FONT_BODY);
        }
        y += line;
    }
    return true;
}

// Each string interface cabled here gets a row with its own cable columns. A blank row follows in
// each case, also after "No connection".
bool rpt_pcu_printDeviceInterface(HDC dc, const tagDEVINT* interface, int32_t x, int32_t& y, int32_t xCable)
{
    const int32_t a = rpt_page().indent;
    const int32_t line = rpt_page().lineHeight[RPT_FONT_BODY];
    if (!rptmac_roomFor(dc, 3, y))
        return false;
    rpt_textOut(dc, x, y, rptmac_partsText(interface, OBJBAR_ATTRIBUTES), RPT_FONT_BOLD);
    // The array pointer is null when nothing was ever attached, so it is tested before its size is
    // asked for.
    const int32_t count = interface->vlaHosInts != nullptr ? vla_size(interface->vlaHosInts) : 0;
    if (count == 0) {
        rpt_textOut(dc, x + 3 * a, y, "No connection", RPT_FONT_BODY);
        y += line;
    }
    for (int32_t i = 0; i < count; ++i) {
        const auto* stringInterface = reinterpret_cast<const tagHOSINT*>(vla_get(interface->vlaHosInts, i));
        std::string text = rptmac_partsText(stringInterface, 0);
        // The string's name is added only if the interface belongs to one; the interface's own
        // text stands alone otherwise.
        if (stringInterface->lpHos != nullptr)
            text += " in " + std::string(nameObjectBarTextPtr(stringInterface->lpHos));
        rpt_textOut(dc, x + 3 * a, y, text, RPT_FONT_BOLD);
        rpt_printCableColumns(dc, stringInterface, xCable, y);
        y += line;
    }
    y += line;
    return true;
}

// Prints for each segment its control units, then its channel side, then its device side. All
// steps share y and may move it to a new page, so none can be left out of the chain of false
// results without printing past a failed page break.
bool rpt_pcu_printSegments(HDC dc, const tagCONTROLLER* controller, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t x0 = page.leftMargin;
    const int32_t a = page.indent;
    const int32_t line = page.lineHeight[RPT_FONT_BODY];
    // Computed once for the controller, so that the cable columns line up across all its segments.
    const int32_t xCable = pcuprint_cableColumn(dc);
    const int32_t count = controller->vlaSegments != nullptr ? vla_size(controller->vlaSegments) : 0;
    for (int32_t s = 0; s < count; ++s) {
        const auto* segment = reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s));
        // Eight lines are asked for so that the headings of a segment are not parted from the
        // first rows below them at the foot of a page.
        if (!rptmac_roomFor(dc, 8, y))
            return false;
        // A controller with a single segment has no segment heading, as the name would tell the
        // reader nothing new.
        if (count > 1) {
            rpt_textOut(dc, x0, y, nameObjectBarTextPtr(segment), RPT_FONT_BOLD);
            y += line;
        }
        rpt_textOut(dc, x0 + a, y, "Control Units:", RPT_FONT_BOLD);
        y += page.lineHeight[RPT_FONT_BOLD];
        if (!rpt_pcu_printControlUnits(dc, segment, x0 + 2 * a, y))
            return false;
        if (!rptmac_roomFor(dc, 5, y))
            return false;
        rpt_textOut(dc, x0 + a, y, "Channel Interfaces:", RPT_FONT_BOLD);
        y += line;
        if (!pcuprint_printChannelInterfaces(dc, segment, y, xCable))
            return false;
        y += line;
        if (!pcuprint_printDeviceSide(dc, segment, y, xCable))
            return false;
    }
    return true;
}

// The x values used throughout are left edges of text, so the alignment is set to left before
// anything is drawn.
bool rpt_pcu_printController(HDC dc, tagCONTROLLER* controller)
{
    RptAlignmentScope left(dc, TA_LEFT);
    return pcuprint_printTextPage(dc, controller);
}

// The controllers are gathered with the scope from the settings and passed on with two bits, one
// for the diagram page and one for the text page, each paired with the function that draws it.
bool rpt_pcu_printControllerReport(HDC dc)
{
    ControllerReportLimiter limiter(&reports_generationOptions());
    OclTemplate<tagCONTROLLER> controllers(32);
    rpt_pcu_collectControllers(rpt_settings().collectorScope, controllers.getOclRef());
    return rpt_printObjectPages(dc, controllers.toVector(), limiter, PCUPRINT_TITLE, RPT_BIT_CONTROLLER_DIAGRAM,
                                RPT_BIT_CONTROLLER_REPORT, cd_drawPCu, rpt_pcu_printController);
}

// Goes through the same collector as the report, so both follow the same rules on scope,
// duplicates and controller kinds. The limiter is not consulted here.
int32_t rpt_pcu_countControllers(int32_t collectorScope)
{
    OclTemplate<tagCONTROLLER> controllers(32);
    return rpt_pcu_collectControllers(collectorScope, controllers.getOclRef());
}
