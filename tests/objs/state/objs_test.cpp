/*
 * Starts the program against a private platform root and checks which settings file it ends up
 * using and what it leaves on disk. A test first lays out the situation, such as a default file, a
 * stored path or a settings line, then calls startObjs() and reads the files and registry back.
 * The order matters, because the start is what picks the settings file and seeds it. The last two
 * tests leave files aside and check which versions and program modules are refused.
 */
#include "objs/objs.h"

#include <gtest/gtest.h>

#include <string>

#include "objs/oglobals.h"
#include "objs/profile.h"
#include "plat/ini.h"
#include "plat/registry.h"
#include "plat/res.h"
#include "plat/root.h"
#include "plat/shell.h"
#include "support/assert_hook.h"
#include "support/objs_start.h"

namespace {

// Compared byte for byte with what the start writes, so the blanks before some line ends and the
// CR LF pairs are part of the expected text.
const std::string HEADER = "[Uninstall]\r\n"
                           ";This file is not deleted when you uninstall KWB. This allows \r\n"
                           ";you to keep your default settings when migrating from \r\n"
                           ";an earlier KWB release. This file is used by KWB to store \r\n"
                           ";information and defaults across KWB sessions.\r\n"
                           "PLACEHOLDER=Information\r\n";

const char SETTINGS_KEY[] = "Software\\Corvell\\Lattimer\\Settings";

class Startup : public kwbtest::PlatformRootTest {
protected:
    // The start creates this file when no path is stored; defaultIni() is the source it is copied
    // from.
    std::string userIni() const { return appDataDir() + "/Corvell/Lattimer/QAVKWB.INI"; }
    std::string defaultIni() const { return windowsDir() + "/QAVKWB.INI"; }

    // "IniPath" as the registry holds it; empty when it has none.
    static std::string storedIniPath()
    {
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, SETTINGS_KEY, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return "";
        char value[MAX_PATH + 1] = "";
        // One byte less than the buffer. The initialiser has zeroed the last byte, so a value
        // stored without a terminator still ends inside the array.
        DWORD size = MAX_PATH;
        LONG rc = RegQueryValueEx(key, "IniPath", nullptr, nullptr, reinterpret_cast<LPBYTE>(value), &size);
        RegCloseKey(key);
        return rc == ERROR_SUCCESS ? std::string(value) : std::string();
    }

