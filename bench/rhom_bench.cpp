// The HOM exchange over loopback: rhomExchange (through the call path) of a
// device get whose reply stream is about 1 KiB or 256 KiB, against the
// dispatcher and agent programs with the HOM server stand-in, beside a
// transport echo of the same sizes in the same run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <plat/ini.h>

#include "hi/rh0.h"
#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "hom_loopback.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "rd32w/busc3.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/upko_builder.h"

namespace {

constexpr uint32_t DVI_SIZE = 140;
// Must hold the larger reply: 256 * 1024 / 140 = 1,872 whole devices make 262,080 bytes, below the
// 307,200 here.
constexpr uint32_t CAPACITY = 300 * 1024;

// One host for the whole run: a UPKO per size, its devices filling the
// reply stream.
HomLoopback* g_host = nullptr;

// Both UPKOs are filled when the host is first asked for, with whole devices only: 7 of 140 bytes,
// 980 in all, in the small one.
HomLoopback& host()
{
    if (!g_host)
        g_host = new HomLoopback([](HomStore& store) {
            kwbtest::UpkoBuilder(store, "SYS1.SMALL").devices(0x1000, 1024 / DVI_SIZE);
            kwbtest::UpkoBuilder(store, "SYS1.LARGE").devices(0x1000, 256 * 1024 / DVI_SIZE);
        });
    return *g_host;
}

// Builds a request that carries no records: zeroed overhead with the HRB set up in it. Without a
// upko the name field stays as rhInitHRB leaves it, as for the close and the get.
std::vector<uint8_t> request(uint32_t function, uint32_t object, const char* upko = nullptr)
{
    std::vector<uint8_t> in(IOBUF_OVERHEAD, 0);
    uint8_t* hrb = in.data() + IOBUF_HRB_OFFSET;
    rhInitHRB(hrb, function, object);
    if (upko)
        rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_USE_UPKO), upko, HRB_USE_UPKO_LEN);
    rhCopyBlankPadded(reinterpret_cast<char*>(hrb + HRB_APPLICATION), "rhom_bench", HRB_APPLICATION_LEN);
    return in;
}

void HomDeviceGet(benchmark::State& state)
{
    HomLoopback& h = host();
    const char* upko = state.range(0) == 0 ? "SYS1.SMALL" : "SYS1.LARGE";
    if (!h.session()) {
        state.SkipWithError("no session");
        return;
    }
    std::vector<uint8_t> reply(CAPACITY + IOBUF_OVERHEAD);
    std::vector<uint8_t> close = request(HRB_CLOSE, HRB_UPKO);
    // The host is shared, so an earlier run may have left the other UPKO open; it is closed first.
    // The return code is not looked at, which lets the first run, with nothing open yet, go on the
    // same way.
    rhCallHOM(close.data(), 0, reply.data(), CAPACITY, 0);
    std::vector<uint8_t> open = request(HRB_OPEN, HRB_UPKO, upko);
    if (rhCallHOM(open.data(), 0, reply.data(), CAPACITY, 0) != 0) {
        state.SkipWithError("the UPKO did not open");
        return;
    }
    uint64_t bytes = 0;
    for (auto _ : state) {
        // Built anew for each exchange, and so part of the measured time.
        std::vector<uint8_t> get = request(HRB_GET, HRB_DEV);
        if (rhCallHOM(get.data(), 0, reply.data(), CAPACITY, 0) != 0) {
            state.SkipWithError("the get failed");
            break;
        }
        bytes += le_get32(reply.data() + IOBUF_HRB_OFFSET + HRB_DATA_SIZE);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["exchanges"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The average over the passes; the inner test keeps a run with no iterations from dividing by
    // zero.
    state.SetLabel(std::to_string(bytes / (state.iterations() ? state.iterations() : 1)) + " reply bytes");
}

void TransportEcho(benchmark::State& state)
{
    HomLoopback& h = host();
    if (!h.echo()) {
        state.SkipWithError("no conversation");
        return;
    }
    // Rounded down to whole records, 980 or 262,080 bytes, to match the record bytes of the device
    // get with the same argument.
    const uint32_t records = state.range(0) == 0 ? 1024 / DVI_SIZE * DVI_SIZE : 256 * 1024 / DVI_SIZE * DVI_SIZE;
    std::vector<uint8_t> input(records + RH0_BUFFER_OVERHEAD, 0x5A);
    std::vector<uint8_t> output(input.size());
    for (auto _ : state) {
        STUIF3SNDT send{};
        send.conversation = h.conversation.conversation;
        std::strcpy(send.achXmitLib, "TXWQECHO");
        send.hpInputBuf = input.data();
        send.ulInputBufLen = static_cast<uint32_t>(input.size());
        send.hpOutputBuf = output.data();
        send.ulOutputBufLen = static_cast<uint32_t>(output.size());
        if (BusC3Snd(&send) != 0) {
            state.SkipWithError("the echo failed");
            break;
        }
    }
    // Counts the payload of one direction, without RH0_BUFFER_OVERHEAD, as HomDeviceGet counts
    // only its reply records.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * records));
    state.counters["exchanges"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

// Argument 0 is the small size and 1 the large one in both benchmarks, so their rows can be set
// side by side.
BENCHMARK(HomDeviceGet)->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(TransportEcho)->Arg(0)->Arg(1)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_host;
    return 0;
}
