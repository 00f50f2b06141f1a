// The host logon as the logon dialog reaches it: the session start, then the
// two host-dependent tables that the host objects need before any refresh
// (the CHPID types, from level 12 on, and the switch types).
#pragma once

#include <cstdint>

// Starts the session through the call layer and loads the tables. The
// failing step's code; a logon that failed after the session stood leaves
// it up until hiLogon_cleanUp. *messages as the session start left it.
uint32_t hiLogon_TCPIP(const char* host, uint16_t port, const char* userId, const char* password,
                       const char* jobSkeleton, int32_t* messages);
// The APPC logon. The transport no longer carries APPC conversations, so
// outside standalone mode the session start fails as a failed logon does.
uint32_t hiLogon_APPC(const char* destination, const char* userId, const char* password, int32_t* messages);
// After a failed logon (the low 16 bits of `code` non-zero): logs the
// session off and clears its state. A success code does nothing.
int32_t hiLogon_cleanUp(uint32_t code);
