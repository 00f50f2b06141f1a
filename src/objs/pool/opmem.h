// System memory for pool blocks and the last-resort reserve: zero-filled,
// never moving, checked against a register when developer checks are on.
#pragma once

#include <cstddef>

void* opmem_getBlockMem(size_t bytes);
void opmem_giveBackBlockMem(void* block);
void opmem_takeLastResortMem();
