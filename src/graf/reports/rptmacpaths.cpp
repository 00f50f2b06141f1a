// The Channel Path Connections: each channel path's box with the boxes of
// what its cable route reaches, joined by lines and the cables' texts.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/find.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/hitext.h"
#include "di/machine.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/pcuquery.h"
#include "di/relsets.h"
#include "di/sort.h"
#include "di/view.h"
#include "graf/rptdriver.h"
#include "graf/rptmac.h"
#include "hi/chpidtype.h"
#include "hi/hproc.h"
#include "objs/msgcat.h"
#include "objs/obj.h"
#include "objs/oclcpp.h"
#include "reporttext.h"
#include "rptfont.h"
#include "rptmacshared.h"

namespace {

// Prints, processor by processor, a box for each channel path in scope and below it the route its
// cables take. rpt_mac_printChannelPathConnections hands route_printMachine to
// rptmac_printProcessors; route_printMachine prints the heading and passes the paths, per channel
// subsystem on an XMP machine, to route_printPaths, which follows each route through
// rpt_mac_printRouteElement. A running y goes by reference through the drawing methods, and a
// false result travels up and stops the report. Margins and line heights come from the shared
// rpt_page.
constexpr char ROUTE_CONTINUED[] = "  continued...";
constexpr char ROUTE_BOX_SAMPLE[] = "SP0.SC1.A S in 6681 #33 reaching String 1000-1010 String 2000-2010 ... ";
constexpr int32_t ROUTE_PORT_MIN_CHARS = 22;
constexpr int32_t ROUTE_INTERFACE_MIN_CHARS = 86;
constexpr char ROUTE_DEFAULT_TYPE[] = "Default";
constexpr uint16_t ROUTE_PATH_PARTS = OBJBAR_ATTRIBUTES | OBJBAR_DESCRIPTION | OBJBAR_PCHID;
constexpr uint16_t ROUTE_ACCESS_LIST = 0x1400;
constexpr uint16_t ROUTE_CANDIDATE_LIST = 0x1800;
constexpr uint32_t ROUTE_FLAG_YES = 'Y';

int32_t route_lineX()
{
    const ReportPage& page = rpt_page();
    // With a left margin of 100 and an indent of 200 the line runs at 400. Path boxes start their
    // text at 200, left of it, and element boxes at 500, right of it, so the line hangs below the
    // one and branches into the other.
    return page.leftMargin + 3 * page.indent / 2;
}

// The cable's id, length and type beside the line, from the line's top.
void route_printCableText(HDC dc, const void* cableEnd, int32_t y)
{
    const tagCABLE* cable = static_cast<const tagCMINT*>(cableEnd)->lpCable;
    char text[RINGSTRING_SIZE] = {};
    cable_listText(cable, text, sizeof text,
                   CABLE_TEXT_LABEL | CABLE_TEXT_LENGTH | CABLE_TEXT_TYPE | CABLE_TEXT_BLANKS);
    rpt_textOut(dc, route_lineX() + rpt_page().indent / 4, y, text, RPT_FONT_SMALL);
}

// The vertical line down by one body line, with the cable's text and the
// cable end's page reference when its cable is defined.
void route_printCableSegment(HDC dc, const void* cableEnd, int32_t& y)
{
    const int32_t body = rpt_page().lineHeight[RPT_FONT_BODY];
    rpt_moveTo(dc, route_lineX(), y);
    rpt_lineTo(dc, route_lineX(), y + body);
    if (cable_defined(cableEnd)) {
        route_printCableText(dc, cableEnd, y);
        rpt_addPageRef(static_cast<const tagHEADER*>(cableEnd), false, 0);
    }
    // y moves down even when no cable is defined, so the element below keeps the same distance.
    y += body;
}

bool route_fits(HDC dc, int32_t lines, int32_t& y)
{
    const ReportPage& page = rpt_page();
    // The page is broken only when the lines would reach textBottom; y then restarts at the top
    // margin and the route line goes on from there. A false result therefore means that no page
    // could be started.
    return y + lines * page.lineHeight[RPT_FONT_BODY] < page.textBottom || rptmac_breakPage(dc, y);
}

// A box of text lines at the given offsets; the lines' widest right end
// and at least minimumRight, padded.
struct route_BoxLine {
    int32_t x;
    std::string text;
    int32_t font;
};
// minimumRight is a position, not a width. On return y is one body line below the last text, right
// at the frame's bottom edge.
void route_printBox(HDC dc, const std::vector<route_BoxLine>& lines, int32_t left, int32_t pad, int32_t minimumRight,
                    int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t body = page.lineHeight[RPT_FONT_BODY];
    const int32_t top = y - page.descent[0];
    int32_t right = minimumRight;
    for (const route_BoxLine& line : lines) {
        // The text is printed before the frame because the width of a line comes back from
        // rpt_textOut. With minimumRight 900, a line at 300 that is 700 wide moves the right end
        // to 1000, and the pad is added to that.
        right = std::max(right, line.x + rpt_textOut(dc, line.x, y, line.text, line.font));
        y += body;
    }
    rpt_rectangle(dc, left - pad, top, right + pad, y + 1);
}

// The box of a director port or patchport: the name and, a little right on
// the second line, the serial number of its director or cabinet.
void route_printPortBox(HDC dc, const void* port, const void* owner, int32_t secondIndent, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t body = page.lineHeight[RPT_FONT_BODY];
    const int32_t pad = body / 2;
    const int32_t b = route_lineX() + page.indent / 2;
    rpt_moveTo(dc, route_lineX(), y);
    rpt_lineTo(dc, route_lineX(), y + pad);
    rpt_lineTo(dc, b - pad, y + pad);
    const int32_t width =
        std::max(rptFontWidth(dc, RPT_FONT_BODY, ROUTE_BOX_SAMPLE), ROUTE_PORT_MIN_CHARS * page.avgCharWidth);
    const std::vector<route_BoxLine> lines{
        {b, nameObjectBarTextPtr(port), RPT_FONT_BODY},
        {b + secondIndent, owner != nullptr ? rptmac_serialText(owner) : "", RPT_FONT_BODY}};
    route_printBox(dc, lines, b, pad, b + secondIndent + width, y);
    if (owner != nullptr)
        rpt_addPageRef(static_cast<const tagHEADER*>(owner), false, 0);
}

bool route_plainProcessor(const tagMACHINE* machine)
{
    // A null machine counts as plain. For plain processors rpt_mac_printChpidBox leaves out the
    // access and candidate lists.
    return machine == nullptr || (!machine_CorvellActive(machine) && !machine_MDFActive(machine));
}

bool route_hasListedPartitions(tagHCHPID* chpid)
{
    OclTemplate<tagHPART> partitions(8);
    HChpid_HPartSet(chpid, partitions.getOclRef(),
                    HCHPIDPART_ACCESS | HCHPIDPART_CANDIDATE_SHARED | HCHPIDPART_CANDIDATE_RECONFIG |
                        HCHPIDPART_CANDIDATE_DEDICATED);
    return partitions.size() > 0;
}

std::string route_listText(tagHCHPID* chpid, uint32_t flags)
{
    char text[HOST_TEXT_SIZE] = {};
    HChpid_text(chpid, text, flags, sizeof text);
    return text;
}

// "Access:" or "Candidate:" with its list wrapped beside it; false when a
// page could not be started.
bool route_printList(HDC dc, int32_t x, int32_t& y, const char* label, const std::string& list, int32_t& widest)
{
    const ReportPage& page = rpt_page();
    rpt_textOut(dc, x + page.indent, y, label, RPT_FONT_BODY);
    // The list reaches rpt_wrapTextMeasured through the page's shared scratch text, not as an
    // argument, so it has to be stored right before the call.
    rpt_page().scratch = list;
    int32_t lineWidest = 0;
    const int32_t last = rpt_wrapTextMeasured(dc, x + 3 * page.indent, y, RPT_FONT_BODY, page.indent,
                                              page.pageWidth - page.indent, lineWidest);
    if (last == 0)
        return false;
    widest = std::max(widest, lineWidest);
    y = last + page.lineHeight[RPT_FONT_BODY];
    return true;
}

bool route_printPaths(HDC dc, const tagMACHINE* machine, OCL paths, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t bold = page.lineHeight[RPT_FONT_BOLD];
    sort_pathsByPhysicalNumber(paths);
    const bool plain = route_plainProcessor(machine);
    for (const tagPATH* path : ocl_records<tagPATH>(paths)) {
        // Nine bold lines must be free, so a path's box does not start at the very foot of a page.
        // With a bold height of 15 and textBottom 1000, a path at y 865 goes to the next page,
        // since 865 + 135 is not below 1000.
        if (y + 9 * bold >= page.textBottom) {
            if (!rptmac_breakPage(dc, y))
                return false;
            rpt_textOut(dc, page.leftMargin + page.indent, y, rptmac_fullText(machine) + ROUTE_CONTINUED,
                        RPT_FONT_BOLD);
            // Half a line more: the box reaches above its first line by
            // its font's descent and would touch the heading.
            y += bold + bold / 2;
        }
        const int32_t pad = bold / 2;
        if (!rpt_mac_printChpidBox(path, pad, page.leftMargin + page.indent / 2, y, plain, dc, false))
            return false;
        // rpt_mac_printChpidBox leaves y on the box's last text line, so one more line brings it
        // to the frame's bottom edge, where the route line begins.
        y += bold;
        rpt_moveTo(dc, route_lineX(), y);
        rpt_lineTo(dc, route_lineX(), y + bold / 2);
        const int32_t heads = logcableSrc_getnSubCmInts(path);
        if (heads == 0) {
            // A path without a cable route ends in a short crossbar below its box.
            rpt_moveTo(dc, route_lineX() - pad, y + bold / 2);
            rpt_lineTo(dc, route_lineX() + pad, y + bold / 2);
        }
        y += bold / 2;
        for (int32_t k = 0; k < heads; ++k) {
            CmIntWalk walk("channel path connections");
            for (const tagHEADER* element = logcableSrc_getSubCmInt(path, k); element != nullptr;) {
                walk.step();
                bool ended = false;
                if (!rpt_mac_printRouteElement(path, dc, element, y, ended))
                    return false;
                if (ended)
                    break;
                // The cast holds because the loop gets here only for converters, which are of type
                // TYPE_CONNECTOR; the other elements leave ended set.
                element = reinterpret_cast<const tagCONNECTOR*>(element)->lpLower;
            }
        }
        y += page.lineHeight[RPT_FONT_BODY];
    }
    return true;
}

bool route_printMachine(HDC dc, const tagMACHINE* machine, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const std::string name = rptmac_fullText(machine);
    rpt_addContentsEntry(nullptr, 0);
    rpt_addContentsEntry(name.c_str(), 1);
    rpt_addPageRef(&machine->hdr, false, 0);
    rpt_textOut(dc, page.leftMargin, y, name, RPT_FONT_BOLD);
    y += page.lineHeight[RPT_FONT_BOLD];
    const std::string serial = rptmac_serialText(machine);
    if (!serial.empty())
        rpt_textOut(dc, page.leftMargin + page.indent, y, serial, RPT_FONT_BODY);
    y += page.lineHeight[RPT_FONT_BODY];
    const tagHPROC* proc = machine_firstCurrentHProc(machine);
    tagVIEW* view = proc != nullptr ? HProc_view(proc) : nullptr;
    if (view != nullptr && obj_hasUserFields(&view->hdr)) {
        rpt_printUserFields(dc, obj_userFieldsPtr(&view->hdr), page.leftMargin + page.indent, y);
        // A y of 0 is how the user fields report that printing could not go on.
        if (y == 0)
            return false;
    }
    const int32_t scope = rpt_settings().collectorScope;
    // A machine that is not XMP owns its path list itself. Otherwise each channel subsystem has
    // its own list and heading, and the heading appears even when none of its paths is in scope.
    if (!machine_isXMP(machine)) {
        OclTemplate<tagPATH> paths(16);
        rpt_mac_collectPaths(&machine->hdr, scope, paths.getOclRef());
        return route_printPaths(dc, machine, paths.getOcl(), y);
    }
    OclTemplate<tagPCS> subsystems(4);
    machine_PCSSet(machine, subsystems.getOclRef());
    for (tagPCS* css : subsystems.toVector()) {
        char id[16];
        std::snprintf(id, sizeof id, "%X", css->lpHCs != nullptr ? css->lpHCs->ulCssId : 0u);
        // Asks for one line more than route_printPaths does, and the heading below uses it up.
        // When ten lines are free here, nine are still free for the first path, so no page break
        // parts the heading from it.
        if (y + 10 * page.lineHeight[RPT_FONT_BOLD] >= page.textBottom) {
            if (!rptmac_breakPage(dc, y))
                return false;
            rpt_textOut(dc, page.leftMargin + page.indent, y, name + ", CSSID: " + id + " " + ROUTE_CONTINUED,
                        RPT_FONT_BOLD);
            y += page.lineHeight[RPT_FONT_BOLD];
        }
        rpt_textOut(dc, page.leftMargin + page.indent / 4, y, std::string("Channel subsystem ") + id, RPT_FONT_BOLD);
        y += page.lineHeight[RPT_FONT_BOLD];
        OclTemplate<tagPATH> paths(16);
        rpt_mac_collectPaths(&css->hdr, scope, paths.getOclRef());
        if (!route_printPaths(dc, machine, paths.getOcl(), y))
            return false;
    }
    return true;
}

} // namespace

