// One configuration page of the printed crossbar switch report: the
// connection matrix with the interfaces' labels and names around it, and
// the channel and control-unit interfaces in use.
#include <algorithm>
#include <vector>

#include "di/cmint.h"
#include "di/objname.h"
#include "di/switch.h"
#include "graf/rptmain.h"
#include "graf/rptsw.h"
#include "graf/swpaint.h"
#include "objs/msgcat.h"
#include "rptmacshared.h"

namespace {

// Above this many interfaces on a side the matrix takes a fixed square.
constexpr int32_t CONFIG_SMALL_MATRIX = 8;
// The side of that square in indents. With an indent of 200 it is 2600, so 20 ports and 5 links
// get columns 130 wide and rows 520 high.
constexpr int32_t CONFIG_LARGE_MATRIX_INDENTS = 13;

std::string config_name(const void* object)
{
    char text[RINGSTRING_SIZE] = {};
    nameObjectBarText(object, text, sizeof text);
    return text;
}

// Who is connected with whom in one configuration, and which interfaces
// are in use: a port hanging below something and connected with a link, a
// link with cable ends and connected with a port.
struct ConfigMatrix {
    // The vectors start out as false, null and 0, so only defined connections have to be entered.
    // Each one is counted for its port and for its link in the same pass.
    ConfigMatrix(const tagSWITCH* crossbar, int32_t config)
        : ports(rpt_sw_portCount(crossbar)), links(rpt_sw_linkCount(crossbar)),
          connected(static_cast<size_t>(ports * links)), portUpper(static_cast<size_t>(ports)),
          portLinks(static_cast<size_t>(ports)), linkPorts(static_cast<size_t>(links))
    {
        for (int32_t i = 0; i < ports; ++i)
            portUpper[static_cast<size_t>(i)] = rpt_sw_upperObject(crossbar->lpPorts[i]);
        for (int32_t i = 0; i < ports; ++i) {
            for (int32_t j = 0; j < links; ++j) {
                if (!swConfig_isConnectionDefined(crossbar, config, i, j))
                    continue;
                // Row by port, column by link: with 4 links, port 2 and link 1 meet at 2 * 4 + 1 =
                // 9. isConnected must use the same formula.
                connected[static_cast<size_t>(i * links + j)] = true;
                ++portLinks[static_cast<size_t>(i)];
                ++linkPorts[static_cast<size_t>(j)];
            }
        }
        for (int32_t j = 0; j < links; ++j)
            linkEnds.push_back(rpt_sw_linkedEndCount(crossbar->lpLinks[j]));
    }
    // Indexes are not checked here or in the accessors below; i must be under ports and j under
    // links.
    bool isConnected(int32_t i, int32_t j) const { return connected[static_cast<size_t>(i * links + j)]; }
    const tagHEADER* upper(int32_t i) const { return portUpper[static_cast<size_t>(i)]; }
    int32_t linksOf(int32_t i) const { return portLinks[static_cast<size_t>(i)]; }
    int32_t portsOf(int32_t j) const { return linkPorts[static_cast<size_t>(j)]; }
    int32_t endsOf(int32_t j) const { return linkEnds[static_cast<size_t>(j)]; }
    bool portInUse(int32_t i) const { return upper(i) != nullptr && linksOf(i) > 0; }
    bool linkInUse(int32_t j) const { return endsOf(j) > 0 && portsOf(j) > 0; }

