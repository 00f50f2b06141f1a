// Fresh empty pools for each test, with internal failures thrown as
// kwbtest::FatalEnd and every test switch of the store reset afterwards.
// Each test runs inside a null unit of work, as the program changes the
// store only inside units; the units left are freed without being applied.
#pragma once

#include <gtest/gtest.h>

#include "objs/comp.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "objs/op.h"
#include "objs/undo.h"
#include "support/assert_hook.h"
#include "support/platform_root_fixture.h"

namespace kwbtest {

// Runs the change and checks that the store is then as it was before it.
template <class Change> void expectStoreUnchanged(Change change)
{
    StoreNote* note = comp_noteStore();
    change();
    EXPECT_EQ(comp_compareWithNote(note), COMP_OK);
}

class PoolsTest : public PlatformRootTest {
protected:
    void SetUp() override
    {
        op_allocPools();
        undo_initUOW();
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }

    void TearDown() override
    {
        dropUnits();
        op_setAllocFailure(0);
        op_setBlockLimit(OP_MAX_BLOCKS);
        setAutoValidate(0);
        op_freePools();
    }

public:
    // Also for fixtures of other libraries that make records in a null unit.
    static void dropUnits()
    {
        undo_freeMenu();
        if (!undo_inProgressIsEmpty()) {
            undo_moveInProgressToMenu();
            undo_freeMenu();
        }
        undo_chainSearchClear();
    }

    // Runs the change in a unit of work that is then backed out: the store
    // must be as it was.
    template <class Change> static void backedOut(Change change)
    {
        dropUnits();
        undo_startFunctionUOW(__FILE_NAME__, __LINE__);
        expectStoreUnchanged([&] {
            change();
            undo_redoInProgressPrivate();
        });
        undo_startFunctionUOWNull(__FILE_NAME__, __LINE__);
    }

protected:
    // A record's slot position in its pool: block index × slots per block +
    // slot within the block.
    static uint32_t slotPosition(const tagHEADER* record) { return op_slotPosition(record); }

private:
    ThrowingFatalEnd fatalEnd_;
};

} // namespace kwbtest
