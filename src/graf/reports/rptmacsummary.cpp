// The Processor Summary: a page per processor with its host processor's
// details, its partitions and the table of its channel paths.
#include "graf/rptmac.h"

#include <algorithm>
#include <cstdio>

#include "di/hitext.h"
#include "di/machine.h"
#include "di/objbar.h"
#include "di/phystext.h"
#include "di/relsets.h"
#include "di/sort.h"
#include "di/view.h"
#include "hi/hproc.h"
#include "objs/obj.h"
#include "objs/oclcpp.h"
#include "objs/vla.h"
#include "reporttext.h"
#include "rptmacshared.h"

namespace {

constexpr char SUMMARY_IMAGE_NUMBER_HEADING[] = "Partitions (by image number)";
constexpr char SUMMARY_ID_HEADING[] = "Partitions (by ID)";

std::string summary_hexNumber(const char* format, uint32_t number)
{
    char text[16];
    std::snprintf(text, sizeof text, format, number);
    return text;
}

// One labelled line at x when the value is not empty.
void summary_printLabelled(HDC dc, int32_t x, int32_t& y, const char* label, const std::string& value)
{
    if (value.empty())
        return;
    rpt_textOut(dc, x, y, label + value, RPT_FONT_BODY);
    y += rpt_page().lineHeight[RPT_FONT_BODY];
}

// Mode, support level, network and CPC name, the local system name when
// asked, and the serial number.
void summary_printProcessorLines(HDC dc, const tagHPROC* proc, const void* serialOf, int32_t x, int32_t& y,
                                 bool localSystem)
{
    rpt_textOut(dc, x, y, std::string("Mode: ") + HProc_szConfigMode(proc), RPT_FONT_BODY);
    y += rpt_page().lineHeight[RPT_FONT_BODY];
    summary_printLabelled(dc, x, y, "Support level: ", recordText(proc->szSupportLevel));
    summary_printLabelled(dc, x, y, "Network name: ", recordText(proc->szNetwork));
    summary_printLabelled(dc, x, y, "CPC name: ", recordText(proc->szSystem));
    if (localSystem)
        summary_printLabelled(dc, x, y, "Local system name: ", recordText(proc->szLocalSystem));
    // The serial number is read from its own object: for the page's own processor the caller
    // passes the machine here, and for a domain's processor that processor itself.
    summary_printLabelled(dc, x, y, "", rptmac_serialText(serialOf));
}

// The user fields of an object at x; a line more when any was printed.
// False when a page could not be started.
bool summary_printUserFieldsOf(HDC dc, tagHEADER* object, int32_t x, int32_t& y)
{
    // Nothing to print counts as success, so callers may pass the null that summary_viewOf gives
    // for a processor without a view.
    if (object == nullptr || !obj_hasUserFields(object))
        return true;
    tagPSTR** fields = obj_userFieldsPtr(object);
    // The result here tells whether any field was printed, not whether paging worked; a page that
    // could not be started shows as y being 0.
    if (rpt_printUserFields(dc, fields, x, y))
        y += rpt_page().lineHeight[RPT_FONT_BODY];
    return y != 0;
}

tagHEADER* summary_viewOf(const tagHPROC* proc)
{
    tagVIEW* view = proc != nullptr ? HProc_view(proc) : nullptr;
    return view != nullptr ? &view->hdr : nullptr;
}

// The partitions of the list that the report shows: of a maker-style
// processor those bound to a host partition; of the other style, whose
// partitions stand for the domains' processors, all of them.
void summary_keepBound(const tagMACHINE* machine, OCL from, OclTemplate<tagLPAR>& to)
{
    // The filtered list keeps the order of the source and later serves both the partition list and
    // the table's columns, so a dropped partition leaves no empty column.
    const bool maker = machine_CorvellActive(machine);
    for (tagLPAR* partition : ocl_records<tagLPAR>(from))
        if (!maker || partition->lpHPart != nullptr)
            to.add(partition);
}

bool summary_printPartitionsHeading(HDC dc, int32_t x, int32_t& y, bool imageNumbers)
{
    rpt_textOut(dc, x, y, imageNumbers ? SUMMARY_IMAGE_NUMBER_HEADING : SUMMARY_ID_HEADING, RPT_FONT_BOLD);
    y += rpt_page().lineHeight[RPT_FONT_BOLD];
    return true;
}

// One owner's partitions and channel-path table: a processor's, or one
// channel subsystem's of an XMP processor.
bool summary_printOwner(HDC dc, const tagMACHINE* machine, const tagHPROC* proc, OCL partitions, OCL paths, bool xmp,
                        int32_t& y)
{
    const ReportPage& page = rpt_page();
    const bool maker = machine_CorvellActive(machine);
    // This must run before the table is printed: it sorts the partition list itself, and the
    // table's column numbers and cells follow that order.
    if (!rpt_mac_printPartitions(partitions, maker, dc, page.leftMargin + page.indent, y))
        return false;
    if (ocl_size(paths) == 0)
        return true;
    sort_pathsByPhysicalNumber(paths);
    const int32_t body = page.lineHeight[RPT_FONT_BODY];
    const int32_t bold = page.lineHeight[RPT_FONT_BOLD];
    // Two heading rows in bold and one body row must fit, so that the heading is not left alone at
    // the foot of a page. With body 230 and bold 240, a break comes once y is within 710 of
    // textBottom.
    if (y + body + 2 * bold >= page.textBottom && !rptmac_breakPage(dc, y))
        return false;
    // The optional columns are settled once from the whole path list, so that the headings and
    // rows agree on them across this owner's pages. The PCHID and spanning columns need an XMP
    // processor as well.
    RptChpidShown shown;
    shown.managed = rpt_mac_anyManaged(paths);
    shown.mfs = rpt_mac_anyMfs(paths);
    shown.pchid = xmp && rpt_mac_anyPchid(paths);
    shown.spanned = xmp && rpt_mac_anySpanned(paths);
    shown.osdSupported = proc != nullptr && HProc_supportsOSDPRIO(proc);
    shown.osdAny = rpt_mac_anyOsdPriority(paths, shown.osdSupported);
    const int32_t x = page.leftMargin + page.indent;
    const int32_t domains = machine->vlaDomains != nullptr ? vla_size(machine->vlaDomains) : 0;
    RptChpidColumns columns;
    // Each call computes the column positions again and moves y past the heading, so it must run
    // before the first row and after a page break within the table.
    auto heading = [&] {
        if (maker)
            rpt_mac_printChpidHeaderCorvell(dc, x, y, partitions, shown, columns);
        else
            rpt_mac_printChpidHeader(dc, x, y, domains, shown, columns);
    };
    heading();
    const RptPartitionFormatter formatter = maker ? rpt_mac_formatPartitionAccess : rpt_mac_formatPartitionChpids;
    for (const tagPATH* path : ocl_records<tagPATH>(paths)) {
        // One line must remain above textBottom for the row; after a break the heading is repeated
        // before the row is printed.
        if (y >= page.textBottom - std::max(body, bold)) {
            if (!rptmac_breakPage(dc, y))
                return false;
            heading();
        }
        if (!rpt_mac_printChpidRow(path, partitions, y, columns, dc, formatter, shown))
            return false;
    }
    y += body;
    // The reserve is a bold heading and three body lines, which is the full height of the Corvell
    // legend; the other legend has two lines and fits as well.
    if (y + 3 * body + bold >= page.textBottom && !rptmac_breakPage(dc, y))
        return false;
    // Without partitions the table has no marks to explain, so the legend is left out; the closing
    // blank line is still added.
    if (ocl_size(partitions) > 0) {
        if (maker)
            rpt_mac_printLegendCorvell(dc, x, y);
        else
            rpt_mac_printLegend(dc, x, y);
    }
    y += body;
    return true;
}

// Prints one processor for rptmac_printProcessors: title, details and user fields, then a single
// owner block for a plain processor or one per channel subsystem for an XMP one. A failed page
// start in any of them ends the printing.
bool summary_printProcessor(HDC dc, const tagMACHINE* machine, int32_t& y)
{
    const ReportPage& page = rpt_page();
    const tagHPROC* proc = machine_firstCurrentHProc(machine);
    rpt_textOut(dc, page.leftMargin, y, rptmac_fullText(machine) + " [" + machine_szAbbrev(machine) + "]",
                RPT_FONT_BOLD);
    y += page.lineHeight[RPT_FONT_BOLD];
    const int32_t x = page.leftMargin + page.indent;
    if (proc != nullptr)
        summary_printProcessorLines(dc, proc, machine, x, y, true);
    else
        summary_printLabelled(dc, x, y, "", rptmac_serialText(machine));
    y += page.lineHeight[RPT_FONT_BODY];
    if (!summary_printUserFieldsOf(dc, summary_viewOf(proc), x, y))
        return false;
    rpt_addPageRef(&machine->hdr, true, 0);
    if (machine_isXMP(machine)) {
        OclTemplate<tagPCS> subsystems(4);
        machine_PCSSet(machine, subsystems.getOclRef());
        for (tagPCS* css : subsystems.toVector()) {
            OclTemplate<tagLPAR> all(8), partitions(8);
            PCS_lparSet(css, all.getOclRef());
            summary_keepBound(machine, all.getOcl(), partitions);
            const int32_t body = page.lineHeight[RPT_FONT_BODY];
            // The subsystem heading moves to the next page unless three body lines would fit below
            // it.
            if (y + 3 * body + page.lineHeight[RPT_FONT_BOLD] >= page.textBottom && !rptmac_breakPage(dc, y))
                return false;
            const uint32_t id = css->lpHCs != nullptr ? css->lpHCs->ulCssId : 0;
            // Half an indent sets the subsystem heading between the processor's title at the
            // margin and its partitions at a full indent.
            rpt_textOut(dc, page.leftMargin + page.indent / 2, y, "Channel subsystem " + summary_hexNumber("%X", id),
                        RPT_FONT_BOLD);
            y += page.lineHeight[RPT_FONT_BOLD];
            OclTemplate<tagPATH> paths(16);
            PCS_pathSet(css, paths.getOclRef());
            if (!summary_printOwner(dc, machine, proc, partitions.getOcl(), paths.getOcl(), true, y))
                return false;
        }
        return true;
    }
    OclTemplate<tagLPAR> all(8), partitions(8);
    machine_lparSet(machine, all.getOclRef());
    summary_keepBound(machine, all.getOcl(), partitions);
    OclTemplate<tagPATH> paths(16);
    machine_pathSet(machine, paths.getOclRef());
    // The whole processor is the single owner here; passing false keeps the PCHID and spanning
    // columns out of its table.
    return summary_printOwner(dc, machine, proc, partitions.getOcl(), paths.getOcl(), false, y);
}

} // namespace

