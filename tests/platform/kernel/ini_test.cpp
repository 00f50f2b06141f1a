/*
 * Checks the profile calls that read and write .ini files, against the exact bytes on disk. Most
 * tests put a whole file in place, call with its bare name and compare the value, the returned
 * length or the rewritten text. Reading is covered first, with quoting, defaults, lists and short
 * buffers, then writing, deleting and the mapping of file names. Nothing may be remembered between
 * calls, since the tests also change the file directly.
 */
#include "plat/ini.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <sys/stat.h>

#include "plat/shell.h"
#include "support/platform_root_fixture.h"

using namespace std::string_literals;

namespace {

// Profile tests use a bare file name, which lives in the "Windows folder".
class Ini : public kwbtest::PlatformRootTest {
protected:
    // The calls get the bare name, while hostFile() spells out where it ends up; the two must name
    // the same file.
    static constexpr const char* file = "t.ini";
    std::string hostFile() const { return windowsDir() + "/t.ini"; }
    void setFile(const std::string& bytes) const { writeFile(hostFile(), bytes); }
    std::string fileText() const { return readFile(hostFile()); }

    // The text is built from the returned length and not up to the terminator, so a wrong count
    // fails the comparison as well.
    std::string get(const char* section, const char* key, const char* def = "") const
    {
        char buf[256];
        DWORD n = GetPrivateProfileString(section, key, def, buf, sizeof buf, file);
        return std::string(buf, n);
    }
};

TEST_F(Ini, ReadsValuesByWindowsRules)
{
    // Single quotes count as enclosing quotes too, and one matching pair is removed: ''x'' reads
    // as 'x'. A default loses its trailing blanks like a value does. A key that is present but
    // empty reads as empty, not as the default.
    struct Case {
        const char* name;
        std::string content;
        const char* section;
        const char* key;
        const char* def;
        std::string expected;
    } cases[] = {
        {"names ignore case", "[Sec]\r\nKey=v\r\n", "sEC", "kEY", "d", "v"},
        {"blanks around names and values", "[ s ]\r\n \t key \t=  two words \t\r\n", "s", "key", "d", "two words"},
        {"enclosing double quotes dropped", "[s]\r\nk=\"  in quotes  \"\r\n", "s", "k", "d", "  in quotes  "},
        {"only one pair dropped", "[s]\r\nk=''x''\r\n", "s", "k", "d", "'x'"},
        {"unbalanced quotes kept", "[s]\r\nk=\"x'\r\n", "s", "k", "d", "\"x'"},
        {"a lone quote kept", "[s]\r\nk=\"\r\n", "s", "k", "d", "\""},
        {"LF line ends accepted", "[s]\nk=lf\n[t]\nk=other\n", "s", "k", "d", "lf"},
        {"empty value is not the default", "[s]\r\nk=\r\n", "s", "k", "d", ""},
        {"missing key gives default without trailing blanks", "[s]\r\nk=1\r\n", "s", "x", "def  ", "def"},
        {"null default reads as empty", "[s]\r\n", "s", "x", nullptr, ""},
        {"key of another section not found", "[a]\r\nk=1\r\n[b]\r\n", "b", "k", "d", "d"},
        {"comment line is no key", "[s]\r\n;k=c\r\n", "s", ";k", "d", "d"},
        {"semicolon inside a value kept", "[s]\r\nk=a ; b\r\n", "s", "k", "d", "a ; b"},
        {"line without '=' has no value", "[s]\r\nk\r\n", "s", "k", "d", "d"},
        {"first of two equal sections", "[s]\r\nk=1\r\n[S]\r\nk=2\r\n", "s", "k", "d", "1"},
        {"lines before any section unreachable", "k=0\r\n[s]\r\n", "", "k", "d", "d"},
    };
    for (const Case& c : cases) {
        // Every row replaces the whole file, so none depends on the row before.
        setFile(c.content);
        EXPECT_EQ(get(c.section, c.key, c.def), c.expected) << c.name;
    }
}

TEST_F(Ini, ListsAndTruncation)
{
    setFile("[a]\r\nx=1\r\n;comment=1\r\nbare\r\n[b]\r\ny=2\r\nz=\"3\"\r\n");
    // A list ends with an extra NUL that the result doesn't count: "a", NUL, "b", NUL gives 4. A
    // list that doesn't fit returns size - 2 and ends in two NULs: keys y and z need 5 bytes, so a
    // size of 4 gives 2.
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        DWORD size;
        std::string expected; // buffer contents up to the last NUL written
        DWORD result;
    } cases[] = {
        {"section names", nullptr, nullptr, 64, "a\0b\0\0"s, 4},
        {"key names skip comments and bare lines", "A", nullptr, 64, "x\0\0"s, 2},
        {"key names of another section", "b", nullptr, 64, "y\0z\0\0"s, 4},
        {"key list cut to size-2 and two NULs", "b", nullptr, 4, "y\0\0\0"s, 2},
        {"section list cut inside a name", nullptr, nullptr, 3, "a\0\0"s, 1},
        {"list that fits exactly", "b", nullptr, 5, "y\0z\0\0"s, 4},
        {"key list of a missing section is the default", "none", nullptr, 64, "dflt\0"s, 4},
        {"a one-character buffer holds an empty text", "b", "y", 1, "\0"s, 0},
    };
    for (const Case& c : cases) {
        char buf[80];
        // The marker shows both a missing terminator and a write beyond the given size, which is
        // always smaller than the buffer.
        std::fill(std::begin(buf), std::end(buf), '#');
        DWORD n = GetPrivateProfileString(c.section, c.key, "dflt", buf, c.size, file);
        EXPECT_EQ(n, c.result) << c.name;
        // Compared by length because the lists contain NULs, at which a C string comparison would
        // stop.
        EXPECT_EQ(std::string(buf, c.expected.size()), c.expected) << c.name;
        EXPECT_EQ(buf[c.size], '#') << c.name << ": wrote past the buffer";
    }

