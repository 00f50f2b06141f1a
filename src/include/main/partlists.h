// The lists a new or changed partition is put on: the access and candidate
// lists of its processor's CHPIDs (a stand-in until that dialog is built,
// recording its call in the call log and answering as a test set, OK
// unless told), and the explicit candidate lists of the I/O devices.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "main/devcre1.h"

struct tagHCP;
struct tagHPART;

// "Update CHPID Access and Candidate Lists" for the partition: true when it
// ended with OK.
bool macpart_updateChpidAccessCandLists(HWND owner, tagHCP* hcp, tagHPART* part);
