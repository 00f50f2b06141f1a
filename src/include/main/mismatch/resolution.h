// The physical mismatch resolution between a local configuration and its
// master configuration file: the outcome the resolution list leaves for
// the driver, and the apply behind the list's OK.
#pragma once

#include <cstdint>

#include <plat/windows.h>

class KComp_List;

// What the list ended with: 1 Cancel, 2 Disable MCF, 3 test mode with table
// files (nothing applied), 4 the master could not be opened for the apply,
// 5 the apply's unit of work was refused, 6 the resolution accepted, 8 the
// master's save copy or its restore failed.
enum : int32_t {
    MCF_OUTCOME_CANCEL = 1,
    MCF_OUTCOME_DISABLE = 2,
    MCF_OUTCOME_TEST_TABLES = 3,
    MCF_OUTCOME_OPEN_FAILED = 4,
    MCF_OUTCOME_UNIT_REFUSED = 5,
    MCF_OUTCOME_ACCEPTED = 6,
    MCF_OUTCOME_DISCARDED = 7,
    MCF_OUTCOME_COPY_FAILED = 8
};

void mcf_setResolutionOutcome(int32_t outcome);
int32_t mcf_getResolutionOutcome();

// Applies the chosen local variants of the list to the master file (opened,
// changed in one unit of work and saved) and shows the summary: 3, 4, 5, or
// the summary's answer, 6 (accept) or 7 (discard).
int32_t mcf_applyMismatches(HWND owner, const char* localFile, const char* masterFile, KComp_List* list);
