// The title page that opens a printed report and the table of contents that
// closes it.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <plat/gdi.h>

#include "di/upkosession.h"
#include "graf/reportoptions.h"
#include "graf/reports.h"
#include "graf/reportupko.h"
#include "graf/rptdriver.h"
#include "graf/rptmain.h"
#include "objs/fmgmt.h"
#include "objs/oglobals.h"
#include "objs/util.h"
#include "rptfont.h"

namespace {

constexpr char NOT_AVAILABLE[] = "-not available-";
constexpr char TITLE_FACE[] = "Times New Roman";
// A negative height asks CreateFont for the height of the characters themselves, not of the whole
// cell with its internal leading.
constexpr int32_t TITLE_HEIGHT = -480;
// The host function level that knows UPKO descriptions.
constexpr int32_t UPKO_DESCRIPTION_LEVEL = 9;
// Where a Limited scope's word and its lists stand, right of the values.
constexpr int32_t LIMITED_OFFSET = 900;

// Which limitation lists the title page prints for each chosen report.
struct ListsOfReport {
    // Report bits that share one set of lists; one match among them is enough for the row to
    // count.
    uint32_t reports;
    uint32_t lists;
};
constexpr uint32_t ALL_LISTS =
    REPORT_BIT_PROCESSORS | REPORT_BIT_CONTROLLERS | REPORT_BIT_SWITCHES | REPORT_BIT_CABINETS | REPORT_BIT_CROSSBARS;
// Rows add up, so a report may stand in one row and still print beside reports of another. Fiber
// and string chosen together give processors, controllers, switches and cabinets, but no
// crossbars, since neither row names them.
constexpr ListsOfReport LISTS_OF_REPORTS[] = {
    {RPT_BIT_PROCESSOR | RPT_BIT_CHPID | RPT_BIT_CTC, REPORT_BIT_PROCESSORS},
    {RPT_BIT_FIBER, REPORT_BIT_PROCESSORS | REPORT_BIT_CONTROLLERS | REPORT_BIT_SWITCHES | REPORT_BIT_CABINETS},
    {RPT_BIT_USED_CABLES | RPT_BIT_SWITCH_REPORT | RPT_BIT_CONTROLLER_REPORT | RPT_BIT_FRONT_VIEW | RPT_BIT_BACK_VIEW,
     ALL_LISTS},
    {RPT_BIT_STRING_REPORT, REPORT_BIT_CONTROLLERS},
    {RPT_BIT_CROSSBAR_REPORT,
     REPORT_BIT_PROCESSORS | REPORT_BIT_CONTROLLERS | REPORT_BIT_SWITCHES | REPORT_BIT_CROSSBARS},
};

// The title page's own font, deleted with the scope.
class TitleFont {
public:
    // Initialisation follows the order of the members, so the font exists before it is selected.
    // If CreateFont fails, old_ stays null, and the page goes on with the font the device context
    // already holds.
    explicit TitleFont(HDC dc)
        : dc_(dc), font_(CreateFont(TITLE_HEIGHT, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, TITLE_FACE)),
          old_(font_ ? SelectObject(dc, font_) : nullptr)
    {
        TEXTMETRIC tm{};
        // Measured after the font is selected, because GetTextMetrics reports on the selected
        // font. tmExternalLeading is the extra gap between rows, which tmHeight leaves out.
        GetTextMetrics(dc, &tm);
        lineHeight_ = tm.tmHeight + tm.tmExternalLeading;
    }
    ~TitleFont()
    {
        // The earlier font goes back first: GDI does not delete a font that is still selected into
        // a device context.
        if (old_)
            SelectObject(dc_, old_);
        if (font_)
            DeleteObject(font_);
    }
    // Two copies would both delete the same font handle.
    TitleFont(const TitleFont&) = delete;
    TitleFont& operator=(const TitleFont&) = delete;

