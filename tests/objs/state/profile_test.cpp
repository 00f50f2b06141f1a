/*
 * Checks where the settings file is looked for when the registry or the per-user folder is
 * unusable, and how typed values are read from and written to it. The location tests block a path
 * on purpose and start the program themselves. The value tests begin with a started program, write
 * a key through the Windows profile calls and read it back through the program's own functions, or
 * the other way round. Some values are remembered after the first reading, so the order of writing
 * and asking matters there.
 */
#include "objs/profile.h"

#include <gtest/gtest.h>

#include "objs/imt.h"

#include <filesystem>
#include <string>

#include "objs/globalflags.h"
#include "plat/ini.h"
#include "plat/registry.h"
#include "plat/shell.h"
#include "support/objs_start_fixture.h"

namespace {

class SettingsLocation : public kwbtest::PlatformRootTest {
protected:
    std::string userIni() const { return appDataDir() + "/Corvell/Lattimer/QAVKWB.INI"; }
};

TEST_F(SettingsLocation, ARegistryThatCannotBeOpenedFallsBackToThePerUserFile)
{
    // A folder where the registry file belongs: every registry call fails.
    std::filesystem::create_directory(plat_getRegistryFile());
    writeFile(windowsDir() + "/QAVKWB.INI", "[KWB]\r\nGPREF27=1\r\n");

    kwbtest::startObjs();
    const std::string traceFile = tempDir() + "/trace.txt";
    // Writes the collected trace out as a file; it has to follow the start whose messages are
    // examined.
    ASSERT_EQ(imt_write(traceFile.c_str(), "w"), 0);
    const std::string trace = readFile(traceFile);

    EXPECT_EQ(getProfileName(), userIni());
    // The value 1 comes from the default file, which shows that the fallback file was seeded and
    // read although the registry failed.
    EXPECT_EQ(getGlobalFlag(27), 1);
    EXPECT_NE(trace.find("Failed to open/create registry key HKEY_CURRENT_USER\\Software\\Corvell\\Lattimer\\Settings"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("User-specific ini file: " + userIni()), std::string::npos) << trace;
    // Numbered traces, with their source.
    EXPECT_NE(trace.find("(000000) objs\\state\\profile.cpp\\"), std::string::npos) << trace;
}

TEST_F(SettingsLocation, WithoutAPerUserFolderTheBareNameIsUsedAndNotStored)
{
    // A plain file under this name prevents the folder from being created, which makes the
    // per-user location unavailable.
    writeFile(appDataDir() + "/Corvell", "a file where the folder belongs");
    kwbtest::startObjs();

    EXPECT_STREQ(getProfileName(), "QAVKWB.INI");
    // Setting a flag writes to the settings file at once. The profile calls resolve a name without
    // a path to the Windows folder, so that is where the line must turn up.
    setGlobalFlag(27, 1);
    std::string ini = readFile(windowsDir() + "/QAVKWB.INI");
    EXPECT_NE(ini.find("GPREF27=1"), std::string::npos) << ini;

    HKEY key = nullptr;
    // The key itself must exist, so that the not-found result below speaks of the value and not of
    // the key.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Corvell\\Lattimer\\Settings", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueEx(key, "IniPath", nullptr, nullptr, nullptr, nullptr), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(SettingsLocation, ThePerUserFolderEndsInASeparatorAndFallsBackToTheTemporaryFolder)
{
    char folder[MAX_PATH];
    writeFile(appDataDir() + "/Corvell", "a file where the folder belongs");
    // The second argument permits the temporary folder as a substitute. Without that permission
    // the call fails and leaves an empty string.
    EXPECT_FALSE(getUserSpecificApplicationDirectory(folder, FALSE));
    EXPECT_STREQ(folder, "");
    EXPECT_TRUE(getUserSpecificApplicationDirectory(folder, TRUE));
    EXPECT_EQ(std::string(folder), tempDir() + "/");

    std::filesystem::remove(appDataDir() + "/Corvell");
    // With the obstacle gone the same call succeeds, so the earlier failure was not remembered.
    EXPECT_TRUE(getUserSpecificApplicationDirectory(folder, FALSE));
    EXPECT_EQ(std::string(folder), appDataDir() + "/Corvell/Lattimer/");
}

class Settings : public kwbtest::ObjsStartedTest {
protected:
    // A null value deletes the key, as WritePrivateProfileString defines it. An ASSERT macro needs
    // a function returning void, which is why the helper returns nothing.
    static void write(LPCSTR section, LPCSTR key, LPCSTR value)
    {
        ASSERT_TRUE(WritePrivateProfileString(section, key, value, getProfileName()));
    }
};

TEST_F(Settings, BooleansAreYesTrueOrOneInAnyCase)
{
    // The whole word counts: "y" is too short and "yess" too long. The null row removes the key
    // left by the row before it, so the missing key is really tested.
    const struct {
        LPCSTR value; // null: no key
        BOOL expected;
    } cases[] = {
        {"YES", TRUE}, {"True", TRUE}, {"1", TRUE},     {"y", FALSE},
        {"on", FALSE}, {"", FALSE},    {"yess", FALSE}, {nullptr, FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(no key)");
        write("Linux", "Linux", c.value);
        EXPECT_EQ(GetProfileBoolean("Linux", "Linux"), c.expected);
    }
}

TEST_F(Settings, TypedValuesUseTheProgramSectionAndTheirDefaults)
{
    EXPECT_EQ(util_getPrivateProfileInt("COUNT", 7), 7);
    write("KWB", "COUNT", "");
    // A key with an empty value counts as missing and gives the default.
    EXPECT_EQ(util_getPrivateProfileInt("COUNT", 7), 7);
    EXPECT_TRUE(util_setPrivateProfileInt("COUNT", -42));
    EXPECT_EQ(util_getPrivateProfileInt("COUNT", 7), -42);

    EXPECT_TRUE(util_getPrivateProfileBool("SHOW", TRUE));
    EXPECT_TRUE(util_setPrivateProfileBool("SHOW", FALSE));
    EXPECT_FALSE(util_getPrivateProfileBool("SHOW", TRUE));
    write("KWB", "SHOW", "yes");
    EXPECT_TRUE(util_getPrivateProfileBool("SHOW", FALSE));

    EXPECT_STREQ(util_getPrivateProfileString("DIR", "?"), "?");
    EXPECT_TRUE(util_setPrivateProfileString("DIR", "D:\\work"));
    EXPECT_STREQ(util_getPrivateProfileString("DIR", "?"), "D:\\work");

    char section[64];
    GetPrivateProfileSection("KWB", section, sizeof section, getProfileName());
    // The section arrives as strings laid end to end, with a zero after each. "COUNT=-42" takes 9
    // characters and its zero, so the next entry begins at offset 10. It also shows that rewriting
    // a key replaces its line instead of adding another.
    EXPECT_STREQ(section, "COUNT=-42");
    EXPECT_STREQ(section + 10, "SHOW=yes");
}

TEST_F(Settings, DeveloperSwitchesReadTheirKeyOnce)
{
    const struct {
        BOOL (*get)();
        LPCSTR key;
    } switches[] = {
        {getEnableUPKOExportImport, "EnableUPKOExportImport"},
        {getEnableSCSIHomTestMenuItem, "EnableSCSIHomTestMenuItem"},
        {getEnableNLTReportMenuItems, "EnableNLTReportMenuItems"},
        {getEnableKwbCmpMenuItem, "EnableKwbCmpMenuItem"},
        {getEnableMCFMenuItems, "EnableMCFMenuItems"},
        {getShowXferRate, "ShowXferRate"},
        {getShowMatchingDAIs, "ShowMatchingDAIs"},
    };
    for (const auto& s : switches) {
        SCOPED_TRACE(s.key);
        // Written before the getter is first asked, because the first answer is kept.
        write(PROFILE_TRACE_SECTION, s.key, "yes");
        EXPECT_TRUE(s.get());
        write(PROFILE_TRACE_SECTION, s.key, "no");
        // The file says no by now, but the answer stays yes until profile_forget() drops it; the
        // next question then reads the file again.
        EXPECT_TRUE(s.get());
        profile_forget();
        EXPECT_FALSE(s.get());
    }
}

} // namespace
