// I/O subsystems: the order of their controllers and the marks of the named
// view.
#pragma once

#include <cstdint>

#include "objs/records.h"

// Orders the controllers by the lowest device identifier of the first
// string attached to each (unsigned); controllers without strings go last
// and equal keys keep their order.
void subsystem_sortControllers(tagSUBSYSTEM* subsystem);

// Set the named view's include (exclude) mark, without an undo entry; the
// subsystem.
tagSUBSYSTEM* pcu_setbIncl(tagSUBSYSTEM* subsystem, int32_t value);
tagSUBSYSTEM* pcu_setbExcl(tagSUBSYSTEM* subsystem, int32_t value);
