// In-house mode over a store that starts empty, in a null unit of work, with
// the boxes the checks show kept in the scripted user's log.
#pragma once

#include <string>
#include <vector>

#include "objs/oglobals.h"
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
};

} // namespace maintest
