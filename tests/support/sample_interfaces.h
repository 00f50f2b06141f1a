// The CU interfaces of a controller of the bundled sample, found by the
// controller's name: those of the first channel adapter of its first
// segment; and the sample's interfaces by name. What the sample lacks fails
// the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "di/conintf.h"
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

// The first CU interface of the control unit's segment.
inline tagCUINT* firstCuInterfaceOf(const tagHCU* cu)
{
    const tagSEGMENT* segment = cu->lpCtrlunit != nullptr ? cu->lpCtrlunit->lpCtrlunitSegment : nullptr;
    if (segment == nullptr) {
        ADD_FAILURE() << "a control unit without a segment";
        return nullptr;
    }
    const auto* ca = reinterpret_cast<const tagCA*>(vla_get(segment->vlaCAs, 0));
    return reinterpret_cast<tagCUINT*>(vla_get(ca->vlaCuInts, 0));
}

// The sample's channel path, socket, CU interface or patchport side whose
// short name begins so; a missing one fails the test.
inline ConnectionInterface sampleInterfaceNamed(const std::string& name, int32_t side = 0)
{
    for (OBJTYPEID type : {TYPE_PATH, TYPE_DIRSOC, TYPE_CUINT, TYPE_CONNECTOR})
        for (tagHEADER* r : op_recordsOf(type)) {
            const ConnectionInterface ci(reinterpret_cast<tagPHYSOBJ*>(r), side);
            if (ci.getShortName().rfind(name, 0) == 0)
                return ci;
        }
    ADD_FAILURE() << "the sample has no interface " << name;
    return {};
}

// The sample's director of the host switch number; a missing one fails the
// test.
inline tagDIR* sampleDirector(uint32_t number)
{
    for (tagHEADER* r : op_recordsOf(TYPE_DIR)) {
        auto* dir = reinterpret_cast<tagDIR*>(r);
        if (dir->lpHSwitch != nullptr && dir->lpHSwitch->ulSwitchNum == number)
            return dir;
    }
    ADD_FAILURE() << "the sample has no director " << std::hex << number;
    return nullptr;
}

} // namespace kwbtest
