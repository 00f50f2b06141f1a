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

#include "hi/busc3.h"
#include "hi/rh0.h"
#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "host_agent.h"
#include "objs/lebytes.h"
#include "objs/oglobals.h"
#include "objs/profile.h"
#include "support/objs_start.h"
#include "support/platform_root.h"
#include "support/upko_builder.h"

namespace {

constexpr uint32_t DVI_SIZE = 140;
constexpr uint32_t CAPACITY = 300 * 1024;

// One host for the whole run: a UPKO per size, its devices filling the
// reply stream.
struct Host {
    kwbtest::PlatformRoot root;
    std::unique_ptr<kwbtest::ToolProcess> hostd;

    Host()
    {
        kwbtest::startObjs();
        setKWBMode(KWBMODE_NORMAL);
        WritePrivateProfileString("TXWQTDIS", "rtimeout", "20", getProfileName());
        WritePrivateProfileString("TXWQAGNT", "RTIMEOUT", "20", getProfileName());
        HomStore store;
        kwbtest::UpkoBuilder(store, "SYS1.SMALL").devices(0x1000, 1024 / DVI_SIZE);
        kwbtest::UpkoBuilder(store, "SYS1.LARGE").devices(0x1000, 256 * 1024 / DVI_SIZE);
        std::string error;
        const std::string storeFile = root.path() + "/store";
        store.save(storeFile, error);
        kwbtest::PlatformRoot::writeFile(root.path() + "/hom.ini", "[hom]\nminor=7\nstore=" + storeFile + "\n");
        ::setenv("KWB_HOM_CONFIG", (root.path() + "/hom.ini").c_str(), 1);
        hostd = kwbtest::startHostAndAgent(root.path());
        WritePrivateProfileString("agent", "libraries", "TXWQRHRF=" KWB_HOM ";TXWQECHO=" KWB_ECHORF,
                                  (root.path() + "/hostd.ini").c_str());
    }
    uint16_t port() const { return static_cast<uint16_t>(hostd->port()); }

    // One session and one echo conversation for the run: every start of a
    // benchmark function would otherwise start an agent of its own.
    bool session()
    {
        int32_t messages = 0;
        if (!started)
            started = rhInitHOM_TCPIP("127.0.0.1", port(), "ZAQ", "secret", nullptr, &messages) == 0;
        return started;
    }
    bool echo()
    {
        if (!echoOpen) {
            std::strcpy(conversation.hostName, "127.0.0.1");
            conversation.port = port();
            std::strcpy(conversation.userId, "ZAQ");
            std::strcpy(conversation.password, "secret");
            echoOpen = BusC3Opn(&conversation) == 0;
        }
        return echoOpen;
    }
    ~Host()
    {
        if (started)
            rhTermHOM();
        if (echoOpen) {
            BusC3ClsParms close{};
            close.conversation = conversation.conversation;
            BusC3Cls(&close);
        }
    }

    bool started = false;
    bool echoOpen = false;
    BusC3Parms conversation{};
};

// Made on first use and ended by main while the libraries still stand.
Host* g_host = nullptr;

Host& host()
{
    if (!g_host)
        g_host = new Host;
    return *g_host;
}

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
    Host& h = host();
    const char* upko = state.range(0) == 0 ? "SYS1.SMALL" : "SYS1.LARGE";
    if (!h.session()) {
        state.SkipWithError("no session");
        return;
    }
    std::vector<uint8_t> reply(CAPACITY + IOBUF_OVERHEAD);
    std::vector<uint8_t> close = request(HRB_CLOSE, HRB_UPKO);
    rhCallHOM(close.data(), 0, reply.data(), CAPACITY, 0);
    std::vector<uint8_t> open = request(HRB_OPEN, HRB_UPKO, upko);
    if (rhCallHOM(open.data(), 0, reply.data(), CAPACITY, 0) != 0) {
        state.SkipWithError("the UPKO did not open");
        return;
    }
    uint64_t bytes = 0;
    for (auto _ : state) {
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
    state.SetLabel(std::to_string(bytes / (state.iterations() ? state.iterations() : 1)) + " reply bytes");
}

void TransportEcho(benchmark::State& state)
{
    Host& h = host();
    if (!h.echo()) {
        state.SkipWithError("no conversation");
        return;
    }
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
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * records));
    state.counters["exchanges"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

} // namespace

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
