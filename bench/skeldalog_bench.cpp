// The command window's log shown (SkeldaCommandDialog::showLog, the log
// joined and set into its edit control, scrolled to its end) after N = 25
// and 4N = 100 sends of 500 reply lines, and one send of 500 lines on a full
// log of 16,000 lines, shown. A send adds 503 lines, so 4N sends fill the
// log past its limit: time(4N) over time(N) stays near 16,000 / 12,575 and
// a send on a full log costs one trim and one show.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_sizes.h"
#include "main/mainlib.h"
#include "main/status/skelda.h"
#include "main/status/skeldalog.h"
#include "main/status/statusres.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"

namespace {

std::vector<std::string> replies()
{
    std::vector<std::string> lines(500);
    for (size_t i = 0; i < lines.size(); ++i)
        lines[i] = "IEE457I 22.15.02 UNIT STATUS " + std::to_string(i) + "  0A00 3390 O-RAL  PRODVOL" +
                   std::to_string(i % 100);
    return lines;
}

void fill(int64_t sends)
{
    skeldaLog_reset();
    const std::vector<std::string> lines = replies();
    for (int64_t i = 0; i < sends; ++i)
        skeldaLog_addSend("D U,DASD,ONLINE", "2026-12-29 22:15:02", lines);
}

// The window opened on the log; `step` runs in the benchmark's loop.
template <class Step> void inWindow(benchmark::State& state, Step step)
{
    kwbtest::ScriptedUser user;
    user.answerDialog(SKELDACMD_DIALOG, [&](kwbtest::Dialog& d) {
        for (auto _ : state)
            step(d.item(SKELDACMD_IDC_LOG));
        d.close();
    });
    skelda_runCommandDialog(nullptr);
    state.counters["log lines"] = static_cast<double>(skeldaLog_lines().size());
}

void BM_ShowLog(benchmark::State& state)
{
    fill(state.range(0));
    inWindow(state, [](HWND edit) { skeldaLog_showIn(edit); });
    state.counters["sends"] = static_cast<double>(state.range(0));
}

void BM_SendOnFullLog(benchmark::State& state)
{
    fill(100);
    const std::vector<std::string> lines = replies();
    inWindow(state, [&](HWND edit) {
        skeldaLog_addSend("D U,DASD,ONLINE", "2026-12-29 22:15:03", lines);
        skeldaLog_showIn(edit);
    });
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    status_registerTemplates(main_getModule());
    for (int64_t sends : bench_sizes({25, 100}))
        benchmark::RegisterBenchmark("BM_ShowLog", BM_ShowLog)->Arg(sends)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SendOnFullLog", BM_SendOnFullLog)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
