/*
 * Logs each support call with the szProcId of its record, or "none" for null, and returns the
 * preset result. Both calls share g_result, so a test that needs different answers must set it
 * again between them.
 */
#include "main/procdlgs.h"

#include <string>

#include "objs/calllog.h"
#include "objs/records_host.h"
#include "standin_answers.h"

namespace {

int32_t g_result = 0;

std::string idOf(const tagHPROC* proc)
{
    return proc == nullptr ? "none" : proc->szProcId;
}

} // namespace

void standins_setProcdlgsAnswer(int32_t result)
{
    g_result = result;
}

int32_t macproc_runTolvarSupport(HWND /*owner*/, tagHPROC* proc)
{
    calllog_record("macproc_runTolvarSupport(" + idOf(proc) + ")");
    return g_result;
}

int32_t macproc_runPorvaneSupport(HWND /*owner*/, tagHPROC* proc)
{
    calllog_record("macproc_runPorvaneSupport(" + idOf(proc) + ")");
    return g_result;
}
