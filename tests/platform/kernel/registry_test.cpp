/*
 * Checks a registry that is kept in a text file below the test's root. Keys and values are written
 * through the Windows calls and read back, often through a newly opened handle, and some tests
 * look into the file or write it themselves. The fixture's helpers create a key, store a string
 * and read a value as text. Each test starts without keys and closes the handles it opens.
 */
#include "plat/registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/platform_root_fixture.h"

using namespace std::string_literals;

namespace {

const char* const settingsKey = "Software\\Corvell\\Lattimer\\Settings";

class Registry : public kwbtest::PlatformRootTest {
protected:
    static HKEY create(HKEY parent, const char* sub, DWORD* disposition = nullptr, REGSAM access = KEY_READ | KEY_WRITE)
    {
        HKEY k = nullptr;
        // A failure is recorded but does not stop the test, and the caller then gets a null
        // handle.
        EXPECT_EQ(RegCreateKeyEx(parent, sub, 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, &k, disposition),
                  ERROR_SUCCESS);
        return k;
    }
    static LONG setString(HKEY k, const char* name, const std::string& text)
    {
        // The terminator is stored as part of the value, which is why the expected texts below end
        // in \0.
        return RegSetValueEx(k, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>(text.size() + 1));
    }
    // The value's bytes, or the error code as text for readable failures.
    static std::string query(HKEY k, const char* name)
    {
        char buf[300];
        DWORD size = sizeof buf;
        DWORD type = 0;
        // The size goes in as the room in the buffer and comes back as the number of bytes stored.
        // The string is built from that number, so NULs inside a value are kept.
        LONG rc = RegQueryValueEx(k, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &size);
        if (rc != ERROR_SUCCESS)
            return "error " + std::to_string(rc);
        EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
        return std::string(buf, size);
    }
};

TEST_F(Registry, CreateSetQueryCloseRoundTrip)
{
    DWORD disposition = 0;
    HKEY k = create(HKEY_CURRENT_USER, settingsKey, &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    ASSERT_EQ(setString(k, "IniPath", "C:\\Users\\u\\QAVKWB.INI"), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);

    // Key and value names match whatever their case, so this must open the key made above, not
    // create a second one.
    k = create(HKEY_CURRENT_USER, "SOFTWARE\\corvell\\LATTIMER\\settings", &disposition);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    // The s suffix keeps the final NUL; a plain literal would end before it.
    EXPECT_EQ(query(k, "inipath"), "C:\\Users\\u\\QAVKWB.INI\0"s);
    ASSERT_EQ(setString(k, "IniPath", "D:\\x.ini"), ERROR_SUCCESS);
    EXPECT_EQ(query(k, "IniPath"), "D:\\x.ini\0"s);
    EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);

    // The file keeps the spelling the key was created with, though it was later opened in
    // capitals.
    EXPECT_NE(readFile(plat_getRegistryFile()).find("Lattimer"), std::string::npos);
    EXPECT_EQ(plat_getRegistryFile().rfind(root() + "/", 0), 0u);
}

TEST_F(Registry, MissingKeysAndValues)
{
    // Starts as a non-null value to show that a failed open sets the handle to null.
    HKEY k = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, settingsKey, 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(k, nullptr);

    k = create(HKEY_CURRENT_USER, settingsKey);
    EXPECT_EQ(query(k, "IniPath"), "error " + std::to_string(ERROR_FILE_NOT_FOUND));
    RegCloseKey(k);
    // A key made only as a parent exists too.
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Corvell", 0, KEY_READ, &k), ERROR_SUCCESS);
    RegCloseKey(k);
    EXPECT_EQ(query(k, "IniPath"), "error " + std::to_string(ERROR_INVALID_HANDLE)) << "closed handle";
}

TEST_F(Registry, BufferTooSmallReportsTheSizeNeeded)
{
    HKEY k = create(HKEY_CURRENT_USER, settingsKey);
    ASSERT_EQ(setString(k, "IniPath", "0123456789"), ERROR_SUCCESS);

    DWORD size = 0;
    // Without a buffer the call only asks for the size and succeeds: ten digits and the terminator
    // make 11.
    EXPECT_EQ(RegQueryValueEx(k, "IniPath", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 11u);

    char buf[11];
    std::memset(buf, '#', sizeof buf);
    // One byte short: the digits would fit but not the terminator. The call fails yet still
    // reports 11, so a caller can enlarge its buffer and try again.
    size = 10;
    EXPECT_EQ(RegQueryValueEx(k, "IniPath", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 11u);
    size = 11;
    EXPECT_EQ(RegQueryValueEx(k, "IniPath", nullptr, nullptr, reinterpret_cast<BYTE*>(buf), &size), ERROR_SUCCESS);
    EXPECT_STREQ(buf, "0123456789");
    RegCloseKey(k);
}

// The tool launcher opens the machine's key one level at a time and falls
// back to the user's; the hives must not share keys.
TEST_F(Registry, HivesAreSeparateAndOpenOneLevelAtATime)
{
    HKEY k = create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Corvell\\Tolvar");
    ASSERT_EQ(setString(k, "StartUp", "tolvar \"a b\""), ERROR_SUCCESS);
    RegCloseKey(k);

    HKEY soft = nullptr, corvell = nullptr, tolvar = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE", 0, KEY_READ, &soft), ERROR_SUCCESS);
    // Opened relative to the handle before it, not to a hive.
    ASSERT_EQ(RegOpenKeyEx(soft, "Corvell", 0, KEY_READ, &corvell), ERROR_SUCCESS);
    ASSERT_EQ(RegOpenKeyEx(corvell, "Tolvar", 0, KEY_READ, &tolvar), ERROR_SUCCESS);
    EXPECT_EQ(query(tolvar, "StartUp"), "tolvar \"a b\"\0"s);
    for (HKEY h : {tolvar, corvell, soft})
        EXPECT_EQ(RegCloseKey(h), ERROR_SUCCESS);

    // The machine's hive has this key by now, so finding it here would mean that the two hives
    // share keys.
    EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "SOFTWARE", 0, KEY_READ, &soft), ERROR_FILE_NOT_FOUND);
}

TEST_F(Registry, ReadOnlyHandleCannotWrite)
{
    // Created and closed at once, so that the key exists and can be opened again with read access
    // alone.
    RegCloseKey(create(HKEY_CURRENT_USER, settingsKey));
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, settingsKey, 0, KEY_READ, &k), ERROR_SUCCESS);
    EXPECT_EQ(setString(k, "IniPath", "x"), ERROR_ACCESS_DENIED);
    RegCloseKey(k);
}

