// Port-configuration sets: the port matrix of one switch configuration
// (default state, allowed and prohibited pairs, blocked ports, dedicated
// partners). Ports run from 0 to 255; the set is one block the caller owns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "objs/ocl.h"
#include "objs/records.h"

struct LHPCI;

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

// One direction of a pair: 'A' sets the allow bit, 'P' the prohibit bit,
// anything else leaves both clear.
void portConfigSet_setRowState(tagPORTCONFIGSET* set, int32_t a, int32_t b, uint32_t state);

// The UPKO's form: one LHPCI record per port. Applying a record sets the
// port's blocked bit, its pair and its row; a record whose port or partner
// is no port address is refused (false) and changes nothing.
bool portConfigSet_applyLHPCI(tagPORTCONFIGSET* set, const LHPCI* record);
// Every pair broken, then each record (LHPCI*) of the list applied in
// order; rows of ports without a record keep their bits. False when a
// record was refused.
bool portConfigSet_loadLHPCIs(tagPORTCONFIGSET* set, OCL records);
// Writes the set into the records (LHPCI*) in place; those that changed are
// appended to *changed when it is given. Entries the UPKO left at 0 stay 0
// where the set has the default state.
void portConfigSet_collectChangedLHPCIs(const tagPORTCONFIGSET* set, OCL records, OCL* changed);

// The switch's form: one "ISCI" record per port, in local form.
constexpr uint32_t ISCI_SIZE = 128;
constexpr uint32_t ISCI_PORT = 8;
constexpr uint32_t ISCI_PARTNER = 16;
constexpr uint32_t ISCI_FLAGS = 20;
constexpr uint32_t ISCI_PROHIBIT = 48; // 32 bytes, port j at byte j/8, bit 0x80 >> j%8
constexpr uint32_t ISCI_NAME = 80;
constexpr uint32_t ISCI_NAME_SIZE = 24;
constexpr uint32_t ISCI_BLOCKED = 0x40000000u;
constexpr uint32_t ISCI_DEDICATED = 0x10000000u;
// A port whose flags have either bit is not usable on the switch.
constexpr uint32_t ISCI_UNUSABLE = 0x80800000u;

// Writes the record's port row (every pair allowed or prohibited), blocked
// bit and pair. A record whose port or partner is no port address is refused
// (false) and changes nothing.
bool portConfigSet_applyISCI(tagPORTCONFIGSET* set, const uint8_t* record);
// Writes the set (when given) and the names (when the list is not empty,
// indexed by port address) into the count records of ISCI_SIZE bytes each.
// Mask bits of pairs with an unusable port stay as the switch sent them; a
// set still holding the default state for a usable pair is an internal
// failure, as a switch matrix knows none.
void portConfigSet_toISCIs(uint8_t* records, int32_t count, const tagPORTCONFIGSET* set,
                           const std::vector<std::string>& names);
