// A host switch behind a director, as the live-status and sensing tests
// need it: the control unit of its internal (CUP) port holds devices
// attached to processors, and the director's internal string takes them.
// For test programs that link the data interface.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "di/dircup.h"
#include "di/dirsoc.h"
#include "di/join2.h"
#include "di/newdel.h"
#include "hi/hilink.h"
#include "support/host_model.h"

namespace kwbtest {

// The CUP port FE of the switch with its control unit and the devices (id,
// processor seeing it), of the switch's type.
inline tagHPORT* addCupUnit(HostModel& model, tagHSWITCH* hswitch, uint32_t cuNumber,
                            const std::vector<std::pair<uint32_t, tagHPROC*>>& devices, tagHCHPID* chpid = nullptr)
{
    tagHPORT* cup = model.port(hswitch, 0xFE);
    tagHCU* hcu = model.cu(cuNumber, hswitch->ulSwitchUnit);
    EXPECT_EQ(HObjs_link(cup, hcu), 0);
    if (chpid != nullptr)
        model.cuChpid(hcu, chpid);
    for (const auto& [id, proc] : devices) {
        tagHDEV* hdev = model.dev(id, hswitch->ulSwitchUnit);
        EXPECT_EQ(HObjs_link(hcu, hdev), 0);
        model.devProc(hdev, proc, 0);
    }
    return cup;
}

inline tagHSWITCH* cupSwitch(HostModel& model, uint32_t number, uint32_t cuNumber,
                             const std::vector<std::pair<uint32_t, tagHPROC*>>& devices, tagHCHPID* chpid = nullptr)
{
    tagHSWITCH* hswitch = model.hswitch(number);
    std::strcpy(hswitch->ulSwitchUnit, "9032");
    tagHPORT* cup = addCupUnit(model, hswitch, cuNumber, devices, chpid);
    tagDIR* dir = dir_saveNew();
    HSwitch_joinToDir(hswitch, dir);
    HPort_bindToDir(cup, dir)->wFlags |= DIRSOC_CUP;
    dir_reevaluateCUP(dir);
    return hswitch;
}

} // namespace kwbtest