    char buf[8];
    setFile("[s]\r\nk=abcdefghij\r\n");
    // A single value needs one terminator, so it is cut to size - 1, unlike a list.
    EXPECT_EQ(GetPrivateProfileString("s", "k", "", buf, sizeof buf, file), 7u);
    EXPECT_STREQ(buf, "abcdefg");
}

TEST_F(Ini, SectionListsLinesAsWritten)
{
    setFile("[b]\r\ny=2\r\n; note\r\nz=\"3\"\r\nbare\r\n[c]\r\nw=4\r\n");
    char buf[64];
    DWORD n = GetPrivateProfileSection("B", buf, sizeof buf, file);
    // Comment lines are left out, but quotes and the line without '=' stay, unlike in the key
    // list. The extra byte in n + 1 is the NUL that closes the list.
    EXPECT_EQ(std::string(buf, n + 1), "y=2\0z=\"3\"\0bare\0\0"s);

    n = GetPrivateProfileSection("b", buf, 6, file);
    // Six bytes leave room for four besides the two closing NULs, just enough for "y=2" and its
    // own NUL.
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(std::string(buf, 6), "y=2\0\0\0"s);

    EXPECT_EQ(GetPrivateProfileSection("none", buf, sizeof buf, file), 0u);
    EXPECT_EQ(buf[0], '\0');
}

