// Fresh pools and no collection lists for each test, with the process-wide
// switches that the lists read (in-house mode, developer checks, the
// cannot-continue and fatal-error flags) off before and after. The current
// folder is the test's platform root, where the list report is written.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "objs/fatal.h"
#include "objs/ocl.h"
#include "objs/oglobals.h"
#include "support/pools_fixture.h"

namespace kwbtest {

class CollectionsTest : public PoolsTest {
protected:
    void SetUp() override
    {
        PoolsTest::SetUp();
        resetSwitches();
        char folder[4096];
        ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
        previousFolder_ = folder;
        ASSERT_EQ(chdir(root().c_str()), 0);
    }

    void TearDown() override
    {
        ocl_freeall();
        resetSwitches();
        EXPECT_EQ(chdir(previousFolder_.c_str()), 0);
        PoolsTest::TearDown();
    }

    static void resetSwitches()
    {
        setInHouse(0);
        setDebug(0);
        setCannotContinue(0);
        setFatalErr(0);
    }

    static std::vector<intptr_t> elements(OCL list)
    {
        std::vector<intptr_t> values;
        for (int32_t i = 0; i < ocl_size(list); ++i)
            values.push_back(ocl_at(list, i));
        return values;
    }

    static OCL listOf(std::initializer_list<intptr_t> values, int32_t capacity = 0)
    {
        OCL list = ocl_new(capacity);
        for (intptr_t v : values)
            list = ocl_add(list, v);
        return list;
    }

    // Text of a file in the platform root.
    std::string rootFile(const std::string& name) const { return readFile(root() + "/" + name); }

private:
    std::string previousFolder_;
};

} // namespace kwbtest
