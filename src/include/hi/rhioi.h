// The requests on a UPKO as a whole. So far only the view that tells
// whether a UPKO is enabled for multi-user access, which opening a host
// change needs; the rest of the family's requests grow here.
#pragma once

#include <cstdint>

// The size of an "IOI " record, the UPKO's own record.
constexpr uint32_t RH_IOI_SIZE = 720;

// 1 when the host's view of the UPKO succeeds and its record has the
// multi-user-access flag 'Y'; any failure gives 0. The name must be given.
int32_t rhIOI_isMuaEnabled(const char* name);
