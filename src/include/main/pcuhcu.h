// The controller and control-unit dialogs' services that other dialogs
// call. Stand-ins until those dialogs are built: each records its call in
// the call log.
#pragma once

#include <cstdint>
#include <vector>

#include <plat/core.h>

class HCuChpidList;
struct tagHCP;
struct tagHCU;

// Frees the two cached lists of the controller dialogs.
void pcuhcu_freeCachedLists();
