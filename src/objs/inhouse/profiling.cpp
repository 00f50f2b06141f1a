#include "objs/profiling.h"

#include <map>
#include <string>

#include "objs/fatal.h"
#include "objs/imt.h"
#include "objs/op.h"
#include "plat/clock.h"
#include "plat/text.h"

namespace {

struct Profile {
    int32_t calls = 0;
    DWORD openTick = 0; // 0 when not inside
    int32_t totalMs = 0;
    bool timed = false; // an exit was seen, so minMs holds
    int32_t minMs = 0;
    int32_t maxMs = 0;
};

std::map<std::string, Profile>& profiles()
{
    static std::map<std::string, Profile> all;
    return all;
}

void fill(const std::string& name, const Profile& p, ProfilingResult* out)
{
    out->calls = p.calls;
    out->totalMs = p.totalMs;
    out->minMs = p.minMs;
    out->maxMs = p.maxMs;
    lstrcpyn(out->name, name.c_str(), sizeof out->name);
    out->reserved[0] = out->reserved[1] = out->reserved[2] = 0;
}

} // namespace

void profiling_functionEntry(const char* name)
{
    Profile& p = profiles()[name];
    ++p.calls;
    LOCALASSERT(p.openTick == 0);
    p.openTick = timeGetTime();
    LOCALASSERT(p.openTick != 0);
}

void profiling_functionExit(const char* name)
{
    auto it = profiles().find(name);
    LOCALASSERT(it != profiles().end() && it->second.openTick != 0);
    Profile& p = it->second;
    auto elapsed = static_cast<int32_t>(timeGetTime() - p.openTick);
    p.totalMs += elapsed;
    if (!p.timed || elapsed < p.minMs)
        p.minMs = elapsed;
    if (elapsed > p.maxMs)
        p.maxMs = elapsed;
    p.timed = true;
    p.openTick = 0;
}

bool profiling_getResult(const char* name, ProfilingResult* result)
{
    auto it = profiles().find(name);
    if (it == profiles().end())
        return false;
    fill(it->first, it->second, result);
    return true;
}

int32_t profiling_getAllResults(ProfilingResult** results)
{
    LOCALASSERT(results && !*results);
    auto count = static_cast<int32_t>(profiles().size());
    *results = static_cast<ProfilingResult*>(op_allocMem(static_cast<uint32_t>(count * sizeof(ProfilingResult))));
    int32_t i = 0;
    for (const auto& [name, p] : profiles())
        fill(name, p, &(*results)[i++]);
    return count;
}

void profiling_traceAllResults()
{
    ProfilingResult* results = nullptr;
    int32_t count = profiling_getAllResults(&results);
    for (int32_t i = 0; i < count; ++i)
        imt_printf("%8d calls, %10d ms elapsed, %8d ms min, %8d ms max, %s", results[i].calls, results[i].totalMs,
                   results[i].minMs, results[i].maxMs, results[i].name);
    op_freeMem(results);
}

void profiling_resetAll()
{
    profiles().clear();
}
