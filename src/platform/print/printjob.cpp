// Print jobs on printer DCs, each spooled to a folder of its own under the
// platform root as it goes.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <functional>

#include "kernel_internal.h"
#include "plat/driver.h"
#include "plat/root.h"
#include "printjob.h"
#include "raster.h"
#include "wholefile.h"

namespace plat {

namespace {

bool g_spoolPng = true;
bool g_spoolPdf = true;
std::function<void(int)> g_pageStartHook;
constexpr int kMaxJobs = 9999;

// The printer DC behind a handle with its job state, or null with
// ERROR_INVALID_HANDLE.
DeviceContext* printerDc(HDC hdc, const char* call)
{
    DeviceContext* dc = dc_require(hdc, call);
    if (!dc || !dc->job) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return dc;
}

int refuse(DWORD error)
{
    SetLastError(error);
    return SP_ERROR;
}

// An output name is a bare file name of the job's folder, never a way out.
bool bareName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (unsigned char ch : name)
        if (ch == '/' || ch == '\\' || ch < 0x20)
            return false;
    return true;
}

// One line of the manifest: control characters would start another line.
std::string manifestValue(const std::string& text)
{
    std::string out = text;
    for (char& ch : out)
        if (static_cast<unsigned char>(ch) < 0x20)
            ch = ' ';
    return out;
}

bool writeManifest(const PrintJob& job, const char* status)
{
    std::string text = "title=" + manifestValue(job.title) + "\nprinter=" + manifestValue(job.printer.name) +
                       "\nport=" + manifestValue(job.output) + "\npages=" + std::to_string(job.pages) +
                       "\nstatus=" + status + "\n";
    return wholefile_write(job.folder + "/manifest", text, false);
}

// 0, or the errno of the failure (the last error set unless EEXIST).
int makeFolder(const std::string& path)
{
    if (::mkdir(path.c_str(), 0777) == 0)
        return 0;
    int err = errno;
    if (err != EEXIST)
        setErrorFromErrno(err, path);
    return err;
}

// The first free job folder; its number, or 0 with the last error set.
int newJobFolder(std::string& folder)
{
    std::string spool = plat_getRoot() + "/spool";
    int err = makeFolder(spool);
    if (err != 0 && err != EEXIST)
        return 0;
    for (int n = 1; n <= kMaxJobs; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "/job-%04d", n);
        folder = spool + name;
        err = makeFolder(folder);
        if (err == 0)
            return n;
        if (err != EEXIST)
            return 0;
    }
    SetLastError(ERROR_ALREADY_EXISTS);
    return 0;
}

std::string pageFile(const PrintJob& job, int page, const char* extension)
{
    char name[32];
    std::snprintf(name, sizeof name, "/page-%03d.%s", page, extension);
    return job.folder + name;
}

bool spoolPage(DeviceContext& dc, int page)
{
    PrintJob& job = *dc.job;
    std::vector<const PlatDrawRecord*> records;
    std::string ops;
    for (size_t i = job.pageFirst; i < dc.records.size(); ++i) {
        const PlatDrawRecord& r = dc.records[i];
        records.push_back(&r);
        ops += print_recordLine(r) + print_logicalFields(r) + "\n";
    }
    if (!wholefile_write(pageFile(job, page, "ops"), ops, false))
        return false;
    if (g_spoolPng && !png_writeSurface(&dc.pageSurface, pageFile(job, page, "png").c_str()))
        return false;
    return !g_spoolPdf || job.pdf->addPage(records, job.extras);
}

void endPageSurface(DeviceContext& dc)
{
    dc.pageSurface = Surface{};
    dc.job->extras = PageExtras{};
    dc.job->inPage = false;
}

// The PDF of the pages ended so far.
bool finishPdf(PrintJob& job)
{
    return job.pdf->finish();
}

void abortJob(DeviceContext& dc)
{
    PrintJob& job = *dc.job;
    endPageSurface(dc);
    job.open = false;
    job.aborted = true;
    finishPdf(job);
    writeManifest(job, "aborted");
}

// Asks the abort procedure whether to go on; when it says no the job is
// aborted and the call fails.
bool goOn(HDC hdc, DeviceContext& dc)
{
    if (!dc.job->abortProc || dc.job->abortProc(hdc, 0))
        return true;
    abortJob(dc);
    SetLastError(ERROR_PRINT_CANCELLED);
    return false;
}

} // namespace

void print_abandon(DeviceContext& dc)
{
    if (dc.job->open)
        abortJob(dc);
}

void print_noteRecord(DeviceContext& dc, const PlatDrawRecord& r)
{
    PrintJob& job = *dc.job;
    if (!job.inPage || !g_spoolPdf)
        return;
    if (r.op == PLAT_DRAW_BLIT)
        job.extras.images[&r] = raster_blitSource(r);
    if (dc.state.clipped && rgn_kind(dc.state.clip) == COMPLEXREGION)
        job.extras.clips[&r] = dc.state.clip;
}

} // namespace plat

