/*
 * Logs each reported host error with its window, in call order, for callers to read back or clear;
 * nothing is shown.
 */
#include "di/dierror.h"

namespace {

std::vector<DiHIErrorCall>& callLog()
{
    static std::vector<DiHIErrorCall> calls;
    return calls;
}

} // namespace

void diDisplayHIError(HWND window, uint32_t code)
{
    callLog().push_back({window, code});
}

const std::vector<DiHIErrorCall>& diDisplayHIErrorLog()
{
    return callLog();
}

void diClearHIErrorLog()
{
    callLog().clear();
}
