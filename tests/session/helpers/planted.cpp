// A library planted under the session library's name: loading it leaves a
// mark in the environment that the test looks for.
#include <cstdlib>

namespace {

const bool g_marked = [] { return ::setenv("KWBTEST_PLANTED_LOADED", "1", 1) == 0; }();

} // namespace