bool rpt_mac_printChannelPathConnections(HDC dc)
{
    // No blank contents entry is asked for after the title, since route_printMachine puts one
    // before each processor.
    if (!rptmac_printProcessors(dc, "Channel Path Connections", false, rpt_mac_collectPathProcessors,
                                route_printMachine))
        return false;
    rpt_addContentsEntry(nullptr, 0);
    return true;
}

// On entry y is the first text line, on return the last one and not the line below it; callers add
// a bold line themselves. When a list cannot be printed, the method returns before the frame is
// drawn.
bool rpt_mac_printChpidBox(const tagPATH* path, int32_t pad, int32_t x, int32_t& y, bool plainProcessor, HDC dc,
                           bool spannedText)
{
    const ReportPage& page = rpt_page();
    const int32_t body = page.lineHeight[RPT_FONT_BODY];
    const int32_t top = y - page.descent[1];
    const uint16_t parts = spannedText ? ROUTE_PATH_PARTS | OBJBAR_QUALIFIED : ROUTE_PATH_PARTS;
    int32_t right = x + rpt_textOut(dc, x, y, rptmac_partsText(path, parts), RPT_FONT_BOLD);
    tagHCHPID* chpid = path_findHChpid(path);
    if (chpid != nullptr) {
        const int32_t inner = x + page.indent;
        auto line = [&](const std::string& text) {
            y += body;
            right = std::max(right, inner + rpt_textOut(dc, inner, y, text, RPT_FONT_BODY));
        };
        if (std::popcount(static_cast<unsigned>(chpid->bCssMask)) > 1) {
            std::string spanned = "Spanned with";
            const tagHPROC* proc = chpid->lpChpidProc;
            // The mask's top bit is subsystem 0: with 0xA0 and a processor P1 the line reads
            // "Spanned with P1.0 P1.2".
            for (int32_t css = 0; css < 4; ++css)
                if ((chpid->bCssMask & (0x80u >> css)) != 0)
                    spanned += " " + recordText(proc->szProcId) + "." + std::to_string(css);
            line(spanned);
        }
        if (const int32_t devices = HChpid_getDeviceCount(chpid); devices != 0)
            line("# of Devices: " + std::to_string(devices));
        // A stored size of 0 stands for the default that HChpid_getDefaultMFS gives.
        if (HChpid_isMFSType(chpid))
            line("Maximum frame size: " +
                 std::to_string(chpid->ulMFS != 0 ? chpid->ulMFS : HChpid_getDefaultMFS(chpid)));
        const bool managed = chpid->eManaged == ROUTE_FLAG_YES;
        const std::string managedLine = "Managed: Yes  I/O Cluster: " + recordText(chpid->szIOCluster);
        // A managed path shows its I/O cluster in place of the lists, whatever partitions it has.
        // An unmanaged one on a plain processor or without listed partitions shows neither.
        if (!route_hasListedPartitions(chpid) || plainProcessor || managed) {
            if (managed)
                line(managedLine);
        } else {
            // route_printList prints at y and leaves it one line below its text, while the lambda
            // moves down first, so y goes down before the first list and back up after the last.
            // With body 12 and the last line at 100, a three-line access list runs from 112 to 136
            // and leaves y at 148; without candidates the step back gives 136, from which the
            // frame's bottom is set.
            y += body;
            int32_t widest = 0;
            if (!route_printList(dc, x, y, "Access:", route_listText(chpid, ROUTE_ACCESS_LIST), widest))
                return false;
            const std::string candidates = route_listText(chpid, ROUTE_CANDIDATE_LIST);
            if (!candidates.empty() && !route_printList(dc, x, y, "Candidate:", candidates, widest))
                return false;
            y -= body;
            right = std::max(right, x + 3 * page.indent + widest);
        }
    }
    rpt_rectangle(dc, x - pad, top, right + pad, y + page.lineHeight[RPT_FONT_BOLD] + 1);
    return true;
}

