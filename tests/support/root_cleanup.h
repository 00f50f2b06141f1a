// The temporary folders a test program removes also when it ends where no
// destructor runs: through std::terminate (an exception out of a tear-down)
// or the test main's fatal path. Each folder is kept with the process that
// made it, so a forked child that ends so never removes its parent's.
#pragma once

#include <string>

namespace kwbtest {

// Keeps `path` for removal; the first call installs the terminate handler,
// which removes the kept folders and then goes on to the previous one.
void cleanup_keep(const std::string& path);
// The folder was removed as usual.
void cleanup_forget(const std::string& path);
// Removes the folders that this process kept.
void cleanup_removeKept();

} // namespace kwbtest
