// The printed crossbar switch report: the collector, the report loop and
// the main page of a switch.
#include "graf/rptsw.h"

#include <algorithm>
#include <cstring>

#include "di/cable.h"
#include "di/cmint.h"
#include "di/cuint.h"
#include "di/objname.h"
#include "di/sort.h"
#include "di/switch.h"
#include "graf/cdraw.h"
#include "graf/crossbarreportlimiter.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "graf/rptdriver.h"
#include "graf/rptmain.h"
#include "graf/rptvisible.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/obj.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "objs/util.h"
#include "rptfont.h"
#include "rptmacshared.h"
#include "rptobjpages.h"

namespace {

constexpr int32_t SW_ABBREV_SIZE = 4;

// Returns a string of its own, so several names can be joined in one expression. The text is
// limited to RINGSTRING_SIZE.
std::string sw_name(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    nameObjectBarText(object, text, sizeof text);
    return text;
}

// Ignores null and a switch already listed, compared by address, so callers can pass the lpSwitch
// of a link or port untested. The result of ocl_add is stored back as the list to use from then
// on.
void sw_addOnce(OCL* list, const tagSWITCH* crossbar)
{
    const auto value = reinterpret_cast<intptr_t>(crossbar);
    if (crossbar != nullptr && ocl_getIndex(*list, value) < 0)
        *list = ocl_add(*list, value);
}

// "<name> [<abbreviation>]", the abbreviation made from the name when the
// switch has none.
std::string sw_title(const tagSWITCH* crossbar)
{
    // One zeroed byte more than the field, so the copy is terminated even when szShortName fills
    // its whole array.
    char abbrev[sizeof crossbar->szShortName + 1] = {};
    std::memcpy(abbrev, crossbar->szShortName, sizeof crossbar->szShortName);
    if (abbrev[0] == '\0')
        util_setDefaultAbbrev(abbrev, crossbar->szName, SW_ABBREV_SIZE);
    return sw_name(crossbar) + " [" + abbrev + "]";
}

void sw_printHeading(HDC dc, const char* heading, int32_t y)
{
    rpt_textOut(dc, rpt_page().leftMargin, y, heading, RPT_FONT_BOLD);
}

// The route above a port: through the connectors whose chain it hangs on
// to the object where the walk ends, or the one object the cable comes
// from.
void sw_printRoute(HDC dc, const tagPORT* port, const tagHEADER* from, int32_t xCable, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t x = page.leftMargin + 4 * page.indent;
    // Only a connector whose lower side is this very port starts a chain. Any other connector
    // falls through to the switch and is printed as "from".
    if (from->type == TYPE_CONNECTOR &&
        reinterpret_cast<const tagCONNECTOR*>(from)->lpLower == reinterpret_cast<const tagHEADER*>(port)) {
        const tagHEADER* q = from;
        CmIntWalk walk("rpt_sw_printRoute");
        // Climbs through lpUpper, one row per connector. If the port hangs on B, B on A and A on a
        // path, the rows read "via B", "via A" and "on" the path. A chain that ends in null gets
        // no "on" row.
        while (q != nullptr && q->type == TYPE_CONNECTOR) {
            walk.step();
            rpt_textOut(dc, x, y, "via " + sw_name(q), RPT_FONT_BODY);
            y += page.lineHeight[RPT_FONT_BODY];
            if (physObj_isConverter(q))
                rpt_addPageRef(q, false, 0);
            // y has already moved, so the connector's cable stands on the row of the object above
            // it. The caller does the same with the port's own cable, which shares the row of the
            // first "via".
            rpt_printCableColumns(dc, q, xCable, y);
            q = reinterpret_cast<const tagCONNECTOR*>(q)->lpUpper;
        }
        if (q != nullptr)
            rpt_textOut(dc, x, y, "on " + sw_name(q), RPT_FONT_BODY);
        return;
    }
    switch (from->type) {
    case TYPE_DIRLINK:
    case TYPE_LINK:
    case TYPE_PATH:
        rpt_textOut(dc, x, y, "on " + sw_name(from), RPT_FONT_BODY);
        return;
    default:
        // A connector, an interface, a port, or whatever else a file
        // cables the port from.
        rpt_textOut(dc, x, y, "from " + sw_name(from), RPT_FONT_BODY);
        return;
    }
}

// A port without a cable takes two body lines. A cabled one takes four, plus one for each
// connector in the chain above it: two connectors make six. Returns false when a page break fails.
bool sw_printChannelInterfaces(HDC dc, const tagSWITCH* crossbar, int32_t xCable, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t x0 = page.leftMargin;
    const int32_t a = page.indent;
    const int32_t body = page.lineHeight[RPT_FONT_BODY];
    for (int32_t i = 0; i < rpt_sw_portCount(crossbar); ++i) {
        const tagPORT* port = crossbar->lpPorts[i];
        if (y + 3 * body >= page.textBottom && !rptmac_breakPage(dc, y))
            return false;
        rpt_textOut(dc, x0 + a, y, rpt_sw_label(port->szName), RPT_FONT_BOLD);
        const tagHEADER* from = cable_cameFrom(port);
        if (from == nullptr) {
            rpt_textOut(dc, x0 + 2 * a, y, "No connection", RPT_FONT_BODY);
        } else {
            // A port can have a cable and still no object above it; then the label stands alone on
            // its row.
            if (const tagHEADER* upper = rpt_sw_upperObject(port))
                rpt_textOut(dc, x0 + 2 * a, y, sw_name(upper), RPT_FONT_BOLD);
            y += body;
            rpt_textOut(dc, x0 + 3 * a, y, "In:", RPT_FONT_BODY);
            rpt_printCableColumns(dc, port, xCable, y);
            sw_printRoute(dc, port, from, xCable, y);
            // sw_printRoute leaves y on the last row of the route, so one line more puts "Out:"
            // below it however long the chain was.
            y += body;
            rpt_textOut(dc, x0 + 3 * a, y, "Out:", RPT_FONT_BODY);
            if (const tagHEADER* next = cable_goesTo(port)) {
                rpt_textOut(dc, x0 + 4 * a, y, "to " + sw_name(next), RPT_FONT_BODY);
                // The cable columns are asked for by the object at the lower end of the cable: the
                // port itself for "In:", the next object for "Out:".
                rpt_printCableColumns(dc, next, xCable, y);
            } else {
                rpt_textOut(dc, x0 + 4 * a, y, "Terminated", RPT_FONT_BODY);
            }
        }
        y += 2 * body;
    }
    return true;
}

bool sw_printControlUnitInterfaces(HDC dc, const tagSWITCH* crossbar, int32_t xCable, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t x0 = page.leftMargin;
    const int32_t a = page.indent;
    const int32_t body = page.lineHeight[RPT_FONT_BODY];
    for (int32_t j = 0; j < rpt_sw_linkCount(crossbar); ++j) {
        const tagLINK* link = crossbar->lpLinks[j];
        if (j > 0)
            y += page.lineHeight[RPT_FONT_BOLD];
        OclTemplate<tagSEGMENT> segments(8);
        // Only the number of segments reached is used, to judge how many lines the link needs; the
        // set itself is dropped.
        const int32_t reached = link_segmentSet(link, segments.getOclRef());
        if (y + (reached + 1) * body >= page.textBottom && !rptmac_breakPage(dc, y))
            return false;
        // y does not move after the label, so the first cable end shares its row: three printed
        // ends take three lines, not four.
        rpt_textOut(dc, x0 + a, y, rpt_sw_label(link->szName), RPT_FONT_BOLD);
        const int32_t ends = rpt_sw_linkedEndCount(link);
        if (ends == 0) {
            rpt_textOut(dc, x0 + 2 * a, y, "No connection", RPT_FONT_BODY);
            y += body;
            continue;
        }
        for (int32_t e = 0; e < ends; ++e) {
            const RptSwLinkedEnd end = rpt_sw_linkedEndText(rpt_sw_linkedEnd(link, e));
            // An end with nothing below it is left out and takes no line.
            if (end.below == nullptr)
                continue;
            rpt_textOut(dc, x0 + 2 * a, y, end.text, RPT_FONT_BOLD);
            if (end.owner != nullptr)
                rpt_addPageRef(end.owner, false, 0);
            rpt_printCableColumns(dc, end.below, xCable, y);
            y += body;
        }
    }
    return true;
}

} // namespace

