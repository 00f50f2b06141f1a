// Unique controller names: a base, a blank, "#" and a number.
#pragma once

#include <cstddef>
#include <cstdint>

#include "objs/ocl.h"

// Adds every controller whose name begins with base (letter case counts) to
// *list, which may move; the number added.
int32_t pcu_collectControllersNamedLike(const char* base, OCL* list);

// Writes "<base> #<n>" into buffer (at most size bytes, cut to fit) for the
// first n from the start value that no controller's name equals, and returns
// n. The start is 1, or with the name cache one after the number last given
// for the base. While the whole UPKO loads, the start is taken unsearched.
uint32_t pcu_chooseControllerName(const char* base, char* buffer, size_t size);

// The name cache lives from the start to the end of a host refresh (also an
// abandoned one). Starting it twice or ending it without a start is an
// internal failure. With the cache, a base's numbers in use are read from
// the controllers once, at its first name, and every number given counts
// as used: the names are those a scan per name would give while nothing
// else renames the base's controllers.
void pcu_startControllerNameCache();
void pcu_endControllerNameCache();

// A placement pass's names: the cache for the pass's life unless a refresh
// holds it already. A refresh neither starts nor ends within a pass.
class ControllerNamePass {
public:
    ControllerNamePass();
    ~ControllerNamePass();
    ControllerNamePass(const ControllerNamePass&) = delete;
    ControllerNamePass& operator=(const ControllerNamePass&) = delete;

private:
    bool started_;
};