    static void storeIniPath(const std::string& path)
    {
        HKEY key = nullptr;
        ASSERT_EQ(
            RegCreateKeyEx(HKEY_CURRENT_USER, SETTINGS_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
        // The size counts the terminating zero, as REG_SZ data should.
        ASSERT_EQ(RegSetValueEx(key, "IniPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                                static_cast<DWORD>(path.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
};

TEST_F(Startup, FirstStartStoresThePathCopiesTheDefaultAndWritesTheHeaderOnce)
{
    writeFile(defaultIni(), "[KWB]\r\nGPREF27=1\r\n");

    EXPECT_EQ(kwbtest::startObjs(), 1);
    EXPECT_EQ(getProfileName(), userIni());
    EXPECT_EQ(storedIniPath(), userIni());
    const std::string seeded = readFile(userIni());
    // An empty line separates the copied default from the appended header. Without a default file
    // the header stands alone, with no empty line before it.
    EXPECT_EQ(seeded, "[KWB]\r\nGPREF27=1\r\n\r\n" + HEADER);
    EXPECT_EQ(readFile(defaultIni()), "[KWB]\r\nGPREF27=1\r\n");

    // A second start finds everything in place: nothing is copied or written.
    const std::string registry = readFile(plat_getRegistryFile());
    // The default now differs from the copy, so a second copying would show up as GPREF27=0 in the
    // user's file.
    writeFile(defaultIni(), "[KWB]\r\nGPREF27=0\r\n");
    kwbtest::startObjs();
    EXPECT_EQ(readFile(userIni()), seeded);
    EXPECT_EQ(readFile(plat_getRegistryFile()), registry);
}

TEST_F(Startup, WithoutADefaultFileTheNewFileHoldsOnlyTheHeader)
{
    kwbtest::startObjs();
    EXPECT_EQ(readFile(userIni()), HEADER);
}

TEST_F(Startup, AStoredPathToAnExistingFileIsUsedUnchanged)
{
    const std::string own = root() + "/own/kwb.ini";
    // The header is already present, so the start has nothing to append and the bytes must stay as
    // they are.
    const std::string bytes = "[KWB]\r\nGPREF4=0\r\n" + HEADER;
    writeFile(own, bytes);
    // A default file is on offer, to show that an existing file is not overwritten from it.
    writeFile(defaultIni(), "[KWB]\r\n");
    storeIniPath(own);

    kwbtest::startObjs();
    EXPECT_EQ(getProfileName(), own);
    EXPECT_EQ(readFile(own), bytes);
    EXPECT_FALSE(PathFileExists(userIni().c_str()));
}

TEST_F(Startup, AStoredPathInMissingFoldersGetsThemAndTheDefaultFile)
{
    writeFile(defaultIni(), "[KWB]\r\nGPREF27=1\r\n");
    storeIniPath("D:\\Settings\\Deeper\\kwb.ini");

    kwbtest::startObjs();
    std::string host;
    // The stored path is in Windows form; readFile() needs the host path it maps to.
    ASSERT_TRUE(plat_mapPath("D:\\Settings\\Deeper\\kwb.ini", host));
    EXPECT_EQ(readFile(host), "[KWB]\r\nGPREF27=1\r\n\r\n" + HEADER);
}

TEST_F(Startup, TheErrorLogFolderIsTrimmedAndEndsInASeparator)
{
    // The length limit includes the added separator: 3 characters for the drive, 250 letters and 1
    // separator make 254, which is accepted, while 251 letters make 255 and give an empty folder.
    // Quotes are removed before the blanks and tabs inside them are trimmed, so a quoted run of
    // blanks is empty as well.
    struct Case {
        std::string line; // as written in the program section
        std::string folder;
    };
    const Case cases[] = {
        {"", ""},
        {"ERRLOGDIR=  D:\\logs  ", "D:\\logs\\"},
        {"ERRLOGDIR=\" \tD:\\logs \t\"", "D:\\logs\\"},
        {"ERRLOGDIR=D:\\logs\\", "D:\\logs\\"},
        {"ERRLOGDIR=/var/log/kwb", "/var/log/kwb/"},
        {"ERRLOGDIR=\"   \"", ""},
        {"ERRLOGDIR=C:\\" + std::string(250, 'a'), "C:\\" + std::string(250, 'a') + "\\"},
        {"ERRLOGDIR=C:\\" + std::string(251, 'a'), ""}, // 255 with the separator
        {"ERRLOGDIR=C:\\" + std::string(300, 'a'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        writeFile(userIni(), "[KWB]\r\n" + c.line + "\r\n" + HEADER);
        kwbtest::startObjs();
        EXPECT_EQ(getOverRiddenStackDumpPath(), c.folder);
    }
}

TEST_F(Startup, AWrongFormatVersionFailsTheStartUpCheck)
{
    kwbtest::ThrowingFatalEnd throwing;
    EXPECT_INTERNAL_FAILURE(objs_checkVersion(OBJS_VERSION - 1, OBJS_MINOR_VERSION));
    // The minor version has to match too, and a newer one is refused just as an older major one
    // is.
    EXPECT_INTERNAL_FAILURE(objs_checkVersion(OBJS_VERSION, OBJS_MINOR_VERSION + 1));
    EXPECT_EQ(kwbtest::fatalEndOf([] { objs_checkVersion(185, 4550); }), 0);
}

TEST_F(Startup, AProgramWithoutTheSettingsTextsCannotStart)
{
    kwbtest::ThrowingFatalEnd throwing;
    HINSTANCE nameOnly = plat_moduleHandle("kwbnamesonly");
    static const PlatString names[] = {{IDS_PROFILE_FILENAME, "QAVKWB.INI"}};
    plat_registerStrings(nameOnly, names);

    // Three degrees of absence: no module, a module for which this test registers no texts, and
    // one that knows the file name but not the other texts.
    for (HINSTANCE program : {static_cast<HINSTANCE>(nullptr), plat_moduleHandle("kwbnotexts"), nameOnly}) {
        // Drops what the previous round may have remembered, so that the lookup starts afresh for
        // this program.
        profile_forget();
        EXPECT_INTERNAL_FAILURE(objs_Init(program, nullptr));
    }
}

} // namespace
