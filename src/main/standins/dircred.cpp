/*
 * Logs how many sockets the deletion was asked about and returns the preset cancel value, 0 until
 * standins_setDircredAnswer changes it.
 */
#include "main/delstandins.h"
#include "objs/calllog.h"
#include "standin_answers.h"

namespace {
int32_t g_cancelled = 0;
} // namespace

void standins_setDircredAnswer(int32_t cancelled)
{
    g_cancelled = cancelled;
}

int32_t dircred_confirmDeletePorts(HWND, OCL sockets)
{
    calllog_record("dircred_confirmDeletePorts " + std::to_string(ocl_size(sockets)));
    return g_cancelled;
}
