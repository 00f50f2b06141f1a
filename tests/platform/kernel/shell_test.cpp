/*
 * Checks the shell's folder calls, file lookup by path and a settings file written below a folder,
 * all against a platform root made for the test. The fixture supplies that root and the expected
 * directories, and the folder helper turns a CSIDL into a path string to compare with them. One
 * test moves the process to other roots through environment variables, so it has to put back both
 * the variables and the root before it ends.
 */
#include "plat/shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "plat/ini.h"
#include "plat/root.h"
#include "support/platform_root_fixture.h"

namespace {

class Shell : public kwbtest::PlatformRootTest {
protected:
    static std::string folder(int csidl)
    {
        char buf[MAX_PATH];
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and so can't be
        // used in a function that returns a string.
        EXPECT_EQ(SHGetFolderPath(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, buf), S_OK);
        return buf;
    }
    bool insideRoot(const std::string& path) const
    {
        // The slash after the root keeps a sibling out: with root "/tmp/r", the path "/tmp/r2/x"
        // doesn't count as inside. Searching backwards from position 0 matches only at the very
        // start.
        return path.rfind(root() + "/", 0) == 0 && std::filesystem::is_directory(path);
    }
};

TEST_F(Shell, KnownFoldersLieInsideTheRootAndDiffer)
{
    char buf[MAX_PATH];
    ASSERT_GT(GetWindowsDirectory(buf, sizeof buf), 0u);
    std::string windows = buf;
    // The size comes first here and the buffer second, the reverse of GetWindowsDirectory.
    ASSERT_GT(GetTempPath(sizeof buf, buf), 0u);
    std::string temp = buf;
    ASSERT_EQ(temp.back(), '/') << "the temporary folder ends in a separator";
    temp.pop_back();
    std::string appData = folder(CSIDL_APPDATA);
    std::string documents = folder(CSIDL_PERSONAL);

    for (const std::string& f : {windows, temp, appData, documents})
        EXPECT_TRUE(insideRoot(f)) << f;
    EXPECT_EQ(windows, windowsDir());
    EXPECT_EQ(temp, tempDir());
    EXPECT_EQ(appData, appDataDir());
    EXPECT_EQ(documents, documentsDir());
    // The set drops duplicates, so a size of 4 means that no two of the folders coincide.
    EXPECT_EQ((std::set<std::string>{windows, temp, appData, documents}).size(), 4u);

    char special[MAX_PATH];
    ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, special, CSIDL_APPDATA, TRUE));
    EXPECT_EQ(special, appData);
    EXPECT_EQ(SHGetFolderPath(nullptr, 0x7fff, nullptr, 0, buf), E_INVALIDARG);
}

// On the user's own desktop (no root given) the file dialogs start at home,
// where a planner keeps files; the platform's own folders stay under ~/.kwb.
TEST_F(Shell, TheUsersOwnRootHasTheDocumentsAtHome)
{
    // `had` tells a variable that was unset from one that was empty, because the first must be
    // unset again at the end and not set to "".
    struct Env {
        const char* name;
        std::string saved;
        bool had;
    } env[] = {{"HOME", "", false}, {"KWB_PLATFORM_ROOT", "", false}};
    for (Env& e : env)
        if (const char* v = std::getenv(e.name)) {
            // Copied at once, as the setenv calls below may invalidate the pointer that getenv
            // returned.
            e.saved = v;
            e.had = true;
        }
    const std::string home = root() + "/home/planner";
    std::filesystem::create_directories(home);
    ::setenv("HOME", (home + "/").c_str(), 1);
    ::unsetenv("KWB_PLATFORM_ROOT");
    plat_useDefaultRoot();
    EXPECT_TRUE(plat_rootIsTheUsers());
    // HOME was given with a trailing slash, which must not show up doubled in the paths built from
    // it.
    EXPECT_EQ(plat_getRoot(), home + "/.kwb");
    EXPECT_EQ(folder(CSIDL_PERSONAL), home);
    EXPECT_EQ(folder(CSIDL_APPDATA), home + "/.kwb/AppData/Roaming");

    ::setenv("KWB_PLATFORM_ROOT", (root() + "/given").c_str(), 1);
    // HOME is still set here, so this also shows that KWB_PLATFORM_ROOT takes precedence. The
    // documents then lie below the given root and no longer directly at home.
    plat_useDefaultRoot();
    EXPECT_FALSE(plat_rootIsTheUsers());
    EXPECT_EQ(folder(CSIDL_PERSONAL), root() + "/given/Documents");

    for (const Env& e : env)
        e.had ? ::setenv(e.name, e.saved.c_str(), 1) : ::unsetenv(e.name);
    // Restoring the variables doesn't undo the last plat_useDefaultRoot(), which left the root at
    // "given"; the fixture's root has to be set explicitly.
    plat_setRoot(root());
    EXPECT_EQ(folder(CSIDL_PERSONAL), documentsDir());
}

