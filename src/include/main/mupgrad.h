// The upgrade of a configuration written by an older release, in two passes
// around the resynchronisation with the UPKO: the steps before it repair or
// convert the model and say whether a resynchronisation is required, the
// steps after it fetch from the host what older files lack. Each pass also
// runs in a check mode that performs nothing and only says whether a step
// applies. A step applies when the file's version (major * 65536 + minor)
// is below the release that made it unnecessary.
#pragma once

#include <cstdint>

// What a pass answers when the file's data do not have the shape an upgrade
// step relies on: the file is refused as not a valid configuration.
constexpr int32_t MUPGRAD_MALFORMED = -1;

// 1, 0 when the file must not be opened, or MUPGRAD_MALFORMED. In check
// mode (perform 0) `applies` says whether any step applies; in perform mode
// the resync-required and timestamp-reset outputs say what the steps did.
// All outputs are cleared on entry.
int32_t mupgrad_preResync(int32_t* resyncRequired, int32_t* timestampReset, int32_t perform, int32_t* applies,
                          int32_t* prodCacheRebuild);
// Nonzero on success, 0 when a host fetch failed (told to the user), or
// MUPGRAD_MALFORMED. With resyncDone the data the resynchronisation has just
// fetched are not fetched again.
int32_t mupgrad_postResync(int32_t resyncDone, int32_t perform, int32_t* applies);

// The steps of the pass before the resynchronisation whose work lies here.
// Those answering bool give false for a file whose records do not have the
// shape the step relies on; the model is left as it was then.
//
// Serial CTC controllers' CU interfaces cabled to a channel path are
// reconnected to it, and the controllers marked as linkage controllers.
void mupgrad_reconnectSCTCControllers();
// Cables of type 0 come off CU interfaces, ports, director ports and string
// interfaces, in that order.
void mupgrad_disconnectUntypedCables();
void mupgrad_markPhysicalSCTCControllers();
// Legacy panels get their shelf count from their patchports and a valid
// patchport naming format.
bool mupgrad_fixOldPanelFormats();
// Host switches without a switch-configuration list get an empty one.
void mupgrad_addSwitchConfigLists();
// Each legacy panel becomes a cabinet with a panel per shelf.
bool mupgrad_convertOldPanels();
bool mupgrad_sctcStructureInconsistent();
// Suggested cabinet positions recoded to this release's order.
void mupgrad_remapCabinetPositions();
