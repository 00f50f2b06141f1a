// The new order of a daisy chain ("REORDER", "Build new connection order
// for %s"): the chain's cable ends moved one by one to the new order, then
// in one unit of work the chain takes it and every cable whose neighbours
// changed is disconnected. The chains of a device interface, a crossbar
// control-unit interface and a channel path.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <plat/core.h>

#include "objs/records.h"

// How one kind of chain is shown and kept: the caption's and the unit's
// messages, the tab stop of both lists, and the write of the new order into
// the owner (logged by the caller's function).
struct ChainOrder {
    int32_t captionMessage;
    int32_t unitMessage;
    int tabStop;
    std::function<void(const std::vector<void*>&)> apply;
};

// Non-zero when the new order was committed; an empty chain ends with 0.
int32_t chainorder_run(HWND parent, const void* owner, std::vector<void*> chain, const ChainOrder& order);
// The chain below a crossbar control-unit interface or a channel path
// ("Switch port connection ordering", "CHPID connection ordering").
int32_t main_reorderConnections(HWND parent, tagHEADER* linkOrPath);
