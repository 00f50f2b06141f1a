// The in-memory trace as imt_write writes it out, for tests that look for
// a traced line.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "objs/imt.h"
#include "support/platform_root.h"

namespace kwbtest {

inline std::string imtText()
{
    const std::string path = ::testing::TempDir() + "kwb_imt.txt";
    imt_write(path.c_str(), "w");
    const std::string text = PlatformRoot::readFile(path);
    std::remove(path.c_str());
    return text;
}

} // namespace kwbtest
