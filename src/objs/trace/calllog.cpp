#include "objs/calllog.h"

namespace {

// The stand-ins also run in the program, where mouse moves and scrolls would
// grow the log for as long as it runs: past this many lines it records no
// more (a test reads far fewer).
constexpr size_t kMaxEntries = 65536;

std::vector<std::string>* g_diverted = nullptr;

std::vector<std::string>& entries()
{
    static std::vector<std::string> e;
    return g_diverted ? *g_diverted : e;
}

} // namespace

void calllog_record(const std::string& line)
{
    if (entries().size() < kMaxEntries)
        entries().push_back(line);
}

const std::vector<std::string>& calllog_entries()
{
    return entries();
}

void calllog_clear()
{
    entries().clear();
}

CallLogDiversion::CallLogDiversion(std::vector<std::string>& into) : previous_(g_diverted)
{
    into.clear();
    g_diverted = &into;
}

CallLogDiversion::~CallLogDiversion()
{
    g_diverted = previous_;
}
