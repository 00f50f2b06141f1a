// A hermetic platform root for one test: a fresh temporary folder that holds
// everything the platform keeps for the user, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kwbtest {

class PlatformRoot {
public:
    PlatformRoot();
    ~PlatformRoot();
    PlatformRoot(const PlatformRoot&) = delete;
    PlatformRoot& operator=(const PlatformRoot&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

class PlatformRootTest : public ::testing::Test {
protected:
    const std::string& root() const { return root_.path(); }

private:
    PlatformRoot root_;
};

} // namespace kwbtest