// Adds to what the list already holds. With visibleOnly a switch counts as visible when its place
// has a nonzero right edge, so the visible marks must be up to date before the call.
void rpt_sw_addAllCrossbarSwitches(OCL* list, bool visibleOnly)
{
    OclTemplate<tagSWITCH> all(16);
    switch_allSet(all.getOclRef());
    for (int32_t i = 0; i < all.size(); ++i)
        if (!visibleOnly || all.at(i)->place.rc.right != 0)
            sw_addOnce(list, all.at(i));
}

// A selected link or port stands for its switch, so a switch selected together with two of its
// ports is listed once. Scopes other than selected and visible take all switches. The result is
// the size of the whole list, including entries it held before the call.
int32_t rpt_sw_collectCrossbarSwitches(int32_t scope, OCL* list)
{
    if (scope == REPORT_SCOPE_SELECTED) {
        for (const tagHEADER* record : ocl_records<tagHEADER>(getOCLSelected())) {
            if (record->type == TYPE_SWITCH)
                sw_addOnce(list, reinterpret_cast<const tagSWITCH*>(record));
            else if (record->type == TYPE_LINK)
                sw_addOnce(list, reinterpret_cast<const tagLINK*>(record)->lpSwitch);
            else if (record->type == TYPE_PORT)
                sw_addOnce(list, reinterpret_cast<const tagPORT*>(record)->lpSwitch);
        }
    } else {
        // The marks are rebuilt first because the visible filter below reads them.
        if (scope == REPORT_SCOPE_VISIBLE)
            rpt_rebuildVisibleMarks();
        rpt_sw_addAllCrossbarSwitches(list, scope == REPORT_SCOPE_VISIBLE);
    }
    if (ocl_size(*list) > 1)
        sort_switchesByLabel(*list);
    return ocl_size(*list);
}

