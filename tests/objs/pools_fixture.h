// Fresh empty pools for each test, with internal failures thrown as
// kwbtest::FatalEnd and every test switch of the store reset afterwards.
#pragma once

#include <gtest/gtest.h>

#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "support/assert_hook.h"
#include "support/platform_root.h"

namespace kwbtest {

class PoolsTest : public PlatformRootTest {
protected:
    void SetUp() override { op_allocPools(); }

    void TearDown() override
    {
        op_setAllocFailure(0);
        op_setBlockLimit(OP_MAX_BLOCKS);
        setAutoValidate(0);
        op_freePools();
    }

    // A record's slot position in its pool: block index × slots per block +
    // slot within the block.
    static uint32_t slotPosition(const tagHEADER* record) { return op_slotPosition(record); }

private:
    ThrowingFatalEnd fatalEnd_;
};

} // namespace kwbtest
