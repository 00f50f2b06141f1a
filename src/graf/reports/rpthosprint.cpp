// The printed string report: for each string its diagram page and its text
// page with the devices by processors and control units, the string
// interfaces with what they are cabled to, and the units with their devices
// and volumes; and the device listing the controller and switch reports
// share.
#include <cstdio>
#include <string>

#include "di/cable.h"
#include "di/hiterat.h"
#include "di/objbar.h"
#include "di/objname.h"
#include "graf/cdraw.h"
#include "graf/hosreportlimiter.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "graf/rptdevices.h"
#include "graf/rptdriver.h"
#include "graf/rpthos.h"
#include "graf/rptmain.h"
#include "objs/obj.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"
#include "reporttext.h"
#include "rptmacshared.h"
#include "rptobjpages.h"

namespace {

constexpr char HOSPRINT_TITLE[] = "Strings";
// Columns of a unit's device listing.
constexpr int32_t HOSPRINT_UNIT_COLUMNS = 5;

std::string hosprint_number(uint32_t number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04X", number);
    return text;
}

std::string hosprint_run(uint32_t number, int32_t count)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04X,%d", number, count);
    return text;
}

// "Control Units:   0100   0200", or the text for none.
std::string hosprint_controlUnitLine(const std::vector<tagHCU*>& controlUnits)
{
    if (controlUnits.empty())
        return "Defined to no control unit";
    std::string line = "Control Units:";
    for (const tagHCU* cu : controlUnits)
        line += "   " + hosprint_number(cu->ulCuNumber);
    return line;
}

// One device run on the line at y: number and count, type and model,
// serial number and description of its first device.
void hosprint_printRun(HDC dc, const RptDeviceRun& run, int32_t x, int32_t y)
{
    const int32_t a = rpt_page().indent;
    const tagHDEV* first = run.first;
    rpt_textOut(dc, x + a, y, hosprint_run(reportDeviceNumber(first), run.count), RPT_FONT_BODY);
    std::string type = recordText(first->szDevUnit);
    if (const std::string model = recordText(first->szDevModel); !model.empty())
        type += "-" + model;
    rpt_textOut(dc, x + 3 * a, y, type, RPT_FONT_BODY);
    if (const std::string serial = recordText(first->szSerial); !serial.empty())
        rpt_textOut(dc, x + 5 * a, y, "SN:" + serial, RPT_FONT_BODY);
    if (const std::string description = recordText(first->szLocation); !description.empty())
        rpt_textOut(dc, x + 8 * a, y, "\"" + description + "\"", RPT_FONT_BODY);
}

bool hosprint_printGroup(HDC dc, const RptDeviceGroup& group, int32_t x, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t line = page.lineHeight[RPT_FONT_BODY];
    if (!rptmac_roomFor(dc, 2, y))
        return false;
    if (group.ofProcessor) {
        std::string& names = rpt_page().scratch;
        names.clear();
        for (const tagHCP* hcp : group.processors)
            names += (names.empty() ? "" : ", ") + std::string(nameObjectBarTextPtr(hcp));
        y = rpt_wrapText(dc, x, y, RPT_FONT_BODY, page.indent);
        if (y == 0)
            return false;
    } else {
        rpt_textOut(dc, x, y, "Defined to no processor", RPT_FONT_BODY);
    }
    y += line;
    rpt_textOut(dc, x + page.indent, y, hosprint_controlUnitLine(group.controlUnits), RPT_FONT_BODY);
    y += line;
    const std::vector<RptDeviceRun> runs = rpt_deviceRuns(group.devices, true);
    for (size_t r = 0; r < runs.size(); ++r) {
        const bool last = r + 1 == runs.size();
        if (!last && !rptmac_roomFor(dc, 2, y))
            return false;
        hosprint_printRun(dc, runs[r], x, y);
        y += last ? line + line / 2 : line;
    }
    return true;
}

// A unit's devices in up to five columns a line: runs without volume and
// single volumes with their VOLSER.
bool hosprint_printUnitDevices(HDC dc, const tagUNIT* unit, int32_t& y)
{
    const ReportPage& page = rpt_page();
    int32_t column = 0;
    for (const RptUnitEntry& entry : rpt_unitDeviceEntries(unit)) {
        const std::string text = entry.volser.empty() ? hosprint_run(entry.number, entry.count)
                                                      : hosprint_number(entry.number) + "   " + entry.volser;
        rpt_textOut(dc, page.leftMargin + (3 * column + 2) * page.indent, y, text, RPT_FONT_BODY);
        if (++column < HOSPRINT_UNIT_COLUMNS)
            continue;
        column = 0;
        y += page.lineHeight[RPT_FONT_BODY];
        if (y >= page.textBottom && !rptmac_breakPage(dc, y))
            return false;
    }
    return true;
}

