// The discrepancy lists of a table import: what the import files said
// against what the host objects hold, for the values the UPKO masters.
// The builders need the import's frame (the table records, the key index
// and the candidate sets); each returns a new list that its caller owns and
// deletes with disclst_delete (di/disclst.h).
#pragma once

#include <cstdint>
#include <functional>

#include <plat/core.h>

class DiscrepancyList;

// Host processors, switches, control units (the controller's serial
// against the unit's) and devices.
DiscrepancyList* import_newSerialDiscLst();
// Host processors, partitions, CHPIDs, switches, control units, devices.
DiscrepancyList* import_newDescriptionDiscLst();
// Host devices; connected to a host without VOLSER support it is an
// internal failure (import_updatePhysicalVOLSERs serves that host).
DiscrepancyList* import_newHDevVOLSERDiscLst();
DiscrepancyList* import_newHPortLabelDiscLst();
// The port-link candidates whose desired partners differ from the host's.
DiscrepancyList* import_newHPortLinkDiscLst();

// The lists an import offers once its tables are applied, in their order.
enum class ImportDiscrepancies { Descriptions, SerialNumbers, VOLSERs, PortLabels, PortLinks };
// Builds the lists in that order and hands each that has rows to `offer`,
// then deletes it. A connected host without VOLSER support has no VOLSER
// list: `copyVOLSERs` runs in its place (the caller's unit of work around
// import_updatePhysicalVOLSERs).
void import_offerDiscrepancies(const std::function<void(ImportDiscrepancies, DiscrepancyList*)>& offer,
                               const std::function<void()>& copyVOLSERs);

// For a host without VOLSER support only: every imported VOLSER copied into
// its physical device, undo-logged, and the file's enhanced-VOLSER mark
// cleared; the number of DEVICE records.
int32_t import_updatePhysicalVOLSERs();

// The resolve of a list of host devices with their VOLSERs: choice 0 sends
// column 0 to the host; with copying, choice 1 puts column 1 into the
// physical device at once, before the host update.
bool import_resolveVOLSERs(HWND window, DiscrepancyList* list, bool copyToPhysical);
