#include "objs/calllog.h"

namespace {

std::vector<std::string>& entries()
{
    static std::vector<std::string> e;
    return e;
}

} // namespace

void calllog_record(const std::string& line)
{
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
