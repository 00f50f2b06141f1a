// The reports' costs. Printed, on the "A4" printer at 600 dpi: 10^4 wrapped
// paragraphs of about 110 words (some 2,000 pages) through rpt_wrapText
// with page breaks and footers, and four times as many (argument 4). Per
// page: the time, the bytes the spool holds (op files and the job's PDF),
// and the process's peak resident memory after the run. Pages are spooled
// without their PNGs and the raster is off: the figures are the report
// primitives', the recording and the PDF's.
// Per report kind, on the tests' large installation at factor 1 and 4: the
// structured report's tree (its nodes and the time its generator takes),
// its layout by the system's Java layouter as XML and as CSV (the time in
// layoutReport, its share of the whole, the Java heap in use after it), the
// process's peak memory; and the printed reports' time per page at factor 1
// (the processor summary, the controllers', the strings' and the crossbar
// switches' text pages, the cabinets' views).
// The label file of every cable end at factor 1 and 4: its rows, bytes and
// time, collection included. (The used cables' "processors" counter is the
// report's object count: the cables it lists.)
#include "bench_sizes.h"
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "di/pcuquery.h"
#include "di/sctc.h"
#include "graf/cabinetreportgenerator.h"
#include "graf/cabinetreportlimiter.h"
#include "graf/cablereportgenerator.h"
#include "graf/controllerreportgenerator.h"
#include "graf/controllerreportlimiter.h"
#include "graf/crossbarreportgenerator.h"
#include "graf/crossbarreportlimiter.h"
#include "graf/ctcreportgenerator.h"
#include "graf/ctcreportlimiter.h"
#include "graf/graf.h"
#include "graf/hosreportgenerator.h"
#include "graf/hosreportlimiter.h"
#include "graf/pathreportgenerator.h"
#include "graf/procreportgenerator.h"
#include "graf/procreportlimiter.h"
#include "graf/reportlayouter.h"
#include "graf/reportnode.h"
#include "graf/reportoptions.h"
#include "graf/rptdir.h"
#include "graf/rptdriver.h"
#include "graf/rpteslk.h"
#include "graf/rptlab.h"
#include "graf/rptmac.h"
#include "graf/rptpan.h"
#include "graf/rptpcu.h"
#include "graf/rptsctc.h"
#include "graf/rptsw.h"
#include "graf/switchreportgenerator.h"
#include "graf/switchreportlimiter.h"
#include "graf/tamboreportgenerator.h"
#include "graf/tamboreportlimiter.h"
#include "hi/chpidtype.h"
#include "objs/jvm.h"
#include "objs/oclcpp.h"
#include "objs/oglobals.h"
#include "plat/print.h"
#include "plat/root.h"
#include "report_job.h"
#include "support/large_install.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/spool_view.h"
#include "support/test_printer.h"
#include "support/test_window.h"

namespace {

constexpr int kWordsPerParagraph = 110;

std::string g_root;

std::string paragraph(int n)
{
    std::string text;
    char word[32];
    for (int i = 0; i < kWordsPerParagraph; ++i) {
        std::snprintf(word, sizeof word, "para%06dw%03d ", n, i);
        text += word;
    }
    return text;
}

uintmax_t folderBytes(const std::string& folder)
{
    uintmax_t bytes = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        bytes += entry.file_size(error);
    return bytes;
}

// Prints the paragraphs; false when a page could not be started.
bool printParagraphs(HDC dc, int count)
{
    const ReportPage& page = rpt_page();
    int32_t y = page.topMargin;
    for (int n = 0; n < count; ++n) {
        if (y + 2 * page.lineHeight[RPT_FONT_BODY] >= page.textBottom) {
            rpt_pageFooter(dc, 0);
            if (!rpt_newPage(dc))
                return false;
            y = page.topMargin;
        }
        rpt_page().scratch = paragraph(n);
        y = rpt_wrapText(dc, page.leftMargin, y, RPT_FONT_BODY, page.indent);
        if (y == 0)
            return false;
        y += 2 * page.lineHeight[RPT_FONT_BODY];
    }
    rpt_pageFooter(dc, 0);
    return true;
}

void BM_WrappedParagraphs(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    int pages = 0;
    uintmax_t bytes = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(g_root + "/spool");
        kwbtest::ReportJob job("A4");
        if (!job.start("KWB - bench") || !printParagraphs(job.dc(), count) || !job.finish()) {
            state.SkipWithError("the report did not print");
            return;
        }
        state.PauseTiming();
        const kwbtest::SpoolJob spooled = kwbtest::spoolLastJob(g_root, false);
        pages = spooled.pages;
        bytes = folderBytes(spooled.folder);
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] =
        benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["spool_bytes_per_page"] = pages ? double(bytes) / pages : 0;
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024;
}
void factors(benchmark::internal::Benchmark* b)
{
    for (int64_t factor : bench_sizes({1, 4}))
        b->Arg(factor);
}
// Paragraphs printed: the smoke run's first size prints a few hundred pages,
// the others the thousands whose time per page the figures compare.
void paragraphCounts(benchmark::internal::Benchmark* b)
{
    for (int64_t count : bench_sizes({1000, 10000, 40000}))
        b->Arg(count);
}
BENCHMARK(BM_WrappedParagraphs)->Apply(paragraphCounts)->Unit(benchmark::kSecond)->Iterations(1);