TEST_F(Ini, IntegersParseAsOnWindows)
{
    // Digits count up to the first other character, so 12abc gives 12 and abc gives 0. An empty
    // value gives the default, as a missing key does.
    setFile("[s]\r\npos=42\r\nneg=-7\r\nplus=+5\r\ntail=12abc\r\nword=abc\r\nempty=\r\nquoted=\"9\"\r\n");
    struct Case {
        const char* key;
        UINT expected;
    } cases[] = {
        {"pos", 42},       {"neg", static_cast<UINT>(-7)},
        {"plus", 5},       {"tail", 12},
        {"word", 0},       {"empty", 1234},
        {"missing", 1234}, {"quoted", 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPrivateProfileInt("s", c.key, 1234, file), c.expected) << c.key;
}

TEST_F(Ini, WritesNewFileWithCrLf)
{
    ASSERT_TRUE(WritePrivateProfileString("KWB", "GPREF28", "0", file));
    ASSERT_TRUE(WritePrivateProfileString("KWB", "GPREF16", "1", file));
    EXPECT_EQ(fileText(), "[KWB]\r\nGPREF28=0\r\nGPREF16=1\r\n");
}

TEST_F(Ini, ReplacesInPlaceAndAppendsAtTheEnd)
{
    setFile("; head\n[a]\nk=1\nm=2\n\n[b]\nx=1\n");
    ASSERT_TRUE(WritePrivateProfileString("A", "K", "9", file));
    ASSERT_TRUE(WritePrivateProfileString("a", "n", "3", file));
    ASSERT_TRUE(WritePrivateProfileString("c", "z", "new", file));
    // The rewrite turns all line ends into CR LF. Key k keeps its spelling though it was written
    // as K, n goes after the last key of its section and before the blank line, and the new
    // section is set off by a blank line.
    EXPECT_EQ(fileText(), "; head\r\n[a]\r\nk=9\r\nm=2\r\nn=3\r\n\r\n[b]\r\nx=1\r\n\r\n[c]\r\nz=new\r\n");
    EXPECT_EQ(get("a", "k"), "9");
}

TEST_F(Ini, NullValueDeletesKeyAndNullKeyDeletesSection)
{
    setFile("[a]\r\nk=1\r\nm=2\r\n[b]\r\nx=1\r\n[c]\r\ny=1\r\n");
    ASSERT_TRUE(WritePrivateProfileString("a", "K", nullptr, file));
    // A null key removes the section with everything in it.
    ASSERT_TRUE(WritePrivateProfileString("B", nullptr, nullptr, file));
    EXPECT_EQ(fileText(), "[a]\r\nm=2\r\n[c]\r\ny=1\r\n");

    // Deleting what is not there changes nothing and creates no file.
    ASSERT_TRUE(WritePrivateProfileString("a", "gone", nullptr, "other.ini"));
    ASSERT_TRUE(WritePrivateProfileString("gone", nullptr, nullptr, "other.ini"));
    EXPECT_FALSE(PathFileExists((windowsDir() + "/other.ini").c_str()));
}

// The settings file's header: a key made of comment lines and a real key,
// which the next start must find so that the header is not written twice.
TEST_F(Ini, KeyWithLineBreaksAndSemicolonsIsWrittenVerbatim)
{
    const char* key = ";This file is kept.\r\n;It holds defaults.\r\nPLACEHOLDER";
    // The lookup the next start makes: empty before the write, found after it.
    ASSERT_EQ(get("Uninstall", "PLACEHOLDER"), "");
    ASSERT_TRUE(WritePrivateProfileString("Uninstall", key, "Information", file));
    // The key goes in as it stands, line breaks included. On reading, its first two lines are
    // comments and only the last one is a key.
    EXPECT_EQ(fileText(), "[Uninstall]\r\n;This file is kept.\r\n;It holds defaults.\r\nPLACEHOLDER=Information\r\n");

    EXPECT_EQ(get("Uninstall", "PLACEHOLDER"), "Information");
    char buf[64];
    DWORD n = GetPrivateProfileString("Uninstall", nullptr, "", buf, sizeof buf, file);
    EXPECT_EQ(std::string(buf, n + 1), "PLACEHOLDER\0\0"s);
}

TEST_F(Ini, FileIsReadOnEveryCall)
{
    setFile("[s]\r\nk=before\r\n");
    EXPECT_EQ(get("s", "k"), "before");
    // Changes the file without going through the profile calls; a remembered copy would still
    // answer "before".
    setFile("[s]\r\nk=after\r\n");
    EXPECT_EQ(get("s", "k"), "after");
    ASSERT_TRUE(WritePrivateProfileString("s", "j", "1", file));
    setFile("[s]\r\nk=edited\r\n");
    ASSERT_TRUE(WritePrivateProfileString("s", "j", "2", file));
    // The second write starts from the edited file: the k line is kept, and j, gone with the edit,
    // is added again.
    EXPECT_EQ(fileText(), "[s]\r\nk=edited\r\nj=2\r\n");
}

TEST_F(Ini, FileNamesAreMappedAndFoundIgnoringCase)
{
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "bare", "Bare.ini"));
    EXPECT_EQ(readFile(windowsDir() + "/Bare.ini"), "[s]\r\nk=bare\r\n");

    EXPECT_FALSE(WritePrivateProfileString("s", "k", "drive", "C:\\cfg\\x.ini")) << "folders are not created";
    // The file is there only so that its folder exists; the same write then succeeds.
    writeFile(root() + "/drive_c/cfg/keep", "");
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "drive", "C:\\cfg\\x.ini"));
    EXPECT_EQ(readFile(root() + "/drive_c/cfg/x.ini"), "[s]\r\nk=drive\r\n");

    // An existing file of another case is read and updated, not duplicated.
    char buf[16];
    GetPrivateProfileString("s", "k", "", buf, sizeof buf, "BARE.INI");
    EXPECT_STREQ(buf, "bare");
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "again", "BARE.INI"));
    EXPECT_EQ(readFile(windowsDir() + "/Bare.ini"), "[s]\r\nk=again\r\n");
    auto entries = std::filesystem::directory_iterator(windowsDir());
    // A second file named BARE.INI would make this two.
    EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);

    // A network path has no place on the host: writing fails and reading gives the default.
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "\\\\server\\share\\x.ini"));
    GetPrivateProfileString("s", "k", "dflt", buf, sizeof buf, "\\\\server\\share\\x.ini");
    EXPECT_STREQ(buf, "dflt");
}

TEST_F(Ini, MissingFileReadsDefaultsAndReportsIt)
{
    // No file was written in this test, so the default has to come with an error that tells why.
    SetLastError(0);
    EXPECT_EQ(get("s", "k", "d"), "d");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetPrivateProfileInt("s", "k", -3, file), static_cast<UINT>(-3));
}

TEST_F(Ini, FailedWriteLeavesNoFileBehind)
{
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", (root() + "/no/such/folder/x.ini").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    struct stat st;
    // Looks at the first missing folder, to show that the failed write did not create part of the
    // path either.
    EXPECT_NE(::stat((root() + "/no").c_str(), &st), 0);
}

} // namespace
