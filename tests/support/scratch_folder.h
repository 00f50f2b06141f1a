// The working folder of a test program that starts the Java machine. The
// machine writes its crash log (hs_err_pid<pid>.log) into the working folder,
// so such a program works in a fresh temporary folder, removed at its end: a
// crash never leaves its log in the folder the program was started from,
// which is often the source tree. A death test's child works in its parent's.
#pragma once

#include <string>

namespace kwbtest {

// The folder the program was started from.
const std::string& startFolder();

} // namespace kwbtest
