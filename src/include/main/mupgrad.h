// The upgrade of a configuration written by an older release, in two passes
// around the resynchronisation with the UPKO. Stand-ins until the upgrade
// steps are built: each pass records its call in the call log
// ("mupgrad_preResync(<perform>)", "mupgrad_postResync(<resyncDone>,
// <perform>)"), no step applies, and performing succeeds without a step.
// A file at the current format needs no step.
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
// Nonzero on success, 0 when a host fetch failed, or MUPGRAD_MALFORMED.
int32_t mupgrad_postResync(int32_t resyncDone, int32_t perform, int32_t* applies);

// For tests: whether a step applies in check mode, and what performing the
// pre-resynchronisation pass answers (0 and 1 are the stand-in's own).
void mupgrad_setStandIn(int32_t applies, int32_t performResult);
