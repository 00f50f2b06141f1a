// The open's master configuration file comparisons: which of two MCF tokens
// is newer, and the resolution of a local file against the master file
// downloaded in its place.
#pragma once

#include <cstdint>

#include <plat/core.h>

constexpr int32_t MCF_TOKENS_EQUAL = 0;
constexpr int32_t MCF_LOCAL_NEWER = 1;
constexpr int32_t MCF_MASTER_NEWER = 2;

// By their time stamps (bytes 8 to 15) where those differ, else by their
// update counts (bytes 16 and 17, low byte first); traced.
int32_t Compare_MCF_CFG_PTOKs(const uint8_t* local, const uint8_t* master);
// Closes the open file, puts it aside under a temporary name, downloads the
// UPKO's master file in its place and hands both to the compare's
// resolution. 0 on success; -1 or the failing step's value otherwise, the
// local file back under its name.
int32_t PhysMismatchResolve(LPCSTR path, LPCSTR upkoName);
// Set while PhysMismatchResolve runs for an Open Special, so that the open
// it leads to does not ask about local changes again.
bool mcfresolve_resolving();
void mcfresolve_setResolving(bool resolving);
