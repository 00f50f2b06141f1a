#include "hi/daimatch.h"

#include <string>

#include "objs/calllog.h"

namespace {

int32_t g_result = 0;

} // namespace

int32_t CheckDAIMatch(LPCSTR from)
{
    calllog_record(std::string("CheckDAIMatch(") + (from ? from : "") + ")");
    return g_result;
}

void daimatch_setStandInResult(int32_t result)
{
    g_result = result;
}
