// A test with the base library started (support/objs_start.h).
#pragma once

#include "support/objs_start.h"
#include "support/platform_root_fixture.h"

namespace kwbtest {

// A hermetic platform root with the base library started in it.
class ObjsStartedTest : public PlatformRootTest {
protected:
    void SetUp() override { startObjs(); }
};

} // namespace kwbtest
