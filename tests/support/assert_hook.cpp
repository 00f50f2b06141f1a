#include "support/assert_hook.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace kwbtest {

namespace {

void throwFatalEnd(FATALEND kind, const char* file, int line)
{
    throw FatalEnd{kind, file ? file : "", line};
}

} // namespace

ThrowingFatalEnd::ThrowingFatalEnd() : previous_(objs_setFatalEndHook(&throwFatalEnd)) {}

ThrowingFatalEnd::~ThrowingFatalEnd()
{
    objs_setFatalEndHook(previous_);
}

int fatalEndOf(const std::function<void()>& action)
{
#if defined(__SANITIZE_ADDRESS__)
    // The program ends where the fatal end comes; what the code held on the
    // way there is not a leak of the program.
    const __lsan::ScopedDisabler endsHere;
#endif
    try {
        action();
    } catch (const FatalEnd& end) {
        return end.kind;
    }
    return 0;
}

void endsWithoutLeakCheck()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
}

void checkLeaksBeforeTheMachine()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
}

} // namespace kwbtest
