// The choice of the link address a CHPID's connection through a switch
// takes ("CHOOSEPORT": the candidate ports with their link addresses and
// connections, the unusable ones dimmed), the rule that decides whether a
// port's link address serves a CHPID-to-control-unit connection, and the
// question asked before CHPIDs change to two-byte link addresses.
#pragma once

#include <cstdint>

#include <plat/core.h>

#include "objs/ocl.h"

struct tagHCHPID;
struct tagHCU;
struct tagHPORT;

constexpr char LINKADDR_DIALOG[] = "CHOOSEPORT";
constexpr int32_t LINKADDR_HELP = 5461;

// The controls of CHOOSEPORT.
constexpr int LINKADDR_IDC_HEADING = 631;
constexpr int LINKADDR_IDC_ADDRESS_HEADING = 1010;
constexpr int LINKADDR_IDC_PORT_HEADING = 1011;
constexpr int LINKADDR_IDC_CONNECTED_HEADING = 1012;
constexpr int LINKADDR_IDC_PORTS = 622;

// Runs CHOOSEPORT on the candidate host switch ports (an OCL, shown in its
// order) of a connection from the CHPID to the control unit, through the
// via object (a control-unit interface, or null). True with *chosen set
// when the user confirmed a usable port, false when cancelled; `chosen`
// must be given.
bool pcuhcu_selectLinkAddress(HWND parent, tagHCHPID* chpid, const void* via, tagHCU* cu, OCL ports, tagHPORT** chosen);
// The same for a connection between two CHPIDs: every port is usable.
bool pcuhcu_selectCtcLinkAddress(HWND parent, tagHCHPID* chpid, tagHCHPID* partner, OCL ports, tagHPORT** chosen);
// Whether the port's link address can serve the connection from the CHPID
// to the control unit through the via object (null: any way); with an
// owner a refusal is explained in an error box it owns.
bool pcuhcu_isLinkAddressUsable(tagHCHPID* chpid, const void* via, const tagHCU* cu, const tagHPORT* port, HWND owner);
// Asks whether the CHPIDs of the list (an OCL) may change to two-byte link
// addresses: true for an empty list without asking, else for Yes.
bool pcuhcu_confirmTwoByteLinkAddresses(OCL chpids, HWND owner);

void linkaddr_registerTemplate(HINSTANCE module);
