// Link-address forms of CU-CHPID links through a switch: one byte (the port
// on the switch the CHPID enters) or, for cascaded Lurke switching, two (the
// destination switch's address, then the port). All links of one CHPID use
// one form, judged by its first link.
#pragma once

#include <cstdint>
#include <string>

#include <plat/core.h>

#include "objs/records.h"

// A link from the CHPID through the port to the control unit (null: any)
// should use two bytes; never for a CHPID that is not Lurke. Each instance
// of a spanned CHPID is asked; one is enough.
bool HChpid_shouldUse2ByteDLA(tagHCHPID* chpid, const tagHPORT* port, const tagHCU* cu);
// The CHPID has a CU link and its first link has a link address.
bool hasLinkAddresses(const tagHCHPID* chpid);
bool HChpid_uses1ByteDLAs(const tagHCHPID* chpid);
bool HChpid_uses2ByteDLAs(const tagHCHPID* chpid);
// "%4.4X" for a two-byte link address, "%2.2X" for a one-byte one, empty
// without a link address.
std::string HCuChpid_getDLAString(const tagHCUCHPID* link);

// How HChpid_convertDLAs switches a CHPID's links: 0 (the start) has the
// host switch every link of the CHPID; any other mode rebuilds the links to
// the CHPID's first CU through a CU-CHPID list. Returns the mode.
int32_t setConvertDLAMode(int32_t mode);
// The CHPID's link addresses switched to the other form; a failure is
// shown on the window.
bool HChpid_convertDLAs(tagHCHPID* chpid, HWND window);
