#include "jvm_fixture.h"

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

} // namespace kwbtest
