// Where the machine's crash log goes when the program crashes in native code
// with the machine running: into the test program's temporary working folder,
// never into the folder the program was started from.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "jvm_fixture.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

std::set<fs::path> crashLogsIn(const fs::path& folder)
{
    std::set<fs::path> logs;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("hs_err_pid") && name.ends_with(".log"))
            logs.insert(entry.path());
    }
    return logs;
}

class JvmCrashLog : public kwbtest::JvmTest {};

TEST_F(JvmCrashLog, ANativeCrashLeavesTheLogInTheWorkingFolderAndNotWhereTheProgramStarted)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's handler, which the machine chains to, takes the crash first";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this test again from its start, in the same working
    // folder, up to the crash.
    const fs::path working = fs::current_path();
    const fs::path start = kwbtest::startFolder();
    const std::set<fs::path> startLogs = crashLogsIn(start);

    EXPECT_EXIT(
        {
            if (!jvm_invoke())
                std::exit(1);
            // The child ends without its teardown: its platform root goes
            // now, and no core file is written beside the log.
            fs::remove_all(root());
            const rlimit noCore{};
            setrlimit(RLIMIT_CORE, &noCore);
            // A text pointer that points nowhere.
            volatile uintptr_t text = 5;
            std::exit(static_cast<int>(std::strlen(reinterpret_cast<const char*>(text))));
        },
        testing::KilledBySignal(SIGABRT), "");

    ASSERT_NE(working, start);
    EXPECT_TRUE(fs::equivalent(working.parent_path(), fs::temp_directory_path())) << working;
    const std::set<fs::path> logs = crashLogsIn(working);
    ASSERT_EQ(logs.size(), 1u);
    const std::string log = readFile(*logs.begin());
    EXPECT_NE(log.find("SIGSEGV (0xb)"), std::string::npos) << log.substr(0, 400);
    EXPECT_NE(log.find("si_addr: 0x0000000000000005"), std::string::npos) << log.substr(0, 2000);
    EXPECT_EQ(crashLogsIn(start), startLogs);
    fs::remove(*logs.begin());
}

} // namespace
