/*
 * The first process to run SetUp publishes its root in the environment; one that finds a root
 * already named there deletes its own and moves the platform onto the inherited one.
 */
#include "support/death_root.h"

#include <cstdlib>
#include <filesystem>

#include "plat/root.h"

namespace kwbtest {

namespace {
constexpr char SHARED_ENV[] = "KWBTEST_DEATH_ROOT";
}

void DeathTestRootTest::SetUp()
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (const char* inherited = std::getenv(SHARED_ENV)) {
        shared_ = inherited;
        std::filesystem::remove_all(root());
        plat_setRoot(shared_);
    } else {
        shared_ = root();
        setenv(SHARED_ENV, shared_.c_str(), 1);
    }
}

void DeathTestRootTest::TearDown()
{
    unsetenv(SHARED_ENV);
}

} // namespace kwbtest
