// Whether a CHPID may be attached to a host control unit from a page of the
// Processor and CHPID Connections sheet, the link address the attachment
// takes, and the CU address a processor takes with its first CHPID when
// several control units are connected as a group.
#pragma once

#include <cstdint>

#include <plat/core.h>

class HCuChpidList;
struct tagCUINT;
struct tagHCHPID;
struct tagHCP;
struct tagHCU;

// How an attachment reaches the control unit: without link address, or the
// port address (one byte) or the switch address times 256 plus the port
// address (two bytes).
struct LinkAddressChoice {
    bool hasLinkAddress = false;
    uint32_t linkAddress = 0;
    bool twoByte = false;
};

// Another CU interface through which the CHPID's existing link to the
// control unit runs, when it does not run through `cuInt`; else null.
const tagCUINT* rchpids_otherCuIntAccess(const tagHCHPID* chpid, const tagHCU* cu, const tagCUINT* cuInt);
// The link address of a new attachment of the CHPID (its first spanned
// instance) to the control unit through the CU interface (null: through
// the CU's segment): no candidate port, none; one, that port; several, the
// one the proposed routes retain alone, else the user's choice in
// CHOOSEPORT. False when the user cancelled the choice or the port's switch
// lacks the switch address a two-byte address needs (a warning says so).
bool rchpids_chooseLinkAddress(HWND owner, tagHCHPID* chpid, const tagCUINT* cuInt, tagHCU* cu,
                               LinkAddressChoice& choice);
// With the multiple control units option on: the processor's entry, when it
// has no CU address, takes the highest one among the entries of the list's
// processors (through the interface when given), 0 when none has one.
void rchpids_defaultCuaddForMultipleCus(HCuChpidList& list, const tagCUINT* cuInt, tagHCP* hcp);
