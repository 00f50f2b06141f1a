// A test program whose second test ends the process with exit code 0, as
// the fatal path does: the test main must make that a failure that names
// the test, and the third test must not pass unnoticed.
#include <gtest/gtest.h>

#include <cstdlib>

TEST(ExitProbe, BeforeTheExit)
{
    SUCCEED();
}

TEST(ExitProbe, EndsTheProcess)
{
    std::exit(0);
}

TEST(ExitProbe, AfterTheExit)
{
    SUCCEED();
}
