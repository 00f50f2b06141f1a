// The Assign Partitions dialog ("ASSIGNCHPIDS"): the partition access and
// candidate lists of one CHPID or of a group of CHPIDs with the same mode,
// type and lists, across the channel subsystems of an XMP processor.
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagHCHPID;

constexpr char ASSIGNPARTS_DIALOG[] = "ASSIGNCHPIDS";
constexpr int32_t ASSIGNPARTS_HELP = 5032;

// The controls of ASSIGNCHPIDS.
constexpr int ASSIGNPARTS_IDC_UNASSIGNED = 622;
constexpr int ASSIGNPARTS_IDC_ACCESS = 3000;
constexpr int ASSIGNPARTS_IDC_CANDIDATE = 3001;
constexpr int ASSIGNPARTS_IDC_ADD_ACCESS = 3002;
constexpr int ASSIGNPARTS_IDC_REMOVE_ACCESS = 3003;
constexpr int ASSIGNPARTS_IDC_ADD_CANDIDATE = 3004;
constexpr int ASSIGNPARTS_IDC_REMOVE_CANDIDATE = 3005;
constexpr int ASSIGNPARTS_IDC_NOT_SHOWN = 1057;
constexpr int ASSIGNPARTS_IDC_MODE = 1058;

// The host feature level the apply needs, and the fix report of the host
// component that brings it.
constexpr int32_t ASSIGNPARTS_HOST_LEVEL = 24;
constexpr char ASSIGNPARTS_HOST_FIX_REPORT[] = " (OA20484)";

// Runs ASSIGNCHPIDS on `count` (at least 1) host CHPIDs, the first standing
// for the group. With ownUnit 1 the change is a unit of work of its own;
// with 0 it runs inside the caller's, which ends or backs it out. 1 when
// the lists were applied, 0 when cancelled.
int32_t main_runDlgAssignPartitions(int32_t count, tagHCHPID** chpids, int32_t ownUnit, HWND owner);

// 1 when the CHPIDs can be assigned as a group: the first one's mode, type
// and spanning mask, the same lists as sets, and for spanned CHPIDs the
// same lists at their instances in every channel subsystem of the mask.
int32_t chpid_haveSameAssignments(tagHCHPID** chpids, int32_t count);

// Message 3095 with the suffix in place of %s as a warning: 1. Any other
// message: 0 and no box.
int32_t main_showHostUpdateRequired(int32_t messageId, HWND reserved, const char* suffix);

// 611: the Assign Partitions dialog of the selected path's CHPID, in a
// unit of its own.
int32_t chpidcmd_assignPartitions(UINT id, int32_t* validate, int32_t* mayValidate);

void assignparts_registerTemplate(HINSTANCE module);
