// A test in a hermetic platform root of its own (support/platform_root.h).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/platform_root.h"

namespace kwbtest {

// The root is a member of the base fixture, so it exists before a derived fixture's members and
// SetUp, and goes after its TearDown. GoogleTest builds a new fixture object for each test, so no
// files carry over from one test to the next.
class PlatformRootTest : public ::testing::Test {
protected:
    const std::string& root() const { return root_.path(); }
    const std::string& windowsDir() const { return root_.windowsDir(); }
    const std::string& appDataDir() const { return root_.appDataDir(); }
    const std::string& documentsDir() const { return root_.documentsDir(); }
    const std::string& tempDir() const { return root_.tempDir(); }
    static void writeFile(const std::string& hostPath, const std::string& bytes)
    {
        PlatformRoot::writeFile(hostPath, bytes);
    }
    static std::string readFile(const std::string& hostPath) { return PlatformRoot::readFile(hostPath); }

private:
    PlatformRoot root_;
};

} // namespace kwbtest
