// The outcome the resolution list leaves for the resolution that opened it.
#include "main/mismatch/resolution.h"

namespace {
int32_t g_outcome = MCF_OUTCOME_CANCEL;
} // namespace

void mcf_setResolutionOutcome(int32_t outcome)
{
    g_outcome = outcome;
}

int32_t mcf_getResolutionOutcome()
{
    return g_outcome;
}
