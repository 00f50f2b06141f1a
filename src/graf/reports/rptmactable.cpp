// The Processor Summary's channel-path table: headings, rows and legends.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "di/find.h"
#include "di/hchpidattr.h"
#include "di/hiterat.h"
#include "di/hitext.h"
#include "di/machine.h"
#include "di/path.h"
#include "graf/rptmac.h"
#include "hi/chpidtype.h"
#include "hi/hchpid.h"
#include "objs/msgcat.h"
#include "objs/oclcpp.h"
#include "rptfont.h"

namespace {

constexpr uint32_t TABLE_FLAG_YES = 'Y';
constexpr uint32_t TABLE_NO_PCHID = 0xFFFF;
constexpr int32_t TABLE_SPANNED_CSS_COUNT = 4;
// Distance from the left edge of a number column to the right edge its values align on: with
// devices at x + 1296 they end at x + 1872, short of the next column at x + 2016.
constexpr int32_t TABLE_DEVICES_RIGHT = 576;
constexpr int32_t TABLE_MFS_RIGHT = 460;
// Its bold width sets the width of one partition cell: the bar, two characters and a gap.
constexpr char TABLE_PARTITION_SAMPLE[] = "|CC ";
constexpr char TABLE_SPANNED_HEADING[] = "Spanned in CSS";

constexpr int32_t TABLE_MSG_LEGEND_CORVELL = 2920;
constexpr int32_t TABLE_MSG_LEGEND_OTHER = 2924;
constexpr int32_t TABLE_LEGEND_CORVELL_LINES[] = {2921, 2922, 2923};
constexpr int32_t TABLE_LEGEND_OTHER_LINES[] = {2925, 2927};

std::string table_formatted(const char* format, uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Stops at the first channel path that passes the test. A path for which no HCHPID is found counts
// as failing it, and an empty list gives false.
bool table_anyChpid(OCL paths, bool (*test)(const tagHCHPID& chpid))
{
    for (const tagPATH* path : ocl_records<tagPATH>(paths))
        if (const tagHCHPID* chpid = path_findHChpid(path); chpid != nullptr && test(*chpid))
            return true;
    return false;
}

// Spanned means at least two bits set in the mask: 0xC0 is spanned, 0x80 and 0 are not.
bool table_spannedChpid(const tagHCHPID& chpid)
{
    return std::popcount(static_cast<unsigned>(chpid.bCssMask)) > 1;
}

bool table_inPartitionSet(const tagHCHPID* chpid, uint16_t selection, const tagHPART* partition)
{
    // The set is gathered anew for each test and searched by pointer, so the partition must be the
    // very record the channel path refers to, not an equal copy.
    OclTemplate<tagHPART> set(8);
    HChpid_HPartSet(chpid, set.getOclRef(), selection);
    return ocl_getIndex(set.getOcl(), reinterpret_cast<intptr_t>(partition)) >= 0;
}

std::vector<std::string> table_splitTabs(const std::string& row)
{
    // Empty fields are kept, since the row printer assigns fields to columns by their order: 07,
    // tab, tab, 3 gives three fields, the middle one empty.
    std::vector<std::string> fields;
    size_t at = 0;
    for (;;) {
        const size_t end = row.find('\t', at);
        fields.push_back(row.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            return fields;
        at = end + 1;
    }
}

// A field with "!" prints bold without its last character.
void table_printField(HDC dc, int32_t x, int32_t y, const std::string& field, int32_t font)
{
    if (field.empty())
        return;
    // The mark is expected as the last character, because the last one is dropped wherever the
    // mark stands: |A! prints as a bold |A.
    if (field.find('!') != std::string::npos)
        rpt_textOut(dc, x, y, field.substr(0, field.size() - 1), RPT_FONT_BOLD);
    else
        rpt_textOut(dc, x, y, field, font);
}

void table_printRightAligned(HDC dc, int32_t x, int32_t y, const std::string& field)
{
    if (field.empty())
        return;
    SetTextAlign(dc, TA_RIGHT);
    rpt_textOut(dc, x, y, field, RPT_FONT_BODY);
    SetTextAlign(dc, TA_LEFT);
}

// The columns both headings share up to Mode.
void table_setValueColumns(int32_t x, const RptChpidShown& shown, RptChpidColumns& columns)
{
    columns.chpid = x;
    columns.type = x + 720;
    columns.devices = x + 1296;
    columns.mode = x + 2016;
    // The managed columns push devices and what follows it to the right, so positions set above
    // are overwritten here. Mode lands at x + 4118 with MFS and at x + 3571 without.
    if (shown.managed) {
        columns.managed = x + 1296;
        columns.cluster = x + 2160;
        columns.devices = x + 2851;
        columns.mfs = x + 3542;
        columns.mode = shown.mfs ? x + 4118 : x + 3571;
    } else if (shown.mfs) {
        columns.mfs = x + 2016;
        columns.mode = x + 2592;
    }
}

void table_printValueHeadings(HDC dc, int32_t y, const RptChpidColumns& columns, const RptChpidShown& shown,
                              const char* first)
{
    rpt_textOut(dc, columns.chpid, y, first, RPT_FONT_BOLD);
    rpt_textOut(dc, columns.type, y, "Type", RPT_FONT_BOLD);
    if (shown.managed) {
        rpt_textOut(dc, columns.managed, y, "Managed", RPT_FONT_BOLD);
        rpt_textOut(dc, columns.cluster, y, "Cluster", RPT_FONT_BOLD);
    }
    rpt_textOut(dc, columns.devices, y, "Devices", RPT_FONT_BOLD);
    if (shown.mfs)
        rpt_textOut(dc, columns.mfs, y, "MFS", RPT_FONT_BOLD);
    rpt_textOut(dc, columns.mode, y, "Mode", RPT_FONT_BOLD);
}

// A legend: its heading in bold, then its lines.
template <size_t N> void table_printLegend(HDC dc, int32_t x, int32_t& y, int32_t heading, const int32_t (&lines)[N])
{
    const ReportPage& page = rpt_page();
    rpt_textOut(dc, x, y, RingString(heading), RPT_FONT_BOLD);
    y += page.lineHeight[RPT_FONT_BOLD];
    for (int32_t id : lines) {
        rpt_textOut(dc, x, y, RingString(id), RPT_FONT_BODY);
        y += page.lineHeight[RPT_FONT_BODY];
    }
}

} // namespace

bool rpt_mac_anyManaged(OCL paths)
{
    return table_anyChpid(paths, [](const tagHCHPID& chpid) { return chpid.eManaged == TABLE_FLAG_YES; });
}

bool rpt_mac_anyMfs(OCL paths)
{
    return table_anyChpid(paths, [](const tagHCHPID& chpid) { return HChpid_isMFSType(&chpid); });
}

bool rpt_mac_anyPchid(OCL paths)
{
    return table_anyChpid(paths, [](const tagHCHPID& chpid) { return chpid.ePCHIDPresent == TABLE_FLAG_YES; });
}

bool rpt_mac_anySpanned(OCL paths)
{
    return table_anyChpid(paths, table_spannedChpid);
}

bool rpt_mac_anyOsdPriority(OCL paths, bool supported)
{
    return supported && table_anyChpid(paths, [](const tagHCHPID& chpid) { return HChpid_isOSDPRIOType(&chpid); });
}

// Sets the columns that rpt_mac_printChpidRow reads later, so it must run before the rows, and
// prints the heading from the same positions. The partition list must already be in its final
// order, as column k stands for its k-th entry.
void rpt_mac_printChpidHeaderCorvell(HDC dc, int32_t x, int32_t& y, OCL partitions, const RptChpidShown& shown,
                                     RptChpidColumns& columns)
{
    const ReportPage& page = rpt_page();
    table_setValueColumns(x, shown, columns);
    columns.partitionWidth = rptFontWidth(dc, RPT_FONT_BOLD, TABLE_PARTITION_SAMPLE);
    columns.spannedWidth = 2 * columns.partitionWidth / 3;
    columns.pchid = columns.mode + 864;
    // A column not shown takes no width, so the ones after it move left. With mode at x + 2016,
    // PCHID starts at x + 2880 and the TCP/IP column at x + 3888, or also at x + 2880 when PCHID
    // is hidden.
    columns.tcpip = columns.pchid + (shown.pchid ? 1008 : 0);
    columns.spanned = columns.tcpip + (shown.osdAny ? 1296 : 0);
    columns.partitions = columns.spanned;
    // The block must hold the four marks as well as its heading, whichever is wider, plus a gap of
    // 144. With a partition width of 300 the marks need 4 * 200 = 800; a heading 1100 wide makes
    // it 1244.
    if (shown.spanned)
        columns.partitions += std::max(TABLE_SPANNED_CSS_COUNT * columns.spannedWidth,
                                       rptFontWidth(dc, RPT_FONT_BOLD, TABLE_SPANNED_HEADING)) +
                              144;
    columns.partitionCount = ocl_size(partitions);
    if (columns.partitionCount > 0) {
        if (shown.managed)
            rpt_textOut(dc, columns.cluster + page.indent / 3, y, "I/O", RPT_FONT_BOLD);
        rpt_textOut(dc, columns.devices, y, "# of", RPT_FONT_BOLD);
        if (shown.osdAny)
            rpt_textOut(dc, columns.tcpip, y, "> 160 TCP/IP ", RPT_FONT_BOLD);
        if (shown.spanned)
            rpt_textOut(dc, columns.spanned, y, TABLE_SPANNED_HEADING, RPT_FONT_BOLD);
        rpt_textOut(dc, columns.partitions, y, "Partition Numbers", RPT_FONT_BOLD);
        y += page.lineHeight[RPT_FONT_BOLD];
    }
    table_printValueHeadings(dc, y, columns, shown, "CHPID");
    if (shown.pchid)
        rpt_textOut(dc, columns.pchid, y, "PCHID", RPT_FONT_BOLD);
    if (shown.osdAny)
        rpt_textOut(dc, columns.tcpip, y, "stacks        ", RPT_FONT_BOLD);
    if (shown.spanned)
        for (int32_t k = 0; k < TABLE_SPANNED_CSS_COUNT; ++k)
            rpt_textOut(dc, columns.spanned + k * columns.spannedWidth, y, std::to_string(k), RPT_FONT_BOLD);
    const bool imageNumbers = lpar_setHasImageNumbers(partitions);
    for (int32_t k = 0; k < columns.partitionCount; ++k) {
        const auto* partition = reinterpret_cast<const tagLPAR*>(ocl_at(partitions, k));
        // The same choice as in rpt_mac_printPartitions, so a column's number matches the one in
        // the partition list above the table.
        const uint32_t number = imageNumbers && partition->lpHPart != nullptr ? partition->lpHPart->ulImageNum
                                                                              : static_cast<uint32_t>(k + 1);
        rpt_textOut(dc, columns.partitions + k * columns.partitionWidth, y, table_formatted("%X", number),
                    RPT_FONT_BOLD);
    }
    y += page.lineHeight[RPT_FONT_BOLD];
}

void rpt_mac_printChpidHeader(HDC dc, int32_t x, int32_t& y, int32_t domains, const RptChpidShown& shown,
                              RptChpidColumns& columns)
{
    const ReportPage& page = rpt_page();
    table_setValueColumns(x, shown, columns);
    columns.partitionWidth = rptFontWidth(dc, RPT_FONT_BOLD, TABLE_PARTITION_SAMPLE);
    columns.partitions = columns.mode + 432 + columns.partitionWidth;
    columns.partitionCount = domains;
    rpt_textOut(dc, x, y, "System", RPT_FONT_BOLD);
    if (shown.managed)
        rpt_textOut(dc, columns.cluster + page.indent / 3, y, "I/O", RPT_FONT_BOLD);
    rpt_textOut(dc, columns.devices, y, "# of", RPT_FONT_BOLD);
    rpt_textOut(dc, columns.partitions + page.indent, y, "Partition Numbers", RPT_FONT_BOLD);
    y += page.lineHeight[RPT_FONT_BOLD];
    table_printValueHeadings(dc, y, columns, shown, "Channel");
    for (int32_t d = 1; d <= domains; ++d)
        rpt_textOut(dc, columns.partitions + (d - 1) * columns.partitionWidth, y,
                    table_formatted("%X", static_cast<uint32_t>(d)), RPT_FONT_BOLD);
    y += page.lineHeight[RPT_FONT_BOLD];
}

// Builds the row as tab-separated fields. Their order and the conditions on shown must match
// rpt_mac_printChpidRow, which takes fields by position; a field added on one side alone shifts
// those after it into the wrong columns.
void rpt_mac_formatChpidColumns(const tagPATH* path, std::string& row, const RptChpidShown& shown)
{
    tagHCHPID* chpid = path_findHChpid(path);
    // A number of -1 means the path has no physical number, so the HCHPID's own one stands in, or
    // NA when there is no HCHPID.
    if (path->lNumber != -1)
        row = path_szPhysicalNumber(path);
    else
        row = chpid != nullptr ? HChpid_szChpid(chpid) : "NA";
    auto field = [&row](const std::string& text) { row += '\t' + text; };
    // Without an HCHPID the value fields show NA; with one, a value that does not apply stays
    // blank.
    const std::string none = chpid == nullptr ? "NA" : "";
    field(chpid != nullptr ? HChpid_szType(chpid) : none);
    if (shown.managed) {
        const bool managed = chpid != nullptr && chpid->eManaged == TABLE_FLAG_YES;
        field(chpid != nullptr ? (managed ? "Yes" : "") : none);
        field(chpid != nullptr ? (managed ? std::string(chpid->szIOCluster, strnlen(chpid->szIOCluster, 9)) : "")
                               : none);
    }
    field(chpid != nullptr ? std::to_string(HChpid_getDeviceCount(chpid)) : none);
    if (shown.mfs) {
        std::string mfs = none;
        // A stored value of 0 is replaced by the default for the channel path; other types keep
        // the blank.
        if (chpid != nullptr && HChpid_isMFSType(chpid))
            mfs = std::to_string(chpid->ulMFS != 0 ? chpid->ulMFS : HChpid_getDefaultMFS(chpid));
        field(mfs);
    }
    field(chpid != nullptr ? HChpid_szAccessMode(chpid) : none);
    if (shown.pchid) {
        std::string pchid = none;
        // Padded to three hex digits: 0x1A shows as 01A, while 0xFFFF shows as an asterisk.
        if (chpid != nullptr && chpid->ePCHIDPresent == TABLE_FLAG_YES)
            pchid = chpid->ulPCHID == TABLE_NO_PCHID ? "*" : table_formatted("%03X", chpid->ulPCHID);
        field(pchid);
    }
    if (shown.osdAny)
        field(chpid == nullptr                    ? none
              : !HChpid_isOSDPRIOType(chpid)      ? " "
              : chpid->eOSDPrio == TABLE_FLAG_YES ? "Yes"
                                                  : "No");
    if (shown.spanned)
        for (int32_t k = 0; k < TABLE_SPANNED_CSS_COUNT; ++k) {
            // The highest bit stands for subsystem 0: mask 0xA0 puts an x under 0 and 2. A mask
            // with a single bit is not spanned and gives four cells with just the bar.
            const bool in = chpid != nullptr && table_spannedChpid(*chpid) && (chpid->bCssMask & (0x80u >> k)) != 0;
            field(chpid == nullptr ? "|NA" : in ? "|x" : "|");
        }
}

// Counts from 1, so that 0 can mean not in the list; a null host partition gives 0 even if a
// listed partition has none either.
int32_t rpt_mac_partitionColumn(const tagHPART* hostPartition, OCL partitions)
{
    for (int32_t k = 0; hostPartition != nullptr && k < ocl_size(partitions); ++k)
        if (reinterpret_cast<const tagLPAR*>(ocl_at(partitions, k))->lpHPart == hostPartition)
            return k + 1;
    return 0;
}

// Adds one cell per partition, in list order, and a closing bar. Access is tested first, so a
// partition in both sets shows A and not C; the mark after the A makes table_printField print the
// cell in bold.
void rpt_mac_formatPartitionAccess(const tagPATH* path, OCL partitions, std::string& row)
{
    const tagHCHPID* chpid = path_findHChpid(path);
    for (const tagLPAR* partition : ocl_records<tagLPAR>(partitions)) {
        std::string marks = "|";
        if (chpid != nullptr && table_inPartitionSet(chpid, HCHPIDPART_ACCESS, partition->lpHPart))
            marks += "A!";
        else if (chpid != nullptr && table_inPartitionSet(chpid,
                                                          HCHPIDPART_CANDIDATE_SHARED | HCHPIDPART_CANDIDATE_RECONFIG |
                                                              HCHPIDPART_CANDIDATE_DEDICATED,
                                                          partition->lpHPart))
            marks += "C";
        row += '\t' + marks;
    }
    row += "\t|";
}

// Shows the chpid that each partition's own processor has for this path, in two hex digits, 5 as
// 05; the cell holds just the bar where there is no processor or no match.
void rpt_mac_formatPartitionChpids(const tagPATH* path, OCL partitions, std::string& row)
{
    for (const tagLPAR* partition : ocl_records<tagLPAR>(partitions)) {
        std::string marks = "|";
        const tagHPROC* proc = partition->lpView != nullptr ? partition->lpView->lpHProc : nullptr;
        if (const tagHCHPID* chpid = proc != nullptr ? path_findHChpidForHProc(path, proc) : nullptr)
            marks += table_formatted("%2.2X", chpid->ulChpid);
        row += '\t' + marks;
    }
    row += "\t|";
}

bool rpt_mac_printChpidRow(const tagPATH* path, OCL partitions, int32_t& y, const RptChpidColumns& columns, HDC dc,
                           RptPartitionFormatter formatter, const RptChpidShown& shown)
{
    std::string row;
    rpt_mac_formatChpidColumns(path, row, shown);
    formatter(path, partitions, row);
    const std::vector<std::string> fields = table_splitTabs(row);
    size_t at = 0;
    // Takes the fields strictly in order; past the end it gives an empty one, which prints
    // nothing, so a short row leaves its last columns blank.
    auto next = [&]() -> const std::string& {
        static const std::string missing;
        return at < fields.size() ? fields[at++] : missing;
    };
    table_printField(dc, columns.chpid, y, next(), RPT_FONT_BODY);
    table_printField(dc, columns.type, y, next(), RPT_FONT_BODY);
    if (shown.managed) {
        table_printField(dc, columns.managed, y, next(), RPT_FONT_BODY);
        table_printField(dc, columns.cluster, y, next(), RPT_FONT_BODY);
    }
    table_printRightAligned(dc, columns.devices + TABLE_DEVICES_RIGHT, y, next());
    if (shown.mfs)
        table_printRightAligned(dc, columns.mfs + TABLE_MFS_RIGHT, y, next());
    table_printField(dc, columns.mode, y, next(), RPT_FONT_BODY);
    if (shown.pchid)
        table_printField(dc, columns.pchid, y, next(), RPT_FONT_BODY);
    if (shown.osdAny)
        table_printField(dc, columns.tcpip, y, next(), RPT_FONT_BODY);
    if (shown.spanned)
        for (int32_t k = 0; k < TABLE_SPANNED_CSS_COUNT; ++k)
            table_printField(dc, columns.spanned + k * columns.spannedWidth, y, next(), RPT_FONT_BOLD);
    // What is left are the partition cells and the closing bar, so for three partitions four
    // fields are printed, the bar in the fourth position.
    for (int32_t k = 0; at < fields.size(); ++k)
        table_printField(dc, columns.partitions + k * columns.partitionWidth, y, next(), RPT_FONT_BODY);
    y += rpt_page().lineHeight[RPT_FONT_BODY];
    return true;
}

// Takes one bold and three body lines, the room that summary_printOwner sets aside; a line added
// to the list needs more room there.
void rpt_mac_printLegendCorvell(HDC dc, int32_t x, int32_t& y)
{
    table_printLegend(dc, x, y, TABLE_MSG_LEGEND_CORVELL, TABLE_LEGEND_CORVELL_LINES);
}

void rpt_mac_printLegend(HDC dc, int32_t x, int32_t& y)
{
    table_printLegend(dc, x, y, TABLE_MSG_LEGEND_OTHER, TABLE_LEGEND_OTHER_LINES);
}
