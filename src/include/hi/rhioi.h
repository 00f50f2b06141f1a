// The requests on a UPKO as a whole. So far the view that tells whether a
// UPKO is enabled for multi-user access, which opening a host change needs,
// and the quiet call that several families send their requests with; the
// rest of the family's requests grow here.
#pragma once

#include <cstdint>

// The size of an "IOI " record, the UPKO's own record.
constexpr uint32_t RH_IOI_SIZE = 720;

// 1 when the host's view of the UPKO succeeds and its record has the
// multi-user-access flag 'Y'; any failure gives 0. The name must be given.
int32_t rhIOI_isMuaEnabled(const char* name);

// Sends a request with the immediate error display off, keeping the reply
// buffer also when the call fails: *holder (set to null first) gets it, the
// caller frees it with op_freeMem. Host messages of a reply with return
// code 0 or 4 are shown; others are the caller's to show. The call's code.
uint32_t rhIOI_callWithReply(uint8_t* request, uint32_t parameterLength, uint8_t** holder);
