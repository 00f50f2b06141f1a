// The CU interfaces of a controller of the bundled sample, found by the
// controller's name: those of the first channel adapter of its first
// segment. A controller the sample lacks fails the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "objs/op.h"
#include "objs/records.h"
#include "objs/vla.h"

namespace kwbtest {

inline tagCA* sampleFirstCa(const char* controller)
{
    for (tagHEADER* record : op_recordsOf(TYPE_CONTROLLER)) {
        auto* c = reinterpret_cast<tagCONTROLLER*>(record);
        if (std::strcmp(c->szName, controller) != 0)
            continue;
        auto* segment = reinterpret_cast<tagSEGMENT*>(vla_get(c->vlaSegments, 0));
        return reinterpret_cast<tagCA*>(vla_get(segment->vlaCAs, 0));
    }
    ADD_FAILURE() << "the sample has no controller " << controller;
    return nullptr;
}

inline tagCUINT* sampleCuInterface(const char* controller, int32_t index)
{
    tagCA* ca = sampleFirstCa(controller);
    return ca != nullptr ? reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, index)) : nullptr;
}

} // namespace kwbtest
