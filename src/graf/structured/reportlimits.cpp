// The limitation lists of the generation options on the printed title page.
#include <algorithm>

#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "graf/rptmain.h"

namespace {

// The limitation text is printed cut to this length.
constexpr size_t LIMITATION_TEXT_MAX = 1535;
constexpr int32_t LIMITATION_VALUE_OFFSET = 900;

struct PrintedLimitation {
    uint32_t reportBit;
    ReportLimitKind kind;
    const char* label;
};

// In the order they are printed.
constexpr PrintedLimitation PRINTED_LIMITATIONS[] = {
    {REPORT_BIT_PROCESSORS, LIMIT_PROCESSORS, "Processors:"},
    {REPORT_BIT_SWITCHES, LIMIT_SWITCHES, "Switches:"},
    {REPORT_BIT_CONTROLLERS, LIMIT_CONTROLLERS, "Controllers:"},
    {REPORT_BIT_CABINETS, LIMIT_CABINETS, "Cabinets/General Boxes:"},
    {REPORT_BIT_CROSSBARS, LIMIT_CROSSBARS, "Crossbar Switches:"},
};

} // namespace

int printLimitations(uint32_t reports, int y, HDC page)
{
    const ReportOptions& options = reports_generationOptions();
    for (const PrintedLimitation& limitation : PRINTED_LIMITATIONS)
        if ((reports & limitation.reportBit) && !options.notLimited[limitation.kind])
            y = printLimitationList(options.limitNames[limitation.kind], y, page, limitation.label);
    return y;
}

int printLimitationList(const std::vector<std::string>& names, int y, HDC page, const char* label)
{
    if (names.empty())
        return y;
    ReportPage& layout = rpt_page();
    rpt_textOut(page, layout.leftMargin + 2 * layout.avgCharWidth, y, label, RPT_FONT_BODY);
    std::string& text = layout.scratch;
    text.clear();
    for (const std::string& name : names) {
        if (!text.empty())
            text += ", ";
        text += name;
        if (text.size() >= LIMITATION_TEXT_MAX)
            break;
    }
    text.resize(std::min(text.size(), LIMITATION_TEXT_MAX));
    y = rpt_wrapText(page, layout.leftMargin + 4 * layout.avgCharWidth + LIMITATION_VALUE_OFFSET, y, RPT_FONT_BODY, 0);
    return y == 0 ? 0 : y + rpt_lineHeight(page, RPT_FONT_BODY);
}
