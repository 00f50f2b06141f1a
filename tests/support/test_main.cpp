// The test programs' main. A library that ends the process with exit() in
// the middle of a test (the fatal path does, with exit code 0) would
// otherwise end the test program early looking green: the rest of its tests
// never run and nothing says so. The guard makes such an exit a failure
// that names the test. Death tests and the tests' own forked children are
// left alone: they are other processes, or the death test's own run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "support/root_cleanup.h"

namespace {

std::string g_runningTest;
pid_t g_testProcess = 0;

void failAnExitDuringATest()
{
    if (g_runningTest.empty() || getpid() != g_testProcess)
        return;
    std::fprintf(stderr, "\nFAILED: the program ended (exit) during %s; its remaining tests did not run\n",
                 g_runningTest.c_str());
    std::fflush(stderr);
    // The test's destructors never run: its folders go here.
    kwbtest::cleanup_removeKept();
    _exit(1);
}

class ExitGuard : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override
    {
        g_runningTest = std::string(test.test_suite_name()) + "." + test.name();
        g_testProcess = getpid();
    }
    void OnTestEnd(const testing::TestInfo&) override { g_runningTest.clear(); }
};

// A CTest entry may run one shard of the program's cases (GoogleTest's
// sharding, cmake/kwb.cmake), chosen before the first case starts. A case
// that starts the program again with a filter of its own wants that case run
// there, not the same shard of what the filter leaves: the children inherit
// no shard.
class ShardChosen : public testing::EmptyTestEventListener {
    void OnTestProgramStart(const testing::UnitTest&) override
    {
        unsetenv("GTEST_TOTAL_SHARDS");
        unsetenv("GTEST_SHARD_INDEX");
        unsetenv("GTEST_SHARD_STATUS_FILE");
    }
};

bool isDeathTestRun(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_internal_run_death_test", 31) == 0)
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    const bool deathTestRun = isDeathTestRun(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (!deathTestRun) {
        testing::UnitTest::GetInstance()->listeners().Append(new ExitGuard);
        testing::UnitTest::GetInstance()->listeners().Append(new ShardChosen);
        std::atexit(failAnExitDuringATest);
    }
    return RUN_ALL_TESTS();
}
