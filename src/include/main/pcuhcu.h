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
// The CU-to-processor definition dialog (the template named, with its help
// topic) on the list's entry of the first processor for the first control
// unit; non-zero when the user confirmed it.
int32_t pcuhcu_editPendingCuProcAttrs(HWND owner, HCuChpidList& list, const std::vector<tagHCU*>& cus,
                                      const std::vector<tagHCP*>& hcps, int32_t flag, LPCSTR templateName,
                                      int32_t helpId);
