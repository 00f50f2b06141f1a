/*
 * Moves the test program into a fresh temporary folder before its tests and back again afterwards,
 * then removes that folder. The folder the program started in is recorded once and shared by
 * SetUp, TearDown and startFolder. An environment variable hands the temporary folder's path to
 * death test children, which join it.
 */
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/root_cleanup.h"

namespace kwbtest {

namespace {

constexpr char FOLDER_ENV[] = "KWBTEST_WORKING_FOLDER";

std::string& started()
{
    static std::string folder = std::filesystem::current_path().string();
    return folder;
}

class ScratchFolder : public testing::Environment {
public:
    void SetUp() override
    {
        // Called for its effect: the starting folder must be recorded before any chdir, as the
        // first call fixes the value.
        started();
        // A death test's child starts in the folder its parent was started
        // from; it works in the parent's folder, which the parent removes.
        const char* parent = std::getenv(FOLDER_ENV);
        if (!GTEST_FLAG_GET(internal_run_death_test).empty() && parent != nullptr) {
            ASSERT_EQ(::chdir(parent), 0) << parent;
            return;
        }
        std::string tmpl = (std::filesystem::temp_directory_path() / "kwbrun-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr || ::chdir(tmpl.c_str()) != 0)
            FAIL() << "cannot work in a temporary folder " << tmpl;
        folder_ = tmpl;
        cleanup_keep(folder_);
        setenv(FOLDER_ENV, folder_.c_str(), 1);
    }
    void TearDown() override
    {
        // Empty in a death test's child, which returned from SetUp early, so the child never
        // removes the parent's folder.
        if (folder_.empty())
            return;
        unsetenv(FOLDER_ENV);
        EXPECT_EQ(::chdir(started().c_str()), 0) << "back to " << started();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        cleanup_forget(folder_);
    }

private:
    std::string folder_;
};

[[maybe_unused]] testing::Environment* const gScratch = testing::AddGlobalTestEnvironment(new ScratchFolder);

} // namespace

const std::string& startFolder()
{
    return started();
}

} // namespace kwbtest
