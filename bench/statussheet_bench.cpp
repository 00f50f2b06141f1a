// The device status sheet built and every tab activated once (the detail
// tabs filling their path lists, the summary its rows) for N = 8 and
// 4N = 32 answering systems of 256 paths each: time(4N) over time(N)
// stays near 4, and the 32-system sheet opens well under a second.
#include <benchmark/benchmark.h>

#include <plat/prsht.h>

#include <string>
#include <vector>

#include "bench_sizes.h"
#include "main/mainlib.h"
#include "main/status/statusres.h"
#include "main/status/statussheet.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/scripted_user.h"
#include "support/system_images.h"

namespace {

constexpr uint32_t kPaths = 256;

std::vector<HDevStatusInfo> records(int64_t systems)
{
    std::vector<HDevStatusInfo> list;
    for (int64_t k = 0; k < systems; ++k) {
        HDevStatusInfo info;
        info.applName = "AP" + std::to_string(k);
        info.deviceNumber = 0x1000u << 16;
        info.scpState = 0x80000000u;
        for (uint32_t chpid = 0; chpid < kPaths; ++chpid) {
            HDevPathStatusInfo path;
            path.chpid = chpid;
            path.scpPathState = chpid % 2 == 0 ? 0x80000000u : 0x40000000u;
            path.pathStatus = 0x00010100u;
            info.paths.push_back(path);
        }
        list.push_back(info);
    }
    return list;
}

void BM_DeviceSheet(benchmark::State& state)
{
    const int64_t systems = state.range(0);
    std::vector<kwbtest::ImageFacts> facts;
    for (int64_t k = 0; k < systems; ++k) {
        kwbtest::ImageFacts f;
        f.system = "SYS" + std::to_string(k);
        f.appl = "AP" + std::to_string(k);
        f.processor = "PROCA";
        f.partition = "PART" + std::to_string(k);
        facts.push_back(f);
    }
    kwbtest::SystemImages images(facts, "SYS0");
    const std::vector<HDevStatusInfo> answered = records(systems);
    kwbtest::ScriptedUser user;
    for (auto _ : state) {
        user.answerDialog(kwbtest::DialogMatch::withCaption("I/O Device Status"), [&](kwbtest::Dialog& d) {
            // Opened at the summary; each detail tab then once.
            for (int64_t tab = 0; tab < systems; ++tab)
                SendMessage(d.hwnd(), PSM_SETCURSEL, static_cast<WPARAM>(tab), 0);
            d.cancel();
        });
        // The sheet only keeps the device it was opened for.
        DeviceStatusSheet sheet(nullptr, answered);
        benchmark::DoNotOptimize(sheet.run(nullptr));
    }
    state.counters["systems"] = static_cast<double>(systems);
    state.counters["paths"] = static_cast<double>(systems * kPaths);
}

} // namespace

int main(int argc, char** argv)
{
    kwbtest::PlatformRoot root;
    kwbtest::startObjs();
    status_registerTemplates(main_getModule());
    for (int64_t systems : bench_sizes({8, 32}))
        benchmark::RegisterBenchmark("BM_DeviceSheet", BM_DeviceSheet)->Arg(systems)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