bool rpt_mac_printProcessorSummary(HDC dc)
{
    return rptmac_printProcessors(dc, "Processor Summary", true, rpt_mac_collectProcessors, summary_printProcessor);
}

bool rpt_mac_printPartitions(OCL partitions, bool makerStyle, HDC dc, int32_t x, int32_t& y)
{
    const int32_t n = ocl_size(partitions);
    if (n == 0)
        return true;
    // A maker-style list without image numbers is sorted by label, any other by partition number.
    // Where no image number is printed, the number shown is the position in this order, so the
    // sort must come before the loop.
    const bool imageNumbers = lpar_setHasImageNumbers(partitions);
    if (makerStyle && !imageNumbers)
        sort_lparSetByLabel(partitions);
    else
        sort_lparSetByPartNumber(partitions);
    const ReportPage& page = rpt_page();
    const int32_t body = page.lineHeight[RPT_FONT_BODY];
    summary_printPartitionsHeading(dc, x, y, imageNumbers);
    for (int32_t i = 0; i < n; ++i) {
        auto* partition = reinterpret_cast<tagLPAR*>(ocl_at(partitions, i));
        const tagHPART* hostPartition = partition->lpHPart;
        // A maker-style entry needs its host partition for both number and text. A skipped one
        // still counts in i, so the later numbers keep their position in the list.
        if (makerStyle && hostPartition == nullptr)
            continue;
        if (y + 3 * body >= page.textBottom) {
            if (!rptmac_breakPage(dc, y))
                return false;
            summary_printPartitionsHeading(dc, x, y, imageNumbers);
        }
        tagHEADER* fieldsOf = &partition->hdr;
        if (makerStyle) {
            // Without image numbers the position counts from 1 and prints in hex: the tenth
            // partition, with i = 9, shows as A.
            const uint32_t number = imageNumbers ? hostPartition->ulImageNum : static_cast<uint32_t>(i + 1);
            rpt_textOut(dc, x, y, summary_hexNumber("%1.1X", number), RPT_FONT_BODY);
            rpt_textOut(dc, x + page.indent, y, rptmac_partsText(hostPartition, OBJBAR_ATTRIBUTES | OBJBAR_DESCRIPTION),
                        RPT_FONT_BODY);
            y += 2 * body;
        } else {
            rpt_textOut(dc, x, y, summary_hexNumber("%X", static_cast<uint32_t>(i + 1)), RPT_FONT_BODY);
            const tagHPROC* proc = partition->lpView != nullptr ? partition->lpView->lpHProc : nullptr;
            // A partition with no processor behind it still gets its number and its page
            // reference, but no details or user fields.
            if (proc == nullptr) {
                y += body;
                rpt_addPageRef(&partition->hdr, true, 0);
                continue;
            }
            rpt_textOut(dc, x + page.indent, y, rptmac_fullText(proc), RPT_FONT_BODY);
            y += body;
            summary_printProcessorLines(dc, proc, proc, x + page.indent, y, false);
            y += body;
            // In this style the user fields belong to the domain's processor, so its view replaces
            // the partition as the object whose fields are printed below.
            fieldsOf = summary_viewOf(proc);
        }
        if (!summary_printUserFieldsOf(dc, fieldsOf, x + page.indent, y))
            return false;
        rpt_addPageRef(&partition->hdr, true, 0);
    }
    return true;
}
