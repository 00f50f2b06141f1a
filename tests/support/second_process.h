// A result that must not depend on the process: the same test run again in
// a child process, which writes its dump to a file for the parent to read.
#pragma once

#include <string>

namespace kwbtest {

// In the child (the environment setting names its file) writes the dump
// there and returns true: the test ends. In the parent runs the test the
// gtest filter names again in a child, puts the child's dump in *there and
// returns false; a child that could not run or failed is a test failure.
bool dumpOrRunAgain(const char* setting, const char* filter, const std::string& here, std::string* there);

} // namespace kwbtest