TEST_F(Shell, FoldersAreCreatedOnFirstUse)
{
    // Both directories are removed first, so that finding them afterwards proves that the calls
    // made them.
    std::filesystem::remove_all(appDataDir());
    std::filesystem::remove_all(windowsDir());
    EXPECT_EQ(folder(CSIDL_APPDATA | CSIDL_FLAG_CREATE), appDataDir());
    EXPECT_TRUE(std::filesystem::is_directory(appDataDir()));
    char buf[MAX_PATH];
    GetWindowsDirectory(buf, sizeof buf);
    EXPECT_TRUE(std::filesystem::is_directory(windowsDir()));
}

TEST_F(Shell, SubFolderCreatedOnlyWhenAsked)
{
    char buf[MAX_PATH];
    EXPECT_TRUE(FAILED(SHGetFolderPathAndSubDir(nullptr, CSIDL_APPDATA, nullptr, 0, "Corvell\\Lattimer", buf)));
    ASSERT_EQ(
        SHGetFolderPathAndSubDir(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, "Corvell\\Lattimer", buf),
        S_OK);
    EXPECT_EQ(std::string(buf), appDataDir() + "/Corvell/Lattimer");
    EXPECT_TRUE(std::filesystem::is_directory(buf));
    // The same call without the create flag failed above; it succeeds now only because the folder
    // exists.
    EXPECT_EQ(SHGetFolderPathAndSubDir(nullptr, CSIDL_APPDATA, nullptr, 0, "Corvell\\Lattimer", buf), S_OK);
    // The part below the folder must be relative: a path with a drive is refused even with the
    // create flag.
    EXPECT_EQ(SHGetFolderPathAndSubDir(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, "C:\\abs", buf),
              E_INVALIDARG);
}

// The settings path is built by appending Windows-style parts to the folder.
TEST_F(Shell, AppendedBackslashPartsStillWork)
{
    std::string ini = folder(CSIDL_APPDATA) + "\\Corvell\\Lattimer\\QAVKWB.INI";
    std::filesystem::create_directories(appDataDir() + "/Corvell/Lattimer");
    ASSERT_TRUE(WritePrivateProfileString("KWB", "GPREF27", "1", ini.c_str()));
    // Reading through the plain host path shows that the backslash name reached this very file and
    // not one with backslashes in its name.
    EXPECT_EQ(readFile(appDataDir() + "/Corvell/Lattimer/QAVKWB.INI"), "[KWB]\r\nGPREF27=1\r\n");
    EXPECT_TRUE(PathFileExists(ini.c_str()));
}

TEST_F(Shell, SmallBuffersGetTheSizeNeeded)
{
    char buf[4] = "##";
    DWORD needed = GetTempPath(sizeof buf, buf);
    // A temporary folder of 20 characters needs 22 bytes. The Windows directory below has no
    // closing separator, so it needs only one more than its length.
    EXPECT_EQ(needed, tempDir().size() + 2) << "path, separator and NUL";
    // When the path doesn't fit, the buffer is left as it was and isn't filled with a cut-off
    // path.
    EXPECT_EQ(buf[0], '#');
    EXPECT_EQ(GetWindowsDirectory(buf, sizeof buf), windowsDir().size() + 1);
    EXPECT_EQ(GetWindowsDirectory(nullptr, 0), windowsDir().size() + 1);
}

TEST_F(Shell, PathFileExists)
{
    writeFile(documentsDir() + "/plan.kwb", "x");
    // The rows show that letter case and the kind of separator don't matter, that a directory
    // counts as existing, and that a network name and an empty path don't.
    struct Case {
        std::string path;
        BOOL exists;
    } cases[] = {
        {documentsDir() + "/plan.kwb", TRUE},     {documentsDir() + "\\PLAN.KWB", TRUE},  {documentsDir(), TRUE},
        {documentsDir() + "/missing.kwb", FALSE}, {"\\\\server\\share\\plan.kwb", FALSE}, {"", FALSE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathFileExists(c.path.c_str()), c.exists) << c.path;
    // Tested apart from the table, whose std::string can't hold a null pointer.
    EXPECT_FALSE(PathFileExists(nullptr));
}

} // namespace