bool rpt_mac_printRouteElement(const tagPATH* path, HDC dc, const tagHEADER* element, int32_t& y, bool& ended)
{
    // Only a converter lets the route go on to the next element. An unknown type prints nothing
    // and ends the route without failing the report.
    ended = true;
    switch (element->type) {
    case TYPE_CONNECTOR:
        if (physObj_isConverter(element)) {
            ended = false;
            return rpt_mac_printConverter(element, dc, y);
        }
        return rpt_mac_printPatchportBox(reinterpret_cast<const tagCONNECTOR*>(element), dc, y);
    case TYPE_DIRPORT:
        return rpt_mac_printDirectorPortBox(reinterpret_cast<const tagDIRPORT*>(element), dc, y);
    case TYPE_CUINT:
        return rpt_mac_printCuInterfaceBox(path, reinterpret_cast<const tagCUINT*>(element), dc, y);
    default:
        return true;
    }
}

bool rpt_mac_printConverter(const tagHEADER* converter, HDC dc, int32_t& y)
{
    if (!route_fits(dc, 2, y))
        return false;
    route_printCableSegment(dc, converter, y);
    const int32_t body = rpt_page().lineHeight[RPT_FONT_BODY];
    rpt_moveTo(dc, route_lineX(), y);
    rpt_lineTo(dc, route_lineX(), y + body);
    rpt_textOut(dc, route_lineX() + rpt_page().indent / 4, y + body / 2, nameObjectBarTextPtr(converter),
                RPT_FONT_BODY);
    y += body;
    return true;
}

