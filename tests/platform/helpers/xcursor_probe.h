// What cursor an X server shows, for tests of a program on a desktop of the
// test's own. The X headers stay in the probe's file: their macros (None,
// Bool, Status, ...) would clash with the platform's names.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kwbtest {

// The cursor's picture with the pointer moved to (x, y) of the root window
// of X display `display`, row by row; empty where it cannot be had.
std::vector<uint32_t> xcursorAt(const std::string& display, int x, int y);

} // namespace kwbtest
