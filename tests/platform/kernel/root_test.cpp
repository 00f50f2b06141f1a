/*
 * Checks how Windows paths become host paths. One call maps drives and separators by text alone, a
 * second matches names on disk whatever their case, and a third does both in turn. Expected paths
 * are built from the test's own root.
 */
#include "plat/root.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

#include "plat/core.h"
#include "support/platform_root_fixture.h"

namespace {

class PathMapping : public kwbtest::PlatformRootTest {};

TEST_F(PathMapping, DriveLettersAndBackslashes)
{
    // A drive becomes a lower-case folder below the root. C:plan.kwb, with no separator, is taken
    // from the top of that drive. Paths without a drive only have their separators changed.
    struct Case {
        const char* in;
        std::string out;
    } cases[] = {
        {"C:\\x\\plan.kwb", root() + "/drive_c/x/plan.kwb"},
        {"d:/a/b", root() + "/drive_d/a/b"},
        {"C:plan.kwb", root() + "/drive_c/plan.kwb"},
        {"sub\\plan.kwb", "sub/plan.kwb"},
        {"/dir/file.kwb", "/dir/file.kwb"},
    };
    for (const Case& c : cases) {
        std::string out;
        ASSERT_TRUE(plat_mapPath(c.in, out)) << c.in;
        EXPECT_EQ(out, c.out) << c.in;
    }
}

TEST_F(PathMapping, NetworkPathsAreRefused)
{
    std::string out;
    SetLastError(0);
    EXPECT_FALSE(plat_mapPath("\\\\server\\share\\plan.kwb", out));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_NETPATH));
}

TEST_F(PathMapping, ExistingFileFoundIgnoringCase)
{
    std::ofstream(root() + "/plan.kwb") << "x";
    // The result has the spelling found on disk. A name that is not there comes back unchanged.
    EXPECT_EQ(plat_findExisting(root() + "/plan.KWB"), root() + "/plan.kwb");
    EXPECT_EQ(plat_findExisting(root() + "/missing.kwb"), root() + "/missing.kwb");
}

TEST_F(PathMapping, WhatExistsIsFoundForANewFile)
{
    ::mkdir((root() + "/Data").c_str(), 0777);
    // Parts that exist take their spelling from the disk; from the first missing part on, the
    // given spelling stays.
    EXPECT_EQ(plat_findExisting(root() + "/DATA/new.kwb"), root() + "/Data/new.kwb");
    EXPECT_EQ(plat_findExisting(root() + "/data/sub/new.kwb"), root() + "/Data/sub/new.kwb");
    std::string host;
    // The backslashes must become slashes before DATA can be matched with Data on disk.
    ASSERT_TRUE(plat_resolvePath((root() + "\\DATA\\x.kwb").c_str(), host));
    EXPECT_EQ(host, root() + "/Data/x.kwb");
    EXPECT_FALSE(plat_resolvePath("\\\\server\\share", host));
}

} // namespace
