// A program of the build run to its end as a child, for tests that need
// what another process writes.
#pragma once

#include <string>
#include <vector>

namespace kwbtest {

// Runs args[0] with the arguments after it, its standard output thrown away;
// its exit code, or -1 when it cannot start or does not exit.
int runChild(const std::vector<std::string>& args);

} // namespace kwbtest
