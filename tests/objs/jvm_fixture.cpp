#include "jvm_fixture.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace kwbtest {

std::string stderrOf(const std::function<void()>& action, int* fatal)
{
    testing::internal::CaptureStderr();
    int kind = fatalEndOf(action);
    std::string text = testing::internal::GetCapturedStderr();
    if (fatal)
        *fatal = kind;
    return text;
}

void checkLeaksBeforeTheMachine()
{
#if defined(__SANITIZE_ADDRESS__)
    // The leak checker cannot stop the machine's threads at the process's
    // end: check what leaked so far now, which also ends the check at exit.
    __lsan_do_leak_check();
#endif
}

void JvmTest::SetUp()
{
    ObjsStartedTest::SetUp();
    checkLeaksBeforeTheMachine();
}

} // namespace kwbtest