// The installation of the factor and options, built once for each.
void useInstallation(int64_t factor, const kwbtest::LargeInstallationOptions& options = {})
{
    static int64_t built = 0;
    static kwbtest::LargeInstallationOptions builtOptions;
    static std::unique_ptr<kwbtest::HostModel> host;
    if (built == factor && builtOptions == options)
        return;
    kwbtest::restartLargeInstallationPools(built != 0);
    // Standalone: the reports ask no host for what the file lacks.
    setKWBMode(KWBMODE_STANDALONE);
    chpidTypeSet_createBuiltIn();
    host = std::make_unique<kwbtest::HostModel>();
    kwbtest::buildLargeInstallation(*host, static_cast<int32_t>(factor), options);
    built = factor;
    builtOptions = options;
}

int64_t nodesOf(const ReportNode* node)
{
    int64_t n = 1;
    for (const ReportNode* child : node->children)
        n += nodesOf(child);
    return n;
}

double javaHeapUsedMb()
{
    JNIEnv* env = jvm_getEnv();
    jclass runtime = env->FindClass("java/lang/Runtime");
    jobject current =
        env->CallStaticObjectMethod(runtime, env->GetStaticMethodID(runtime, "getRuntime", "()Ljava/lang/Runtime;"));
    const jlong total = env->CallLongMethod(current, env->GetMethodID(runtime, "totalMemory", "()J"));
    const jlong free = env->CallLongMethod(current, env->GetMethodID(runtime, "freeMemory", "()J"));
    env->DeleteLocalRef(current);
    env->DeleteLocalRef(runtime);
    return static_cast<double>(total - free) / (1024.0 * 1024.0);
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One structured report kind: the tree built, then laid out as XML and as
// CSV into the platform's C:\bench.
template <class Generator, class Limiter = ProcReportLimiter>
void structuredReport(benchmark::State& state, const char* name, const kwbtest::LargeInstallationOptions& options = {})
{
    if (!jvm_invoke()) {
        state.SkipWithError("no Java machine");
        return;
    }
    useInstallation(state.range(0), options);
    reportOptions_resetForTest();
    reportOptions_createForTest();
    reportOptions_generationOptions()->scope = REPORT_SCOPE_ALL;
    std::filesystem::create_directories(plat_getDriveRoot('c') + "/bench");
    double generate = 0, xml = 0, csv = 0, heap = 0;
    int64_t nodes = 0, processors = 0;
    bool sound = true;
    for (auto _ : state) {
        Limiter limiter(reportOptions_generationOptions());
        auto generator = std::make_unique<Generator>(&limiter);
        std::unique_ptr<GeneratedReport> result(generator->result);
        auto start = std::chrono::steady_clock::now();
        generator->generate();
        generate += secondsSince(start);
        nodes = nodesOf(result->root);
        processors = result->objectCount;
        start = std::chrono::steady_clock::now();
        sound = ReportLayouter().layoutReport(result->root, "C:\\bench\\", name, false) && sound;
        xml += secondsSince(start);
        start = std::chrono::steady_clock::now();
        sound = ReportLayouter().layoutReport(result->root, "C:\\bench\\", name, true) && sound;
        csv += secondsSince(start);
        heap = std::max(heap, javaHeapUsedMb());
    }
    if (!sound)
        state.SkipWithError("a layout failed");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double runs = static_cast<double>(state.iterations());
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["processors"] = static_cast<double>(processors);
    state.counters["generate_ms"] = generate * 1000.0 / runs;
    state.counters["xml_layout_ms"] = xml * 1000.0 / runs;
    state.counters["csv_layout_ms"] = csv * 1000.0 / runs;
    state.counters["jvm_share"] = (xml + csv) / (generate + xml + csv);
    state.counters["java_heap_used_mb"] = heap;
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ProcessorSummaryReport(benchmark::State& state)
{
    structuredReport<ProcReportGenerator>(state, "proc-summary");
}
BENCHMARK(BM_ProcessorSummaryReport)->Apply(factors)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ChpidReport(benchmark::State& state)
{
    structuredReport<PathReportGenerator>(state, "chpid");
}
BENCHMARK(BM_ChpidReport)->Apply(factors)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_UsedCableReport(benchmark::State& state)
{
    structuredReport<CableReportGenerator, CableReportLimiter>(state, "used-cable");
}
BENCHMARK(BM_UsedCableReport)->Apply(factors)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ControllerReport(benchmark::State& state)
{
    structuredReport<ControllerReportGenerator, ControllerReportLimiter>(state, "controller");
}
BENCHMARK(BM_ControllerReport)->Apply(factors)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_StringReport(benchmark::State& state)
{
    structuredReport<HosReportGenerator, HosReportLimiter>(state, "string");
}
BENCHMARK(BM_StringReport)->Apply(factors)->Unit(benchmark::kMillisecond)->Iterations(1);

// The crossbar switch and cabinet files of the installation with every
// tenth cable patched, 32 patchports to a cabinet.
void BM_CrossbarSwitchReport(benchmark::State& state)
{
    structuredReport<CrossbarReportGenerator, CrossbarReportLimiter>(state, "crossbar-switch", {.patchports = true});
}
BENCHMARK(BM_CrossbarSwitchReport)->Apply(factors)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CabinetReport(benchmark::State& state)
{
    structuredReport<CabinetReportGenerator, CabinetReportLimiter>(state, "cabinet", {.patchports = true});
}
BENCHMARK(BM_CabinetReport)->Apply(factors)->Unit(benchmark::kMillisecond)->Iterations(1);

// The label file of every cable end of the installation, as menu 1404
// writes it: the collection and the rows through the file's buffer.
void BM_LabelFile(benchmark::State& state)
{
    useInstallation(state.range(0));
    const std::string file = g_root + "/labels.csv";
    int32_t ends = 0;
    bool sound = true;
    for (auto _ : state) {
        rpt_lab_freeCableList();
        ends = rpt_lab_collectCableEnds(&rpt_lab_cableList(), REPORT_SCOPE_ALL, RPT_LAB_LABEL_OUTPUT);
        rpt_lab_file() = _lcreat(file.c_str(), 0);
        sound = writeLabelFile(nullptr, file.c_str(), rpt_lab_writeRows) && sound;
        rpt_lab_freeCableList();
    }
    if (!sound)
        state.SkipWithError("the label file was not written");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["cable_ends"] = ends;
    state.counters["rows"] = 2.0 * ends;
    state.counters["file_kb"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0;
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_LabelFile)->Apply(factors)->Unit(benchmark::kMillisecond)->Iterations(1);

// The CTC report with 10^3 serial CTC connections per factor added to the
// installation (without devices: at factor 4 its own take nearly every
// device number).
void BM_CtcReport(benchmark::State& state)
{
    useInstallation(state.range(0));
    // The connection list is rebuilt from the pools as they are now.
    SCTC_init();
    static kwbtest::HostModel ctcHost;
    if (rpt_sctc_countConnections(REPORT_SCOPE_ALL) == 0) {
        OclTemplate<tagCONTROLLER> controllers(8);
        controller_allSet(controllers.getOclRef());
        kwbtest::addSerialCtcPairs(ctcHost, controllers.at(0), static_cast<int32_t>(1000 * state.range(0)), false);
        SCTC_init();
    }
    structuredReport<CtcReportGenerator, CtcReportLimiter>(state, "ctc");
}
BENCHMARK(BM_CtcReport)->Apply(factors)->Unit(benchmark::kMillisecond)->Iterations(1);

// The directors of 256 ports: 8 at N, 32 at 4N.
void BM_SwitchReport(benchmark::State& state)
{
    structuredReport<SwitchReportGenerator, SwitchReportLimiter>(state, "switch");
}
BENCHMARK(BM_SwitchReport)->Apply(factors)->Unit(benchmark::kMillisecond)->Iterations(1);

// Every serial link of the installation in the four sections of the fibre
// link file; "processors" counts the links written.
void BM_FiberLinkReport(benchmark::State& state)
{
    structuredReport<TamboReportGenerator, TamboReportLimiter>(state, "fiber-link");
}
BENCHMARK(BM_FiberLinkReport)->Apply(factors)->Unit(benchmark::kMillisecond)->Iterations(1);

// A printed report of the installation, every object of its kind, with the
// report bits given.
void printedReport(benchmark::State& state, RptPrintFn print, uint32_t reports,
                   const kwbtest::LargeInstallationOptions& options = {})
{
    useInstallation(state.range(0), options);
    reportOptions_resetForTest();
    reportOptions_createForTest();
    rpt_settings().collectorScope = REPORT_SCOPE_ALL;
    rpt_settings().reports = reports;
    int pages = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(g_root + "/spool");
        kwbtest::ReportJob job("A4");
        if (!job.start("KWB - bench") || !print(job.dc()) || !job.finish()) {
            state.SkipWithError("the report did not print");
            return;
        }
        state.PauseTiming();
        pages = kwbtest::spoolLastJob(g_root, false).pages;
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["pages"] = pages;
    state.counters["ms_per_page"] =
        benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024;
}

void BM_PrintedProcessorSummary(benchmark::State& state)
{
    printedReport(state, rpt_mac_printProcessorSummary, RPT_BIT_PROCESSOR);
}
BENCHMARK(BM_PrintedProcessorSummary)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

// The text pages of every controller and every string.
void BM_PrintedControllerReport(benchmark::State& state)
{
    printedReport(state, rpt_pcu_printControllerReport, RPT_BIT_CONTROLLER_REPORT);
}
BENCHMARK(BM_PrintedControllerReport)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

void BM_PrintedStringReport(benchmark::State& state)
{
    printedReport(state, rpt_hos_printStringReport, RPT_BIT_STRING_REPORT);
}
BENCHMARK(BM_PrintedStringReport)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

// The text pages of every crossbar switch and every cabinet's views, with
// every tenth cable patched.
void BM_PrintedCrossbarReport(benchmark::State& state)
{
    printedReport(state, rpt_sw_printCrossbarsOfScope, RPT_BIT_CROSSBAR_REPORT, {.patchports = true});
}
BENCHMARK(BM_PrintedCrossbarReport)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

void BM_PrintedCabinetReport(benchmark::State& state)
{
    printedReport(state, rpt_pan_printCabinetsOfScope, RPT_BIT_FRONT_VIEW | RPT_BIT_BACK_VIEW, {.patchports = true});
}
BENCHMARK(BM_PrintedCabinetReport)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

// Every director's diagram page and text pages; the time per director is
// the run's time over the directors' count.
void BM_PrintedSwitchReport(benchmark::State& state)
{
    printedReport(state, rpt_dir_printSwitchReport, RPT_BIT_SWITCH_DIAGRAM | RPT_BIT_SWITCH_REPORT);
    state.counters["directors"] = rpt_dir_countSwitches(REPORT_SCOPE_ALL);
}
BENCHMARK(BM_PrintedSwitchReport)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

// The four sections of the printed fibre link report.
void BM_PrintedFiberLinkReport(benchmark::State& state)
{
    printedReport(state, rpt_eslk_printFiberLinkReport, RPT_BIT_FIBER);
}
BENCHMARK(BM_PrintedFiberLinkReport)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    g_root = root.path();
    kwbtest::PlatformRoot::writeFile(g_root + "/printers.txt", kwbtest::kReportPrinters);
    HWND main = kwbtest::makeTestWindow();
    kwbtest::startObjs(main);
    graf_Init(nullptr, main);
    plat_setSpoolPng(false);
    plat_setRaster(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
