// The handlers of the diagram's context-menu commands whose targets stand:
// showing and hiding a connection, and hiding an object from the diagram.
// Each works on the selection the command began with; a selection of
// another type than its command's is an internal failure.
#pragma once

#include <cstdint>

#include <plat/core.h>

// 780/781 channel path (mode 0), 782/783 switch port (mode 1) or link
// (mode 0), 784/785 CU interface and 790/791 converter (mode 1).
int32_t ctxcmd_showConnection(UINT id, int32_t* validate, int32_t* mayValidate);
int32_t ctxcmd_hideConnection(UINT id, int32_t* validate, int32_t* mayValidate);
// 740 processor, 741 partition, 743 controller, 722 a switch link's
// internal controller: left out of the diagram, which is built again.
int32_t ctxcmd_hideObject(UINT id, int32_t* validate, int32_t* mayValidate);
