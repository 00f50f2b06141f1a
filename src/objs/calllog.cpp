#include "objs/calllog.h"

namespace {

// The stand-ins also run in the program, where mouse moves and scrolls would
// grow the log for as long as it runs: past this many lines it records no
// more (a test reads far fewer).
constexpr size_t kMaxEntries = 65536;

std::vector<std::string>& entries()
{
    static std::vector<std::string> e;
    return e;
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
