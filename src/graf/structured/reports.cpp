// The runners, the pending report list and its layout, and the report
// options' CSV delimiter and user fields.
#include "graf/reports.h"

#include "graf/cabinetreportgenerator.h"
#include "graf/cabinetreportlimiter.h"
#include "graf/cablereportgenerator.h"
#include "graf/controllerreportgenerator.h"
#include "graf/controllerreportlimiter.h"
#include "graf/crossbarreportgenerator.h"
#include "graf/crossbarreportlimiter.h"
#include "graf/ctcreportgenerator.h"
#include "graf/ctcreportlimiter.h"
#include "graf/hosreportgenerator.h"
#include "graf/hosreportlimiter.h"
#include "graf/pathreportgenerator.h"
#include "graf/procreportgenerator.h"
#include "graf/procreportlimiter.h"
#include "graf/reportlayouter.h"
#include "graf/reportnode.h"
#include "graf/reportoptions.h"
#include "graf/reportprogress.h"
#include "graf/switchreportgenerator.h"
#include "graf/switchreportlimiter.h"
#include "graf/tamboreportgenerator.h"
#include "graf/tamboreportlimiter.h"
#include "objs/fatal.h"

namespace {

// Head of a list linked through next; it owns the queued reports until freeReportBatch deletes
// them.
GeneratedReport* g_pendingReports = nullptr;

} // namespace

int32_t runProcessorSummaryReport()
{
    return runReport<ProcReportLimiter, ProcReportGenerator>();
}

// The CHPID report shows the processors the processor summary shows.
int32_t runChpidReport()
{
    return runReport<ProcReportLimiter, PathReportGenerator>();
}

int32_t runCtcReport()
{
    return runReport<CtcReportLimiter, CtcReportGenerator>();
}

int32_t runFiberLinkReport()
{
    return runReport<TamboReportLimiter, TamboReportGenerator>();
}

int32_t runControllerReport()
{
    return runReport<ControllerReportLimiter, ControllerReportGenerator>();
}

int32_t runStringReport()
{
    return runReport<HosReportLimiter, HosReportGenerator>();
}

int32_t runCrossbarSwitchReport()
{
    return runReport<CrossbarReportLimiter, CrossbarReportGenerator>();
}

int32_t runSwitchReport()
{
    return runReport<SwitchReportLimiter, SwitchReportGenerator>();
}

int32_t runCabinetReport()
{
    return runReport<CabinetReportLimiter, CabinetReportGenerator>();
}

int32_t runUsedCableReport()
{
    return runReport<CableReportLimiter, CableReportGenerator>();
}

int32_t runUnusedCableReport()
{
    return runReport<ReportLimiter, UnusedCableReportGenerator>();
}

// The generation options must exist by now; callers get a reference and make no null test of their
// own.
ReportOptions& reports_generationOptions()
{
    ReportOptions* options = reportOptions_generationOptions();
    LOCALASSERT(options);
    return *options;
}

// Takes ownership and puts the report at the front, so the batch is later walked newest first:
// queueing A, then B gives B, A. The report must not be linked already.
int32_t reports_queue(GeneratedReport* report)
{
    LOCALASSERT(report && !report->next);
    report->next = g_pendingReports;
    g_pendingReports = report;
    return report->objectCount;
}

GeneratedReport* reports_pending()
{
    return g_pendingReports;
}

void freeReportBatch()
{
    // The head moves on before the delete, because next is read from the report being deleted; at
    // the end the head is null again.
    while (GeneratedReport* report = g_pendingReports) {
        g_pendingReports = report->next;
        delete report;
    }
}

// Returns true on failure, not on success, and empties the queue either way.
bool layoutReportBatch(const char* folder)
{
    // The queue goes whatever ends the batch.
    struct BatchEnd {
        ~BatchEnd() { freeReportBatch(); }
    } batchEnd;
    // Declared after batchEnd, and so destroyed before batchEnd frees the trees the layouter was
    // given.
    ReportLayouter layouter;
    const bool csv = reports_generationOptions().output == REPORT_OUTPUT_CSV;
    bool failed = false;
    int32_t queued = 0;
    for (const GeneratedReport* report = g_pendingReports; report; report = report->next)
        ++queued;
    ReportProgress progress(ReportProgress::WRITING, queued);
    for (GeneratedReport* report = g_pendingReports; report; report = report->next) {
        progress.next();
        // The right side of |= is evaluated each time, so one failed report does not keep the rest
        // from being laid out.
        failed |= !layouter.layoutReport(report->root, folder, report->reportName, csv);
    }
    // This closing call has no tree and runs even with an empty queue; its failure counts too.
    failed |= !layouter.layoutReport(nullptr, folder, "", false);
    return failed;
}

// Only the first character of separator is used: "; " gives ";". An empty string leaves the
// delimiter empty.
void setCsvDelimiter(const char* separator)
{
    ReportOptions& options = reports_generationOptions();
    LOCALASSERT(separator);
    options.textQualifier[0] = '"';
    options.textQualifier[1] = '\0';
    options.fieldDelimiter[0] = separator[0];
    options.fieldDelimiter[1] = '\0';
}

void saveUserFieldSelection(const char* section, const char* file)
{
    ReportOptions* options = reportOptions_dialogOptions();
    LOCALASSERT(options);
    // Rebuilding first makes the saved value follow the global bit set. Only the UserFields key is
    // written here, while writeToFile replaces the whole section.
    options->rebuildUserFields();
    options->writeUserFields(section, file);
}
