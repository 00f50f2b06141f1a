// Port-configuration sets: the port matrix of one switch configuration
// (default state, allowed and prohibited pairs, blocked ports, dedicated
// partners). Ports run from 0 to 255; the set is one block the caller owns.
#pragma once

#include <cstdint>

#include "objs/records.h"

constexpr int32_t PORTCONFIG_PORTS = 256;

// 'A' allowed, 'P' prohibited, 'N' every pair explicit.
uint32_t portConfigSet_getDefConnectionState(const tagPORTCONFIGSET* set);
void portConfigSet_setDefConnectionState(tagPORTCONFIGSET* set, uint32_t state);
bool portConfigSet_isPortBlocked(const tagPORTCONFIGSET* set, int32_t port);
void portConfigSet_setPortBlocked(tagPORTCONFIGSET* set, int32_t port, bool blocked);
// A partner entry of -1 or 0 means none (a zero-filled set has no pairs).
bool portConfigSet_isPortDedicated(const tagPORTCONFIGSET* set, int32_t port);
int32_t portConfigSet_getPortDedicated(const tagPORTCONFIGSET* set, int32_t port);
// Frees the port's old pair; with the flag, frees the partner's old pair and
// pairs the two both ways.
void portConfigSet_setPortDedicated(tagPORTCONFIGSET* set, int32_t port, bool dedicated, int32_t partner);
// 'A' when the pair is allowed, else 'P' when prohibited, else 'D' (default).
uint32_t portConfigSet_getPortConnectionState(const tagPORTCONFIGSET* set, int32_t a, int32_t b);
// Sets both directions: 'A', 'P', or anything else for the default.
void portConfigSet_setPortConnectionState(tagPORTCONFIGSET* set, int32_t a, int32_t b, uint32_t state);
