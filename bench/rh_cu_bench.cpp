// The control units of a UPKO of 4,000 control units with two CHPID
// connections and one attachment each, fetched with rhCUI_allWithCAIs over
// loopback (dispatcher, agent and HOM server stand-in) and walked record by
// record; and the walk alone over a reply fetched outside the timing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "hi/rhcalls.h"
#include "hi/rhcui.h"
#include "hi/rhhrb.h"
#include "hi/rhsession.h"
#include "hom_loopback.h"
#include "objs/op.h"

namespace {

constexpr uint32_t CONTROL_UNITS = 4000;
constexpr uint32_t CONNECTIONS = 2;
// Each control unit brings one CUI, two COI and one CAI record, 16,000 records in the whole reply.
// Both benchmarks report their rate over this same figure, so the two can be compared.
constexpr uint64_t REPLY_BYTES = CONTROL_UNITS * (RH_CUI_SIZE + CONNECTIONS * RH_COI_SIZE + RH_CAI_SIZE);

void fill(HomStore& store)
{
    kwbtest::UpkoBuilder builder(store, "SYS1.CUS");
    std::string error;
    for (uint32_t cu = 0; cu < CONTROL_UNITS; ++cu) {
        builder.controlUnit(cu);
        for (uint32_t c = 0; c < CONNECTIONS; ++c) {
            HomRecord coi = kwbtest::UpkoBuilder::record("COI ", RH_COI_SIZE);
            // The number at offset 8 wraps at 256: control unit 130 gets 260 and 261, stored as 4
            // and 5. The number at offset 20 stays the full control unit number.
            kwbtest::UpkoBuilder::number(coi, 8, (cu * CONNECTIONS + c) & 0xFF);
            kwbtest::UpkoBuilder::text(coi, 12, 8, "PROC1");
            kwbtest::UpkoBuilder::number(coi, 20, cu);
            HomStore::put(builder.upko(), coi.data(), RH_COI_SIZE, error);
        }
        HomRecord cai = kwbtest::UpkoBuilder::record("CAI ", RH_CAI_SIZE);
        kwbtest::UpkoBuilder::number(cai, 8, cu);
        kwbtest::UpkoBuilder::text(cai, 12, 8, "PROC1");
        HomStore::put(builder.upko(), cai.data(), RH_CAI_SIZE, error);
    }
}

HomLoopback* g_host = nullptr;

bool opened()
{
    if (!g_host)
        g_host = new HomLoopback(fill);
    return g_host->openUpko("SYS1.CUS", "rh_cu_bench");
}

// Every control unit with its groups, then every attachment.
uint32_t walk(uint32_t count, uint32_t cais)
{
    uint32_t records = 0;
    // The reply is read strictly in order: a CUI, then as many lists and COI records as it
    // announced, then the next CUI. The attachments follow only after the last control unit.
    for (uint32_t i = 0; i < count; ++i) {
        LHCUI cu{};
        uint32_t lists = 0, cois = 0;
        rhCUI_nextCUI(&cu, &lists, &cois);
        for (uint32_t l = 0; l < lists; ++l) {
            void* list = nullptr;
            rhCUI_nextCII(&list);
            op_freeMem(list);
        }
        for (uint32_t c = 0; c < cois; ++c) {
            LHCOI coi{};
            rhCUI_nextCOI(&coi);
        }
        records += 1 + lists + cois;
    }
    for (uint32_t a = 0; a < cais; ++a) {
        LHCAI cai{};
        rhCUI_nextCAI(&cai);
    }
    // One release for the whole reply, attachments included, so it must come after the CAI loop.
    rhCUI_release();
    // With no lists this comes to 4,000 * 3 + 4,000 = 16,000.
    return records + cais;
}

void CuAllWithCAIs(benchmark::State& state)
{
    if (!opened()) {
        state.SkipWithError("no session");
        return;
    }
    uint32_t records = 0;
    for (auto _ : state) {
        uint32_t count = 0, cais = 0;
        if (rh_failed(static_cast<int32_t>(rhCUI_allWithCAIs(&count, &cais, nullptr))) || count != CONTROL_UNITS) {
            state.SkipWithError("the get failed");
            break;
        }
        // Overwritten each pass: the label shows the records of one reply, not a sum over the run.
        records = walk(count, cais);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * REPLY_BYTES));
    state.counters["requests"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(std::to_string(records) + " records");
}

void CuReplyWalk(benchmark::State& state)
{
    if (!opened()) {
        state.SkipWithError("no session");
        return;
    }
    for (auto _ : state) {
        // The get is kept off the clock, so only the walk, including its release of the reply, is
        // timed. Each pass needs its own get because walk releases the reply it has read.
        state.PauseTiming();
        uint32_t count = 0, cais = 0;
        const uint32_t rc = rhCUI_allWithCAIs(&count, &cais, nullptr);
        state.ResumeTiming();
        if (rh_failed(static_cast<int32_t>(rc)) || count != CONTROL_UNITS) {
            state.SkipWithError("the get failed");
            break;
        }
        // The result is handed to DoNotOptimize so that the compiler cannot drop the counting as
        // unused.
        benchmark::DoNotOptimize(walk(count, cais));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * REPLY_BYTES));
}

} // namespace

BENCHMARK(CuAllWithCAIs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(CuReplyWalk)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete g_host;
    return 0;
}
