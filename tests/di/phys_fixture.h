// Empty pools with builders of the few type and host records that the
// physical model's creators and joins read.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "di/dirchain.h"
#include "di/subsystp.h"
#include "objs/oglobals.h"
#include "objs/undo.h"
#include "objs/vla.h"
#include "support/pools_fixture.h"

namespace kwbtest {

class PhysTest : public PoolsTest {
protected:
    // The machine table and the port-to-port cache outlive the pools: each
    // test starts and ends with them empty.
    void SetUp() override
    {
        PoolsTest::SetUp();
        clearMachines();
        dir_clearPortPortCache();
    }
    void TearDown() override
    {
        dir_clearPortPortCache();
        clearMachines();
        PoolsTest::TearDown();
    }
    static void clearMachines()
    {
        while (getNMachines() > 0)
            removeLPMachine(getLPMachine(getNMachines() - 1));
    }

    template <class T> static T* record(OBJTYPEID type) { return reinterpret_cast<T*>(undo_saveNew(type)); }

    static tagSUBSYSTYPE* subsystemType(const char* unitType = "3990", int32_t comGroup = 0)
    {
        tagSUBSYSTYPE* type = subsystp_saveNew();
        std::strcpy(type->szUnitType, unitType);
        std::strcpy(type->szDevType, "3390-A");
        type->wClass = 1;
        type->lComGroup = comGroup;
        return type;
    }

    // A host CU of the unit type with the class flags ('Y') given by their
    // index: 0 DASD, 1 tape, ... 6 graphics, 7 other.
    static tagHCU* hostCu(const char* unitType, std::initializer_list<int> flags = {})
    {
        auto* cu = record<tagHCU>(TYPE_HCU);
        std::strcpy(cu->szCuUnit, unitType);
        uint32_t* fields[] = {&cu->eDASDFlag,    &cu->eCuGTapeFlag,  &cu->eCuGClusterFlag,  &cu->eCuGUnitFlag,
                              &cu->eCuGCommFlag, &cu->eCuGMicroFlag, &cu->eCuGGraphicsFlag, &cu->eCuGOtherFlag};
        for (uint32_t* f : fields)
            *f = 'N';
        for (int index : flags)
            *fields[index] = 'Y';
        return cu;
    }

    static tagHDEV* hostDevice(const char* serial, const char* unitType = "3390")
    {
        auto* hdev = record<tagHDEV>(TYPE_HDEV);
        std::strcpy(hdev->szSerial, serial);
        std::strcpy(hdev->szDevUnit, unitType);
        return hdev;
    }

public:
    // The array's elements as records of type T.
    template <class T> static std::vector<T*> elements(const tagVLA* array)
    {
        std::vector<T*> result;
        for (int32_t i = 0; array != nullptr && i < vla_size(array); ++i)
            result.push_back(reinterpret_cast<T*>(vla_get(array, i)));
        return result;
    }

    static bool isLive(const void* record) { return reinterpret_cast<const tagHEADER*>(record)->type != 0; }
};

} // namespace kwbtest