    // ports and links must stay declared ahead of the vectors. Members are initialized in the
    // order of declaration, and the vectors take their sizes from these two.
    int32_t ports;
    int32_t links;
    std::vector<bool> connected;
    std::vector<const tagHEADER*> portUpper;
    std::vector<int32_t> portLinks;
    std::vector<int32_t> linkPorts;
    // Counts every cable end of a link, including ends with nothing below them, so it can be
    // higher than the number of lines config_printLinkedEnds prints.
    std::vector<int32_t> linkEnds;
};

int32_t config_font(bool inUse)
{
    return inUse ? RPT_FONT_BOLD : RPT_FONT_BODY;
}

// The names below a link right of its row label, cut with " ..." before
// they would reach three indents short of the right margin.
void config_printLinkedNames(HDC dc, const tagLINK* link, int32_t x, int32_t y)
{
    const ReportPage& page = rpt_page();
    const int32_t limit = page.pageWidth - page.rightMargin - 3 * page.indent;
    for (int32_t e = 0; e < rpt_sw_linkedEndCount(link); ++e) {
        // The test looks at where the next name would start, not at where it would end. Each
        // rpt_textOut result is added to x, so the names run on along one line.
        if (x > limit) {
            rpt_textOut(dc, x, y, " ...", RPT_FONT_BODY);
            return;
        }
        if (e > 0)
            x += rpt_textOut(dc, x, y, ", ", RPT_FONT_BODY);
        const tagHEADER* end = rpt_sw_linkedEnd(link, e);
        const tagHEADER* below = cmInt_logSub(end);
        // An end with nothing below it is shown by its own name here, whereas
        // config_printLinkedEnds leaves it out.
        x += rpt_textOut(dc, x, y, config_name(below != nullptr ? below : end), RPT_FONT_BODY);
    }
}

// The matrix with its label bands, labels, linked names, vertical names
// and connection marks; y moves below it.
void config_drawMatrix(HDC dc, tagSWITCH* crossbar, int32_t config, const ConfigMatrix& matrix, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t a = page.indent;
    const int32_t body = page.lineHeight[RPT_FONT_BODY];
    const int32_t n = matrix.ports;
    const int32_t m = matrix.links;
    const bool large = std::max(n, m) > CONFIG_SMALL_MATRIX;
    const int32_t width = large ? CONFIG_LARGE_MATRIX_INDENTS * a : n * a;
    const int32_t height = large ? CONFIG_LARGE_MATRIX_INDENTS * a : m * a;
    // Needs at least one port and one link, which rpt_sw_printConfiguration makes sure of. The
    // division drops the remainder: a width of 2600 over 12 ports gives columns of 216, and the
    // last one takes the 8 left over, as the frame is drawn at the full width.
    const int32_t cw = width / n;
    const int32_t rh = height / m;
    size_t longest = 0;
    for (int32_t i = 0; i < n; ++i)
        if (matrix.upper(i) != nullptr)
            longest = std::max(longest, config_name(matrix.upper(i)).size());
    const int32_t left = page.leftMargin;
    const int32_t right = left + width;
    // Pushes the matrix down by one body line for each character of the longest upper name, since
    // those names are printed one character per line.
    const int32_t top = y + static_cast<int32_t>(longest) * body;
    const int32_t bottom = top + height;
    y = bottom + a;

    rpt_rectangle(dc, left, top, right, bottom);
    rpt_moveTo(dc, left, top);
    rpt_lineTo(dc, left, top - a);
    rpt_lineTo(dc, right, top - a);
    rpt_lineTo(dc, right, top);
    // Starts at 1 because the outer edges of the band are already drawn; the row lines of the
    // right band do the same.
    for (int32_t i = 1; i < n; ++i) {
        rpt_moveTo(dc, left + i * cw, top - a);
        rpt_lineTo(dc, left + i * cw, top);
    }
    rpt_moveTo(dc, right, top);
    rpt_lineTo(dc, right + a, top);
    rpt_lineTo(dc, right + a, bottom);
    rpt_lineTo(dc, right, bottom);
    for (int32_t j = 1; j < m; ++j) {
        rpt_moveTo(dc, right, top + j * rh);
        rpt_lineTo(dc, right + a, top + j * rh);
    }

    SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
    for (int32_t i = 0; i < n; ++i)
        rpt_textOut(dc, left + cw / 2 + i * cw, top - a / 4, rpt_sw_label(crossbar->lpPorts[i]->szName),
                    config_font(matrix.portInUse(i)));
    // The text is aligned by its bottom, so half a bold line is added to the row's middle. With
    // top 1000, rows of 200 and a bold line of 100, row 1 gives 1350: the text fills 1250 to 1350,
    // centred in 1200 to 1400.
    auto rowLine = [&](int32_t j) { return top + rh / 2 + page.lineHeight[RPT_FONT_BOLD] / 2 + j * rh; };
    for (int32_t j = 0; j < m; ++j)
        rpt_textOut(dc, right + a / 2, rowLine(j), rpt_sw_label(crossbar->lpLinks[j]->szName),
                    config_font(matrix.linkInUse(j)));
    // Left alignment is needed here because config_printLinkedNames moves x on by the width of
    // each piece.
    SetTextAlign(dc, TA_BOTTOM | TA_LEFT);
    for (int32_t j = 0; j < m; ++j)
        if (matrix.endsOf(j) > 0)
            config_printLinkedNames(dc, crossbar->lpLinks[j], right + a + a / 4, rowLine(j));
    // Each upper object's name stands on end over its column, read
    // downwards towards the matrix.
    SetTextAlign(dc, TA_BOTTOM | TA_CENTER);
    for (int32_t i = 0; i < n; ++i) {
        if (matrix.upper(i) == nullptr)
            continue;
        const std::string name = config_name(matrix.upper(i));
        int32_t charY = top - a - body / 2;
        // Runs from the last character up, one body line each: for "AB", B stands nearest the band
        // and A above it. The decrement inside the test lets the unsigned k stop at 0 and skips an
        // empty name.
        for (size_t k = name.size(); k-- > 0; charY -= body)
            rpt_textOut(dc, left + cw / 2 + i * cw, charY, std::string(1, name[k]), config_font(matrix.portInUse(i)));
    }
    // TA_LEFT and TA_TOP are both 0, so this also ends the bottom alignment. The lists that follow
    // take y as the top of a line again.
    SetTextAlign(dc, TA_LEFT);
    // Page positions here grow downwards, but the painter's box is given with y negated: top 1000
    // and bottom 1800 become -1000 and -1800.
    const RECT box{left, -top, right, -bottom};
    switch_paintConfigConnectivity(dc, crossbar, config, box, 0, n, n, 0, m, m, 0, FALSE);
}

// The text of each cable end below the link at x, one line each.
void config_printLinkedEnds(HDC dc, const tagLINK* link, int32_t x, int32_t font, int32_t& y)
{
    for (int32_t e = 0; e < rpt_sw_linkedEndCount(link); ++e) {
        const RptSwLinkedEnd end = rpt_sw_linkedEndText(rpt_sw_linkedEnd(link, e));
        if (end.below == nullptr)
            continue;
        rpt_textOut(dc, x, y, end.text, font);
        y += rpt_page().lineHeight[RPT_FONT_BODY];
    }
}

bool config_printPortsInUse(HDC dc, const tagSWITCH* crossbar, const ConfigMatrix& matrix, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t x0 = page.leftMargin;
    const int32_t a = page.indent;
    const int32_t body = page.lineHeight[RPT_FONT_BODY];
    const int32_t bold = page.lineHeight[RPT_FONT_BOLD];
    if (y + 4 * body >= page.textBottom && !rptmac_breakPage(dc, y))
        return false;
    rpt_textOut(dc, x0, y, "Channel Interfaces in use:", RPT_FONT_BOLD);
    y += 2 * body;
    for (int32_t i = 0; i < matrix.ports; ++i) {
        if (!matrix.portInUse(i))
            continue;
        // Asks for one bold line and one unit per connected link: three links with a bold line of
        // 220 need 663.
        if (y + matrix.linksOf(i) * (bold + 1) >= page.textBottom && !rptmac_breakPage(dc, y))
            return false;
        rpt_textOut(dc, x0 + a, y, rpt_sw_label(crossbar->lpPorts[i]->szName), RPT_FONT_BOLD);
        // The upper object cannot be null here, as portInUse has already required one.
        rpt_textOut(dc, x0 + 2 * a, y, config_name(matrix.upper(i)), RPT_FONT_BOLD);
        for (int32_t j = 0; j < matrix.links; ++j) {
            if (!matrix.isConnected(i, j))
                continue;
            const tagLINK* link = crossbar->lpLinks[j];
            rpt_textOut(dc, x0 + 5 * a, y, rptmac_partsText(link, 0), RPT_FONT_BOLD);
            // A port can be in use through a link that has no cable ends. This branch moves y
            // itself; otherwise config_printLinkedEnds does so for each line, the first of which
            // shares the link's row.
            if (matrix.endsOf(j) == 0) {
                rpt_textOut(dc, x0 + 6 * a, y, "No connection", RPT_FONT_BODY);
                y += body;
            } else {
                config_printLinkedEnds(dc, link, x0 + 6 * a, RPT_FONT_BODY, y);
            }
        }
        y += bold;
    }
    return true;
}

bool config_printLinksInUse(HDC dc, const tagSWITCH* crossbar, const ConfigMatrix& matrix, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const int32_t x0 = page.leftMargin;
    const int32_t a = page.indent;
    const int32_t body = page.lineHeight[RPT_FONT_BODY];
    const int32_t bold = page.lineHeight[RPT_FONT_BOLD];
    if (y + 4 * body >= page.textBottom && !rptmac_breakPage(dc, y))
        return false;
    y += body;
    rpt_textOut(dc, x0, y, "Control Unit Interfaces in use:", RPT_FONT_BOLD);
    y += 2 * body;
    for (int32_t j = 0; j < matrix.links; ++j) {
        if (!matrix.linkInUse(j))
            continue;
        // Counts half the cable ends, the ports and two lines more: 5 ends and 3 ports give 2 + 1
        // + 3 + 1 = 7.
        const int32_t lines = matrix.endsOf(j) / 2 + 1 + matrix.portsOf(j) + 1;
        if (y + lines * body >= page.textBottom && !rptmac_breakPage(dc, y))
            return false;
        const tagLINK* link = crossbar->lpLinks[j];
        rpt_textOut(dc, x0 + a, y, rpt_sw_label(link->szName), RPT_FONT_BOLD);
        config_printLinkedEnds(dc, link, x0 + 2 * a, RPT_FONT_BOLD, y);
        for (int32_t i = 0; i < matrix.ports; ++i) {
            if (!matrix.isConnected(i, j))
                continue;
            rpt_textOut(dc, x0 + 3 * a, y, rptmac_partsText(crossbar->lpPorts[i], 0), RPT_FONT_BOLD);
            // A link is in use even if a port connected to it hangs below nothing; that port is
            // then listed without a name beside it.
            if (matrix.upper(i) != nullptr)
                rpt_textOut(dc, x0 + 5 * a, y, config_name(matrix.upper(i)), RPT_FONT_BODY);
            y += bold;
        }
        y += bold;
    }
    return true;
}

} // namespace

// The caller has started the page and printed its title. The matrix is built once and shared by
// the drawing and both lists, so they agree on what is in use. A switch without ports or links
// prints nothing and returns true, as that is no failure. The second list is tried only if the
// first one succeeded.
bool rpt_sw_printConfiguration(HDC dc, tagSWITCH* crossbar, int32_t config, int32_t y)
{
    const ConfigMatrix matrix(crossbar, config);
    if (matrix.ports == 0 || matrix.links == 0)
        return true;
    config_drawMatrix(dc, crossbar, config, matrix, y);
    return config_printPortsInUse(dc, crossbar, matrix, y) && config_printLinksInUse(dc, crossbar, matrix, y);
}
