// In-house mode over a store that starts empty, in a null unit of work, with
// the boxes the checks show kept in the scripted user's log.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <plat/kernel.h>

#include "objs/oglobals.h"
#include "objs/rdwrt.h"
#include "uow_fixture.h"

namespace maintest {

class ValidateTest : public UowTest {
protected:
    void SetUp() override
    {
        UowTest::SetUp();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
        setInHouse(1);
    }
    void TearDown() override
    {
        setInHouse(0);
        UowTest::TearDown();
    }
    std::vector<std::string> boxes() const { return user.log(PlatLogKind::MessageBox); }

    // The bundled sample's file read into the store, as a user opens it.
    static bool readSample()
    {
        OFSTRUCT info;
        const HFILE file = OpenFile(KWB_SAMPLE_FILE, &info, OF_READ);
        if (file == HFILE_ERROR)
            return false;
        rdwrt_init();
        uint32_t bytes = 0;
        const BOOL read = rdwrt_readFile(file, "sample.kwb", &bytes);
        _lclose(file);
        return read != FALSE;
    }
};

} // namespace maintest
