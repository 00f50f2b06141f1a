// Compares the layout dump of the diagram as built with a golden text and
// shows the lines that differ.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kwbtest {

// The dump's lines against the golden lines: each differing line shown
// with its number, expected and actual.
::testing::AssertionResult layoutDumpEquals(const std::string& golden);

} // namespace kwbtest
