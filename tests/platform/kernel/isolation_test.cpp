// Tests run in parallel, each with its own platform root: nothing one
// writes through the platform may be seen under another root.
#include <gtest/gtest.h>

#include "plat/ini.h"
#include "plat/registry.h"
#include "plat/root.h"
#include "plat/shell.h"
#include "support/platform_root.h"

namespace {

// The default "none" comes back when the file, section or key is missing, so one string tells an
// absent value from either root's own value.
std::string readIni()
{
    char buf[32];
    GetPrivateProfileString("s", "k", "none", buf, sizeof buf, "shared.ini");
    return buf;
}

// Gives back the open's result code, not the key. The key is closed only on success, as a failed
// open leaves nothing to close.
LONG openSettings()
{
    HKEY k = nullptr;
    LONG rc = RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Corvell", 0, KEY_READ, &k);
    if (rc == ERROR_SUCCESS)
        RegCloseKey(k);
    return rc;
}

TEST(PlatformRootIsolation, RootsNeverSeeEachOthersFiles)
{
    kwbtest::PlatformRoot first;
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "first", "shared.ini"));
    HKEY k = nullptr;
    ASSERT_EQ(
        RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Corvell", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
        ERROR_SUCCESS);
    RegCloseKey(k);
    std::string firstPath = first.path();
    {
        // While this object lives it is the current root. Its end at the closing brace must make
        // the first root current again, which the three checks after the block rely on.
        kwbtest::PlatformRoot second;
        EXPECT_NE(second.path(), firstPath);
        EXPECT_EQ(plat_getRoot(), second.path());
        EXPECT_EQ(readIni(), "none");
        EXPECT_EQ(openSettings(), ERROR_FILE_NOT_FOUND);
        // With position 0, rfind can match only at the very start, so 0 means the folder lies
        // below this root. The added slash keeps a sibling whose name merely begins the same from
        // passing.
        EXPECT_EQ(second.windowsDir().rfind(second.path() + "/", 0), 0u);
        // Written under the name the first root uses too, so reading "first" back later proves
        // that there are two files.
        ASSERT_TRUE(WritePrivateProfileString("s", "k", "second", "shared.ini"));
    }
    EXPECT_EQ(plat_getRoot(), firstPath);
    EXPECT_EQ(readIni(), "first");
    EXPECT_EQ(openSettings(), ERROR_SUCCESS);
}

TEST(PlatformRootIsolation, RootIsRemovedAfterwards)
{
    // Kept outside the block because the root object is gone when the path is checked.
    std::string path;
    {
        kwbtest::PlatformRoot root;
        path = root.path();
        ASSERT_TRUE(WritePrivateProfileString("s", "k", "v", "x.ini"));
        // Shows that the folder really existed and held a file, so the check at the end cannot
        // pass for want of anything to remove.
        ASSERT_TRUE(PathFileExists((root.windowsDir() + "/x.ini").c_str()));
    }
    EXPECT_FALSE(PathFileExists(path.c_str()));
}

} // namespace
