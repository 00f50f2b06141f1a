// What a physical connection changes in the host configuration: a Tambo
// CHPID cabled to a director port names that director as its dynamic
// switch, one cabled straight to a control unit names none. The caller runs
// it after the connection in the same unit of work and backs the unit out
// when it fails.
#pragma once

#include <cstdint>
#include <vector>

#include "di/chpidtambo.h"
#include "di/conintf.h"
#include "plat/core.h"

// ci: the lower end of the new connection. With ask the user decides and
// each CHPID's dynamic switch afterwards is appended to values; without, the
// decisions are read from values by the CHPID's index. 1 on success, 0 when
// the user cancelled or a host update failed.
int32_t updateUPKOOnConnect(HWND hwnd, const ConnectionInterface& ci, bool ask, std::vector<unsigned long>& values);

// Reads a spanned CHPID of a multi-CSS processor back from the host in
// every CSS of its span; the last host code (0 when nothing was read).
int32_t di_editCHPID_HandleSpannedCHPIDs(tagHCHPID* chpid);
