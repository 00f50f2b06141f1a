// The text page of one director in the printed switch report: its heading
// with the host switch, the control units and devices inside it, and the
// walks of its ports towards processors, towards control units and towards
// other directors, one line per object reached with the cable reaching it.
#include <cstdio>
#include <string>

#include "di/cmint.h"
#include "di/cuint.h"
#include "di/dirsoc.h"
#include "di/hiterat.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "di/relsets.h"
#include "graf/rptdir.h"
#include "graf/rpthos.h"
#include "graf/rptmain.h"
#include "graf/rptpcu.h"
#include "objs/fatal.h"
#include "objs/msgcat.h"
#include "objs/obj.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"
#include "reporttext.h"
#include "rptfont.h"
#include "rptmacshared.h"
#include "switchwalk.h"

namespace {

std::string dirpage_name(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    nameObjectBarText(object, text, sizeof text);
    return text;
}

std::string dirpage_connection(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    connectionText(object, text, sizeof text);
    return text;
}

// The columns of the page, from the page state.
struct DirColumns {
    int32_t x0;
    int32_t detail;
    int32_t route;
    int32_t cable;
};

// The route column starts two and a half indents in: with a left margin of 720 and an indent of
// 288, detail is at 1008 and route at 1440. The cable column is measured with the body font, so it
// depends on the device context.
DirColumns dirpage_columns(HDC dc)
{
    const ReportPage& page = rpt_page();
    const int32_t a = page.indent;
    return {page.leftMargin, page.leftMargin + a, page.leftMargin + 2 * a + a / 2, rpt_switchCableColumn(dc)};
}

// The print position and column layout shared by the sections of one switch page. The text, cable,
// route and reached calls print at the current y without moving it, so several of them can fill
// one line; the section code then adds the line height itself. Sections run one after another on
// the same object, each starting where the last one stopped.
class DirPage {
public:
    DirPage(HDC dc, const DirColumns& columns) : y(rpt_page().topMargin), dc_(dc), columns_(columns), page_(rpt_page())
    {
    }

    // The line being printed.
    int32_t y;