// Runs the full collection into a temporary list, so counting the visible scope also rebuilds the
// visible marks.
int32_t rpt_sw_countCrossbarSwitches(int32_t collectorScope)
{
    OclTemplate<tagSWITCH> list(16);
    return rpt_sw_collectCrossbarSwitches(collectorScope, list.getOclRef());
}

// Loops over lpPorts use this instead of the raw count: a negative count gives 0 and a count above
// SWITCH_MAX_PORTS is cut to it. The link and configuration counts work the same way.
int32_t rpt_sw_portCount(const tagSWITCH* crossbar)
{
    return std::clamp(crossbar->lPortCount, 0, SWITCH_MAX_PORTS);
}

int32_t rpt_sw_linkCount(const tagSWITCH* crossbar)
{
    return std::clamp(crossbar->lLinkCount, 0, SWITCH_MAX_LINKS);
}

int32_t rpt_sw_configCount(const tagSWITCH* crossbar)
{
    return std::clamp(crossbar->lConfigCount, 0, SWITCH_MAX_CONFIGS);
}

// Gives -1 unless the stored index lies within the limited configuration count: with three
// configurations 0 to 2 are kept and 3 becomes -1. Callers must test for -1 before asking for a
// name.
int32_t rpt_sw_defaultConfig(const tagSWITCH* crossbar)
{
    const int32_t config = crossbar->lDefaultConfig;
    return config >= 0 && config < rpt_sw_configCount(crossbar) ? config : -1;
}

int32_t rpt_sw_linkedEndCount(const tagLINK* link)
{
    return logcableSrc_getnSubCmInts(link);
}

// The index runs from 0 to one below rpt_sw_linkedEndCount. The end returned is the cable's; the
// object on it comes from cmInt_logSub.
tagHEADER* rpt_sw_linkedEnd(const tagLINK* link, int32_t index)
{
    return logcableSrc_getSubCmInt(link, index);
}

// Taking the array by reference keeps its size of 17 known, so a label that fills it without a
// terminator is still read within bounds.
std::string rpt_sw_label(const char (&label)[17])
{
    return std::string(label, strnlen(label, sizeof label));
}

// Null when the port hangs below nothing. The configuration pages count such a port as not in use.
tagHEADER* rpt_sw_upperObject(const tagPORT* port)
{
    return port->lpSuper != nullptr ? cableSrc_logSuper(port->lpSuper) : nullptr;
}

// Callers must test below first: when it is null, no text or owner has been set. The owner is the
// controller of a control-unit interface or the switch of a port, and the text then ends in " in "
// and the owner's full text. The pointers refer to the records themselves.
RptSwLinkedEnd rpt_sw_linkedEndText(const tagHEADER* cableEnd)
{
    RptSwLinkedEnd end;
    end.below = cmInt_logSub(cableEnd);
    if (end.below == nullptr)
        return end;
    if (end.below->type == TYPE_CUINT)
        end.owner = &cuInt_getController(reinterpret_cast<const tagCUINT*>(end.below))->hdr;
    else if (end.below->type == TYPE_PORT && reinterpret_cast<const tagPORT*>(end.below)->lpSwitch != nullptr)
        end.owner = &reinterpret_cast<const tagPORT*>(end.below)->lpSwitch->hdr;
    // Anything else a file links there, as a director port, is named by
    // itself.
    end.text = rptmac_partsText(end.below, 0);
    if (end.owner != nullptr)
        end.text += " in " + rptmac_fullText(end.owner);
    return end;
}

