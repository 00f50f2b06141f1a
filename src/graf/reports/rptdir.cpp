// The printed switch report: the director collector, shared with the
// structured switch report and the dialog's count, and the report loop.
#include "graf/rptdir.h"

#include "graf/cdraw.h"
#include "graf/reports.h"
#include "graf/rptdriver.h"
#include "graf/rptvisible.h"
#include "graf/switchreportlimiter.h"
#include "objs/obj.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "rptobjpages.h"

namespace {

constexpr char DIR_TITLE[] = "Switches";

// Ignores null and keeps the order of first appearance, so callers can pass whatever a lookup gave
// them.
void dir_addOnce(OCL* list, const tagDIR* director)
{
    const auto value = reinterpret_cast<intptr_t>(director);
    if (director != nullptr && ocl_getIndex(*list, value) < 0)
        *list = ocl_add(*list, value);
}

const tagDIR* dir_ofSocket(const tagDIRSOC* socket)
{
    return socket != nullptr ? socket->lpDir : nullptr;
}

} // namespace

void rpt_dir_addAllSwitches(OCL* list, bool visibleOnly)
{
    for (tagHEADER* record : op_recordsOf(TYPE_DIR)) {
        const auto* director = reinterpret_cast<const tagDIR*>(record);
        // With visibleOnly set, a director whose rectangle has a right edge of 0 is left out.
        if (!visibleOnly || director->place.rc.right != 0)
            dir_addOnce(list, director);
    }
}

// Adds to the list given and returns its whole size, including what was in it before. An unknown
// scope adds nothing.
int32_t rpt_dir_collectSwitches(int32_t scope, OCL* list)
{
    switch (scope) {
    case REPORT_SCOPE_ALL:
        rpt_dir_addAllSwitches(list, false);
        break;
    case REPORT_SCOPE_VISIBLE:
        // The marks must be rebuilt before the filter below reads the directors' rectangles.
        rpt_rebuildVisibleMarks();
        rpt_dir_addAllSwitches(list, true);
        break;
    case REPORT_SCOPE_SELECTED:
        // A selected link or port stands for the director it sits on, found through its socket.
        // Selecting a director and two of its ports therefore still gives one entry.
        for (const tagHEADER* record : ocl_records<tagHEADER>(getOCLSelected())) {
            if (record->type == TYPE_DIR)
                dir_addOnce(list, reinterpret_cast<const tagDIR*>(record));
            else if (record->type == TYPE_DIRLINK)
                dir_addOnce(list, dir_ofSocket(reinterpret_cast<const tagDIRLINK*>(record)->lpDirSoc));
            else if (record->type == TYPE_DIRPORT)
                dir_addOnce(list, dir_ofSocket(reinterpret_cast<const tagDIRPORT*>(record)->lpDirSoc));
        }
        break;
    default:
        break;
    }
    return ocl_size(*list);
}

// Counts before the report's limiter is applied, so fewer switches may be printed.
int32_t rpt_dir_countSwitches(int32_t collectorScope)
{
    OclTemplate<tagDIR> list(16);
    return rpt_dir_collectSwitches(collectorScope, list.getOclRef());
}

bool rpt_dir_printSwitchReport(HDC dc)
{
    SwitchReportLimiter limiter(&reports_generationOptions());
    OclTemplate<tagDIR> directors(16);
    rpt_dir_collectSwitches(rpt_settings().collectorScope, directors.getOclRef());
    // For each director there are two kinds of output, each with its own report bit: the diagram
    // by cd_drawDirector and the text page by rpt_dir_printSwitch.
    return rpt_printObjectPages(dc, directors.toVector(), limiter, DIR_TITLE, RPT_BIT_SWITCH_DIAGRAM,
                                RPT_BIT_SWITCH_REPORT, cd_drawDirector, rpt_dir_printSwitch);
}
