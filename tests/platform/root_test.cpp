/*
 * Checks path mapping below the fixture's root: drive paths land in a directory per drive letter,
 * a path without a drive only has its backslashes turned, and a lookup of an existing file ignores
 * case.
 */
#include "plat/root.h"

#include <gtest/gtest.h>

#include <fstream>

#include "plat/core.h"
#include "support/platform_root.h"

namespace {

class PathMapping : public kwbtest::PlatformRootTest {};

TEST_F(PathMapping, DriveLettersAndBackslashes)
{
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
    // Cleared first, so that the code read below comes from the refused mapping and not from an
    // earlier call.
    SetLastError(0);
    EXPECT_FALSE(plat_mapPath("\\\\server\\share\\plan.kwb", out));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_NETPATH));
}

TEST_F(PathMapping, ExistingFileFoundIgnoringCase)
{
    std::ofstream(root() + "/plan.kwb") << "x";
    EXPECT_EQ(plat_findExisting(root() + "/plan.KWB"), root() + "/plan.kwb");
    // With no file to match, the path comes back as it was asked for.
    EXPECT_EQ(plat_findExisting(root() + "/missing.kwb"), root() + "/missing.kwb");
}

} // namespace