    int32_t line(int32_t font) const { return page_.lineHeight[font]; }
    // A new page when fewer than the given height is left above the text
    // bottom; false when it could not be started.
    bool roomFor(int32_t height) { return y + height < page_.textBottom || rptmac_breakPage(dc_, y); }
    // Breaks the page whatever room is left, for sections that prefer a fresh page to a late
    // start.
    bool breakPage() { return rptmac_breakPage(dc_, y); }
    void text(int32_t x, const std::string& text, int32_t font) { rpt_textOut(dc_, x, y, text, font); }
    void cable(const void* cableEnd) { rpt_printCableColumns(dc_, cableEnd, columns_.cable, y); }
    // "via " a connector in font 0, else the prefix and the object in bold.
    void route(const tagHEADER* object, const char* otherwise)
    {
        const bool connector = object->type == TYPE_CONNECTOR;
        text(columns_.route, (connector ? "via " : otherwise) + dirpage_name(object),
             connector ? RPT_FONT_BODY : RPT_FONT_BOLD);
    }
    // What a controller-side walk reaches, with the page reference of its
    // owner: a connector, an interface in its controller, a crossbar port in
    // its switch; a director port or a string interface by itself.
    void reached(const tagHEADER* object)
    {
        // Interfaces must have a controller and crossbar ports a switch, as both are used for the
        // page reference and the text.
        switch (object->type) {
        case TYPE_CONNECTOR:
            text(columns_.route, "via " + rptmac_partsText(object, 0), RPT_FONT_BODY);
            return;
        case TYPE_CUINT: {
            const tagCONTROLLER* controller = cuInt_getController(reinterpret_cast<const tagCUINT*>(object));
            rpt_addPageRef(&controller->hdr, false, 0);
            text(columns_.route, "to " + rptmac_partsText(object, 0) + " in " + rptmac_fullText(controller),
                 RPT_FONT_BOLD);
            return;
        }
        case TYPE_PORT: {
            const tagSWITCH* crossbar = reinterpret_cast<const tagPORT*>(object)->lpSwitch;
            rpt_addPageRef(&crossbar->hdr, false, 0);
            text(columns_.route, "to " + rptmac_partsText(object, 0) + " in " + rptmac_fullText(crossbar),
                 RPT_FONT_BOLD);
            return;
        }
        default:
            // A director port, a string interface, or whatever else a file
            // links there: by itself.
            text(columns_.route, "to " + rptmac_partsText(object, 0), RPT_FONT_BOLD);
            return;
        }
    }
    const DirColumns& columns() const { return columns_; }
    const ReportPage& page() const { return page_; }

private:
    HDC dc_;
    DirColumns columns_;
    // A reference to the shared page state, while the columns are a copy fixed when the page
    // object was made.
    const ReportPage& page_;
};

// Of the connectors passed on a walk, just the converters get a page reference.
void dirpage_referConverter(const tagHEADER* object)
{
    if (physObj_isConverter(object))
        rpt_addPageRef(object, false, 0);
}

// Prints the title, the details of the host switch and the user fields, and leaves y below them.
// The director must have a host switch.
bool dirpage_heading(DirPage& p, HDC dc, tagDIR* director)
{
    const tagHSWITCH* host = director->lpHSwitch;
    LOCALASSERT(host != nullptr && host->hdr.type == TYPE_HSWITCH);
    rpt_addPageRef(&director->hdr, true, 0);
    p.text(p.columns().x0, dirpage_name(director), RPT_FONT_TITLE);
    p.y += rpt_lineHeight(dc, RPT_FONT_TITLE) + p.line(RPT_FONT_BODY);
    std::string model = "Model: " + recordText(host->ulSwitchUnit);
    // The model is joined with a dash when there is one; otherwise the line shows the unit alone.
    if (!recordText(host->ulSwitchModel).empty())
        model += "-" + recordText(host->ulSwitchModel);
    for (const std::string& text : {model, recordText(host->ulSwitchLocation), rptmac_serialText(director)}) {
        // An empty location or serial number takes up no line. The model line is never empty
        // because of its prefix.
        if (text.empty())
            continue;
        p.text(p.columns().detail, text, RPT_FONT_BODY);
        p.y += p.line(RPT_FONT_BODY);
    }
    if (rpt_printUserFields(dc, obj_userFieldsPtr(&director->hdr), p.columns().detail, p.y))
        p.y += p.line(RPT_FONT_BODY);
    // A y of 0 is reported as failure, which stops the later sections in rpt_dir_printSwitch.
    return p.y != 0;
}

bool dirpage_internalControlUnit(DirPage& p, HDC dc, const tagDIR* director)
{
    const tagCUINT* first = switchwalk_internalInterface(director);
    // A director without an internal control unit is no failure: the section is left out and the
    // report goes on.
    if (first == nullptr)
        return true;
    const tagCONTROLLER* controller = cuInt_getController(first);
    const int32_t x = p.columns().x0 + 2 * p.page().indent;
    p.y += p.line(RPT_FONT_BODY);
    p.text(p.columns().detail, "Control Unit:", RPT_FONT_BOLD);
    p.y += p.line(RPT_FONT_BOLD);
    // The helper gets y itself, so the next segment continues below what it printed. A controller
    // without segments prints just the heading.
    for (int32_t s = 0; controller->vlaSegments != nullptr && s < vla_size(controller->vlaSegments); ++s)
        if (!rpt_pcu_printControlUnits(dc, reinterpret_cast<const tagSEGMENT*>(vla_get(controller->vlaSegments, s)), x,
                                       p.y))
            return false;
    rpt_addPageRef(&controller->hdr, false, 0);
    p.text(p.columns().detail, "Device:", RPT_FONT_BOLD);
    p.y += p.line(RPT_FONT_BOLD);
    OclTemplate<tagHOS> strings(4);
    controller_hosSet(controller, strings.getOclRef());
    OclTemplate<tagHDEV> devices(64);
    // The devices of all strings are gathered in one list before grouping, so the groups are
    // formed for the controller as a whole.
    for (int32_t h = 0; h < strings.size(); ++h)
        hos_HDevSet(strings.at(h), devices.getOclRef());
    return rpt_hos_printDeviceGroups(dc, devices.getOcl(), x, p.y);
}

bool dirpage_processorSide(DirPage& p, const std::vector<tagDIRPORT*>& ports)
{
    const int32_t body = p.line(RPT_FONT_BODY);
    const int32_t bold = p.line(RPT_FONT_BOLD);
    // Asks for five body lines so that the section heading isn't left alone at the foot of a page.
    if (!p.roomFor(5 * body))
        return false;
    p.text(p.columns().x0, "PORTS ON THE PROCESSOR SIDE:", RPT_FONT_BOLD);
    p.y += bold + body;
    for (const tagDIRPORT* port : ports) {
        const tagHEADER* far = switchwalk_farEnd(port);
        // Ports that lead nowhere are left out. Those chained to another director are printed by
        // dirpage_chained instead.
        if (far == nullptr || dirPort_findChainedDirPort(port) != nullptr)
            continue;
        if (!p.roomFor(bold + 2 * body))
            return false;
        p.text(p.columns().x0, rptmac_partsText(port, 2), RPT_FONT_BOLD);
        // Going up, a cable belongs to the lower end of each hop, so the port's own cable stands
        // beside the first object reached.
        p.cable(port);
        p.route(far, "on ");
        p.y += bold;
        CmIntWalk walk("switch report processor side");
        // Each round prints the cable of the connector being left beside the object above it. For
        // a port, a connector C and a channel, line one has the port's cable and "via C", line two
        // C's cable and "on" the channel. A connector with nothing above it still gets a line with
        // its cable.
        while (far != nullptr && far->type == TYPE_CONNECTOR) {
            walk.step();
            const tagHEADER* prev = far;
            far = reinterpret_cast<const tagCONNECTOR*>(prev)->lpUpper;
            if (far != nullptr)
                p.route(far, "on ");
            p.cable(prev);
            dirpage_referConverter(prev);
            p.y += body;
        }
        p.y += body;
    }
    return true;
}

bool dirpage_controlUnitSide(DirPage& p, const tagDIR* director)
{
    const int32_t body = p.line(RPT_FONT_BODY);
    const int32_t bold = p.line(RPT_FONT_BOLD);
    // Starts on a new page when the upper half of the text area is used up: with a top margin of
    // 1000 and a text bottom of 15000, from y = 8000 on.
    if (p.y >= (p.page().textBottom + p.page().topMargin) / 2 && !p.breakPage())
        return false;
    p.y += bold;
    p.text(p.columns().x0, "PORTS ON THE CONTROL UNIT SIDE:", RPT_FONT_BOLD);
    p.y += bold + body;
    OclTemplate<tagDIRLINK> links(64);
    dir_dirLinkSet(director, links.getOclRef());
    for (const tagDIRLINK* link : links.toVector()) {
        if (!switchwalk_reportsLink(link))
            continue;
        if (!p.roomFor(bold + 2 * body))
            return false;
        p.text(p.columns().x0, rptmac_partsText(link, 2), RPT_FONT_BOLD);
        // A link can have several objects attached. Each gets its own lines under the one port
        // name.
        for (int32_t i = 0; i < switchwalk_linkedCount(link); ++i) {
            const tagHEADER* object = switchwalk_linkedObject(link, i);
            if (object->type == TYPE_CUINT) {
                // The interface and its controller, then what the controller
                // is connected to, with the cable on that second line.
                const tagCONTROLLER* controller = cuInt_getController(reinterpret_cast<const tagCUINT*>(object));
                rpt_addPageRef(&controller->hdr, false, 0);
                p.text(p.columns().route,
                       "to " + rptmac_partsText(object, 0) + " in " + rptmac_partsText(controller, 0), RPT_FONT_BOLD);
                p.y += bold;
                p.text(p.columns().route + p.page().indent / 2, " reaching " + dirpage_connection(controller),
                       RPT_FONT_BOLD);
            } else {
                p.reached(object);
            }
            // Going down, the object reached is the lower end of the hop, so the cable is taken
            // from it and not from the link.
            p.cable(object);
            p.y += bold;
            CmIntWalk walk("switch report control unit side");
            // Follows connectors downwards until something else is reached. For a link, a
            // connector C and an interface, the first line has "via C" with C's cable, the second
            // the interface with its own.
            while (object->type == TYPE_CONNECTOR) {
                walk.step();
                object = reinterpret_cast<const tagCONNECTOR*>(object)->lpLower;
                // A connector with nothing below ends the walk. Leaving here also keeps the loop
                // condition from reading the type of a null object.
                if (object == nullptr)
                    break;
                p.reached(object);
                p.cable(object);
                p.y += body;
            }
        }
        p.y += body;
    }
    return true;
}

bool dirpage_chained(DirPage& p, const std::vector<tagDIRPORT*>& ports)
{
    const int32_t body = p.line(RPT_FONT_BODY);
    const int32_t bold = p.line(RPT_FONT_BOLD);
    bool first = true;
    for (const tagDIRPORT* port : ports) {
        const tagHEADER* far = switchwalk_farEnd(port);
        // The reverse of the test in dirpage_processorSide, so a connected port appears in one of
        // the two sections and not in both.
        if (far == nullptr || dirPort_findChainedDirPort(port) == nullptr)
            continue;
        // The heading waits for the first chained port, so a director without any gets neither a
        // heading nor a page break.
        if (first) {
            // The limit is three quarters of the sum of top margin and text bottom: 1000 and 15000
            // give 12000. The section is usually short, so it may start lower on the page than the
            // control unit side.
            if (p.y >= (p.page().textBottom + p.page().topMargin) / 4 * 3 && !p.breakPage())
                return false;
            p.y += bold;
            p.text(p.columns().x0, "PORTS CHAINED TO OTHER SWITCHES:", RPT_FONT_BOLD);
            p.y += bold + body;
            first = false;
        }
        if (!p.roomFor(bold + 2 * body))
            return false;
        p.text(p.columns().x0, rptmac_partsText(port, 2), RPT_FONT_BOLD);
        // The end that holds the serial link walks up its chain, the other
        // end down it.
        const bool upwards = port->cm.lpTamboLink != nullptr;
        // The cable is that of the lower end of the hop: the port itself when climbing, the object
        // reached when descending.
        if (upwards)
            p.cable(port);
        p.route(far, "to ");
        if (!upwards)
            p.cable(far);
        p.y += bold;
        CmIntWalk walk("switch report chained port");
        while (far != nullptr && far->type == TYPE_CONNECTOR) {
            walk.step();
            const tagHEADER* prev = far;
            const auto* connector = reinterpret_cast<const tagCONNECTOR*>(prev);
            far = upwards ? connector->lpUpper : connector->lpLower;
            // Descending, there is no lower end left to take a cable from, so no line is used.
            // Climbing, the connector just left still has its cable to show, and the line is
            // printed without a route.
            if (far == nullptr && !upwards)
                break;
            if (far != nullptr)
                p.route(far, "to ");
            p.cable(upwards ? prev : far);
            p.y += bold;
            // Checked after each hop, so a long chain can run on to the next page.
            if (!p.roomFor(bold))
                return false;
            dirpage_referConverter(prev);
        }
        p.y += body;
    }
    return true;
}

} // namespace

// Expects the page to be started already, since printing begins at the top margin at once. The
// sections run in page order, and the first one that fails stops the rest.
bool rpt_dir_printSwitch(HDC dc, tagDIR* director)
{
    const UINT alignment = GetTextAlign(dc);
    // The sections give left edges for their text, so they need left alignment; the caller's
    // setting is put back on success and on failure.
    SetTextAlign(dc, TA_LEFT);
    DirPage page(dc, dirpage_columns(dc));
    OclTemplate<tagDIRPORT> ports(64);
    dir_dirPortSet(director, ports.getOclRef());
    // Collected once, because the processor side and the chained section each pick their own ports
    // from the same list.
    const std::vector<tagDIRPORT*> portList = ports.toVector();
    const bool printed = dirpage_heading(page, dc, director) && dirpage_internalControlUnit(page, dc, director) &&
                         dirpage_processorSide(page, portList) && dirpage_controlUnitSide(page, director) &&
                         dirpage_chained(page, portList);
    // The footer is left out when a section failed.
    if (printed)
        rpt_pageFooter(dc, 0);
    SetTextAlign(dc, alignment);
    return printed;
}
