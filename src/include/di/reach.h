// Which processors or CSSs can reach a control unit or a cable end, the
// logical control unit of a CU, and the CUs and CU interfaces answering to
// an SSID, SAID or link address. Vectors are appended to, never cleared; the result is
// their size afterwards.
#pragma once

#include <cstdint>
#include <vector>

#include "objs/obuhcp.h"
#include "objs/ocl.h"
#include "objs/records.h"

// The processors or CSSs of the unmanaged CHPIDs that reach the target, each
// once; a spanned CHPID gives its records of every CSS of its mask.
int32_t connTarg_reachableHCPSet(const void* target, std::vector<tagHCP*>& vector);
int32_t cuInt_reachableHCPSet(const tagCUINT* cuInt, std::vector<tagHCP*>& vector);
// Those reaching the CU through its segment's CU interfaces, then those it
// is attached to in the current view.
int32_t HCu_reachableHCPSet(const tagHCU* hcu, std::vector<tagHCP*>& vector);
// Appended to either list when given, each once in the order found: the CUs
// and devices joined to the CU by shared devices.
void HCu_getLCUInfo(const tagHCU* hcu, OCL* cus, OCL* devices);
// Every host CU of the SSID; nothing for -1.
int32_t HCu_findBySSID(int32_t ssid, std::vector<tagHCU*>& vector);
// The CU interfaces of the SAID on the controllers of the CUs; nothing for -1.
int32_t cuInt_findBySAID(const std::vector<tagHCU*>& hcus, int32_t said, std::vector<tagCUINT*>& vector);
// Those of the CUs best reached from the CU interface with the link
// address, each once in the order given: by the first proposed route of
// each, permitted and defined before only permitted, before only defined,
// before neither. A CU without a proposed route is left out.
int32_t HCu_findByLink(const std::vector<tagHCU*>& hcus, const tagCUINT* cuInt, int32_t linkAddress,
                       std::vector<tagHCU*>& vector);