TEST_F(Registry, AnyBytesSurviveTheFile)
{
    HKEY k = create(HKEY_CURRENT_USER, "Software\\[odd] key=%;");
    // The value holds line breaks, brackets, an equals sign and a percent sign, which have a
    // meaning in the file's own lines, besides control and high bytes and a NUL in the middle.
    const std::string odd = "line\r\n[x]\n=%41;\x01\xff\0tail"s;
    // Called directly because setString would add a terminator, and here exactly these bytes must
    // come back.
    ASSERT_EQ(RegSetValueEx(k, "name=%]", 0, REG_SZ, reinterpret_cast<const BYTE*>(odd.data()),
                            static_cast<DWORD>(odd.size())),
              ERROR_SUCCESS);
    // A null name and an empty one both mean the key's default value, as the query below shows.
    ASSERT_EQ(setString(k, nullptr, "default"), ERROR_SUCCESS);
    RegCloseKey(k);

    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\[ODD] KEY=%;", 0, KEY_READ, &k), ERROR_SUCCESS);
    EXPECT_EQ(query(k, "NAME=%]"), odd);
    EXPECT_EQ(query(k, ""), "default\0"s);
    RegCloseKey(k);
}

TEST_F(Registry, DamagedFileLinesAreSkipped)
{
    // The file is written before the first key is opened. Each bad line fails in its own way: no
    // section yet, a broken escape in a key name, no equals sign, a missing or malformed type, a
    // cut-off escape. Only "ok" is whole, with type 1 for a string and %00 for its terminator.
    writeFile(plat_getRegistryFile(),
              "garbage\n=1:orphan\n[HKEY_CURRENT_USER\\Bad%zz]\nv=1:x\n"
              "[HKEY_CURRENT_USER\\Good]\nbroken\nnotype=:x\nbadtype=1x:y\nbadhex=1:%4\nok=1:fine%00\n");
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Good", 0, KEY_READ, &k), ERROR_SUCCESS);
    EXPECT_EQ(query(k, "ok"), "fine\0"s);
    // "v" stands under the broken section line and must not turn up in the good section that
    // follows.
    for (const char* name : {"broken", "notype", "badtype", "badhex", "v"})
        EXPECT_EQ(query(k, name), "error " + std::to_string(ERROR_FILE_NOT_FOUND)) << name;
    RegCloseKey(k);
}

} // namespace
