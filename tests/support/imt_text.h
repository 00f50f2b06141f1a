// The in-memory trace as imt_write writes it out, for tests that look for
// a traced line.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "objs/imt.h"
#include "support/platform_root.h"

namespace kwbtest {

// A file of this process's own in the test temporary folder: CTest runs
// test programs side by side, and they share that folder.
inline std::string processTempPath(const std::string& name)
{
    return ::testing::TempDir() + "kwb_" + std::to_string(::getpid()) + "_" + name;
}

inline std::string imtText()
{
    const std::string path = processTempPath("imt.txt");
    EXPECT_EQ(imt_write(path.c_str(), "w"), 0);
    const std::string text = PlatformRoot::readFile(path);
    std::remove(path.c_str());
    return text;
}

inline std::vector<std::string> imtLines()
{
    std::istringstream in(imtText());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace kwbtest