bool rpt_mac_printDirectorPortBox(const tagDIRPORT* port, HDC dc, int32_t& y)
{
    if (!route_fits(dc, 4, y))
        return false;
    route_printCableSegment(dc, port, y);
    // A port without its director still gets its box, but no page reference.
    const tagDIR* director = port->lpDirSoc != nullptr ? port->lpDirSoc->lpDir : nullptr;
    route_printPortBox(dc, port, director, 3 * rpt_page().indent / 2, y);
    return true;
}

bool rpt_mac_printPatchportBox(const tagCONNECTOR* patchport, HDC dc, int32_t& y)
{
    if (!route_fits(dc, 4, y))
        return false;
    route_printCableSegment(dc, patchport, y);
    const tagCABINET* cabinet = patchport->lpPanel != nullptr ? patchport->lpPanel->lpCabinet : nullptr;
    route_printPortBox(dc, patchport, cabinet, rpt_page().indent, y);
    return true;
}

bool rpt_mac_printCuInterfaceBox(const tagPATH* path, const tagCUINT* interface, HDC dc, int32_t& y)
{
    if (!route_fits(dc, 5, y))
        return false;
    route_printCableSegment(dc, interface, y);
    const ReportPage& page = rpt_page();
    const int32_t body = page.lineHeight[RPT_FONT_BODY];
    const int32_t pad = body / 2;
    const int32_t b = route_lineX() + page.indent / 2;
    const tagCONTROLLER* controller = cuInt_getController(interface);
    rpt_moveTo(dc, route_lineX(), y);
    rpt_lineTo(dc, route_lineX(), y + pad);
    rpt_lineTo(dc, b - pad, y + pad);
    // Behind a linkage controller lies another channel path, so that path's box takes the place of
    // the interface box.
    if (controller != nullptr && controller_isLinkage(controller)) {
        tagPATH* ends[2] = {nullptr, nullptr};
        controller_getLinkagePaths(controller, ends);
        // Takes the end that is not the path being printed: with ends A and B, path A gets B and
        // path B gets A. A null partner falls through to the normal interface box below.
        const tagPATH* partner = ends[0] == path ? ends[1] : ends[0];
        if (partner != nullptr) {
            const bool ok =
                rpt_mac_printChpidBox(partner, pad, b, y, route_plainProcessor(partner->lpMachine), dc, true);
            // Brings y below the box, where route_printBox would have left it.
            y += page.lineHeight[RPT_FONT_BOLD];
            return ok;
        }
    }
    std::vector<route_BoxLine> lines{
        {b, rptmac_partsText(interface, OBJBAR_ATTRIBUTES) + " in " + (controller ? rptmac_fullText(controller) : ""),
         RPT_FONT_BODY}};
    const tagSUBSYSTEM* subsystem = controller != nullptr ? controller->lpSubsystem : nullptr;
    const tagSUBSYSTYPE* type = subsystem != nullptr ? subsystem->lpSubsysType : nullptr;
    // The unit type gets a line of its own unless it is missing or reads Default, so the box has
    // two or three lines. With the cable segment that is at most four of the five lines asked for
    // above.
    if (type != nullptr && std::strcmp(recordText(type->szUnitType).c_str(), ROUTE_DEFAULT_TYPE) != 0)
        lines.push_back({b + page.indent, recordText(type->szUnitType), RPT_FONT_BODY});
    lines.push_back({b + page.indent, controller != nullptr ? rptmac_serialText(controller) : "", RPT_FONT_BODY});
    const int32_t width =
        std::max(rptFontWidth(dc, RPT_FONT_BODY, ROUTE_BOX_SAMPLE), ROUTE_INTERFACE_MIN_CHARS * page.avgCharWidth) +
        page.indent;
    route_printBox(dc, lines, b, pad, b + width, y);
    if (controller != nullptr)
        rpt_addPageRef(&controller->hdr, false, 0);
    return true;
}