using namespace plat;

void plat_setPageStartHook(std::function<void(int page)> hook)
{
    g_pageStartHook = std::move(hook);
}

void plat_setSpoolPng(bool on)
{
    g_spoolPng = on;
}

void plat_setSpoolPdf(bool on)
{
    g_spoolPdf = on;
}

std::string plat_spoolFolder(HDC hdc)
{
    DeviceContext* dc = dc_get(hdc);
    return dc && dc->job ? dc->job->folder : std::string();
}

int SetAbortProc(HDC hdc, ABORTPROC proc)
{
    DeviceContext* dc = printerDc(hdc, "SetAbortProc");
    if (!dc)
        return SP_ERROR;
    dc->job->abortProc = proc;
    return 1;
}

int StartDoc(HDC hdc, const DOCINFO* info)
{
    DeviceContext* dc = printerDc(hdc, "StartDoc");
    if (!dc)
        return SP_ERROR;
    if (printCallFails(PlatPrintCall::StartDoc))
        return SP_ERROR;
    PrintJob& job = *dc->job;
    if (!info || job.open)
        return refuse(ERROR_INVALID_PARAMETER);
    std::string output = info->lpszOutput ? info->lpszOutput : job.printer.port;
    if (!bareName(output))
        return refuse(ERROR_INVALID_NAME);
    std::string folder;
    int number = newJobFolder(folder);
    if (number == 0)
        return SP_ERROR;
    job.folder = folder;
    job.title = info->lpszDocName ? info->lpszDocName : "";
    job.output = output;
    job.pages = 0;
    job.inPage = false;
    job.aborted = false;
    job.pdf = std::make_unique<PdfJob>(pdf_paper(job.printer, job.landscape), job.title, folder + "/job.pdf");
    if (!writeManifest(job, "printing"))
        return SP_ERROR;
    job.open = true;
    dc->page = 0;
    return number;
}

int StartPage(HDC hdc)
{
    DeviceContext* dc = printerDc(hdc, "StartPage");
    if (!dc)
        return SP_ERROR;
    if (printCallFails(PlatPrintCall::StartPage))
        return SP_ERROR;
    PrintJob& job = *dc->job;
    if (!job.open || job.inPage)
        return refuse(ERROR_INVALID_PARAMETER);
    if (!goOn(hdc, *dc))
        return SP_APPABORT;
    // Nothing draws on the page's surface or reads it with both the raster
    // and the PNGs off: a page of 600 dpi costs its 100 MB for nothing.
    const bool surfaced = raster_isOn() || g_spoolPng;
    if (surfaced && !surface_allocate(dc->pageSurface, dc->device.horzRes, dc->device.vertRes))
        return refuse(ERROR_NOT_ENOUGH_MEMORY);
    ++dc->page;
    job.pageFirst = dc->records.size();
    job.inPage = true;
    if (g_pageStartHook)
        g_pageStartHook(dc->page);
    return 1;
}

int EndPage(HDC hdc)
{
    DeviceContext* dc = printerDc(hdc, "EndPage");
    if (!dc)
        return SP_ERROR;
    if (printCallFails(PlatPrintCall::EndPage))
        return SP_ERROR;
    PrintJob& job = *dc->job;
    if (!job.open || !job.inPage)
        return refuse(ERROR_INVALID_PARAMETER);
    if (!spoolPage(*dc, job.pages + 1))
        return SP_ERROR;
    ++job.pages;
    endPageSurface(*dc);
    // The page is in the spool: its records go, and any drawn between pages
    // with them, so a job holds one page's records however long it runs.
    dc->records.clear();
    if (!writeManifest(job, "printing"))
        return SP_ERROR;
    return goOn(hdc, *dc) ? 1 : SP_APPABORT;
}

int EndDoc(HDC hdc)
{
    DeviceContext* dc = printerDc(hdc, "EndDoc");
    if (!dc)
        return SP_ERROR;
    if (printCallFails(PlatPrintCall::EndDoc))
        return SP_ERROR;
    PrintJob& job = *dc->job;
    if (!job.open)
        return refuse(ERROR_INVALID_PARAMETER);
    // A page never ended is no page of the job.
    endPageSurface(*dc);
    if (!goOn(hdc, *dc))
        return SP_APPABORT;
    if (!finishPdf(job)) {
        DWORD error = GetLastError();
        abortJob(*dc);
        SetLastError(error);
        return SP_ERROR;
    }
    if (!writeManifest(job, "done"))
        return SP_ERROR;
    job.open = false;
    return 1;
}

int AbortDoc(HDC hdc)
{
    DeviceContext* dc = printerDc(hdc, "AbortDoc");
    if (!dc)
        return SP_ERROR;
    PrintJob& job = *dc->job;
    if (!job.open)
        return job.aborted ? 1 : refuse(ERROR_INVALID_PARAMETER);
    abortJob(*dc);
    return 1;
}
