// The lists a new or changed partition is put on: the access and candidate
// lists of its processor's CHPIDs, and the explicit candidate lists of the
// I/O devices. Stand-ins until those dialogs are built: each records its
// call in the call log and answers as a test set (OK unless told).
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagHCP;
struct tagHPART;

// "Update CHPID Access and Candidate Lists" for the partition: true when it
// ended with OK.
bool macpart_updateChpidAccessCandLists(HWND owner, tagHCP* hcp, tagHPART* part);
// The explicit candidate lists of the I/O devices for a new partition:
// non-zero when it ended with OK.
int32_t devcre1_runExplicitCandidateList(HWND owner, tagHPART* part);
