// Every cable end of the installation in the pools with a labelled cable of
// its family and a comment, labels and comments each in an order of their
// own, for the cable lists' benchmarks.
#pragma once

#include <cstdint>
#include <cstdio>

#include "di/cable.h"
#include "di/cmint.h"
#include "objs/ocl.h"
#include "objs/records.h"

namespace kwbbench {

// The number of cable ends.
inline int32_t labelCableEnds()
{
    OCL set = ocl_new(1024);
    const int32_t count = cable_getFilteredSet(
        CABLE_SET_DEFINED | CABLE_SET_UNDEFINED | CABLE_SET_PARALLEL | CABLE_SET_JUMPERS | CABLE_SET_TRUNKS, &set);
    for (int32_t i = 0; i < count; ++i) {
        auto* end = reinterpret_cast<tagCMINT*>(ocl_at(set, i));
        char label[17];
        std::snprintf(label, sizeof label, "L%06d", (i * 7919) % count);
        if (end->lpCable == nullptr)
            cable_assign(cable_saveNew(label, cmInt_isSerial(end) ? CABLE_MM_JUMPER : CABLE_GRAY_FULL, "30"), end);
        else
            std::snprintf(end->lpCable->szName, sizeof end->lpCable->szName, "%s", label);
        std::snprintf(end->lpCable->szComment, sizeof end->lpCable->szComment, "riser %06d", (i * 104729) % count);
    }
    ocl_del(set);
    return count;
}

} // namespace kwbbench
