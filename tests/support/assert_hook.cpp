#include "support/assert_hook.h"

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
    try {
        action();
    } catch (const FatalEnd& end) {
        return end.kind;
    }
    return 0;
}

} // namespace kwbtest
