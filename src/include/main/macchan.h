// Channel paths of one processor or channel subsystem: the Change Path
// Interface Type dialog ("PATH_TYPE") and the deletion of their CHPIDs.
#pragma once

#include <cstdint>
#include <functional>

#include <plat/core.h>

#include "di/distart.h"
#include "objs/ocl.h"

struct tagHCHPID;
struct tagHCP;
struct tagPATH;

constexpr char MACCHAN_PATH_TYPE_DIALOG[] = "PATH_TYPE";

// The controls of PATH_TYPE.
constexpr int MACCHAN_IDC_AFFECTED = 3000;
constexpr int MACCHAN_IDC_SERIAL = 3001;
constexpr int MACCHAN_IDC_PARALLEL = 3002;
constexpr int MACCHAN_IDC_IOC = 3004;
constexpr int MACCHAN_IDC_YNK = 3005;

// Runs PATH_TYPE on a non-empty list of the HCP's channel paths: sets the
// chosen interface type on them and on the paths of the other instances of
// their spanned CHPIDs. 1 when the change was committed, else 0.
int32_t main_runDlgPathType(tagHCP* hcp, OCL paths, HWND owner);

// Deletes the HCP's CHPIDs on the paths (a spanned CHPID in every channel
// subsystem of its mask), breaking their coupling connections first; a path
// without a CHPID of the HCP loses only its binding to it. Without
// useCallersUnit the deletion is one unit of work of its own, backed out on
// failure. 1 on success, else 0.
int32_t deletePaths(HWND owner, OCL paths, tagHCP* hcp, int32_t useCallersUnit);

// Breaks the CHPID's coupling connection, taking off first the cable that
// joins its path to the partner's; false when either step failed.
bool macchan_breakCoupling(HWND owner, tagHCHPID* chpid);

// Calls visit with each instance of the CHPID that the host has: the CHPID
// itself unless it is spanned, else one per channel subsystem of its mask.
// visit returns false to stop.
void macchan_forEachInstance(tagHCHPID* chpid, const std::function<bool(tagHCHPID*)>& visit);
// Takes the physical connections of the path's CHPIDs (of every instance
// of a spanned one) away in the model only, each CHPID and path saved for
// undo first, so that deleting the path leaves the host definitions on
// their far side alone. beforeFirst runs before the first change; its
// false stops with nothing changed and gives false.
bool macchan_disconnectChpidPathsPhysically(const tagPATH* path, const std::function<bool()>& beforeFirst);

// The value with its four bytes in reverse order: the numbers in host keys
// are stored big-endian through it.
inline uint32_t macchan_swapBytes32(uint32_t value)
{
    return di_swapBytes32(value);
}

// Adds to the combo box the two-digit switch ids of the directors the
// CHPID's path reaches (over every instance of a spanned one), or of all
// directors without a CHPID, each item's data its director; then selects
// the item equal to the edit text.
void macchan_fillDynSwitchCombo(HWND dialog, int32_t id, tagHCHPID* chpid);

void macchan_registerTemplate(HINSTANCE module);
