// The printed reports' costs on the "A4" printer at 600 dpi: 10^4 wrapped
// paragraphs of about 110 words (some 2,000 pages) through rpt_wrapText
// with page breaks and footers, and four times as many (argument 4). Per
// page: the time, the bytes the spool holds (op files and the job's PDF),
// and the process's peak resident memory after the run. Pages are spooled
// without their PNGs and the raster is off: the figures are the report
// primitives', the recording and the PDF's.
#include "bench_sizes.h"
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "graf/graf.h"
#include "graf/rptmain.h"
#include "plat/print.h"
#include "report_job.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/spool_view.h"
#include "support/test_printer.h"
#include "support/test_window.h"

namespace {

constexpr int kParagraphs = 10000;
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
    const int count = kParagraphs * static_cast<int>(state.range(0));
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
        const kwbtest::SpoolJob spooled = kwbtest::spoolLastJob(g_root);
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
BENCHMARK(BM_WrappedParagraphs)->Apply(factors)->Unit(benchmark::kSecond)->Iterations(1);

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
