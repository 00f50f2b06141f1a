// Paths as the system writes them ("C:\a\b", "\\server\share\a", "/a/b",
// "a\b"), worked on by name without touching the disk.
#pragma once

#include <string>

// Whether the path starts at a root or names a drive ("\a", "/a", "C:a").
bool plat_isAbsolutePath(const std::string& path);

// The path with "." and ".." resolved by name and repeated separators
// dropped, every separator the path's first one. A drive or network root
// ("C:\", "\\server\share") is kept and a ".." above a root stays at it; a
// relative path keeps the ".." it cannot resolve. A trailing separator is
// kept.
std::string plat_normalisePath(const std::string& path);

// `name` as reached from `folder`: itself when absolute or without a
// folder, else after the folder and a separator; normalised.
std::string plat_joinPath(const std::string& folder, const std::string& name);
