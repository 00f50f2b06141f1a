// Makes internal failures testable: while a ThrowingFatalEnd lives, the
// fatal exits of the base library throw FatalEnd instead of ending the
// process.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "objs/fatal.h"

namespace kwbtest {

struct FatalEnd {
    FATALEND kind;
    std::string file;
    int line;
};

class ThrowingFatalEnd {
public:
    ThrowingFatalEnd();
    ~ThrowingFatalEnd();
    ThrowingFatalEnd(const ThrowingFatalEnd&) = delete;
    ThrowingFatalEnd& operator=(const ThrowingFatalEnd&) = delete;

private:
    FatalEndHook previous_;
};

// The kind of fatal end the action ran into, or 0 when it ran through.
int fatalEndOf(const std::function<void()>& action);

// In a death test's child that ends the process on purpose: what the child
// holds then is not a leak of the program (no leak check at its exit).
void endsWithoutLeakCheck();

// A test that may start the Java machine calls this first: the leak checker
// cannot stop the machine's threads at the process's end, so it checks for
// leaks at once (which also ends the check at exit).
void checkLeaksBeforeTheMachine();

} // namespace kwbtest

#define EXPECT_INTERNAL_FAILURE(statement) EXPECT_EQ(kwbtest::fatalEndOf([&] { statement; }), FATALEND_ASSERT)
#define EXPECT_OUT_OF_MEMORY(statement) EXPECT_EQ(kwbtest::fatalEndOf([&] { statement; }), FATALEND_OUTOFMEMORY)
