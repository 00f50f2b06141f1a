// The configuration upgrade's steps on the host objects: attachments and
// port-to-port links that older files kept wrongly, the data-set time
// stamp, and the device data read again from the host (the VOLSERs, the
// explicit candidate lists). Each works on the whole open configuration;
// the reading steps need a host session.
#pragma once

#include <cstdint>

// Every device-processor (CU-processor) attachment separated from its
// partners and destroyed.
void hiUpgradeBreakAllHDevProcLinks();
void hiUpgradeBreakAllHCuProcLinks();
// Every port separated from its partner port.
void hiUpgradeBreakAllHPortHPortLinks();
// The configuration's UPKO record logged for undo and its 16-byte time
// stamp zeroed; a configuration without that one record is left alone.
void hiUpgradeZeroTimestamp();
// Every host device logged for undo, its VOLSER no longer valid.
void hiUpgrade_ClearVOLSERVALID();
// The devices whose VOLSER is not valid read again from the host (the key
// tables built for the read beyond 500 devices, and freed after it); in
// in-house mode the VOLSERs' copy to the physical devices must be
// suppressed meanwhile. The read's code.
int32_t hiUpgrade_refreshNeededVOLSERs();
// Every device read again with its explicit candidate list under the status
// text, inside key tables built for it; the devices' control-unit and
// partition links are broken only once the host answered. The read's code.
int32_t hiUpgrade_reloadECLs(const char* statusText);
