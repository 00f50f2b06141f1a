/*
 * Logs page starts and footers; after rpt_failNewPageFrom(3) two page starts succeed and later
 * ones fail, while 0 lets them all succeed.
 */
#include "graf/rptmain.h"

#include <string>

#include "objs/calllog.h"

namespace {

int32_t g_failFrom = 0;
int32_t g_calls = 0;

} // namespace

bool rpt_newPage(HDC)
{
    calllog_record("rpt_newPage");
    ++g_calls;
    return g_failFrom == 0 || g_calls < g_failFrom;
}

void rpt_pageFooter(HDC, int32_t flags)
{
    calllog_record("rpt_pageFooter " + std::to_string(flags));
}

void rpt_failNewPageFrom(int32_t n)
{
    g_failFrom = n;
    g_calls = 0;
}
