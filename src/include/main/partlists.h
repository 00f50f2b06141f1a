// The lists a new or changed partition is put on: the access and candidate
// lists of its processor's or channel subsystem's CHPIDs ("Update CHPID
// Access and Candidate Lists", 1210), and the explicit candidate lists of
// the I/O devices.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

#include "main/devcre1.h"
#include "objs/ocl.h"

struct tagHCHPID;
struct tagHCP;
struct tagHPART;

constexpr int PARTLISTS_DIALOG = 1210;
constexpr int32_t PARTLISTS_HELP = 5023;
constexpr char PARTLISTS_LIST_NAME[] = "UpdateCHPIDAccessCandListDialog Listbox";
constexpr int PARTLISTS_IDC_PROMPT = 631;
constexpr int PARTLISTS_IDC_LIST = 1024;
constexpr int PARTLISTS_IDC_ACCESS = 1028;
constexpr int PARTLISTS_IDC_CANDIDATE = 1029;
constexpr int PARTLISTS_IDC_EXCLUDE = 1030;
// The host feature of the one request for all CHPIDs of a partition.
constexpr int32_t PARTLISTS_HOST_LEVEL_ONE_REQUEST = 25;

// The dialog for the partition, inside the caller's unit of work: true when
// it ended with OK (also when no CHPID may take the partition), false on
// Cancel or when the change failed (the caller backs its unit out).
bool macpart_updateChpidAccessCandLists(HWND owner, tagHCP* hcp, tagHPART* part);

// The CHPIDs whose lists a partition may join: those of the container but
// the ones without a channel number, the dedicated and the managed ones,
// by ascending number.
std::vector<tagHCHPID*> macpart_eligibleChpids(tagHCP* hcp);

// The partition's new lists: the CHPIDs newly in its access and candidate
// lists and the complete lists. With apply 0 only the checks and questions,
// with 1 the change on the host; true when all passed. The first sends
// one request for the partition, the second one per CHPID.
bool HPart_updateHChpidConnections(OCL addedAccess, OCL addedCandidate, OCL access, OCL candidate, tagHCP* hcp,
                                   tagHPART* part, int32_t apply, HWND window);
bool HChpid_updateHPartConnections(OCL addedAccess, OCL addedCandidate, OCL access, OCL candidate, tagHCP* hcp,
                                   tagHPART* part, int32_t apply, HWND window);

void partlists_registerTemplate(HINSTANCE module);