    // Takes a view, so that part of the title can be measured without copying it. If the call
    // fails, size stays 0 and the text counts as fitting.
    int32_t width(std::string_view text) const
    {
        SIZE size{0, 0};
        GetTextExtentPoint32(dc_, text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }
    // y counts downwards from the top of the page and is negated for the device context. What x
    // means depends on the text alignment in force; under TA_CENTER it is the middle of the line.
    void print(int32_t x, int32_t y, const std::string& text) const
    {
        TextOut(dc_, x, -y, text.c_str(), static_cast<int>(text.size()));
    }
    int32_t lineHeight() const { return lineHeight_; }

private:
    HDC dc_;
    HFONT font_;
    HGDIOBJ old_;
    int32_t lineHeight_ = 0;
};

// The title in lines of whole words that fit `usable`; a word wider than
// that stands alone.
std::vector<std::string> titleLines(const TitleFont& font, const std::string& title, int32_t usable)
{
    // A title that is empty or all blanks gives no lines.
    std::vector<std::string> lines;
    size_t at = title.find_first_not_of(' ');
    while (at != std::string::npos) {
        size_t end = title.find(' ', at);
        // Takes in one more word per turn while the line still fits. With "AB CD EF" and room for
        // five characters, end moves from 2 to 5, "AB CD EF" is then too wide, and the lines
        // become "AB CD" and "EF".
        for (;;) {
            // end is npos once the last word is taken, and the title's size then stands in for it.
            const size_t wordEnd = end == std::string::npos ? title.size() : end;
            const size_t next = title.find_first_not_of(' ', wordEnd);
            // No further word: the line ends at the word before, so trailing blanks are not
            // printed and do not shift the centring.
            if (next == std::string::npos)
                break;
            // npos is the largest size_t, so std::min turns it into the end of the title.
            const size_t nextEnd = std::min(title.find(' ', next), title.size());
            // The whole line is measured from its first word, with the blanks between words as
            // they stand. The first word is never tested, which ensures progress even when it is
            // too wide.
            if (font.width(std::string_view(title).substr(at, nextEnd - at)) > usable)
                break;
            end = title.find(' ', next);
        }
        const size_t lineEnd = end == std::string::npos ? title.size() : end;
        lines.push_back(title.substr(at, lineEnd - at));
        // Skips the blanks at the break, so the next line starts on a word; npos ends the outer
        // loop.
        at = end == std::string::npos ? std::string::npos : title.find_first_not_of(' ', end);
    }
    return lines;
}

// A path with a blank after every backslash, so that it wraps at folders.
std::string breakablePath(const char* path)
{
    std::string text;
    for (const char* c = path; *c; ++c) {
        text += *c;
        if (*c == '\\')
            text += ' ';
    }
    return text;
}

// The scratch text wrapped at x; the y of the line after it, 0 when a page
// could not be started.
int32_t wrapped(HDC dc, const std::string& text, int32_t x, int32_t y, int32_t usable)
{
    // rpt_wrapWords takes its text from the page's scratch, not from an argument, so whatever
    // stood there is overwritten.
    ReportPage& page = rpt_page();
    page.scratch = text;
    int32_t widest = 0;
    y = rpt_wrapWords(dc, x, y, RPT_FONT_BODY, page.indent, usable, widest);
    // The wrap returns the y of its last line, hence the added line. Empty text still takes up one
    // line, and 0 is passed on untouched so that callers can tell failure.
    return y == 0 ? 0 : y + page.lineHeight[RPT_FONT_BODY];
}

// Name and volume as "NAME on VOLUME", just the name when the volume is empty, and nothing without
// a name. Without details the line reads "NAME on -not available-".
std::string upkoLine(const char* name, bool available, const HIUPKOINFO& info)
{
    if (!name[0])
        return "";
    const std::string location = available ? getHOMText(info.szVolume, sizeof info.szVolume) : NOT_AVAILABLE;
    return location.empty() ? std::string(name) : std::string(name) + " on " + location;
}

std::string descriptionOf(bool available, const HIUPKOINFO& info)
{
    if (!available)
        return NOT_AVAILABLE;
    // Running standalone settles the matter before the host's level is asked for. With a host
    // below that level the description stays empty, which differs from not available.
    if (getRunningStandalone() || di_hi_rhomSupports(UPKO_DESCRIPTION_LEVEL))
        return getHOMText(info.szDescription, sizeof info.szDescription);
    return "";
}

// Joins the lists of the matching rows; 0 when no chosen report stands in the table.
uint32_t limitationLists(uint32_t reports)
{
    uint32_t lists = 0;
    for (const ListsOfReport& entry : LISTS_OF_REPORTS)
        if (reports & entry.reports)
            lists |= entry.lists;
    return lists;
}

// The configuration's details; false when a page could not be started.
bool printDetails(HDC dc, int32_t& y, int32_t usable)
{
    const ReportPage& page = rpt_page();
    const int32_t labelX = page.leftMargin + 2 * page.indent;
    const int32_t valueX = page.leftMargin + 4 * page.indent;
    const int32_t line = page.lineHeight[RPT_FONT_BODY];
    const char* name = fMgmt_getUPKOName();
    // Zeroed beforehand; the fields are read only when report_upkoDetails returns true.
    HIUPKOINFO info{};
    const bool available = report_upkoDetails(name, info);

    y += 2 * line;
    rpt_textOut(dc, labelX, y, "PWS File:", RPT_FONT_BODY);
    // The label is printed first, since wrapping moves y and may move to a new page. On failure y
    // is left at 0 for the caller, which must stop there.
    if ((y = wrapped(dc, breakablePath(fMgmt_getCFGName()), valueX, y, usable)) == 0)
        return false;
    rpt_textOut(dc, labelX, y, "UPKO:", RPT_FONT_BODY);
    rpt_textOut(dc, valueX, y, upkoLine(name, available, info), RPT_FONT_BODY);
    y += line;
    rpt_textOut(dc, labelX, y, "Type:", RPT_FONT_BODY);
    rpt_textOut(dc, valueX, y, available ? report_upkoTypeText(info) : NOT_AVAILABLE, RPT_FONT_BODY);
    y += line;
    rpt_textOut(dc, labelX, y, "Description:", RPT_FONT_BODY);
    if ((y = wrapped(dc, descriptionOf(available, info), valueX, y, usable)) == 0)
        return false;
    y += line;
    return true;
}

// Prints nothing and leaves y alone when the scope is everything. Otherwise y is moved past the
// block.
void printScope(HDC dc, int32_t& y)
{
    const RptSettings& settings = rpt_settings();
    if (settings.scope == REPORT_SCOPE_ALL)
        return;
    const ReportPage& page = rpt_page();
    const int32_t labelX = page.leftMargin + 2 * page.indent;
    const int32_t valueX = page.leftMargin + 4 * page.indent;
    const int32_t line = page.lineHeight[RPT_FONT_BODY];
    rpt_textOut(dc, labelX, y, "Limitation", RPT_FONT_BOLD);
    y += line;
    rpt_textOut(dc, labelX, y, "Scope:", RPT_FONT_BODY);
    if (settings.scope == REPORT_SCOPE_LIMITED) {
        rpt_textOut(dc, valueX + LIMITED_OFFSET, y, "Limited", RPT_FONT_BODY);
        y += line;
        // The lists start one line below the word Limited, and y continues from where
        // printLimitations says it ended.
        y = printLimitations(limitationLists(settings.reports), y, dc);
    } else {
        rpt_textOut(dc, valueX, y, settings.scope == REPORT_SCOPE_VISIBLE ? "Visible" : "Selected", RPT_FONT_BODY);
    }
    y += 2 * line;
}

} // namespace

bool rpt_printTitlePage(HDC dc)
{
    if (!rpt_newPage(dc))
        return false;
    ReportPage& page = rpt_page();
    // Set after rpt_newPage, so that the title page counts as 0 whatever starting a page does to
    // the number.
    page.pageNumber = 0;
    // The printable height in quarters: with a height of 12000 and margins of 1000 above and
    // below, a quarter is 2500, the title starts at 3500 and the notes stand at 6000 or lower.
    const int32_t quarter = (page.pageHeight - page.topMargin - page.bottomMargin) / 4;
    // The middle between the margins, not of the paper. A width of 9000 with margins of 1000 left
    // and 500 right gives 4750, halfway between 1000 and 8500.
    const int32_t centreX = (page.pageWidth + page.leftMargin - page.rightMargin) / 2;
    const int32_t usable = page.pageWidth - page.leftMargin - page.rightMargin;
    const RptSettings& settings = rpt_settings();

    SetTextAlign(dc, TA_CENTER);
    rpt_textOut(dc, centreX, page.topMargin, oglobals_getAppName(), RPT_FONT_BODY);
    rpt_textOut(dc, centreX, page.topMargin + page.lineHeight[RPT_FONT_BODY], oglobals_getProgName(), RPT_FONT_BODY);
    int32_t y = page.topMargin + quarter;
    {
        // Lives in its own block, so the title font is deselected and deleted before the notes are
        // printed.
        TitleFont title(dc);
        for (const std::string& line : titleLines(title, settings.title, usable)) {
            title.print(centreX, y, line);
            y += title.lineHeight();
        }
        y += title.lineHeight();
    }
    // Short titles leave the notes at half height; a title of many lines pushes them down instead
    // of running into them.
    y = std::max(y, page.topMargin + 2 * quarter);
    rpt_textOut(dc, centreX, y, settings.note1, RPT_FONT_BODY);
    y += page.lineHeight[RPT_FONT_BODY];
    rpt_textOut(dc, centreX, y, settings.note2, RPT_FONT_BODY);
    y += 2 * page.lineHeight[RPT_FONT_BODY];

    // The details are placed by their left edge; with centring still on, labels and values would
    // spread to both sides of their x.
    SetTextAlign(dc, TA_LEFT);
    if (!printDetails(dc, y, usable))
        return false;
    printScope(dc, y);
    rpt_pageFooter(dc, RPT_FOOTER_NO_NUMBER);
    return true;
}

bool rpt_printContents(HDC dc)
{
    if (!rpt_newPage(dc))
        return false;
    ReportPage& page = rpt_page();
    // The contents count their own pages from 1, printed in the roman footer.
    page.pageNumber = 1;
    const int32_t titleX = page.leftMargin + page.indent;
    const int32_t pageX = page.pageWidth - 3 * page.indent;
    SetTextAlign(dc, TA_LEFT);
    rpt_textOut(dc, titleX, page.topMargin, "Contents", RPT_FONT_TITLE);
    int32_t y = page.topMargin + 2 * rpt_lineHeight(dc, RPT_FONT_TITLE);
    // Room for two lines of the taller font. With lines of 200 and 220 and textBottom at 10000, a
    // new page starts once y reaches 9560.
    const int32_t room = std::max(2 * page.lineHeight[RPT_FONT_BODY], 2 * page.lineHeight[RPT_FONT_BOLD]);
    const std::string dots = ". ";
    for (const std::string& line : page.contents) {
        if (y >= page.textBottom - room) {
            rpt_pageFooter(dc, RPT_FOOTER_ROMAN);
            if (!rpt_newPage(dc))
                return false;
            // Later pages go on at the top margin without repeating the heading.
            y = page.topMargin;
        }
        // A leading blank marks a lower-level entry. It stays in the printed title, where it also
        // serves as a small indent.
        const bool sub = !line.empty() && line[0] == ' ';
        const int32_t font = sub ? RPT_FONT_BODY : RPT_FONT_BOLD;
        // An entry is a title, a tab and a page number. Without a tab the whole entry is the
        // title, and neither number nor dots are printed.
        const size_t tab = line.find('\t');
        const std::string title = line.substr(0, tab);
        const std::string number = tab == std::string::npos ? "" : line.substr(tab + 1);
        const int32_t titleWidth = rpt_textOut(dc, titleX, y, title, font);
        if (!number.empty()) {
            // With right alignment x is where the text ends, so numbers of different lengths line
            // up at pageX.
            SetTextAlign(dc, TA_RIGHT);
            const int32_t numberWidth = rpt_textOut(dc, pageX, y, number, font);
            const int32_t dotsEnd = titleX + titleWidth + page.indent / 2;
            // The dots run from the number back towards the title, each piece ending where the one
            // before began. Half an indent stays free beside the number; the last piece may reach
            // past dotsEnd by less than its own width.
            for (int32_t x = pageX - numberWidth - page.indent / 2; x > dotsEnd;) {
                const int32_t width = rpt_textOut(dc, x, y, dots, font);
                // Without progress in x the loop would not end.
                if (width <= 0)
                    break;
                x -= width;
            }
            SetTextAlign(dc, TA_LEFT);
        }
        y += page.lineHeight[font];
    }
    rpt_pageFooter(dc, RPT_FOOTER_ROMAN);
    return true;
}