// Prints the main page and then one page per configuration. y is handed by reference through the
// sections, so each starts where the one before stopped, on a new page if it had to break.
bool rpt_sw_printCrossbarSwitch(HDC dc, tagSWITCH* crossbar)
{
    const ReportPage& page = rpt_page();
    const int32_t x0 = page.leftMargin;
    const int32_t a = page.indent;
    const int32_t body = page.lineHeight[RPT_FONT_BODY];
    const UINT alignment = GetTextAlign(dc);
    SetTextAlign(dc, TA_LEFT);
    int32_t y = page.topMargin;
    rpt_addPageRef(&crossbar->hdr, true, 0);
    rpt_textOut(dc, x0, y, sw_title(crossbar), RPT_FONT_TITLE);
    y += rpt_lineHeight(dc, RPT_FONT_TITLE) + body;
    const std::string serial = rptmac_serialText(crossbar);
    if (!serial.empty()) {
        rpt_textOut(dc, x0 + a, y, serial, RPT_FONT_BODY);
        y += body;
    }
    y += body;
    // A false result is read in two ways: y set to 0 ends the report of this switch with false,
    // while any other y only means that no blank line follows.
    if (rpt_printUserFields(dc, obj_userFieldsPtr(&crossbar->hdr), x0 + a, y))
        y += body;
    else if (y == 0)
        return false;

    sw_printHeading(dc, "Normal / Default configuration:", y);
    y += page.lineHeight[RPT_FONT_BOLD];
    const int32_t defaultConfig = rpt_sw_defaultConfig(crossbar);
    // -1 is no index, so it is caught here and never reaches swConfig_getName.
    rpt_textOut(dc, x0 + a, y, defaultConfig < 0 ? "No default" : swConfig_getName(crossbar, defaultConfig),
                RPT_FONT_BODY);
    y += 2 * body;
    sw_printHeading(dc, "Configurations:", y);
    y += page.lineHeight[RPT_FONT_BOLD];
    for (int32_t c = 0; c < rpt_sw_configCount(crossbar); ++c) {
        rpt_textOut(dc, x0 + a, y, swConfig_getName(crossbar, c), RPT_FONT_BODY);
        y += body;
    }
    y += body;

    // Worked out once for both interface sections, so that their cable columns line up.
    const int32_t xCable = rpt_switchCableColumn(dc);
    sw_printHeading(dc, "Channel interfaces:", y);
    y += page.lineHeight[RPT_FONT_BOLD];
    if (!sw_printChannelInterfaces(dc, crossbar, xCable, y))
        return false;
    sw_printHeading(dc, "Control Unit Interfaces:", y);
    y += body;
    if (!sw_printControlUnitInterfaces(dc, crossbar, xCable, y))
        return false;

    const int32_t ports = rpt_sw_portCount(crossbar);
    const int32_t links = rpt_sw_linkCount(crossbar);
    // A switch with one port and one link gets no configuration pages, nor does one that lacks
    // either side. One port with two links does.
    if ((ports > 1 || links > 1) && ports > 0 && links > 0) {
        for (int32_t c = 0; c < rpt_sw_configCount(crossbar); ++c) {
            if (!rptmac_breakPage(dc, y))
                return false;
            rpt_textOut(dc, x0, y, sw_name(crossbar) + " configuration: " + swConfig_getName(crossbar, c),
                        RPT_FONT_TITLE);
            // The two extra indents leave room above y: the matrix's label band is one indent
            // high, and the longest name above it begins above y as well.
            y += rpt_lineHeight(dc, RPT_FONT_TITLE) + body + 2 * a;
            // y is passed by value, which is enough because the next configuration begins with a
            // page break.
            if (!rpt_sw_printConfiguration(dc, crossbar, c, y))
                return false;
        }
    }
    rpt_pageFooter(dc, 0);
    SetTextAlign(dc, alignment);
    return true;
}

// Leaves the page loop to rpt_printObjectPages, which gets the sorted switches, the limiter, two
// option bits and two page functions. rpt_sw_printCrossbarSwitch is one of these, so its signature
// must keep fitting.
bool rpt_sw_printCrossbarReport(HDC dc, int32_t scope)
{
    CrossbarReportLimiter limiter(&reports_generationOptions());
    OclTemplate<tagSWITCH> switches(16);
    rpt_sw_collectCrossbarSwitches(scope, switches.getOclRef());
    return rpt_printObjectPages(dc, switches.toVector(), limiter, "Switches", RPT_BIT_CROSSBAR_DIAGRAM,
                                RPT_BIT_CROSSBAR_REPORT, cd_drawSwitch, rpt_sw_printCrossbarSwitch);
}

bool rpt_sw_printCrossbarsOfScope(HDC dc)
{
    return rpt_sw_printCrossbarReport(dc, rpt_settings().collectorScope);
}
