// The CHPID dialog ("CHPID"): one host CHPID with the objects cabled to its
// channel path (physical view) or the control units it is defined to
// (logical view), and the doors to its edit, partitions, the objects on it,
// the order of a parallel path's interfaces, its status and performance.
#pragma once

#include <cstdint>

#include <plat/core.h>

struct tagHCHPID;
struct tagPATH;

constexpr char CHPIDDLG_DIALOG[] = "CHPID";
constexpr int32_t CHPIDDLG_HELP = 5033;

// The controls of CHPID.
constexpr int CHPIDDLG_IDC_DESCRIPTION = 621;
constexpr int CHPIDDLG_IDC_OBJECTS = 622;
constexpr int CHPIDDLG_IDC_EDIT_OBJECT = 3009;
constexpr int CHPIDDLG_IDC_ORDER = 3010;
constexpr int CHPIDDLG_IDC_PHYSICAL = 3007;
constexpr int CHPIDDLG_IDC_LOGICAL = 3008;
constexpr int CHPIDDLG_IDC_NO_ROUTE = 1032;
constexpr int CHPIDDLG_IDC_PARTITIONS = 3006;
constexpr int CHPIDDLG_IDC_EDIT = 3005;
constexpr int CHPIDDLG_IDC_STATUS = 1004;
constexpr int CHPIDDLG_IDC_PERFORMANCE = 1009;

// The CHPID dialog on the CHPID: 1 when something was changed from it.
int32_t main_runDlgChpid(HWND owner, tagHCHPID* chpid);
// The edit of a channel path: the CHPID dialog of each of its CHPIDs in
// turn until one gives 0; 1 when one gave non-zero. A path without physical
// number or without CHPIDs is refused with a warning (0).
int32_t main_editPathChpid(HWND owner, tagPATH* path);

// 610: the CHPID dialog of the selected path's CHPID.
int32_t chpidcmd_showChpid(UINT id, int32_t* validate, int32_t* mayValidate);

void chpiddlg_registerTemplate(HINSTANCE module);