bool hosprint_printInterfaces(HDC dc, const tagHOS* string, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t a = page.indent;
    const int32_t line = page.lineHeight[RPT_FONT_BODY];
    const int32_t labels = page.leftMargin + 3 * a;
    const int32_t names = labels + a * 15 / 10;
    const int32_t xCable = names + 7 * a;
    const int32_t count = string->vlaHosInts != nullptr ? vla_size(string->vlaHosInts) : 0;
    for (int32_t i = 0; i < count; ++i) {
        const auto* interface = reinterpret_cast<const tagHOSINT*>(vla_get(string->vlaHosInts, i));
        if (!rptmac_roomFor(dc, 2, y))
            return false;
        rpt_textOut(dc, page.leftMargin + a, y, rptmac_partsText(interface, OBJBAR_ATTRIBUTES), RPT_FONT_BOLD);
        const tagHEADER* from = cable_cameFrom(interface);
        if (from == nullptr) {
            rpt_textOut(dc, labels, y, "No connection", RPT_FONT_BODY);
            y += line;
            continue;
        }
        rpt_textOut(dc, labels, y, "In:", RPT_FONT_BODY);
        rpt_textOut(dc, names, y, nameObjectBarTextPtr(from), RPT_FONT_BODY);
        rpt_printCableColumns(dc, interface, xCable, y);
        y += line;
        rpt_textOut(dc, labels, y, "Out:", RPT_FONT_BODY);
        if (const tagHEADER* to = cable_goesTo(interface)) {
            rpt_textOut(dc, names, y, nameObjectBarTextPtr(to), RPT_FONT_BODY);
            rpt_printCableColumns(dc, to, xCable, y);
        } else {
            rpt_textOut(dc, names, y, "Terminated", RPT_FONT_BODY);
        }
        y += line;
    }
    return true;
}

bool hosprint_printUnits(HDC dc, const tagHOS* string, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t a = page.indent;
    const int32_t line = page.lineHeight[RPT_FONT_BODY];
    const int32_t count = string->vlaUnits != nullptr ? vla_size(string->vlaUnits) : 0;
    for (int32_t u = 0; u < count; ++u) {
        auto* unit = reinterpret_cast<tagUNIT*>(vla_get(string->vlaUnits, u));
        tagPSTR* const* fields = obj_userFieldsPtr(&unit->hdr);
        if (!rptmac_roomFor(dc, rpt_countUserFields(fields) + 3, y))
            return false;
        rpt_textOut(dc, page.leftMargin + a, y, rptmac_partsText(unit, 0), RPT_FONT_BODY);
        rpt_addPageRef(&unit->hdr, true, 0);
        y += line;
        if (unit->szSerial[0] != '\0') {
            rpt_textOut(dc, page.leftMargin + a * 31 / 10, y, rptmac_serialText(unit), RPT_FONT_BODY);
            y += line;
        }
        if (rpt_printUserFields(dc, fields, page.leftMargin + a * 21 / 10, y))
            y += line;
        else if (y == 0)
            return false;
        if (!hosprint_printUnitDevices(dc, unit, y))
            return false;
        y += line;
    }
    return true;
}

bool hosprint_printTextPage(HDC dc, tagHOS* string)
{
    const ReportPage& page = rpt_page();
    const int32_t a = page.indent;
    const int32_t x0 = page.leftMargin;
    int32_t y = 0;
    if (!rpt_printObjectHeading(dc, &string->hdr, {}, y))
        return false;

    if (!rptmac_roomFor(dc, 5, y))
        return false;
    rpt_textOut(dc, x0, y, "Devices:", RPT_FONT_BOLD);
    y += page.lineHeight[RPT_FONT_BOLD];
    OclTemplate<tagHDEV> devices(64);
    hos_HDevSet(string, devices.getOclRef());
    if (!rpt_hos_printDeviceGroups(dc, devices.getOcl(), x0 + a, y))
        return false;

    if (!rptmac_roomFor(dc, 6, y))
        return false;
    rpt_textOut(dc, x0, y, "String Interfaces:", RPT_FONT_BOLD);
    y += page.lineHeight[RPT_FONT_BOLD];
    if (!hosprint_printInterfaces(dc, string, y))
        return false;

    y += page.lineHeight[RPT_FONT_BODY];
    if (!rptmac_roomFor(dc, 23, y))
        return false;
    rpt_textOut(dc, x0, y, "Units:", RPT_FONT_BOLD);
    y += page.lineHeight[RPT_FONT_BOLD];
    if (!hosprint_printUnits(dc, string, y))
        return false;
    rpt_pageFooter(dc, 0);
    return true;
}

} // namespace

bool rpt_hos_printDeviceGroups(HDC dc, OCL devices, int32_t x, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t line = page.lineHeight[RPT_FONT_BODY];
    if (ocl_size(devices) == 0) {
        rpt_textOut(dc, x, y, "None", RPT_FONT_BODY);
        y += line + line / 2;
    }
    for (const RptDeviceGroup& group : rpt_deviceGroups(devices))
        if (!hosprint_printGroup(dc, group, x, y))
            return false;
    y += line / 2;
    return true;
}

bool rpt_hos_printString(HDC dc, tagHOS* string)
{
    RptAlignmentScope left(dc, TA_LEFT);
    return hosprint_printTextPage(dc, string);
}

bool rpt_hos_printStringReport(HDC dc)
{
    HosReportLimiter limiter(&reports_generationOptions());
    OclTemplate<tagHOS> strings(32);
    rpt_hos_collectStrings(rpt_settings().collectorScope, strings.getOclRef());
    return rpt_printObjectPages(dc, strings.toVector(), limiter, HOSPRINT_TITLE, RPT_BIT_STRING_DIAGRAM,
                                RPT_BIT_STRING_REPORT, cd_drawHos, rpt_hos_printString);
}
